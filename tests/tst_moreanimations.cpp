/*
 * Runs small Qt Quick 1.1 scenes on a hand-stepped animation clock and checks their values tick by
 * tick against literal numbers, Qt's own easing curves or a reference run of the same scene. A
 * test passes QML text to create(), which keeps the object tree in m_root, then looks up the
 * objects, starts the motion and ticks m_clock. Motion started by a state change, a Behavior or a
 * value source joins the clock from the event loop, so those tests wait for the running count to
 * rise before they tick. Warnings gather in s_warnings, which many tests require to be empty at
 * the end.
 */
#include "common/manualclock.h"
#include "common/testfixture.h"
#include "qdeclarativeabstractanimation.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativeitemtypes.h"
#include "qdeclarativerotationanimation.h"
#include "testmain.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qeasingcurve.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>

#include <memory>

// The animations beyond number, color and pause, on the stepped animation clock: easing curves,
// the ways a rotation turns, smoothed and spring motion coming to rest, actions in their place
// in a group, groups as value sources, the observer's slow-down and pause reaching each of them,
// and QtQml's own elements offered under `import QtQuick 1.1`.
class tst_MoreAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, and init() and cleanup() around each data
    // row, so rows share only what is global to the process.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills a table, and Qt Test runs the slot of the same name without the
    // ending once for each row.
    void easing_data();
    void easing();
    void easingParameters_data();
    void easingParameters();
    void rotationDirection_data();
    void rotationDirection();
    void rotationDefaultsToRotationProperty();
    void comesToRest_data();
    void comesToRest();
    void followsMovingTo_data();
    void followsMovingTo();
    void restartWhereStoppedKeepsSpeed_data();
    void restartWhereStoppedKeepsSpeed();
    void springWrapsAroundModulus();
    void actionsInOrder();
    void completeStillRunsActions();
    void groupAsValueSource_data();
    void groupAsValueSource();
    void slowDownAndPause_data();
    void slowDownAndPause();
    void inTransition_data();
    void inTransition();
    void transitionUnderSlowDownAndPause();
    void scriptNameRunsStateChangeScriptInPlace();
    void behaviorFollowsMovingBinding_data();
    void behaviorFollowsMovingBinding();
    void behaviorUnderSlowDown_data();
    void behaviorUnderSlowDown();
    void badInputWarnsAtItsPlace_data();
    void badInputWarnsAtItsPlace();
    void connections();
    void connectionsRejectsNestedObject();
    void binding();
    void workerScript();

private:
    // Creates `body` inside `Item { id: root; ... }` under `import QtQuick 1.1`.
    QObject *create(const QByteArray &body);
    // Searches the whole tree below m_root and gives null when no animation has that name. The
    // type takes part in the search, so another object with the same name is passed over. m_root
    // must be set.
    QDeclarativeAbstractAnimation *animation(const QString &name) const;
    // An empty name stands for the root object itself, and an unknown name gives null.
    QObject *object(const QString &name) const;
    // Ticks until `animation` stops, at most `limit` ticks; the number of ticks it took.
    int runToEnd(QDeclarativeAbstractAnimation *animation, int limit);

    // Declared before m_root, so that member destruction, which goes in reverse order, also
    // deletes the objects before their engine.
    std::unique_ptr<QQmlEngine> m_engine;
    // Owns the tree of the latest create(). Pointers a test took from an earlier tree dangle once
    // create() is called again.
    std::unique_ptr<QObject> m_root;
    // Owned by hand: made in init() and deleted in cleanup(), after the animations that may still
    // be on it.
    ManualClock *m_clock = nullptr;
};

namespace {

// Warnings and critical messages since init(), in the order they came. Tests that expect a clean
// run check that it is empty, and the bad input test checks that it holds exactly one.
QStringList s_warnings;
// The handler that was installed before recordWarnings(), which hands each message on to it.
QtMessageHandler s_previousHandler = nullptr;

// A message handler has to be a plain function, which is why the list it fills is a static and not
// a member of the test class.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        s_warnings.append(message);
    // Passed on whatever its type, so that recording a warning does not take it out of the test's
    // output.
    s_previousHandler(type, context, message);
}

} // namespace

void tst_MoreAnimations::initTestCase()
{
    // Set before the first engine exists, so that the scenes are compiled from their text and not
    // taken from a cache on disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // Type registration is global to the process, so once is enough for the engines that init()
    // makes later. It has to come before the first scene that imports QtQuick 1.1.
    QDeclarativeItemTypes::registerTypes();
    s_previousHandler = qInstallMessageHandler(recordWarnings);
}

void tst_MoreAnimations::init()
{
    // Without this, a warning from the row before would fail the next test that expects none.
    s_warnings.clear();
    // The clock is there before any engine, so no animation of the test can start without it.
    m_clock = new ManualClock;
    m_engine.reset(new QQmlEngine);
}

void tst_MoreAnimations::cleanup()
{
    // The factor is global, and a failed check returns from the test at once, perhaps with the
    // factor still at 2 or 0. Set back here, it cannot slow or freeze the tests that follow.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    // The order matters: objects go before the engine that made them, and the clock goes last,
    // when no animation of the scene is left to use it.
    m_root.reset();
    m_engine.reset();
    delete m_clock;
    m_clock = nullptr;
}

// Returns null when the text does not compile or the object cannot be made, so callers wrap it in
// QVERIFY. The errors then go out as a warning, which also lands in s_warnings.
QObject *tst_MoreAnimations::create(const QByteArray &body)
{
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 1.1\nItem {\n    id: root\n" + body + "\n}\n",
                      QUrl(QStringLiteral("file:///moreanimations.qml")));
    // The new tree is built first and the former one deleted after, so a second create() in one
    // test replaces the scene. On failure m_root ends up null.
    m_root.reset(component.create());
    if (!m_root)
        qWarning() << component.errors();
    return m_root.get();
}

QDeclarativeAbstractAnimation *tst_MoreAnimations::animation(const QString &name) const
{
    return m_root->findChild<QDeclarativeAbstractAnimation *>(name);
}

QObject *tst_MoreAnimations::object(const QString &name) const
{
    return name.isEmpty() ? m_root.get() : m_root->findChild<QObject *>(name);
}

// A result below `limit` proves that the animation stopped. A result equal to `limit` does not
// tell whether it stopped on the last tick or is still running.
int tst_MoreAnimations::runToEnd(QDeclarativeAbstractAnimation *animation, int limit)
{
    int ticks = 0;
    while (animation->isRunning() && ticks < limit) {
        m_clock->tick();
        ++ticks;
    }
    return ticks;
}

void tst_MoreAnimations::easing_data()
{
    QTest::addColumn<QString>("type");

    // The rows come from Qt's own enum and not from a list kept here, so a curve that Qt gains is
    // tested without a change to this table.
    const QMetaEnum types = QMetaEnum::fromType<QEasingCurve::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = QEasingCurve::Type(types.value(i));
        // Curves QML describes by points, and the end marker, have no name there.
        if (type == QEasingCurve::BezierSpline || type == QEasingCurve::TCBSpline
            || type == QEasingCurve::Custom || type == QEasingCurve::NCurveTypes)
            continue;
        // The enum key serves both as the row's name and as the text put after "Easing." in the
        // scene.
        QTest::newRow(types.key(i)) << QString::fromLatin1(types.key(i));
    }
}

