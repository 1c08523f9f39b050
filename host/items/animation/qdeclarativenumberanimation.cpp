/*
 * Fixes the interpolation to qreal and converts the base's variant end points to and from numbers.
 */
#include "qdeclarativenumberanimation.h"

QDeclarativeNumberAnimation::QDeclarativeNumberAnimation(QObject *parent)
    : QDeclarativePropertyAnimation(parent)
{
    setInterpolationType(QMetaType::QReal);
}

QDeclarativeNumberAnimation::~QDeclarativeNumberAnimation() = default;

qreal QDeclarativeNumberAnimation::from() const
{
    // An end point that was never set reads as 0, just like one set to 0.
    return QDeclarativePropertyAnimation::from().toReal();
}

void QDeclarativeNumberAnimation::setFrom(qreal from)
{
    QDeclarativePropertyAnimation::setFrom(from);
}

qreal QDeclarativeNumberAnimation::to() const
{
    return QDeclarativePropertyAnimation::to().toReal();
}

void QDeclarativeNumberAnimation::setTo(qreal to)
{
    QDeclarativePropertyAnimation::setTo(to);
}
