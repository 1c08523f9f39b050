#ifndef MANUALCLOCK_H
#define MANUALCLOCK_H

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qabstractanimation.h>
#include <QtTest/qtest.h>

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

    // Starts an animation of the QML runtime and waits until it is on the clock, which Qt puts
    // it on from the event loop.
    template<typename Animation> static void start(Animation *animation)
    {
        QVERIFY(animation);
        QVERIFY(!animation->isRunning());
        const int before = QUnifiedTimer::instance()->runningAnimationCount();
        animation->setRunning(true);
        QVERIFY(animation->isRunning());
        QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > before);
    }
};

#endif // MANUALCLOCK_H