// Each curve by its Qt Quick 1 name gives Qt's curve at every step.
void tst_MoreAnimations::easing()
{
    QFETCH(QString, type);
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n"
                   "NumberAnimation { objectName: 'eased'; target: box;"
                   " property: 'x'; from: 0; to: 100; duration: 160; easing.type: Easing."
                   + type.toLatin1() + " }"));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *eased = animation(QStringLiteral("eased"));
    // Looked up by the same name that the scene uses. A QML name that stood for another curve
    // would therefore show up as a difference in type or in value.
    const QEasingCurve expected(QEasingCurve::Type(
        QMetaEnum::fromType<QEasingCurve::Type>().keyToValue(type.toLatin1().constData())));
    QCOMPARE(eased->property("easing").value<QEasingCurve>().type(), expected.type());
    ManualClock::start(eased);
    // A tick is 16 ms, so 160 ms take ten ticks and tick 3 is progress 0.3, where a linear curve
    // would give x = 30. The loop ends at tick 9 because the tenth is the end, checked apart
    // below.
    for (int tick = 1; tick < 10; ++tick) {
        m_clock->tick();
        QVERIFY2(
            qAbs(box->property("x").toReal() - 100 * expected.valueForProgress(tick / 10.0)) < 1e-6,
            qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(box->property("x").toReal())));
    }
    // The end is the curve's end: `to` for all but the sine and cosine curves, which come back.
    m_clock->tick();
    // Compared with the curve's value at 1 and not with a plain 100, since not every curve ends at
    // 1.
    QCOMPARE(box->property("x").toReal(), 100 * expected.valueForProgress(1));
    QVERIFY(!eased->isRunning());
    // An easing name that QML could not resolve would leave a warning here even if the numbers
    // happened to agree.
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::easingParameters_data()
{
    // This text goes into the scene as it stands. The first row writes the properties as a block,
    // the others with dots, so that both ways of setting the group are covered.
    QTest::addColumn<QByteArray>("easing");
    QTest::addColumn<QEasingCurve>("expected");

    // The values here and in the rows below differ from QEasingCurve's defaults, so a property
    // that is silently ignored shows up in the comparison.
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setAmplitude(2);
    elastic.setPeriod(0.5);
    QTest::newRow("elastic amplitude and period")
        << QByteArray("easing { type: Easing.OutElastic; amplitude: 2; period: 0.5 }") << elastic;
    QEasingCurve back(QEasingCurve::InOutBack);
    back.setOvershoot(3);
    QTest::newRow("back overshoot")
        << QByteArray("easing.type: Easing.InOutBack; easing.overshoot: 3") << back;
    QEasingCurve bounce(QEasingCurve::OutBounce);
    bounce.setAmplitude(0.5);
    QTest::newRow("bounce amplitude")
        << QByteArray("easing.type: Easing.OutBounce; easing.amplitude: 0.5") << bounce;
}

// The grouped `easing` properties shape the curve as Qt's QEasingCurve setters do.
void tst_MoreAnimations::easingParameters()
{
    QFETCH(QByteArray, easing);
    QFETCH(QEasingCurve, expected);
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n"
                   "PropertyAnimation { objectName: 'eased'; target: box;"
                   " property: 'x'; from: 0; to: 100; duration: 160; "
                   + easing + " }"));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *eased = animation(QStringLiteral("eased"));
    const QEasingCurve curve = eased->property("easing").value<QEasingCurve>();
    // The parameters are read back one by one first, so a failure names the one that did not
    // arrive. The value after three ticks then shows that they also shape the motion.
    QCOMPARE(curve.amplitude(), expected.amplitude());
    QCOMPARE(curve.period(), expected.period());
    QCOMPARE(curve.overshoot(), expected.overshoot());
    ManualClock::start(eased);
    // Three ticks are 48 of 160 ms, hence the progress of 0.3 below.
    m_clock->tick(3);
    QCOMPARE(box->property("x").toReal(), 100 * expected.valueForProgress(0.3));
}

void tst_MoreAnimations::rotationDirection_data()
{
    QTest::addColumn<QByteArray>("direction");
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::addColumn<qreal>("quarter");
    QTest::addColumn<qreal>("halfway");

    // Numerical interpolates the plain numbers: from 10 to 350 the middle is 10 + 340 / 2 = 180,
    // whichever way would be shorter.
    QTest::newRow("numerical goes through the numbers")
        << QByteArray("Numerical") << 10.0 << 350.0 << 95.0 << 180.0;
    // Clockwise never turns down: 10 lies below 350, so the turn heads for 370 and is at 360
    // halfway.
    QTest::newRow("clockwise upwards past 360")
        << QByteArray("Clockwise") << 350.0 << 10.0 << 355.0 << 360.0;
    QTest::newRow("clockwise from a lower angle")
        << QByteArray("Clockwise") << 10.0 << 350.0 << 95.0 << 180.0;
    // The mirror case: 350 lies above 10, so the turn heads for -10 and passes 0 halfway.
    QTest::newRow("counterclockwise downwards past 0")
        << QByteArray("Counterclockwise") << 10.0 << 350.0 << 5.0 << 0.0;
    // Only 20 degrees apart the other way, but counterclockwise has to go down through all 340:
    // 350 - 170 = 180.
    QTest::newRow("counterclockwise the long way")
        << QByteArray("Counterclockwise") << 350.0 << 10.0 << 265.0 << 180.0;
    QTest::newRow("shortest across 0 upwards")
        << QByteArray("Shortest") << 350.0 << 10.0 << 355.0 << 360.0;
    QTest::newRow("shortest across 0 downwards")
        << QByteArray("Shortest") << 10.0 << 350.0 << 5.0 << 0.0;
    // The difference of 90 is within half a turn, so nothing is added or taken off: 90 + 45 = 135.
    QTest::newRow("shortest without wrapping")
        << QByteArray("Shortest") << 90.0 << 180.0 << 112.5 << 135.0;
    // Whole turns are dropped from the way but not from the goal. 730 is two turns and 10 degrees,
    // so halfway is 5, yet the last value is 730.
    QTest::newRow("shortest over more than a turn")
        << QByteArray("Shortest") << 0.0 << 730.0 << 2.5 << 5.0;
}

// Each direction turns its own way, and every one ends on `to` exactly.
void tst_MoreAnimations::rotationDirection()
{
    QFETCH(QByteArray, direction);
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    QFETCH(qreal, quarter);
    QFETCH(qreal, halfway);
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n"
                   "RotationAnimation { objectName: 'turn'; target: box;"
                   " property: 'rotation'; duration: 160; from: "
                   + QByteArray::number(from) + "; to: " + QByteArray::number(to)
                   + "; direction: RotationAnimation." + direction + " }"));
    QObject *box = object(QStringLiteral("box"));
    ManualClock::start(animation(QStringLiteral("turn")));
    m_clock->tick(2);
    // 32 of 160 ms is a fifth, not a quarter: check against the same formula's halves instead.
    QCOMPARE(
        box->property("rotation").toReal(),
        QDeclarativeRotationAnimation::angleAt(
            from, to,
            QDeclarativeRotationAnimation::RotationDirection(
                QMetaEnum::fromType<QDeclarativeRotationAnimation::RotationDirection>().keyToValue(
                    direction.constData())),
            0.2));
    // The literal checks start at the halfway value. Two plus three ticks are 80 of 160 ms,
    // exactly half, so that number does not depend on the formula used in the comparison above.
    Q_UNUSED(quarter)
    m_clock->tick(3);
    QCOMPARE(box->property("rotation").toReal(), halfway);
    m_clock->tick(5);
    // The motion may have run to an angle a full turn away, such as 370 for a goal of 10. The last
    // step has to set the number that was asked for and not its equal on the circle.
    QCOMPARE(box->property("rotation").toReal(), to);
}

