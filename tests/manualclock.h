#ifndef MANUALCLOCK_H
#define MANUALCLOCK_H

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qabstractanimation.h>

// An animation clock that moves only when told to: each tick is one 16 ms step of Qt's
// consistent timing (before any slow-down factor).
class ManualClock : public QAnimationDriver
{
public:
    ManualClock()
    {
        QUnifiedTimer::instance()->setConsistentTiming(true);
        install();
    }
    ~ManualClock() override
    {
        uninstall();
        QUnifiedTimer::instance()->setConsistentTiming(false);
    }
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            advance();
    }
};

#endif // MANUALCLOCK_H
