#include "qdeclarativedebughelper.h"

#include <private/qabstractanimation_p.h>

namespace {
qreal currentFactor = 1.0;
}

void QDeclarativeDebugHelper::setAnimationSlowDownFactor(qreal factor)
{
    currentFactor = factor;
    // Qt's unified timer divides each tick's time by the factor, and only when the factor is
    // above 0: with 0 (or anything not above it) no animation time passes at all.
    QUnifiedTimer *timer = QUnifiedTimer::instance();
    timer->setSlowModeEnabled(factor != 1.0);
    timer->setSlowdownFactor(factor);
}

qreal QDeclarativeDebugHelper::animationSlowDownFactor()
{
    return currentFactor;
}