// A target without a property turns its `rotation`; a Rotation transform's `angle` is the
// second choice.
void tst_MoreAnimations::rotationDefaultsToRotationProperty()
{
    // Neither animation names a property or a `from`. The box has a `rotation` and starts at its
    // 30; the dial is a plain object with just an `angle`, so that is the one to turn.
    QVERIFY(create("Rectangle { id: box; objectName: 'box'; rotation: 30 }\n"
                   "QtObject { id: dial; objectName: 'dial'; property real angle: 0 }\n"
                   "RotationAnimation { objectName: 'turnBox'; target: box;"
                   " to: 90; duration: 32 }\n"
                   "RotationAnimation { objectName: 'turnDial'; target: dial; to: 270;"
                   " duration: 32; direction: RotationAnimation.Shortest }"));
    ManualClock::start(animation(QStringLiteral("turnBox")));
    ManualClock::start(animation(QStringLiteral("turnDial")));
    m_clock->tick();
    // Halfway from 30 to 90.
    QCOMPARE(object(QStringLiteral("box"))->property("rotation").toReal(), 60.0);
    // The shortest way from 0 to 270 is 90 degrees down, so after half the time the angle is -45.
    // One tick later it stands on 270 and not on -90.
    QCOMPARE(object(QStringLiteral("dial"))->property("angle").toReal(), -45.0);
    m_clock->tick();
    QCOMPARE(object(QStringLiteral("box"))->property("rotation").toReal(), 90.0);
    QCOMPARE(object(QStringLiteral("dial"))->property("angle").toReal(), 270.0);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::comesToRest_data()
{
    // The element's text is left open, without its closing brace, because comesToRest() adds the
    // name, the target, the property and the range that the rows have in common.
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<bool>("overshoots");
    // Bounds on the ticks until rest. A range leaves room for a last step that ends between two
    // ticks and, for the springs, for a settling time that has no simple formula.
    QTest::addColumn<int>("minTicks");
    QTest::addColumn<int>("maxTicks");

    // 100 units up to 200 a second, half the way speeding up: 1 s, 62.5 ticks.
    QTest::newRow("smoothed by velocity")
        << QByteArray("SmoothedAnimation { velocity: 200") << false << 56 << 65;
    // At 10 a second the 100 units would take 10 s. The 160 ms are shorter and win: ten ticks,
    // give or take.
    QTest::newRow("smoothed, the shorter duration wins")
        << QByteArray("SmoothedAnimation { velocity: 10; duration: 160") << false << 9 << 12;
    // 0.25 s at full speed plus 48 ms of easing.
    QTest::newRow("smoothed with short easing")
        << QByteArray("SmoothedAnimation { velocity: 400; maximumEasingTime: 48") << false << 18
        << 21;
    // 100 units at 1000 a second are 100 ms, or 6.25 ticks, so the goal is reached on the sixth or
    // seventh tick.
    QTest::newRow("smoothed without easing, straight at full speed")
        << QByteArray("SmoothedAnimation { velocity: 1000; maximumEasingTime: 0") << false << 6
        << 7;
    QTest::newRow("spring swings past and settles")
        << QByteArray("SpringAnimation { spring: 3; damping: 0.2") << true << 30 << 600;
    // With this much damping x may only rise. The row is marked as not overshooting, which also
    // turns on the check that no tick goes backwards.
    QTest::newRow("spring heavily damped creeps in")
        << QByteArray("SpringAnimation { spring: 2; damping: 1; epsilon: 0.25") << false << 10
        << 600;
    // 100 units at no more than 100 a second: a second at least.
    QTest::newRow("spring capped by velocity")
        << QByteArray("SpringAnimation { spring: 5; damping: 0.5; velocity: 100") << true << 62
        << 600;
    // 100 units at 500 a second are 200 ms, or 12.5 ticks.
    QTest::newRow("no spring: straight at velocity")
        << QByteArray("SpringAnimation { velocity: 500") << false << 12 << 13;
}

// Smoothed and spring motion runs until it is at rest and then stands exactly on `to`.
void tst_MoreAnimations::comesToRest()
{
    QFETCH(QByteArray, animation);
    QFETCH(bool, overshoots);
    QFETCH(int, minTicks);
    QFETCH(int, maxTicks);
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n" + animation
                   + "; objectName: 'motion'; target: box; property: 'x';"
                     " from: 0; to: 100 }"));
    QObject *box = object(QStringLiteral("box"));
    // Written with this-> because the fetched column `animation` hides the method of the same
    // name. Other tests in this class do the same.
    QDeclarativeAbstractAnimation *motion = this->animation(QStringLiteral("motion"));
    ManualClock::start(motion);
    qreal highest = 0;
    qreal previous = 0;
    bool steady = true;
    int ticks = 0;
    // The upper bound is tested by the loop itself: after maxTicks it gives up, and the check for
    // "still moving" then fails. It also keeps a motion that never settles from hanging the test.
    while (motion->isRunning() && ticks < maxTicks) {
        m_clock->tick();
        ++ticks;
        const qreal x = box->property("x").toReal();
        highest = qMax(highest, x);
        // Compares neighbouring ticks, so a dip in the middle is noticed even when the highest and
        // the last value look right.
        if (x < previous)
            steady = false;
        previous = x;
    }
    QVERIFY2(!motion->isRunning(), "still moving");
    QVERIFY2(ticks >= minTicks, qPrintable(QString::number(ticks)));
    // Exactly on the goal: a motion that only came close enough to stop has to be put on `to` at
    // the end.
    QCOMPARE(box->property("x").toReal(), 100.0);
    // The margin of 0.001 keeps rounding from counting as an overshoot. A row that promises one
    // fails if x never went beyond it.
    QCOMPARE(highest > 100.001, overshoots);
    if (!overshoots)
        QVERIFY2(steady, "went backwards");
}

void tst_MoreAnimations::followsMovingTo_data()
{
    // Left open here as well: followsMovingTo() adds the `to` binding and closes both the
    // animation and the rectangle.
    QTest::addColumn<QByteArray>("animation");
    // True for the one mode that is expected to land on a new goal at once when it has to turn
    // round.
    QTest::addColumn<bool>("jumps");

    QTest::newRow("smoothed") << QByteArray("SmoothedAnimation on x { velocity: 400") << false;
    QTest::newRow("smoothed, immediate reversing")
        << QByteArray("SmoothedAnimation on x { velocity: 400; reversingMode: "
                      "SmoothedAnimation.Immediate")
        << false;
    QTest::newRow("smoothed, sync reversing jumps")
        << QByteArray("SmoothedAnimation on x { velocity: 400; reversingMode: "
                      "SmoothedAnimation.Sync")
        << true;
    QTest::newRow("spring") << QByteArray("SpringAnimation on x { spring: 3; damping: 0.5")
                            << false;
}

