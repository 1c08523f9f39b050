/*
 * Keeps one control point through the base class's `update()` and appends the segment as a
 * quadratic curve.
 */
#include "qdeclarativepathquad.h"

#include <QtGui/qpainterpath.h>

QDeclarativePathQuad::QDeclarativePathQuad(QObject *parent) : QDeclarativeCurve(parent) { }

void QDeclarativePathQuad::setControlX(qreal x)
{
    update(m_controlX, x,
           static_cast<void (QDeclarativeCurve::*)()>(&QDeclarativePathQuad::controlXChanged));
}

void QDeclarativePathQuad::setControlY(qreal y)
{
    update(m_controlY, y,
           static_cast<void (QDeclarativeCurve::*)()>(&QDeclarativePathQuad::controlYChanged));
}

void QDeclarativePathQuad::addToPath(QPainterPath &path) const
{
    // The control point comes first and the end point last; the start is the path's current
    // position.
    path.quadTo(m_controlX, m_controlY, x(), y());
}
