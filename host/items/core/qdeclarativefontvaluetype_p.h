#ifndef QDECLARATIVEFONTVALUETYPE_P_H
#define QDECLARATIVEFONTVALUETYPE_P_H

#include <QtCore/qobjectdefs.h>
#include <QtGui/qfont.h>

// The `font` group of a Text: `font.pixelSize`, `font.bold` ... on the QFont itself, which is
// all the struct holds.
struct QDeclarativeFontValueType
{
    QFont v;
    Q_PROPERTY(QString family READ family WRITE setFamily FINAL)
    Q_PROPERTY(bool bold READ bold WRITE setBold FINAL)
    Q_PROPERTY(bool italic READ italic WRITE setItalic FINAL)
    Q_PROPERTY(bool underline READ underline WRITE setUnderline FINAL)
    Q_PROPERTY(qreal pointSize READ pointSize WRITE setPointSize FINAL)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize FINAL)
    Q_GADGET
public:
    Q_INVOKABLE QString toString() const;

    QString family() const { return v.family(); }
    void setFamily(const QString &family) { v.setFamily(family); }
    bool bold() const { return v.bold(); }
    void setBold(bool bold) { v.setBold(bold); }
    bool italic() const { return v.italic(); }
    void setItalic(bool italic) { v.setItalic(italic); }
    bool underline() const { return v.underline(); }
    void setUnderline(bool underline) { v.setUnderline(underline); }
    qreal pointSize() const { return v.pointSizeF(); }
    void setPointSize(qreal size);
    int pixelSize() const { return v.pixelSize(); }
    void setPixelSize(int size);
};

#endif // QDECLARATIVEFONTVALUETYPE_P_H