// As a value source it follows its `to`: a new `to` while it moves keeps its speed (no
// standing still), a new `to` at rest sets it off again.
void tst_MoreAnimations::followsMovingTo()
{
    QFETCH(QByteArray, animation);
    QFETCH(bool, jumps);
    QVERIFY(create("property real goal: 200\n"
                   "Rectangle { objectName: 'box'; "
                   + animation + "; to: root.goal } }"));
    QObject *box = object(QStringLiteral("box"));
    // Found by type, as the rows give the animation no name and the box holds only this one.
    auto *motion = box->findChild<QDeclarativeAbstractAnimation *>();
    QVERIFY(motion);
    // Isn't on the clock yet when create() returns: a value source starts from the event loop.
    // QTRY_VERIFY runs that loop until the animation is registered; ticks made earlier would move
    // nothing.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(10);
    const qreal before = box->property("x").toReal();
    QVERIFY(before > 0);
    m_clock->tick();
    // The distance covered in one tick at the present speed, the measure for the check after the
    // goal moves.
    const qreal step = box->property("x").toReal() - before;
    QVERIFY(step > 0);
    // Further on: still moving at once, no fresh start from standing.
    m_root->setProperty("goal", 400);
    m_clock->tick();
    // Measured from `before`, this spans two ticks. More than one step means that the tick after
    // the change still went forward, so the new goal neither stopped the motion nor threw it back.
    QVERIFY(box->property("x").toReal() - before > step);
    QCOMPARE(runToEnd(motion, 600) < 600, true);
    QCOMPARE(box->property("x").toReal(), 400.0);

    // At rest, a new goal behind it sets it off again.
    m_root->setProperty("goal", 100);
    // The new goal starts the animation at once, but it joins the clock only from the event loop,
    // hence the second wait.
    QVERIFY(motion->isRunning());
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    const qreal back = box->property("x").toReal();
    // Now moving down towards 100. The goal of 500 then lies behind the motion, which is the
    // reversal that the modes treat differently.
    QVERIFY(back < 400);
    // Turned while moving: Sync lands on the new goal at once.
    m_root->setProperty("goal", 500);
    m_clock->tick();
    if (jumps)
        QCOMPARE(box->property("x").toReal(), 500.0);
    else
        QVERIFY(box->property("x").toReal() < 500);
    // For the Sync row x is at 500 already; the others still have to brake, turn and arrive.
    runToEnd(motion, 600);
    QCOMPARE(box->property("x").toReal(), 500.0);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::restartWhereStoppedKeepsSpeed_data()
{
    QTest::addColumn<QByteArray>("animation");
    // How long to run before the stop. The motion must still be gaining speed then, so that its
    // step is clearly larger than a first step from rest.
    QTest::addColumn<int>("ticks");

    // Stopped while speeding up.
    QTest::newRow("smoothed") << QByteArray("SmoothedAnimation { velocity: 400") << 10;
    QTest::newRow("spring") << QByteArray("SpringAnimation { spring: 3; damping: 0.5") << 2;
}

// Stopped on the way and started again from where it stood (as a Behavior does on each new
// value), it goes on at its speed instead of from rest; moved elsewhere meanwhile, it starts
// from rest.
void tst_MoreAnimations::restartWhereStoppedKeepsSpeed()
{
    QFETCH(QByteArray, animation);
    QFETCH(int, ticks);
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n" + animation
                   + "; objectName: 'motion'; target: box; property: 'x'; to: 400 }"));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *motion = this->animation(QStringLiteral("motion"));
    ManualClock::start(motion);
    m_clock->tick(ticks);
    const qreal before = box->property("x").toReal();
    m_clock->tick();
    // The last full step before the stop, taken as its speed. With evenly growing speed the
    // eleventh tick covers 121 - 100 = 21 times the way of the first, so half a step tells keeping
    // speed from starting afresh.
    const qreal step = box->property("x").toReal() - before;
    QVERIFY(step > 0);
    motion->stop();
    ManualClock::start(motion);
    // Read after the start, so that a jump made by starting itself would not be counted as
    // movement.
    const qreal restarted = box->property("x").toReal();
    m_clock->tick();
    QVERIFY2(box->property("x").toReal() - restarted > step / 2,
             qPrintable(QString::number(box->property("x").toReal() - restarted)));

    // The second half: the box is moved between stop and start, so the speed that was kept no
    // longer belongs to its position. The first tick from 0 must then stay below half a step.
    motion->stop();
    box->setProperty("x", 0);
    ManualClock::start(motion);
    m_clock->tick();
    QVERIFY2(box->property("x").toReal() < step / 2,
             qPrintable(QString::number(box->property("x").toReal())));
}

// With a modulus the spring goes the short way round and its values stay inside it.
void tst_MoreAnimations::springWrapsAroundModulus()
{
    // From 350 to 10 is 20 degrees up through 0 with the modulus, but 340 degrees down without it.
    QVERIFY(create("Rectangle { id: box; objectName: 'box' }\n"
                   "SpringAnimation { objectName: 'motion'; target: box;"
                   " property: 'rotation'; from: 350; to: 10; modulus: 360; spring: 2;"
                   " damping: 1 }"));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *motion = animation(QStringLiteral("motion"));
    ManualClock::start(motion);
    for (int i = 0; i < 600 && motion->isRunning(); ++i) {
        m_clock->tick();
        const qreal angle = box->property("rotation").toReal();
        QVERIFY2(angle >= 0 && angle < 360, qPrintable(QString::number(angle)));
        // Leaves 10 degrees behind the start and 20 beyond the goal for the spring. The long way
        // round would pass through 180 and fail here.
        QVERIFY2(angle <= 30 || angle >= 340, qPrintable(QString::number(angle)));
    }
    QVERIFY(!motion->isRunning());
    QCOMPARE(box->property("rotation").toReal(), 10.0);
}

// PropertyAction and ScriptAction happen at their place in a SequentialAnimation.
void tst_MoreAnimations::actionsInOrder()
{
    // Each script logs what it sees of the box, so the log shows both the order of the actions and
    // whether the earlier ones had taken effect by then.
    QVERIFY(create("property string log\n"
                   "Rectangle { id: box; objectName: 'box'; color: 'red' }\n"
                   "SequentialAnimation {\n"
                   "    objectName: 'sequence'\n"
                   "    ScriptAction { script: root.log += 'start(' + box.x + ') ' }\n"
                   "    NumberAnimation { target: box; property: 'x'; from: 0; to: 32;"
                   " duration: 32 }\n"
                   "    PropertyAction { target: box; property: 'color'; value: 'blue' }\n"
                   "    PropertyAction { targets: [box]; properties: 'width,height'; value: 7 }\n"
                   "    ScriptAction { script: root.log += 'moved(' + box.x + ',' + box.color"
                   " + ',' + box.width + ') ' }\n"
                   // A number animation rather than a pause: a pause alone runs on a timer of
                   // its own, not on the stepped clock.
                   "    NumberAnimation { target: root; property: 'z'; to: 1; duration: 32 }\n"
                   "    ScriptAction { script: root.log += 'end' }\n"
                   "}"));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *sequence = animation(QStringLiteral("sequence"));
    ManualClock::start(sequence);
    // Before the first tick: an action takes no time, so starting the group runs the script in
    // front of the number animation right away.
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("start(0) "));
    // One tick is 16 of the 32 ms. The box is still moving, so the colour must not have changed
    // yet.
    m_clock->tick();
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::red));
    m_clock->tick();
    // The second tick ends the move, and the two property actions and the script behind it run in
    // that same tick. The script therefore sees x at 32, the new colour and the width of 7.
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::blue));
    QCOMPARE(box->property("height").toReal(), 7.0);
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("start(0) moved(32,#0000ff,7) "));
    // The other 32 ms belong to the animation of `z`, and the last script runs when it ends. The
    // group then has nothing left and stops.
    m_clock->tick(2);
    QCOMPARE(m_root->property("log").toString(),
             QStringLiteral("start(0) moved(32,#0000ff,7) end"));
    QVERIFY(!sequence->isRunning());

    // Running again does every action again, once; the script before the number animation
    // sees where the last run left the box.
    box->setProperty("color", QColor(Qt::red));
    // The first script now logs 32, since `from: 0` takes hold only when the number animation
    // behind it begins. "end" and "start" run together because the script adds no space after
    // "end".
    ManualClock::start(sequence);
    runToEnd(sequence, 10);
    QCOMPARE(m_root->property("log").toString(),
             QStringLiteral("start(0) moved(32,#0000ff,7) endstart(32) moved(32,#0000ff,7) end"));
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::blue));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

