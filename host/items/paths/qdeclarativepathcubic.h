/*
 * Adds two control points to the end point that a segment inherits. QML sets the four coordinates
 * as separate properties, and `addToPath()` reads them together when the segment is appended to a
 * QPainterPath.
 */
#ifndef QDECLARATIVEPATHCUBIC_H
#define QDECLARATIVEPATHCUBIC_H

#include "qdeclarativecurve.h"

// A cubic Bézier segment to (`x`, `y`) with two control points.
class DECLARATIVEHOST_EXPORT QDeclarativePathCubic : public QDeclarativeCurve
{
    Q_OBJECT
    Q_PROPERTY(qreal control1X READ control1X WRITE setControl1X NOTIFY control1XChanged)
    Q_PROPERTY(qreal control1Y READ control1Y WRITE setControl1Y NOTIFY control1YChanged)
    Q_PROPERTY(qreal control2X READ control2X WRITE setControl2X NOTIFY control2XChanged)
    Q_PROPERTY(qreal control2Y READ control2Y WRITE setControl2Y NOTIFY control2YChanged)
public:
    explicit QDeclarativePathCubic(QObject *parent = nullptr);

    qreal control1X() const { return m_control1X; }
    void setControl1X(qreal x);
    qreal control1Y() const { return m_control1Y; }
    void setControl1Y(qreal y);
    qreal control2X() const { return m_control2X; }
    void setControl2X(qreal x);
    qreal control2Y() const { return m_control2Y; }
    void setControl2Y(qreal y);

    // Gives only the control points and the end; the start is wherever `path` has got to.
    void addToPath(QPainterPath &path) const override;

Q_SIGNALS:
    void control1XChanged();
    void control1YChanged();
    void control2XChanged();
    void control2YChanged();

private:
    // Coordinates are absolute, not offsets from the segment's start: left unset, both control
    // points lie at (0, 0), even for a segment from (100, 100).
    Q_DISABLE_COPY(QDeclarativePathCubic)
    qreal m_control1X = 0;
    qreal m_control1Y = 0;
    qreal m_control2X = 0;
    qreal m_control2Y = 0;
};

#endif // QDECLARATIVEPATHCUBIC_H
