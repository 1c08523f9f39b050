/*
 * Adds a single control point to the end point that a segment inherits, for `addToPath()` to read
 * when the painter path is built.
 */
#ifndef QDECLARATIVEPATHQUAD_H
#define QDECLARATIVEPATHQUAD_H

#include "qdeclarativecurve.h"

// A quadratic Bézier segment to (`x`, `y`), pulled towards (`controlX`, `controlY`).
class DECLARATIVEHOST_EXPORT QDeclarativePathQuad : public QDeclarativeCurve
{
    Q_OBJECT
    Q_PROPERTY(qreal controlX READ controlX WRITE setControlX NOTIFY controlXChanged)
    Q_PROPERTY(qreal controlY READ controlY WRITE setControlY NOTIFY controlYChanged)
public:
    explicit QDeclarativePathQuad(QObject *parent = nullptr);

    qreal controlX() const { return m_controlX; }
    void setControlX(qreal x);
    qreal controlY() const { return m_controlY; }
    void setControlY(qreal y);

    void addToPath(QPainterPath &path) const override;

Q_SIGNALS:
    void controlXChanged();
    void controlYChanged();

private:
    // Absolute coordinates: left unset, the control point is (0, 0), so a segment from (100, 100)
    // to (200, 100) bends towards the origin.
    Q_DISABLE_COPY(QDeclarativePathQuad)
    qreal m_controlX = 0;
    qreal m_controlY = 0;
};

#endif // QDECLARATIVEPATHQUAD_H