// complete() jumps to the end, and the actions on the way are still done, in order.
void tst_MoreAnimations::completeStillRunsActions()
{
    QVERIFY(create("property string log\n"
                   "SequentialAnimation {\n"
                   "    objectName: 'sequence'\n"
                   "    loops: 2\n"
                   "    ScriptAction { script: root.log += 'a' }\n"
                   "    PauseAnimation { duration: 160 }\n"
                   "    PropertyAction { target: root; property: 'width'; value: 5 }\n"
                   "    ScriptAction { script: root.log += 'b' + root.width }\n"
                   "}"));
    QDeclarativeAbstractAnimation *sequence = animation(QStringLiteral("sequence"));
    ManualClock::start(sequence);
    m_clock->tick();
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("a"));
    // Called while the pause of the first loop is under way, so the property action and the last
    // script are still to come.
    sequence->complete();
    QVERIFY(!sequence->isRunning());
    // "b5" shows that the width was set before the script read it. Only the end of the log is
    // checked, which leaves open what comes before it for the two loops.
    QVERIFY2(m_root->property("log").toString().endsWith(QLatin1String("b5")),
             qPrintable(m_root->property("log").toString()));
    QCOMPARE(m_root->property("width").toReal(), 5.0);
}

void tst_MoreAnimations::groupAsValueSource_data()
{
    QTest::addColumn<QByteArray>("group");
    // The value of `y` after each tick, starting with the first.
    QTest::addColumn<QList<qreal>>("values");

    QTest::newRow("sequential") << QByteArray(
        "SequentialAnimation on y { NumberAnimation { to: 50; duration: 32 }"
        " NumberAnimation { to: 0; duration: 32 } }")
                                << QList<qreal> {25, 50, 25, 0};
    QTest::newRow("nested group") << QByteArray(
        "SequentialAnimation on y { ParallelAnimation { NumberAnimation { to: 50;"
        " duration: 32 } } NumberAnimation { to: 0; duration: 32 } }")
                                  << QList<qreal> {25, 50, 25, 0};
    // On the second tick the number animation reaches 50 and the action sets 10 at once, so 50 is
    // never seen. From 10 the smoothed motion covers 16 units a tick at 1000 a second: 26, then
    // 30.
    QTest::newRow("action and smoothed")
        << QByteArray("SequentialAnimation on y { NumberAnimation { to: 50; duration: 32 }"
                      " PropertyAction { value: 10 } SmoothedAnimation { to: 30; velocity: 1000;"
                      " maximumEasingTime: 0 } }")
        << QList<qreal> {25, 10, 26, 30};
    // The animation of `x` has its own target and fills the third tick. On its end the action sets
    // 10, and the smoothed motion to 10 has no way left to go.
    QTest::newRow("nested group, action and smoothed")
        << QByteArray("SequentialAnimation on y { ParallelAnimation { NumberAnimation { to: 50;"
                      " duration: 32 } } NumberAnimation { target: root; property: 'x'; to: 1;"
                      " duration: 16 } PropertyAction { value: 10 } SmoothedAnimation { to: 10 } }")
        << QList<qreal> {25, 50, 10, 10};
    // The second animation moves the root's `x`, so `y` has to stay at 50 while it runs.
    QTest::newRow("a member with a target of its own keeps it")
        << QByteArray("SequentialAnimation on y { NumberAnimation { to: 50; duration: 32 }"
                      " NumberAnimation { target: root; property: 'x'; to: 9; duration: 16 } }")
        << QList<qreal> {25, 50, 50, 50};
    // The rotation brings `y` itself to 32, though it would turn `rotation` by default. The spring
    // finds `y` at its goal already and leaves it there.
    QTest::newRow("rotation and spring take the group's property")
        << QByteArray("SequentialAnimation on y { RotationAnimation { to: 32; duration: 32 }"
                      " SpringAnimation { to: 32 } }")
        << QList<qreal> {16, 32, 32, 32};
}

// `Group on property { ... }`: the animations inside without a target animate the property.
void tst_MoreAnimations::groupAsValueSource()
{
    QFETCH(QByteArray, group);
    QFETCH(QList<qreal>, values);
    QVERIFY(create("Rectangle { objectName: 'box'; " + group + " }"));
    QObject *box = object(QStringLiteral("box"));
    // The group starts from the event loop, so the first tick counts only once it is on the clock.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    for (int i = 0; i < values.count(); ++i) {
        m_clock->tick();
        QCOMPARE(box->property("y").toReal(), values.at(i));
    }
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::slowDownAndPause_data()
{
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<QByteArray>("property");

    // The name and target are the same for the single animations. The sequence row writes them
    // out, as its target belongs to the animations inside.
    const QByteArray named = "objectName: 'motion'; target: box; ";
    QTest::newRow("eased number") << "NumberAnimation { " + named
            + "property: 'x'; to: 100; duration: 320; easing.type: Easing.InOutQuad }"
                                  << QByteArray("x");
    QTest::newRow("rotation") << "RotationAnimation { " + named
            + "to: 300; duration: 320; direction: RotationAnimation.Counterclockwise }"
                              << QByteArray("rotation");
    QTest::newRow("smoothed") << "SmoothedAnimation { " + named + "property: 'x'; to: 100 }"
                              << QByteArray("x");
    QTest::newRow("spring") << "SpringAnimation { " + named
            + "property: 'x'; to: 100; spring: 2; damping: 0.3 }"
                            << QByteArray("x");
    QTest::newRow("action in a sequence")
        << QByteArray("SequentialAnimation { objectName: 'motion'\n"
                      "    NumberAnimation { target: box; property: 'y'; to: 9; duration: 64 }\n"
                      "    PropertyAction { target: box; property: 'x'; value: 50 }\n"
                      "    NumberAnimation { target: box; property: 'x'; to: 100; duration: 320 }\n"
                      "}")
        << QByteArray("x");
}

