/*
 * Switches QML scenes between states and checks their values at rest and partway through an
 * animation. init() gives each test row a fresh ManualClock and QmlSnippet, and cleanup() removes
 * both and resets the slow-down factor. Most scenes come from scene(), which adds the row's QML to
 * a common root, and are read back through properties or evaluate(). Tests that look into a
 * running animation follow one order: change something, wait in the event loop until the animation
 * is registered, tick the clock, compare, and then let settle() run it out. Since time moves by
 * ticks of 16 ms, the halfway values are exact numbers.
 */
#include "common/manualclock.h"
#include "common/qmlsnippet.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativeitem.h"
#include "qdeclarativestategroup.h"
#include "testmain.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>

// States and transitions: the values a state gives and puts back (restoreEntryValues, extend,
// when, explicit, bindings), StateGroup, the transitions that match a change and where their
// animations take the properties, at what speed under the observer's slow-down, and the
// warnings for names that do not exist.
class tst_DeclarativeStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stateValues_data();
    void stateValues();
    void bindingInStateFollowsItsInputs();
    void whenDrivesTheState();
    void stateGroup();
    void transitionEndValues_data();
    void transitionEndValues();
    void transitionMidway_data();
    void transitionMidway();
    void transitionUnderSlowDown_data();
    void transitionUnderSlowDown();
    void interruptedTransitionGoesBackFromWhereItIs();
    void warnings_data();
    void warnings();
    void signalHandlerInState();
    void stateChangeScript();
    void parentChangeKeepsTheScenePlace_data();
    void parentChangeKeepsTheScenePlace();
    void parentChangeWithGeometry();
    void parentChangeInATransition();
    void behavior_data();
    void behavior();
    void anchorChanges_data();
    void anchorChanges();
    void anchorAnimation();
    void behaviorUnderSlowDown();

private:
    // The value of `expression` in the scene's root context.
    QVariant evaluate(const QString &expression) const;
    // Runs the clock past the end of every animation of the scene.
    void settle();

    // Both exist from init() to cleanup() of one test row; the helpers below and the test
    // functions use them without checking for null.
    QmlSnippet *m_snippet = nullptr;
    ManualClock *m_clock = nullptr;
};

void tst_DeclarativeStates::initTestCase()
{
    // Runs once before the first init(), and therefore before an engine is made that could use the
    // disk cache.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeStates::init()
{
    // The clock is made first and deleted last, so that it is there for the whole life of the
    // scene whose animations it drives.
    m_clock = new ManualClock;
    m_snippet = new QmlSnippet;
}

void tst_DeclarativeStates::cleanup()
{
    // The factor is set through a static function and outlives a scene. A failed QCOMPARE returns
    // from the test at once and skips the reset there, so it is put back here for the next row.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    delete m_snippet;
    m_snippet = nullptr;
    delete m_clock;
    m_clock = nullptr;
}

QVariant tst_DeclarativeStates::evaluate(const QString &expression) const
{
    // The root's context makes the ids of the scene visible, and the root as scope object makes
    // its own properties usable by bare name, so "box.x" or "level" works as it would inside the
    // QML.
    QQmlExpression evaluation(QQmlEngine::contextForObject(m_snippet->root()), m_snippet->root(),
                              expression);
    const QVariant value = evaluation.evaluate();
    // After an error the value is an invalid QVariant, whose text is empty. The caller's
    // comparison then fails, and this message says why.
    if (evaluation.hasError())
        qWarning() << evaluation.error().toString();
    return value;
}

void tst_DeclarativeStates::settle()
{
    // Long enough for every animation here (640 ms); Qt puts started animations on the clock
    // from the event loop.
    for (int i = 0; i < 40; ++i) {
        // Events come before the tick in each round, so an animation started since the last one is
        // on the clock before time moves. Forty ticks of 16 ms make the 640 ms; with a slow-down
        // factor in force that covers less animation time, and with factor 0 none.
        QCoreApplication::processEvents();
        m_clock->tick();
    }
}

// A 200x100 root holding `box` (at 0,0, 10x10, red) and `other` (at 50,50); the rows add states.
static QByteArray scene(const QByteArray &body)
{
    return "import QtQuick 1.1\n"
           "Rectangle {\n"
           "    id: root\n"
           "    width: 200; height: 100\n"
           "    property int level: 1\n"
           "    Rectangle { id: box; width: 10; height: 10; color: \"red\" }\n"
           "    Rectangle { id: other; x: 50; y: 50; width: 10; height: 10 }\n"
        + body + "\n}\n";
}

// `steps` are the states to enter in turn, with the empty string for the base state. `expected`
// must have one entry for each step, as both lists are read with the same index.
void tst_DeclarativeStates::stateValues_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("steps");
    // After each step: the value of `box.x + ',' + box.width`... one expression per row.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("expected");

    // Only 'a' changes the width, so going from 'a' to 'b' shows what happens to a property that
    // the next state leaves alone.
    const QByteArray two =
        "states: [\n"
        "  State { name: 'a'; PropertyChanges { target: box; x: 30; width: 40 } },\n"
        "  State { name: 'b'; PropertyChanges { target: box; x: 60 } }\n"
        "]\n";
    const QString xw = QStringLiteral("box.x + ',' + box.width");
    QTest::newRow("values apply and are put back")
        << two << QStringList {QStringLiteral("a"), QString()} << xw
        << QStringList {QStringLiteral("30,40"), QStringLiteral("0,10")};
    // On entering 'b' the width goes back to 10, its value before 'a', and does not stay at 40.
    QTest::newRow("a state leaves what the next one does not change as it was before both")
        << two << QStringList {QStringLiteral("a"), QStringLiteral("b"), QString()} << xw
        << QStringList {QStringLiteral("30,40"), QStringLiteral("60,10"), QStringLiteral("0,10")};
    // Leaving the state changes nothing here: 30,40 is expected both inside it and after it.
    QTest::newRow("restoreEntryValues false keeps the value")
        << QByteArray("states: State { name: 'a'; PropertyChanges { target: box; x: 30; "
                      "width: 40; restoreEntryValues: false } }")
        << QStringList {QStringLiteral("a"), QString()} << xw
        << QStringList {QStringLiteral("30,40"), QStringLiteral("30,40")};
    // In 'b' the width of 40 comes from 'a', while its own x of 60 replaces the 30 it would have
    // inherited.
    QTest::newRow("extend adds the base state's changes, own ones win")
        << QByteArray("states: [\n"
                      "  State { name: 'a'; PropertyChanges { target: box; x: 30; width: 40 } },\n"
                      "  State { name: 'b'; extend: 'a'; PropertyChanges { target: box; x: 60 } }\n"
                      "]")
        << QStringList {QStringLiteral("b"), QStringLiteral("a"), QString()} << xw
        << QStringList {QStringLiteral("60,40"), QStringLiteral("30,40"), QStringLiteral("0,10")};
    // The box is 10 wide, so the state's binding gives 30 and the original one 20. The width
    // itself does not change in this row.
    QTest::newRow("a binding in a state is undone with it, the original binding returns")
        << QByteArray("Item { id: holder; x: box.width * 2 }\n"
                      "states: State { name: 'a'; PropertyChanges { target: holder; "
                      "x: box.width * 3 } }")
        << QStringList {QStringLiteral("a"), QString()} << QStringLiteral("holder.x")
        << QStringList {QStringLiteral("30"), QStringLiteral("20")};
    // A color turns into its #rrggbb form when joined to a string. The border width of 1 after the
    // state is the Rectangle's default, as scene() sets none.
    QTest::newRow("colors and grouped properties")
        << QByteArray("states: State { name: 'a'; PropertyChanges { target: box; color: 'blue'; "
                      "border.width: 4 } }")
        << QStringList {QStringLiteral("a"), QString()}
        << QStringLiteral("box.color + ',' + box.border.width")
        << QStringList {QStringLiteral("#0000ff,4"), QStringLiteral("#ff0000,1")};
    // The scene starts out with its state already set, so the single step is the way back to the
    // base state, where x is 0 again.
    QTest::newRow("a state set while the item is made applies at once")
        << QByteArray("state: 'a'\n"
                      "states: State { name: 'a'; PropertyChanges { target: box; x: 30 } }")
        << QStringList {QString()} << QStringLiteral("box.x") << QStringList {QStringLiteral("0")};
}

