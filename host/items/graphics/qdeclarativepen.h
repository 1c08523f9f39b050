#ifndef QDECLARATIVEPEN_H
#define QDECLARATIVEPEN_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>

// The `border` group of a Rectangle: the outline's width and color. No outline is drawn until
// one of them has been set and the result is visible (width at least 1, color not transparent).
class DECLARATIVEHOST_EXPORT QDeclarativePen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY penChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY penChanged)
public:
    explicit QDeclarativePen(QObject *parent = nullptr);

    int width() const { return m_width; }
    void setWidth(int width);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Whether an outline is to be drawn.
    bool isValid() const { return m_valid; }

Q_SIGNALS:
    void penChanged();

private:
    void updateValid();

    int m_width = 1;
    QColor m_color = Qt::black;
    bool m_valid = false;
};

#endif // QDECLARATIVEPEN_H