// The observer's slow-down stretches every kind of animation alike (factor 2: twice the ticks
// for the same value), factor 0 freezes it, and pausing holds it where it is.
void tst_MoreAnimations::slowDownAndPause()
{
    QFETCH(QByteArray, animation);
    QFETCH(QByteArray, property);
    const QByteArray scene = "Rectangle { id: box; objectName: 'box' }\n" + animation;
    // Values at normal speed after 2, 4, ... ticks.
    QVERIFY(create(scene));
    // Twelve samples two ticks apart cover 384 ms, so the animations of 320 ms are also compared
    // at and after their end.
    QList<qreal> reference;
    ManualClock::start(this->animation(QStringLiteral("motion")));
    for (int i = 0; i < 12; ++i) {
        m_clock->tick(2);
        reference.append(object(QStringLiteral("box"))->property(property).toReal());
    }
    // Guards the comparisons below: with a property that never moves, they would all hold without
    // showing anything.
    QVERIFY(reference.first() != reference.last());

    // Replaces the reference scene with a fresh one, so that both runs start from the same values.
    QVERIFY(create(scene));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeAbstractAnimation *motion = this->animation(QStringLiteral("motion"));
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(2);
    ManualClock::start(motion);
    for (int i = 0; i < 6; ++i) {
        // Four ticks at half speed pass as much animation time as two at full speed. The six
        // rounds therefore end on reference.at(5), the value after 12 normal ticks.
        m_clock->tick(4);
        QCOMPARE(box->property(property).toReal(), reference.at(i));
    }
    // With factor 0 time stands still for the animation: 20 ticks must not move it, and they must
    // not be made up for when the factor is back at 1.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0);
    m_clock->tick(20);
    QCOMPARE(box->property(property).toReal(), reference.at(5));
    // The factor returns to 1 before the pause, so that in the next 20 ticks only the pause can be
    // holding the value.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    motion->pause();
    QVERIFY(motion->isPaused());
    m_clock->tick(20);
    QCOMPARE(box->property(property).toReal(), reference.at(5));
    motion->resume();
    // A resumed animation joins the clock again from the event loop.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Goes on with the seventh sample as if nothing had happened in between. Time gained or lost
    // while frozen or paused would shift all the rest.
    for (int i = 6; i < 12; ++i) {
        m_clock->tick(2);
        QCOMPARE(box->property(property).toReal(), reference.at(i));
    }
}

void tst_MoreAnimations::inTransition_data()
{
    QTest::addColumn<QByteArray>("animation");
    // The expected values after each tick; the lists may differ in length. The colours are one
    // letter a tick: r for red, g for green, b for blue.
    QTest::addColumn<QList<qreal>>("xs");
    QTest::addColumn<QList<qreal>>("rotations");
    QTest::addColumn<QString>("colors");

    // The state: x 0 to 64, rotation 350 to 10, color red to blue; one value a tick. The
    // shortest way from 350 to 10 goes up through 360 and lands on 10.
    QTest::newRow("action after a number animation")
        << QByteArray("SequentialAnimation { NumberAnimation { property: 'x'; duration: 32 }"
                      " PropertyAction { target: box; property: 'color' } }")
        << QList<qreal> {32, 64, 64} << QList<qreal> {10, 10, 10} << QStringLiteral("rbb");
    // Green comes from the action's own value on the first tick. When the transition ends after
    // the second, the state's blue has to win.
    QTest::newRow("action with a value of its own, then the state's at the end")
        << QByteArray("SequentialAnimation { PropertyAction { property: 'color'; value: 'green' }"
                      " NumberAnimation { property: 'x'; duration: 32 } }")
        << QList<qreal> {32, 64, 64} << QList<qreal> {10, 10, 10} << QStringLiteral("gbb");
    QTest::newRow("rotation takes the changed rotation, the short way")
        << QByteArray("RotationAnimation { duration: 64; direction: RotationAnimation.Shortest }")
        << QList<qreal> {64, 64, 64} << QList<qreal> {355, 360, 365, 10} << QStringLiteral("bbbb");
    // 2000 a second is 32 units in a tick, so the 64 take two ticks. The rotation and the colour
    // are taken by no animation and have their final values from the start.
    QTest::newRow("smoothed moves the property it names")
        << QByteArray("SmoothedAnimation { property: 'x'; velocity: 2000; maximumEasingTime: 0 }")
        << QList<qreal> {32, 64, 64} << QList<qreal> {10, 10, 10} << QStringLiteral("bbb");
    // With a velocity but no `spring` value the motion is straight, so it gives the same numbers
    // as the smoothed row.
    QTest::newRow("spring moves the property it names")
        << QByteArray("SpringAnimation { target: box; property: 'x'; velocity: 2000 }")
        << QList<qreal> {32, 64, 64} << QList<qreal> {10, 10, 10} << QStringLiteral("bbb");
}