void tst_DeclarativeStates::stateValues()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, steps);
    QFETCH(QString, expression);
    QFETCH(QStringList, expected);

    QDeclarativeItem *root = m_snippet->create(scene(body));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    for (int i = 0; i < steps.count(); ++i) {
        root->setState(steps.at(i));
        QCOMPARE(root->state(), steps.at(i));
        QCOMPARE(evaluate(expression).toString(), expected.at(i));
    }
    // Checked once after the last step, so a warning from any of the state changes fails the row.
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

void tst_DeclarativeStates::bindingInStateFollowsItsInputs()
{
    // Both states use the same formula; `explicit: true` is the one difference between them.
    QDeclarativeItem *root = m_snippet->create(
        scene("states: [\n"
              "  State { name: 'bound'; PropertyChanges { target: box; x: root.level * 10 } },\n"
              "  State { name: 'explicit'; PropertyChanges { target: box; explicit: true; "
              "x: root.level * 10 } }\n"
              "]"));
    QVERIFY(root);
    QObject *box = m_snippet->object(QStringLiteral("box"));

    root->setState(QStringLiteral("bound"));
    // `level` starts at 1, which gives 10; after it is set to 3 the binding has to move the box to
    // 30 without another state change.
    QCOMPARE(box->property("x").toReal(), 10.0);
    root->setProperty("level", 3);
    QCOMPARE(box->property("x").toReal(), 30.0);

    // explicit: evaluated as the state is entered, not followed afterwards.
    root->setState(QStringLiteral("explicit"));
    // Evaluated anew on entry with `level` at 3. When it goes to 5 below, a live binding would
    // give 50.
    QCOMPARE(box->property("x").toReal(), 30.0);
    root->setProperty("level", 5);
    QCOMPARE(box->property("x").toReal(), 30.0);

    // Back in the base state nothing follows `level` any more.
    root->setState(QString());
    QCOMPARE(box->property("x").toReal(), 0.0);
    root->setProperty("level", 7);
    // A binding left over from either state would have put the box at 70.
    QCOMPARE(box->property("x").toReal(), 0.0);
    QVERIFY(m_snippet->warnings.isEmpty());
}

