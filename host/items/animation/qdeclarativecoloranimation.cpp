/*
 * Fixes the interpolation to colors and converts the base's variant end points to and from QColor;
 * the animating itself is left to the base.
 */
#include "qdeclarativecoloranimation.h"

QDeclarativeColorAnimation::QDeclarativeColorAnimation(QObject *parent)
    : QDeclarativePropertyAnimation(parent)
{
    setInterpolationType(QMetaType::QColor);
    setDefaultToInterpolationType(true);
}

QDeclarativeColorAnimation::~QDeclarativeColorAnimation() = default;

QColor QDeclarativeColorAnimation::from() const
{
    // An end point that was never set, or is no color, reads as an invalid QColor.
    return QDeclarativePropertyAnimation::from().value<QColor>();
}

void QDeclarativeColorAnimation::setFrom(const QColor &from)
{
    // Without the qualification this would call itself for ever.
    QDeclarativePropertyAnimation::setFrom(from);
}

QColor QDeclarativeColorAnimation::to() const
{
    return QDeclarativePropertyAnimation::to().value<QColor>();
}

void QDeclarativeColorAnimation::setTo(const QColor &to)
{
    QDeclarativePropertyAnimation::setTo(to);
}