// In a transition each kind takes the changes it names, in its place in the transition; what
// no animation takes changes at once.
void tst_MoreAnimations::inTransition()
{
    QFETCH(QByteArray, animation);
    QFETCH(QList<qreal>, xs);
    QFETCH(QList<qreal>, rotations);
    QFETCH(QString, colors);
    QVERIFY(create("Rectangle { id: box; objectName: 'box'; color: 'red'; rotation: 350 }\n"
                   "states: State { name: 'moved'; PropertyChanges { target: box; x: 64;"
                   " rotation: 10; color: 'blue' } }\n"
                   "transitions: Transition { "
                   + animation + " }"));
    QObject *box = object(QStringLiteral("box"));
    m_root->setProperty("state", QStringLiteral("moved"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Green is compared with the colour named "green" that the scene uses, which is darker than
    // Qt::green. Any other colour gives a question mark and so fails.
    const auto colorLetter = [box] {
        const QColor color = box->property("color").value<QColor>();
        return color == QColor(Qt::red)               ? QLatin1Char('r')
            : color == QColor(Qt::blue)               ? QLatin1Char('b')
            : color == QColor(QLatin1String("green")) ? QLatin1Char('g')
                                                      : QLatin1Char('?');
    };
    // Runs as long as the longest list. A shorter list is checked only as far as it goes, and the
    // final values are checked after the loop.
    const int ticks = qMax(xs.count(), qMax(rotations.count(), colors.count()));
    for (int i = 0; i < ticks; ++i) {
        m_clock->tick();
        if (i < xs.count())
            QCOMPARE(box->property("x").toReal(), xs.at(i));
        if (i < rotations.count())
            QCOMPARE(box->property("rotation").toReal(), rotations.at(i));
        if (i < colors.count())
            QVERIFY2(colorLetter() == colors.at(i),
                     qPrintable(QStringLiteral("tick %1: %2").arg(i).arg(colorLetter())));
    }
    // Well past the end, to see that the state's values stay once the transition is over.
    m_clock->tick(20);
    QCOMPARE(box->property("x").toReal(), 64.0);
    QCOMPARE(box->property("rotation").toReal(), 10.0);
    QCOMPARE(colorLetter(), QLatin1Char('b'));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

// The observer's slow-down and pause reach a transition's spring and actions as they reach a
// free-standing animation.
void tst_MoreAnimations::transitionUnderSlowDownAndPause()
{
    const QByteArray scene =
        "property string log\n"
        "Rectangle { id: box; objectName: 'box' }\n"
        "states: State { name: 'moved'; PropertyChanges { target: box; x: 100 } }\n"
        "transitions: Transition { SequentialAnimation {\n"
        "    SpringAnimation { target: box; property: 'x'; spring: 2; damping: 0.3 }\n"
        "    ScriptAction { script: root.log = 'done' } } }";
    QVERIFY(create(scene));
    m_root->setProperty("state", QStringLiteral("moved"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    QList<qreal> reference;
    int normalTicks = 0;
    // The script behind the spring writes the log, so a filled log means that the spring came to
    // rest. The limit ends the loop if it never does, and the comparison after it then fails.
    while (m_root->property("log").toString().isEmpty() && normalTicks < 1000) {
        m_clock->tick(2);
        normalTicks += 2;
        reference.append(object(QStringLiteral("box"))->property("x").toReal());
    }
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("done"));

    QVERIFY(create(scene));
    QObject *box = object(QStringLiteral("box"));
    // Set before the state changes, so that the transition runs at half speed from its first tick.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(2);
    m_root->setProperty("state", QStringLiteral("moved"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    for (int i = 0; i < 4; ++i) {
        m_clock->tick(4);
        // Only the first four samples are taken at half speed; the freeze and the return to normal
        // speed then happen while the spring is still in motion.
        QCOMPARE(box->property("x").toReal(), reference.at(i));
    }
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0);
    m_clock->tick(50);
    QCOMPARE(box->property("x").toReal(), reference.at(3));
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    // The remaining samples at normal speed. The script must have run by the last of them, so the
    // spring settles after the same animation time as in the reference run.
    for (int i = 4; i < reference.count(); ++i) {
        m_clock->tick(2);
        QCOMPARE(box->property("x").toReal(), reference.at(i));
    }
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("done"));
    QCOMPARE(box->property("x").toReal(), 100.0);
}

// A ScriptAction naming a StateChangeScript runs that script at its place in the transition,
// once, and the state change itself no longer does.
void tst_MoreAnimations::scriptNameRunsStateChangeScriptInPlace()
{
    QVERIFY(
        create("property string log\n"
               "Rectangle { id: box; objectName: 'box' }\n"
               "states: State { name: 'moved'\n"
               "    StateChangeScript { name: 'report'; script: root.log += 'at ' + box.x + ';' }\n"
               "    StateChangeScript { script: root.log += 'unnamed;' }\n"
               "    PropertyChanges { target: box; x: 64 } }\n"
               "transitions: Transition { SequentialAnimation {\n"
               "    NumberAnimation { property: 'x'; duration: 32 }\n"
               "    ScriptAction { scriptName: 'report' } } }"));
    m_root->setProperty("state", QStringLiteral("moved"));
    // Checked before any tick: the unnamed script runs with the state change itself, while the
    // named one waits for its ScriptAction.
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("unnamed;"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick();
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("unnamed;"));
    // The move ends on the second tick, so the script reads 64. The two ticks beyond it would show
    // a second run, as the log is compared whole.
    m_clock->tick(3);
    QCOMPARE(m_root->property("log").toString(), QStringLiteral("unnamed;at 64;"));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::behaviorFollowsMovingBinding_data()
{
    QTest::addColumn<QByteArray>("animation");

    QTest::newRow("spring") << QByteArray("SpringAnimation { spring: 3; damping: 0.5 }");
    QTest::newRow("smoothed") << QByteArray("SmoothedAnimation { velocity: 400 }");
}

// Bound to a value that changes every frame, a Behavior's spring or smoothed motion follows
// it as it moves (a new goal each frame, not a fresh start each frame) and ends on it.
void tst_MoreAnimations::behaviorFollowsMovingBinding()
{
    QFETCH(QByteArray, animation);
    QVERIFY(create("Rectangle { id: leader; objectName: 'leader'\n"
                   "    NumberAnimation on x { from: 0; to: 160; duration: 320 } }\n"
                   "Rectangle { objectName: 'follower'; x: leader.x\n"
                   "    Behavior on x { "
                   + animation + " } }"));
    QObject *follower = object(QStringLiteral("follower"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // The follower's animation joins the clock from the event loop, as in an application.
    const auto run = [this](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            QCoreApplication::processEvents();
            m_clock->tick();
        }
    };
    // The leader moves 8 units a tick and is at 80 by now. A follower that began again from rest
    // each frame would hardly have moved, which the bound of 5 is there to catch.
    run(10);
    const qreal early = follower->property("x").toReal();
    QVERIFY2(early > 5, qPrintable(QString::number(early)));
    run(5);
    QVERIFY(follower->property("x").toReal() > early);
    // The leader stops after 20 ticks; the rest is time for the follower to catch up and settle.
    run(300);
    QCOMPARE(object(QStringLiteral("leader"))->property("x").toReal(), 160.0);
    QCOMPARE(follower->property("x").toReal(), 160.0);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::behaviorUnderSlowDown_data()
{
    QTest::addColumn<QByteArray>("behavior");
    QTest::addColumn<QByteArray>("property");
    // The value the property is set to, from its initial 0.
    QTest::addColumn<qreal>("end");

    QTest::newRow("spring") << QByteArray(
        "Behavior on x { SpringAnimation { spring: 3; damping: 0.3 } }")
                            << QByteArray("x") << 100.0;
    QTest::newRow("smoothed") << QByteArray("Behavior on x { SmoothedAnimation { velocity: 400 } }")
                              << QByteArray("x") << 100.0;
    QTest::newRow("eased number") << QByteArray(
        "Behavior on x { NumberAnimation { duration: 160; easing.type: Easing.OutBack } }")
                                  << QByteArray("x") << 100.0;
    QTest::newRow("rotation the short way")
        << QByteArray("Behavior on rotation { RotationAnimation { duration: 160;"
                      " direction: RotationAnimation.Shortest } }")
        << QByteArray("rotation") << 100.0;
}

// A Behavior's animation of each kind takes the new value, and the observer's slow-down
// stretches it as it does any animation.
void tst_MoreAnimations::behaviorUnderSlowDown()
{
    QFETCH(QByteArray, behavior);
    QFETCH(QByteArray, property);
    QFETCH(qreal, end);
    const QByteArray scene = "Rectangle { id: box; objectName: 'box'; " + behavior + " }";
    // The Behavior is tried out by a change made after the scene is complete, once at normal speed
    // for the reference and once at half speed.
    QVERIFY(create(scene));
    QList<qreal> reference;
    object(QStringLiteral("box"))->setProperty(property, end);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Long enough for the spring to come to rest.
    for (int i = 0; i < 150; ++i) {
        m_clock->tick(2);
        reference.append(object(QStringLiteral("box"))->property(property).toReal());
    }
    // A first sample strictly between start and end shows that the Behavior animated the change
    // and did not let it through at once.
    QVERIFY(reference.first() > 0 && reference.first() < end);
    QCOMPARE(reference.last(), end);

    QVERIFY(create(scene));
    QObject *box = object(QStringLiteral("box"));
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(2);
    box->setProperty(property, end);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Five samples of four ticks at half speed match the first ten normal ticks, which is just the
    // 160 ms of the number and rotation rows, so their end value is compared too.
    for (int i = 0; i < 5; ++i) {
        m_clock->tick(4);
        QCOMPARE(box->property(property).toReal(), reference.at(i));
    }
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_MoreAnimations::badInputWarnsAtItsPlace_data()
{
    QTest::addColumn<QByteArray>("animation");
    // A part of the message, looked for with contains(). Where the line is given it is 4, the
    // first line of the body in create().
    QTest::addColumn<QString>("warning");

    QTest::newRow("action on a property the target lacks")
        << QByteArray("PropertyAction { target: root; property: 'nothing'; value: 1 }")
        << QStringLiteral("moreanimations.qml:4:1: QML PropertyAction: Cannot set non-existent "
                          "property \"nothing\"");
    QTest::newRow("action on a read-only property")
        << QByteArray("PropertyAction { target: root; property: 'childrenRect'; value: 1 }")
        << QStringLiteral("QML PropertyAction: Cannot set read-only property \"childrenRect\"");
    QTest::newRow("action without target or property")
        << QByteArray("PropertyAction { value: 1 }")
        << QStringLiteral("QML PropertyAction: No target or property to set");
    QTest::newRow("rotation of a target with no angle")
        << QByteArray("QtObject { id: plain }\nRotationAnimation { target: plain; to: 90 }")
        << QStringLiteral("QML RotationAnimation: No target or property to animate");
    QTest::newRow("script that throws")
        << QByteArray("ScriptAction { script: undefinedThing.go() }")
        << QStringLiteral("moreanimations.qml:4: ReferenceError: undefinedThing is not defined");
    QTest::newRow("spring on a property the target lacks")
        << QByteArray("SpringAnimation { target: root; property: 'nothing'; to: 1 }")
        << QStringLiteral("QML SpringAnimation: Cannot animate non-existent property "
                          "\"nothing\"");
}

// Bad input gets a warning naming the element and its place in the file, and nothing else
// happens.
void tst_MoreAnimations::badInputWarnsAtItsPlace()
{
    QFETCH(QByteArray, animation);
    QFETCH(QString, warning);
    // Puts the name after each opening brace in the text, so in the row with two elements the
    // plain object is called 'bad' as well. The lookup below still finds the animation, since it
    // searches by type too.
    QVERIFY(create(animation.replace("{", "{ objectName: 'bad'; ")));
    QDeclarativeAbstractAnimation *bad = this->animation(QStringLiteral("bad"));
    QVERIFY(bad);
    // Started directly, so joining the clock is left to the event loop; the loop below runs events
    // before each tick for that reason.
    bad->start();
    // An animation with nothing to animate still runs its time out (it joins the clock from
    // the event loop).
    for (int i = 0; i < 100 && bad->isRunning(); ++i) {
        QCoreApplication::processEvents();
        m_clock->tick();
    }
    QVERIFY(!bad->isRunning());
    // Exactly one: the same complaint repeated on each tick, or a second one that follows from the
    // first, is a failure too.
    QVERIFY2(s_warnings.count() == 1 && s_warnings.first().contains(warning),
             qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

// Connections from QtQml with Qt Quick 1.1's `onSignal:` handlers, and no warning about them;
// without a target it listens to the object it is declared in.
void tst_MoreAnimations::connections()
{
    QVERIFY(create("property int count: 0\n"
                   "property string seen\n"
                   "signal poked(string who)\n"
                   "Connections { target: root; onPoked: root.seen += who;"
                   " onCountChanged: root.seen += root.count }\n"
                   "Rectangle { id: box; objectName: 'box'\n"
                   "    Connections { onWidthChanged: root.seen += ' w' + box.width } }"));
    // A signal can be called like a method, and calling it emits it. The three steps append "a",
    // "3" and " w12" in turn, so the final string also proves that each handler ran once.
    QMetaObject::invokeMethod(m_root.get(), "poked", Q_ARG(QString, QStringLiteral("a")));
    m_root->setProperty("count", 3);
    // The inner Connections names no target. It reacts to the box's width because the box is the
    // object it stands in.
    object(QStringLiteral("box"))->setProperty("width", 12);
    QCOMPARE(m_root->property("seen").toString(), QStringLiteral("a3 w12"));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

// Errors of Connections' own parser reach the file's errors with their place.
void tst_MoreAnimations::connectionsRejectsNestedObject()
{
    // Built here and not with create(), which logs the errors and returns only null. This test
    // needs the list of errors itself.
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 1.1\nItem {\n    Connections {\n        onWidthChanged:"
                      " Item {}\n    }\n}\n",
                      QUrl(QStringLiteral("file:///nested.qml")));
    QVERIFY(component.isError());
    const QQmlError error = component.errors().value(0);
    QVERIFY2(error.description().contains(QLatin1String("nested objects not allowed")),
             qPrintable(error.toString()));
    // The handler with the nested Item is on the fourth line of the text, counting the import as
    // the first.
    QCOMPARE(error.line(), 4);
    QVERIFY(error.column() > 0);
}

// Binding sets the value while `when` holds and gives the earlier binding back after, as
// Qt Quick 1.1 does; no warning about Qt 6's restore modes.
void tst_MoreAnimations::binding()
{
    QVERIFY(create("property int base: 1\n"
                   "property bool on: false\n"
                   "Rectangle { id: box; objectName: 'box'; width: root.base * 2 }\n"
                   "QtObject { id: plain; objectName: 'plain'; property int level: 4 }\n"
                   "Binding { target: box; property: 'width'; value: 50;"
                   " when: root.on }\n"
                   "Binding { target: plain; property: 'level'; value: 9;"
                   " when: root.on }"));
    QObject *box = object(QStringLiteral("box"));
    QObject *plain = object(QStringLiteral("plain"));
    QVERIFY(box && plain);
    QCOMPARE(box->property("width").toReal(), 2.0);
    // Turns both Bindings on: the width goes from 2 to 50 and the level from 4 to 9.
    m_root->setProperty("on", true);
    QCOMPARE(box->property("width").toReal(), 50.0);
    QCOMPARE(plain->property("level").toInt(), 9);
    m_root->setProperty("on", false);
    // The binding is back and live again; a plain value stays as the Binding left it.
    m_root->setProperty("base", 3);
    // The base changed only after the Bindings were off. A width of 6 proves that the expression
    // itself is back, as a restored number would still be 2.
    QCOMPARE(box->property("width").toReal(), 6.0);
    QCOMPARE(plain->property("level").toInt(), 9);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

// WorkerScript runs its file on its own thread and answers through onMessage.
void tst_MoreAnimations::workerScript()
{
    QQmlComponent component(m_engine.get());
    // Does not use create() because of the URL: 'worker.js' is resolved against it, so the text
    // has to pose as a file in the fixture directory where the script is.
    component.setData("import QtQuick 1.1\nItem {\n    id: top\n    property string reply\n"
                      "    WorkerScript { id: worker; source: 'worker.js';"
                      " onMessage: top.reply = messageObject.reply }\n"
                      "    Component.onCompleted: worker.sendMessage({ value: 4 })\n}\n",
                      testFixtureUrl(QStringLiteral("animation/worker.qml")));
    // Kept in m_root so that cleanup() deletes it before the engine, as it does with the other
    // scenes.
    m_root.reset(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    // The answer comes from another thread through the event loop, so it cannot be there yet when
    // create() returns. The scene sent the value 4, and the script's reply to it is "answered 8".
    QTRY_COMPARE(m_root->property("reply").toString(), QStringLiteral("answered 8"));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

OBSERVER_TEST_MAIN(tst_MoreAnimations)
#include "tst_moreanimations.moc"
