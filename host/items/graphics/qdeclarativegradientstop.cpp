/*
 * Setters of a gradient stop, which signal only real changes.
 */
#include "qdeclarativegradientstop.h"

QDeclarativeGradientStop::QDeclarativeGradientStop(QObject *parent) : QObject(parent) { }

QDeclarativeGradientStop::~QDeclarativeGradientStop() = default;

void QDeclarativeGradientStop::setPosition(qreal position)
{
    // qFuzzyCompare() is of no use near 0, the default position, so both sides are shifted by 1.
    if (qFuzzyCompare(m_position + 1, position + 1))
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

void QDeclarativeGradientStop::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
}
