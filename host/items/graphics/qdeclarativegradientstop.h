/*
 * Holds the position and color of one gradient stop and signals when either changes, which is how
 * a gradient learns that it must be redrawn.
 */
#ifndef QDECLARATIVEGRADIENTSTOP_H
#define QDECLARATIVEGRADIENTSTOP_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>

// One colour of a Gradient at a position between 0.0 (top) and 1.0 (bottom).
class DECLARATIVEHOST_EXPORT QDeclarativeGradientStop : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit QDeclarativeGradientStop(QObject *parent = nullptr);
    ~QDeclarativeGradientStop() override;

    qreal position() const { return m_position; }
    // Stores the value unbounded; QDeclarativeGradient::brush() limits it to the range from 0 to
    // 1.
    void setPosition(qreal position);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

Q_SIGNALS:
    void positionChanged();
    void colorChanged();

private:
    Q_DISABLE_COPY(QDeclarativeGradientStop)
    qreal m_position = 0;
    // Invalid until set, so even black counts as a change on a new stop.
    QColor m_color;
};

#endif // QDECLARATIVEGRADIENTSTOP_H
