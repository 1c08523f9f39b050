/*
 * Stores the control points through the base class's `update()` and turns them, with the inherited
 * end point, into one cubic segment of a painter path.
 */
#include "qdeclarativepathcubic.h"

#include <QtGui/qpainterpath.h>

namespace {

using Notify = void (QDeclarativeCurve::*)();

} // namespace

QDeclarativePathCubic::QDeclarativePathCubic(QObject *parent) : QDeclarativeCurve(parent) { }

void QDeclarativePathCubic::setControl1X(qreal x)
{
    // The cast to a base-class member pointer holds only because this object really is a
    // QDeclarativePathCubic.
    update(m_control1X, x, static_cast<Notify>(&QDeclarativePathCubic::control1XChanged));
}

void QDeclarativePathCubic::setControl1Y(qreal y)
{
    update(m_control1Y, y, static_cast<Notify>(&QDeclarativePathCubic::control1YChanged));
}

void QDeclarativePathCubic::setControl2X(qreal x)
{
    update(m_control2X, x, static_cast<Notify>(&QDeclarativePathCubic::control2XChanged));
}

void QDeclarativePathCubic::setControl2Y(qreal y)
{
    update(m_control2Y, y, static_cast<Notify>(&QDeclarativePathCubic::control2YChanged));
}

void QDeclarativePathCubic::addToPath(QPainterPath &path) const
{
    // QPainterPath starts the curve at its current position, so the elements must be added in path
    // order.
    path.cubicTo(m_control1X, m_control1Y, m_control2X, m_control2Y, x(), y());
}
