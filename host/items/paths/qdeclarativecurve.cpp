/*
 * Holds a segment's end point; a new coordinate sends its own signal, then changed(), on which a
 * path holding the segment marks itself stale.
 */
#include "qdeclarativecurve.h"

QDeclarativeCurve::QDeclarativeCurve(QObject *parent) : QDeclarativePathElement(parent) { }

void QDeclarativeCurve::update(qreal &value, qreal to, void (QDeclarativeCurve::*notify)())
{
    if (value == to)
        return;
    value = to;
    Q_EMIT(this->*notify)();
    Q_EMIT changed();
}

void QDeclarativeCurve::setX(qreal x)
{
    update(m_x, x, &QDeclarativeCurve::xChanged);
}

void QDeclarativeCurve::setY(qreal y)
{
    update(m_y, y, &QDeclarativeCurve::yChanged);
}