void tst_DeclarativeStates::whenDrivesTheState()
{
    QDeclarativeItem *root =
        m_snippet->create(scene("states: [\n"
                                "  State { name: 'high'; when: root.level > 5; "
                                "PropertyChanges { target: box; x: 100 } },\n"
                                "  State { name: 'mid'; when: root.level > 2; "
                                "PropertyChanges { target: box; x: 50 } }\n"
                                "]"));
    QVERIFY(root);
    QObject *box = m_snippet->object(QStringLiteral("box"));
    // Connected after the scene is made, so it counts the changes below and nothing from the
    // creation.
    QSignalSpy changed(root, SIGNAL(stateChanged(QString)));
    QCOMPARE(root->state(), QString());

    // `level` starts at 1, where neither condition holds; 3 satisfies the second one alone.
    root->setProperty("level", 3);
    QCOMPARE(root->state(), QStringLiteral("mid"));
    QCOMPARE(box->property("x").toReal(), 50.0);
    // The first state whose `when` holds wins.
    root->setProperty("level", 9);
    QCOMPARE(root->state(), QStringLiteral("high"));
    QCOMPARE(box->property("x").toReal(), 100.0);
    // With no condition true any more, the item returns to its base state by itself.
    root->setProperty("level", 0);
    QCOMPARE(root->state(), QString());
    QCOMPARE(box->property("x").toReal(), 0.0);
    // One signal for each change of `level`: to mid, to high and back to the base state. Going
    // from mid to high does not pass through the base state as a visible step.
    QCOMPARE(changed.count(), 3);
}

void tst_DeclarativeStates::stateGroup()
{
    // The group is an object inside the root with states and transitions of its own; its state is
    // set on the group and not on the item.
    QDeclarativeItem *root = m_snippet->create(
        scene("StateGroup {\n"
              "  id: group\n"
              "  states: State { name: 'on'; PropertyChanges { target: other; opacity: 0.5 } }\n"
              "  transitions: Transition { NumberAnimation { property: 'opacity'; "
              "duration: 160 } }\n"
              "}"));
    QVERIFY(root);
    auto *group = m_snippet->object<QDeclarativeStateGroup>(QStringLiteral("group"));
    QVERIFY(group);
    QObject *other = m_snippet->object(QStringLiteral("other"));
    group->setState(QStringLiteral("on"));
    // The item's own state is another one.
    QCOMPARE(root->state(), QString());
    settle();
    QCOMPARE(other->property("opacity").toReal(), 0.5);
    group->setState(QString());
    // The transition names no states and so matches the way back as well, which takes its 160 ms
    // again.
    settle();
    QCOMPARE(other->property("opacity").toReal(), 1.0);
}

// `transitions` is pasted in after "transitions: " in a scene with the states 'right' (x 160) and
// 'left' (x 0). All the rows enter 'right'.
void tst_DeclarativeStates::transitionEndValues_data()
{
    QTest::addColumn<QByteArray>("transitions");
    QTest::addColumn<QString>("state");
    // Whether the change is animated at all (the first tick after it still shows the old x).
    QTest::addColumn<bool>("animated");

    const QByteArray anim = "NumberAnimation { properties: 'x'; duration: 160 }";
    QTest::newRow("any to any") << "Transition { " + anim + " }" << QStringLiteral("right") << true;
    // An empty name in `from` or `to` stands for the base state, not for any state; that would be
    // '*'.
    QTest::newRow("from the base state to a named one")
        << "Transition { from: ''; to: 'right'; " + anim + " }" << QStringLiteral("right") << true;
    // The space after the comma is not part of the name, so ' right' still matches the state
    // 'right'.
    QTest::newRow("a comma list of states")
        << "Transition { from: '*'; to: 'left, right'; " + anim + " }" << QStringLiteral("right")
        << true;
    // The transition waits for 'left' and does not match the change to 'right', so x jumps.
    QTest::newRow("another change is not animated")
        << "Transition { from: ''; to: 'left'; " + anim + " }" << QStringLiteral("right") << false;
    // The transition is written for leaving 'right'. Entering it is the same change backwards,
    // which `reversible` lets it cover.
    QTest::newRow("a reversible transition runs the other way too")
        << "Transition { from: 'right'; to: ''; reversible: true; " + anim + " }"
        << QStringLiteral("right") << true;
    QTest::newRow("a transition is not reversible by default")
        << "Transition { from: 'right'; to: ''; " + anim + " }" << QStringLiteral("right") << false;
    // The transition matches the change, but its animation takes y alone, so x is set directly.
    QTest::newRow("an animation for other properties leaves x alone")
        << QByteArray("Transition { NumberAnimation { properties: 'y'; duration: 160 } }")
        << QStringLiteral("right") << false;
    // The animation would take x of any changed object; `exclude` removes the box, the one object
    // the state changes.
    QTest::newRow("an excluded target is not animated")
        << QByteArray("Transition { NumberAnimation { properties: 'x'; exclude: [box]; "
                      "duration: 160 } }")
        << QStringLiteral("right") << false;
    QTest::newRow("targets select the objects")
        << QByteArray("Transition { NumberAnimation { targets: [box]; properties: 'x'; "
                      "duration: 160 } }")
        << QStringLiteral("right") << true;
    // A leaf animation runs beside the pause: with only a pause running, Qt waits for it on a
    // timer of its own instead of the animation clock.
    QTest::newRow("inside a sequential group, after a pause")
        << QByteArray("Transition { SequentialAnimation { PauseAnimation { duration: 32 } "
                      "NumberAnimation { property: 'x'; duration: 160 } } "
                      "NumberAnimation { target: other; property: 'y'; to: 0; duration: 200 } }")
        << QStringLiteral("right") << true;
}

