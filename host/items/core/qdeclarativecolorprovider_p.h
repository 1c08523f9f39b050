#ifndef QDECLARATIVECOLORPROVIDER_P_H
#define QDECLARATIVECOLORPROVIDER_P_H

#include <private/qqmlglobal_p.h>

// QML's color support (string conversion, Qt.rgba(), Qt.darker() ...). QtQml leaves it to a GUI
// module to install one; without it `color: "red"` does not compile.
class QDeclarativeColorProvider : public QQmlColorProvider
{
public:
    QVariant colorFromString(const QString &text, bool *ok) override;
    unsigned rgbaFromString(const QString &text, bool *ok) override;

    QVariant fromRgbF(double r, double g, double b, double a) override;
    QVariant fromHslF(double h, double s, double l, double a) override;
    QVariant fromHsvF(double h, double s, double v, double a) override;
    QVariant lighter(const QVariant &color, qreal factor) override;
    QVariant darker(const QVariant &color, qreal factor) override;
    QVariant tint(const QVariant &base, const QVariant &tint) override;
};

#endif // QDECLARATIVECOLORPROVIDER_P_H
