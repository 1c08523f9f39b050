#ifndef QDECLARATIVECOLORVALUETYPE_P_H
#define QDECLARATIVECOLORVALUETYPE_P_H

#include <QtCore/qobjectdefs.h>
#include <QtGui/qcolor.h>

// What QML sees of a color value: `color.r` ... `color.a` and `color.toString()`. QML calls
// these on the QColor itself, so the struct holds nothing but the color.
struct QDeclarativeColorValueType
{
    QColor v;
    Q_PROPERTY(qreal r READ r WRITE setR FINAL)
    Q_PROPERTY(qreal g READ g WRITE setG FINAL)
    Q_PROPERTY(qreal b READ b WRITE setB FINAL)
    Q_PROPERTY(qreal a READ a WRITE setA FINAL)
    Q_GADGET
public:
    Q_INVOKABLE QString toString() const;

    qreal r() const { return v.redF(); }
    qreal g() const { return v.greenF(); }
    qreal b() const { return v.blueF(); }
    qreal a() const { return v.alphaF(); }
    void setR(qreal r) { v.setRedF(qBound<qreal>(0, r, 1)); }
    void setG(qreal g) { v.setGreenF(qBound<qreal>(0, g, 1)); }
    void setB(qreal b) { v.setBlueF(qBound<qreal>(0, b, 1)); }
    void setA(qreal a) { v.setAlphaF(qBound<qreal>(0, a, 1)); }

    // "#rrggbb", or "#aarrggbb" when the color is not opaque.
    static QString name(const QColor &color);
};

#endif // QDECLARATIVECOLORVALUETYPE_P_H