void tst_DeclarativeStates::transitionEndValues()
{
    QFETCH(QByteArray, transitions);
    QFETCH(QString, state);
    QFETCH(bool, animated);

    QDeclarativeItem *root = m_snippet->create(
        scene("states: [\n"
              "  State { name: 'right'; PropertyChanges { target: box; x: 160; color: 'blue' } },\n"
              "  State { name: 'left'; PropertyChanges { target: box; x: 0 } }\n"
              "]\n"
              "transitions: "
              + transitions));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QObject *box = m_snippet->object(QStringLiteral("box"));

    root->setState(state);
    // Properties no animation takes change at once.
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::blue));
    // The clock has not moved yet. An animated x must still be at its start, while one that no
    // animation takes is already at 160.
    QCOMPARE(box->property("x").toReal(), animated ? 0.0 : 160.0);
    // In the rows without animation x is at 160 already, and running the clock must leave it
    // there.
    settle();
    QCOMPARE(box->property("x").toReal(), 160.0);

    // Whether the way back is animated differs from row to row, so just the end values are
    // compared.
    root->setState(QString());
    settle();
    QCOMPARE(box->property("x").toReal(), 0.0);
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::red));
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

// `ticks` is the number of 16 ms steps after the animation has started, 5 being 80 ms. The state
// "back" is no state of the scene but tells transitionMidway() to measure the way out of 'moved'.
void tst_DeclarativeStates::transitionMidway_data()
{
    QTest::addColumn<QByteArray>("transition");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // Half of the 160 ms has passed: x is halfway from 0 to 160, and width halfway from 10 to 50,
    // at 30.
    QTest::newRow("number, halfway")
        << QByteArray("Transition { NumberAnimation { properties: 'x,width'; duration: 160 } }")
        << QStringLiteral("moved") << 5 << QStringLiteral("box.x + ',' + box.width")
        << QStringLiteral("80,30");
    // Naming no property, the animation finds the changed color itself. Halfway from red to blue
    // each of the two channels is at 127.5, cut to 127, which is 7f. Since it does not take x,
    // that is at 160 at once.
    QTest::newRow("color animation takes every changed color")
        << QByteArray("Transition { ColorAnimation { duration: 160 } }") << QStringLiteral("moved")
        << 5 << QStringLiteral("box.color + ',' + box.x") << QStringLiteral("#7f007f,160");
    // After 80 ms the width has just arrived at 50. x has to be held at its old value of 0 until
    // its turn comes, although the state gives it 160.
    QTest::newRow("sequential: the second animation waits for the first")
        << QByteArray("Transition { SequentialAnimation { "
                      "NumberAnimation { property: 'width'; duration: 80 } "
                      "NumberAnimation { property: 'x'; duration: 80 } } }")
        << QStringLiteral("moved") << 5 << QStringLiteral("box.x + ',' + box.width")
        << QStringLiteral("0,50");
    // The 160 is half the way from 0 to the animation's own end of 320.
    QTest::newRow("an explicit to overrides the state's value until the end")
        << QByteArray("Transition { NumberAnimation { property: 'x'; to: 320; duration: 160 } }")
        << QStringLiteral("moved") << 5 << QStringLiteral("box.x") << QStringLiteral("160");
    // Entering runs width and then x. On the way back x goes first and reaches 0 after 80 ms,
    // while width has yet to leave 50.
    QTest::newRow("reversed, a sequential group runs its last animation first")
        << QByteArray("Transition { from: ''; to: 'moved'; reversible: true; "
                      "SequentialAnimation { "
                      "NumberAnimation { property: 'width'; duration: 80 } "
                      "NumberAnimation { property: 'x'; duration: 80 } } }")
        << QStringLiteral("back") << 5 << QStringLiteral("box.x + ',' + box.width")
        << QStringLiteral("0,50");
}

void tst_DeclarativeStates::transitionMidway()
{
    QFETCH(QByteArray, transition);
    QFETCH(QString, state);
    QFETCH(int, ticks);
    QFETCH(QString, expression);
    QFETCH(QString, expected);

    QDeclarativeItem *root = m_snippet->create(
        scene("states: State { name: 'moved'; PropertyChanges { target: box; x: 160; "
              "width: 50; color: '#0000ff' } }\n"
              "transitions: "
              + transition));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    // The scene is first brought to rest in 'moved', so that the ticks below count from the start
    // of the way back.
    if (state == QLatin1String("back")) {
        root->setState(QStringLiteral("moved"));
        settle();
        root->setState(QString());
    } else {
        root->setState(state);
    }
    // Qt puts the started animations on the clock from the event loop.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Without the wait above, ticks could pass before the animation is registered, and the value
    // would lag behind the expected one.
    m_clock->tick(ticks);
    QCOMPARE(evaluate(expression).toString(), expected);
    settle();
}

// `factor` divides the speed of animations, except that 0 stops them; `x` is where the box must be
// after the same number of ticks.
void tst_DeclarativeStates::transitionUnderSlowDown_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("x");

    // Five ticks of 16 ms into a 160 ms move over 160 px.
    QTest::newRow("normal speed") << qreal(1) << qreal(80);
    // The 80 ms on the clock count as 40 ms for the animation, a quarter of its way: 40.
    QTest::newRow("half speed") << qreal(2) << qreal(40);
    QTest::newRow("paused") << qreal(0) << qreal(0);
}

