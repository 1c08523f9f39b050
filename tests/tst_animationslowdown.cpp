/*
 * Checks how the process-wide slow-down factor changes the time and position of a running
 * animation, with a manual clock stepped by ticks instead of real time. init() loads slide.qml
 * anew for each test and waits until the slide has joined the clock, so that later ticks count
 * from x = 0. The tests that measure movement then set a factor, tick and read the box. The factor
 * outlives a test function, so cleanup() sets it back to 1.
 */
#include "common/manualclock.h"
#include "common/testfixture.h"
#include "qdeclarativeabstractanimation.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qabstractanimation.h>
#include <QtWidgets/qgraphicsitem.h>

// The slow-down factor stretches animation time for every animation of the process; 0 stops it.
class tst_AnimationSlowDown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void factor_data();
    void factor();
    void changeWhileRunning();
    void factorIsKept();

private:
    qreal boxX() const;

    ManualClock *m_clock = nullptr;
    QDeclarativeView *m_view = nullptr;
    // Found inside the tree of m_view, so cleanup() does not delete it; init() looks it up again.
    QDeclarativeAbstractAnimation *m_slide = nullptr;
};

void tst_AnimationSlowDown::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_AnimationSlowDown::init()
{
    m_clock = new ManualClock;
    m_view = new QDeclarativeView;
    m_view->setSource(testFixtureUrl(QStringLiteral("items/slide.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_slide =
        m_view->rootObject()->findChild<QDeclarativeAbstractAnimation *>(QStringLiteral("slide"));
    QVERIFY(m_slide);
    QVERIFY(m_slide->isRunning());
    // A started animation joins the clock from the event loop.
    QTRY_COMPARE(QUnifiedTimer::instance()->runningAnimationCount(), 1);
    QCOMPARE(boxX(), 0.0);
}

void tst_AnimationSlowDown::cleanup()
{
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    delete m_view;
    m_view = nullptr;
    delete m_clock;
    m_clock = nullptr;
}

// Needs a loaded view whose scene holds an object named "box".
qreal tst_AnimationSlowDown::boxX() const
{
    return m_view->rootObject()
        ->findChild<QObject *>(QStringLiteral("box"))
        ->property("x")
        .toReal();
}

void tst_AnimationSlowDown::factor_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("time");

    // Ten ticks of 16 ms.
    QTest::newRow("normal speed") << qreal(1) << 160;
    QTest::newRow("half speed") << qreal(2) << 80;
    QTest::newRow("a quarter") << qreal(4) << 40;
    QTest::newRow("an eighth") << qreal(8) << 20;
    // Zero is the special case that stops time, not a divisor.
    QTest::newRow("frozen") << qreal(0) << 0;
}

void tst_AnimationSlowDown::factor()
{
    QFETCH(qreal, factor);
    QFETCH(int, time);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(factor);
    m_clock->tick(10);
    QCOMPARE(m_slide->qtAnimation()->currentTime(), time);
    // The box moves one unit per millisecond, so x equals the animation's time.
    QCOMPARE(boxX(), qreal(time));
    // A frozen animation still counts as running.
    QVERIFY(m_slide->isRunning());
}

void tst_AnimationSlowDown::changeWhileRunning()
{
    m_clock->tick(5);
    QCOMPARE(boxX(), 80.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(4);
    m_clock->tick(8);
    // Only the new ticks are slowed: 80 + 8 * 16 / 4 = 112.
    QCOMPARE(boxX(), 112.0);
    // Frozen time does not pile up: after the freeze the animation goes on where it stood.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0);
    m_clock->tick(20);
    QCOMPARE(boxX(), 112.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    m_clock->tick(1);
    // One tick at normal speed adds 16 to 112; the 20 frozen ticks add nothing.
    QCOMPARE(boxX(), 128.0);
}

void tst_AnimationSlowDown::factorIsKept()
{
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 1.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0.100000001490116);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.100000001490116);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
}

OBSERVER_TEST_MAIN(tst_AnimationSlowDown)
#include "tst_animationslowdown.moc"
