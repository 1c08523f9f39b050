#ifndef QDECLARATIVEDEBUGHELPER_H
#define QDECLARATIVEDEBUGHELPER_H

#include "declarativehost_global.h"

class DECLARATIVEHOST_EXPORT QDeclarativeDebugHelper
{
public:
    // Slows every animation of the process down by the factor (2 runs at half speed); 1 is
    // normal speed and 0 freezes animation time.
    static void setAnimationSlowDownFactor(qreal factor);
    // The factor last set, 1 until then.
    static qreal animationSlowDownFactor();

private:
    QDeclarativeDebugHelper() = delete;
};

#endif // QDECLARATIVEDEBUGHELPER_H