void tst_DeclarativeStates::transitionUnderSlowDown()
{
    QFETCH(qreal, factor);
    QFETCH(qreal, x);

    QDeclarativeItem *root = m_snippet->create(
        scene("states: State { name: 'moved'; PropertyChanges { target: box; x: 160 } }\n"
              "transitions: Transition { NumberAnimation { property: 'x'; duration: 160 } }"));
    QVERIFY(root);
    QObject *box = m_snippet->object(QStringLiteral("box"));
    // Set before the state changes, so the animation runs under the factor from its first tick.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(factor);
    root->setState(QStringLiteral("moved"));
    // Holds for a factor of 0 too: a paused animation is still registered as running, it just
    // makes no progress.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    QCOMPARE(box->property("x").toReal(), x);
    // Back to full speed before settle(); at 0 no number of ticks would bring the box to 160.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    settle();
    QCOMPARE(box->property("x").toReal(), 160.0);
}

void tst_DeclarativeStates::interruptedTransitionGoesBackFromWhereItIs()
{
    QDeclarativeItem *root = m_snippet->create(
        scene("states: State { name: 'moved'; PropertyChanges { target: box; x: 160 } }\n"
              "transitions: Transition { NumberAnimation { property: 'x'; duration: 160 } }"));
    QVERIFY(root);
    QObject *box = m_snippet->object(QStringLiteral("box"));
    root->setState(QStringLiteral("moved"));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    QCOMPARE(box->property("x").toReal(), 80.0);
    root->setState(QString());
    // Leaving the state in the middle of its transition must not make the box jump, neither on to
    // 160 nor back to 0.
    QCOMPARE(box->property("x").toReal(), 80.0);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    // The way back starts at 80 and takes its full 160 ms, so five ticks cover half of it. Had it
    // started from the state's 160, x would be 80 here.
    QCOMPARE(box->property("x").toReal(), 40.0);
    settle();
    QCOMPARE(box->property("x").toReal(), 0.0);
}

// `warning` is the whole message including line and column, so the line breaks and the indentation
// inside `body` are part of the test.
void tst_DeclarativeStates::warnings_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("warning");

    QTest::newRow("unknown state")
        << QByteArray("states: State { name: 'a' }") << QStringLiteral("nowhere")
        << QStringLiteral(
               "file:///snippets/snippet.qml:2:1: QML Rectangle: State \"nowhere\" does not exist");
    QTest::newRow("non-existent property")
        << QByteArray("states: State { name: 'a'\n"
                      "    PropertyChanges { target: box; nosuch: 3 } }")
        << QStringLiteral("a")
        << QStringLiteral("file:///snippets/snippet.qml:9:5: QML PropertyChanges: Cannot assign to "
                          "non-existent "
                          "property \"nosuch\"");
    // `left` exists on an item as an anchor line that can be read but not assigned, so this
    // message differs from the one for an unknown name.
    QTest::newRow("read-only property")
        << QByteArray("states: State { name: 'a'\n"
                      "    PropertyChanges { target: box; left: 3 } }")
        << QStringLiteral("a")
        << QStringLiteral(
               "file:///snippets/snippet.qml:9:5: QML PropertyChanges: Cannot assign to read-only "
               "property \"left\"");
    QTest::newRow("extending a state that does not exist")
        << QByteArray("states: State { name: 'a'; extend: 'b'\n"
                      "    PropertyChanges { target: box; x: 3 } }")
        << QStringLiteral("a")
        << QStringLiteral(
               "file:///snippets/snippet.qml:8:9: QML State: Cannot extend non-existent state "
               "\"b\"");
}

void tst_DeclarativeStates::warnings()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, state);
    QFETCH(QString, warning);

    QDeclarativeItem *root = m_snippet->create(scene(body));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    root->setState(state);
    // Comparing the whole list checks the number as well: exactly one warning, counted from the
    // creation of the scene.
    QCOMPARE(m_snippet->warnings, QStringList {warning});
    // Nothing else breaks: the base state comes back.
    root->setState(QString());
    QCOMPARE(root->state(), QString());
}

