/*
 * Holds the settings and the state of a drag, and moves nothing itself. Each setter ignores an
 * unchanged value; otherwise it stores the new one first and then emits its signal, so that
 * handlers read the new value.
 */
#include "qdeclarativedrag.h"

#include <cfloat>

QDeclarativeDrag::QDeclarativeDrag(QObject *parent)
    : QObject(parent),
      // Unbounded unless the application says otherwise.
      m_minimumX(-FLT_MAX),
      m_maximumX(FLT_MAX),
      m_minimumY(-FLT_MAX),
      m_maximumY(FLT_MAX)
{
}

QDeclarativeDrag::~QDeclarativeDrag() = default;

void QDeclarativeDrag::setTarget(QGraphicsObject *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

void QDeclarativeDrag::setAxis(Axis axis)
{
    if (m_axis == axis)
        return;
    m_axis = axis;
    Q_EMIT axisChanged();
}

void QDeclarativeDrag::setMinimumX(qreal value)
{
    // The comparison is relative, so 0 matches only 0: a step from 0 to even a tiny value is
    // stored and signalled.
    if (qFuzzyCompare(m_minimumX, value))
        return;
    m_minimumX = value;
    Q_EMIT minimumXChanged();
}

void QDeclarativeDrag::setMaximumX(qreal value)
{
    if (qFuzzyCompare(m_maximumX, value))
        return;
    // Stored without a look at the minimum, so the two limits can be set in either order.
    m_maximumX = value;
    Q_EMIT maximumXChanged();
}

void QDeclarativeDrag::setMinimumY(qreal value)
{
    if (qFuzzyCompare(m_minimumY, value))
        return;
    m_minimumY = value;
    Q_EMIT minimumYChanged();
}

void QDeclarativeDrag::setMaximumY(qreal value)
{
    if (qFuzzyCompare(m_maximumY, value))
        return;
    m_maximumY = value;
    Q_EMIT maximumYChanged();
}

void QDeclarativeDrag::setActive(bool active)
{
    if (m_active == active)
        return;
    // Only records the state and reports it; the caller decides when a drag begins and ends.
    m_active = active;
    Q_EMIT activeChanged();
}

void QDeclarativeDrag::setFilterChildren(bool filter)
{
    if (m_filterChildren == filter)
        return;
    m_filterChildren = filter;
    Q_EMIT filterChildrenChanged();
}