void tst_DeclarativeStates::signalHandlerInState()
{
    // The state gives `onPoke` a second handler for the same signal; while the state is active it
    // takes the place of the base one.
    QDeclarativeItem *root =
        m_snippet->create(scene("property string said\n"
                                "signal poke(int amount)\n"
                                "onPoke: said = 'base ' + amount\n"
                                "states: State { name: 'a'; PropertyChanges { target: root; "
                                "onPoke: said = 'state ' + amount } }"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    // Each poke carries another number, so if no handler ran, `said` would still hold the text of
    // the poke before and the comparison would fail.
    QMetaObject::invokeMethod(root, "poke", Q_ARG(int, 1));
    QCOMPARE(root->property("said").toString(), QStringLiteral("base 1"));
    root->setState(QStringLiteral("a"));
    QMetaObject::invokeMethod(root, "poke", Q_ARG(int, 2));
    QCOMPARE(root->property("said").toString(), QStringLiteral("state 2"));
    root->setState(QString());
    QMetaObject::invokeMethod(root, "poke", Q_ARG(int, 3));
    QCOMPARE(root->property("said").toString(), QStringLiteral("base 3"));
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

void tst_DeclarativeStates::stateChangeScript()
{
    // The script adds box.x and not 1, so the total also tells when it ran: before the state's
    // change x would be 0 and the sum would not grow.
    QDeclarativeItem *root = m_snippet->create(
        scene("property int runs: 0\n"
              "states: State { name: 'a'; PropertyChanges { target: box; x: 5 } "
              "StateChangeScript { name: 'count'; script: runs = runs + box.x } }"));
    QVERIFY(root);
    root->setState(QStringLiteral("a"));
    // The script runs as the state is entered, after the changes listed before it, once, and
    // not as it is left.
    QCOMPARE(root->property("runs").toInt(), 5);
    root->setState(QString());
    QCOMPARE(root->property("runs").toInt(), 5);
    root->setState(QStringLiteral("a"));
    // A second entry sets x to 5 again and adds it once more: 5 + 5.
    QCOMPARE(root->property("runs").toInt(), 10);
}

// The scene position of an item's corners.
static QPolygonF scenePlace(QGraphicsItem *item)
{
    // mapToScene() gives a polygon, not an upright rectangle, so turning an item shows in its
    // corners as much as moving or scaling it.
    return item->mapToScene(item->boundingRect());
}

// Compares corner by corner in the same order, so a shape turned onto its own outline does not
// count as equal. The small tolerance takes up the rounding that rotation and scaling leave
// behind.
static bool samePlace(const QPolygonF &a, const QPolygonF &b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (QLineF(a.at(i), b.at(i)).length() > 1e-6)
            return false;
    }
    return true;
}

// `newParent` is the geometry of the item to move into. `rotation` and `scale` are what the moved
// item must take on to cancel its new parent's: a parent scaled by 2 asks for 0.5, one turned by
// 90 degrees asks for -90.
void tst_DeclarativeStates::parentChangeKeepsTheScenePlace_data()
{
    QTest::addColumn<QByteArray>("newParent");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<qreal>("scale");

    QTest::newRow("moved parent") << QByteArray("x: 100; y: 20") << qreal(0) << qreal(1);
    QTest::newRow("scaled parent")
        << QByteArray("x: 100; y: 20; scale: 2") << qreal(0) << qreal(0.5);
    QTest::newRow("turned and scaled parent")
        << QByteArray("x: 100; y: 0; scale: 2; rotation: 90") << qreal(-90) << qreal(0.5);
    // With the default origin an item turns about its centre. Here it is the corner, so the
    // position has to be worked out with another fixed point.
    QTest::newRow("parent turned about its top left corner")
        << QByteArray("x: 120; y: 10; rotation: 30; transformOrigin: Item.TopLeft") << qreal(-30)
        << qreal(1);
}

void tst_DeclarativeStates::parentChangeKeepsTheScenePlace()
{
    QFETCH(QByteArray, newParent);
    QFETCH(qreal, rotation);
    QFETCH(qreal, scale);

    // `moving` is written before its sibling `above` and so lies below it; the order of the
    // children at the end depends on this.
    QDeclarativeItem *root = m_snippet->create(
        scene("Item { id: first; x: 10; y: 10; width: 50; height: 50\n"
              "  Rectangle { id: moving; x: 20; y: 30; width: 10; height: 20 }\n"
              "  Rectangle { id: above; width: 5; height: 5 } }\n"
              "Item { id: second; width: 50; height: 50; "
              + newParent
              + " }\n"
                "states: State { name: 'a'; ParentChange { target: moving; parent: second } }"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    QDeclarativeItem *first = m_snippet->object(QStringLiteral("first"));
    QDeclarativeItem *second = m_snippet->object(QStringLiteral("second"));
    QDeclarativeItem *above = m_snippet->object(QStringLiteral("above"));
    // Taken before the state change, as the reference that the item's corners in the new parent
    // are measured against.
    const QPolygonF before = scenePlace(moving);

    root->setState(QStringLiteral("a"));
    QCOMPARE(moving->parentItem(), second);
    QVERIFY2(samePlace(scenePlace(moving), before), "the item moved in the scene");
    QCOMPARE(moving->rotation(), rotation);
    QCOMPARE(moving->scale(), scale);

    // Back in its old parent, where it was, and below the sibling it was below.
    root->setState(QString());
    QCOMPARE(moving->parentItem(), first);
    QCOMPARE(moving->pos(), QPointF(20, 30));
    QCOMPARE(moving->rotation(), 0.0);
    QCOMPARE(moving->scale(), 1.0);
    // childItems() lists children from bottom to top. An item simply put back at the end of its
    // old parent would come after `above`.
    QCOMPARE(first->childItems(), (QList<QGraphicsItem *> {moving, above}));
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

void tst_DeclarativeStates::parentChangeWithGeometry()
{
    // State 'a' gives x and width but no y, so one change mixes given values with one that has to
    // be worked out from the scene. State 'b' gives no geometry at all.
    QDeclarativeItem *root = m_snippet->create(
        scene("Item { id: first; x: 10; y: 10\n"
              "  Rectangle { id: moving; x: 20; y: 30; width: 10; height: 20 } }\n"
              "Item { id: second; x: 100; y: 20; width: 60; height: 50 }\n"
              "Item { id: skewed; objectName: 'skewed'; x: 100; y: 20; width: 60; height: 50 }\n"
              "states: [\n"
              "  State { name: 'a'; ParentChange { target: moving; parent: second; x: 4; "
              "width: second.width / 2 } },\n"
              "  State { name: 'b'; ParentChange { target: moving; parent: skewed } }\n"
              "]"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    QDeclarativeItem *second = m_snippet->object(QStringLiteral("second"));
    root->setState(QStringLiteral("a"));
    // x and width as given; y keeps the scene place (40 in the scene is 20 in `second`).
    QCOMPARE(moving->pos(), QPointF(4, 20));
    // Half the width of `second`, which is 60 for now.
    QCOMPARE(moving->width(), 30.0);
    // The width is a binding while the state is active.
    second->setWidth(80);
    QCOMPARE(moving->width(), 40.0);
    root->setState(QString());
    QCOMPARE(moving->pos(), QPointF(20, 30));
    QCOMPARE(moving->width(), 10.0);
    QVERIFY(m_snippet->warnings.isEmpty());

    // A parent with a non-uniform scale: the item moves, with a warning, keeping its geometry.
    m_snippet->object(QStringLiteral("skewed"))->setTransform(QTransform::fromScale(2, 1));
    // `skewed` is now stretched by 2 across and 1 down, which no single scale value on the item
    // could undo.
    root->setState(QStringLiteral("b"));
    QCOMPARE(m_snippet->warnings.count(), 1);
    QVERIFY2(m_snippet->warnings.first().contains(
                 QLatin1String("Unable to preserve appearance under non-uniform scale")),
             qPrintable(m_snippet->warnings.first()));
    // The same 20,30 as before, but now counted from `skewed`.
    QCOMPARE(moving->pos(), QPointF(20, 30));
}

void tst_DeclarativeStates::parentChangeInATransition()
{
    QDeclarativeItem *root = m_snippet->create(
        scene("Item { id: first; x: 10; y: 10\n"
              "  Rectangle { id: moving; x: 20; y: 30; width: 10; height: 20 } }\n"
              "Item { id: second; x: 100; y: 20 }\n"
              "states: State { name: 'a'; ParentChange { target: moving; parent: second; "
              "x: 50; y: 0 } }\n"
              "transitions: Transition { NumberAnimation { properties: 'x,y'; "
              "duration: 160 } }"));
    QVERIFY(root);
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    QDeclarativeItem *second = m_snippet->object(QStringLiteral("second"));
    root->setState(QStringLiteral("a"));
    // The item is in its new parent at once, at its old scene place, and moves from there.
    QCOMPARE(moving->parentItem(), second);
    // In the scene the item stood at 10 + 20, 10 + 30 = 30,40. Seen from `second`, which is at
    // 100,20, that is -70,20.
    QCOMPARE(moving->pos(), QPointF(-70, 20));
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    // Halfway from -70,20 to the 50,0 of the state: x has covered 60 of its 120, y 10 of its 20.
    QCOMPARE(moving->pos(), QPointF(-10, 10));
    settle();
    QCOMPARE(moving->pos(), QPointF(50, 0));
}

// `animated` tells whether x must still show its old value right after the write, and `halfway` is
// x after five ticks. Where nothing is animated, x is at 160 both times.
void tst_DeclarativeStates::behavior_data()
{
    QTest::addColumn<QByteArray>("behavior");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<qreal>("halfway");

    // x goes from 0 to 160; five ticks into the animation.
    QTest::newRow("number animation")
        << QByteArray("Behavior on x { NumberAnimation { duration: 160 } }") << true << qreal(80);
    QTest::newRow("disabled") << QByteArray(
        "Behavior on x { enabled: false; NumberAnimation { duration: 160 } }")
                              << false << qreal(160);
    // Neither animation names an end. The first goes all the way from 0 to 160, so after 80 of its
    // 160 ms x is at 80.
    QTest::newRow("in a group, the first animation takes the property")
        << QByteArray("Behavior on x { SequentialAnimation { "
                      "NumberAnimation { duration: 160 } NumberAnimation { duration: 80 } } }")
        << true << qreal(80);
    // The first animation reaches 100 after 40 ms. The other 40 ms are half of the second one,
    // which goes from 100 to 160: 130.
    QTest::newRow("in a group, a later one goes on from where the first ended")
        << QByteArray("Behavior on x { SequentialAnimation { "
                      "NumberAnimation { to: 100; duration: 40 } "
                      "NumberAnimation { duration: 80 } } }")
        << true << qreal(130);
    // The Behavior is on x but its animation names y, so there is nothing to carry the new value
    // and x takes it directly.
    QTest::newRow("an animation of another property leaves it alone")
        << QByteArray("Behavior on x { NumberAnimation { property: 'y'; duration: 160 } }") << false
        << qreal(160);
}

void tst_DeclarativeStates::behavior()
{
    QFETCH(QByteArray, behavior);
    QFETCH(bool, animated);
    QFETCH(qreal, halfway);

    // The first value is set while the item is made: never animated.
    QDeclarativeItem *root = m_snippet->create(
        scene("Rectangle { id: moving; x: 0; width: 10; height: 10; " + behavior + " }"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    QCOMPARE(moving->x(), 0.0);
    // setProperty() writes through the object's meta-object, the path on which a Behavior can step
    // in.
    QVERIFY(moving->setProperty("x", 160));
    QCOMPARE(moving->x(), animated ? 0.0 : 160.0);
    // With nothing animated no animation would start, and the wait would run into its timeout and
    // fail.
    if (animated)
        QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    QCOMPARE(moving->x(), halfway);
    // In the group rows the second animation may still have its whole run ahead; settle() covers
    // the 240 ms of the longest row.
    settle();
    QCOMPARE(moving->x(), 160.0);
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

void tst_DeclarativeStates::behaviorUnderSlowDown()
{
    QDeclarativeItem *root = m_snippet->create(
        scene("Rectangle { id: moving; width: 10; height: 10; "
              "x: root.level * 16; Behavior on x { NumberAnimation { duration: 160 } } }"));
    QVERIFY(root);
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    // `level` is 1 while the scene is made, so x starts at 16 with no animation from 0.
    QCOMPARE(moving->x(), 16.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(2);
    // A binding's new value goes through the behavior too; the binding stays.
    root->setProperty("level", 11);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    // The binding now asks for 11 * 16 = 176, a way of 160. At half speed 80 ms count as 40, a
    // quarter of the way: 16 + 40.
    QCOMPARE(moving->x(), 56.0);
    // The factor also takes effect on an animation already under way: five more ticks leave x
    // where it is.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(0);
    m_clock->tick(5);
    QCOMPARE(moving->x(), 56.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    settle();
    QCOMPARE(moving->x(), 176.0);
    // x still follows `level`, so the animated writes did not replace the binding.
    root->setProperty("level", 1);
    settle();
    QCOMPARE(moving->x(), 16.0);
}

// `inState` is x, y, width and height while the state is active. In the first row the right edge
// of `other` is at 50 + 10, and the left margin of 10 makes that 70.
void tst_DeclarativeStates::anchorChanges_data()
{
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<QRectF>("inState");

    // `moving` starts at 10,10, 20x20, anchored by its left to the root's left (margin 10).
    QTest::newRow("a line moves to another item")
        << QByteArray("anchors.left: other.right") << QRectF(70, 10, 20, 20);
    // The left line stays at 10 and the right one comes to 200 - 10 = 190, so the item is
    // stretched to 180.
    QTest::newRow("a second line stretches the item")
        << QByteArray("anchors.right: parent.right") << QRectF(10, 10, 180, 20);
    // Freed from its left line the item keeps x 10. The bottom goes to 100 - 10 = 90, which puts
    // the top of a 20 high item at 70.
    QTest::newRow("a line reset leaves the item where it is, free")
        << QByteArray("anchors.left: undefined; anchors.bottom: parent.bottom")
        << QRectF(10, 70, 20, 20);
}

void tst_DeclarativeStates::anchorChanges()
{
    QFETCH(QByteArray, changes);
    QFETCH(QRectF, inState);

    // All the margins a row may need are set from the start. A margin has no effect until its line
    // is anchored, so at first only the left one counts.
    QDeclarativeItem *root = m_snippet->create(
        scene("Rectangle { id: moving; y: 10; width: 20; height: 20; anchors.left: parent.left; "
              "anchors.leftMargin: 10; anchors.bottomMargin: 10; anchors.rightMargin: 10 }\n"
              "states: State { name: 'a'; AnchorChanges { target: moving; "
              + changes + " } }"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    QDeclarativeItem *other = m_snippet->object(QStringLiteral("other"));
    auto geometry = [moving] {
        return QRectF(moving->x(), moving->y(), moving->width(), moving->height());
    };
    QCOMPARE(geometry(), QRectF(10, 10, 20, 20));
    root->setState(QStringLiteral("a"));
    QCOMPARE(geometry(), inState);
    // The new anchors follow what they name (with the margin) while the state is active.
    other->setX(60);
    // Just the first row anchors to `other`; its right edge is now at 70, and the margin makes it
    // 80.
    if (changes.contains("other"))
        QCOMPARE(moving->x(), 80.0);
    root->setState(QString());
    // y and width must return along with the lines, although the state gave no values for them.
    QCOMPARE(geometry(), QRectF(10, 10, 20, 20));
    // And the old ones are back in force.
    root->setWidth(300);
    // A right anchor left behind by the state would stretch the item to 280 in the widened root.
    QCOMPARE(geometry(), QRectF(10, 10, 20, 20));
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

void tst_DeclarativeStates::anchorAnimation()
{
    // The item changes from the left edge of the root to the right one. An AnchorAnimation moves
    // it there, where a plain change of anchors would place it at once.
    QDeclarativeItem *root = m_snippet->create(
        scene("Rectangle { id: moving; y: 10; width: 20; height: 20; anchors.left: parent.left }\n"
              "states: State { name: 'a'; AnchorChanges { target: moving; "
              "anchors.left: undefined; anchors.right: parent.right } }\n"
              "transitions: Transition { AnchorAnimation { duration: 160 } }"));
    QVERIFY2(root, qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *moving = m_snippet->object(QStringLiteral("moving"));
    root->setState(QStringLiteral("a"));
    // The new anchors ask for 200 - 20 = 180, but the item has to wait at its old place for the
    // first tick.
    QCOMPARE(moving->x(), 0.0);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    // Half of the 160 ms and half of the 180.
    QCOMPARE(moving->x(), 90.0);
    settle();
    QCOMPARE(moving->x(), 180.0);
    // The anchors hold again at the end.
    root->setWidth(300);
    // 300 - 20: the item follows the edge of the root at once, through its anchor and without
    // another transition.
    QCOMPARE(moving->x(), 280.0);
    root->setState(QString());
    settle();
    // The way back is animated by the same transition, and the left anchor then holds x at 0 in
    // the wider root as well.
    QCOMPARE(moving->x(), 0.0);
    QVERIFY2(m_snippet->warnings.isEmpty(),
             qPrintable(m_snippet->warnings.join(QLatin1Char('\n'))));
}

// As the test class is defined in this source file, moc's output is included below, after the
// class.
OBSERVER_TEST_MAIN(tst_DeclarativeStates)
#include "tst_declarativestates.moc"
