/*
 * Runs animations declared in QML fixtures on a hand-driven clock and compares property values
 * after a known number of ticks. init() sets up a new clock and view for a test function or data
 * row, and cleanup() removes them again. A test looks up an animation and its target by object
 * name, starts the animation with ManualClock::start(), moves time with tick() and reads the
 * property. The expected numbers follow from the durations and end values in the fixtures, so the
 * two have to be changed together.
 */
#include "common/manualclock.h"
#include "common/testfixture.h"
#include "qdeclarativeabstractanimation.h"
#include "qdeclarativeitem.h"
#include "qdeclarativepen.h"
#include "qdeclarativerectangle.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/qabstractanimation.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>

// The QML animations on the animation clock: values at known times, groups in order, loops,
// the `on` syntax, and what running, stop and complete do.
class tst_DeclarativeAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void numberAnimation();
    void valuesHalfway_data();
    void valuesHalfway();
    void animationReplacesBinding();
    void sequentialInOrder();
    void parallelTogether();
    void loopsForever();
    void onSyntaxStartsItself();
    void memberOfGroupCannotRunAlone();

private:
    QDeclarativeAbstractAnimation *animation(const QString &name) const;
    QObject *object(const QString &name) const;

    // Replaced for each test function and data row, so pointers found through it must not be kept
    // beyond one.
    QDeclarativeView *m_view = nullptr;
    ManualClock *m_clock = nullptr;
};

static QUrl fixture(const QString &name)
{
    return testFixtureUrl(QStringLiteral("items/") + name);
}

void tst_DeclarativeAnimation::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeAnimation::init()
{
    // The clock comes before the view and outlives it in cleanup(), so the scene's animations
    // exist only while the manual clock does.
    m_clock = new ManualClock;
    m_view = new QDeclarativeView;
    m_view->setSource(fixture(QStringLiteral("animations.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
}

void tst_DeclarativeAnimation::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_clock;
    m_clock = nullptr;
}

QDeclarativeAbstractAnimation *tst_DeclarativeAnimation::animation(const QString &name) const
{
    // Gives null if no animation has this object name; the type in the search keeps other objects
    // with the same name out.
    return m_view->rootObject()->findChild<QDeclarativeAbstractAnimation *>(name);
}

QObject *tst_DeclarativeAnimation::object(const QString &name) const
{
    // findChild() looks at descendants and not at the root itself, which is why valuesHalfway()
    // has a separate case for the root.
    return m_view->rootObject()->findChild<QObject *>(name);
}

void tst_DeclarativeAnimation::numberAnimation()
{
    QDeclarativeAbstractAnimation *number = animation(QStringLiteral("number"));
    QObject *a = object(QStringLiteral("a"));
    QVERIFY(number && a);
    QSignalSpy started(number, SIGNAL(started()));
    QSignalSpy completed(number, SIGNAL(completed()));
    QSignalSpy running(number, SIGNAL(runningChanged(bool)));

    // Starting applies the beginning value at once: x is 0 before the clock has moved.
    ManualClock::start(number);
    QCOMPARE(started.count(), 1);
    QCOMPARE(a->property("x").toReal(), 0.0);
    // The way from 0 to 160 takes ten ticks, 16 a tick, so five ticks give 80.
    m_clock->tick(5);
    QCOMPARE(a->property("x").toReal(), 80.0);
    m_clock->tick(5);
    QCOMPARE(a->property("x").toReal(), 160.0);
    QVERIFY(!number->isRunning());
    QCOMPARE(completed.count(), 1);
    // One change to running and one back.
    QCOMPARE(running.count(), 2);
    // Time that passes after the end must not move the value further.
    m_clock->tick(5);
    QCOMPARE(a->property("x").toReal(), 160.0);

    // stop() leaves the value where it is; complete() jumps to the end.
    ManualClock::start(number);
    // Two ticks into a new run, x is 2 * 16 = 32, which also shows that the run began at 0 again
    // and not at the 160 left by the first.
    m_clock->tick(2);
    number->stop();
    QCOMPARE(a->property("x").toReal(), 32.0);
    m_clock->tick(2);
    QCOMPARE(a->property("x").toReal(), 32.0);
    ManualClock::start(number);
    m_clock->tick(1);
    number->complete();
    QVERIFY(!number->isRunning());
    QCOMPARE(a->property("x").toReal(), 160.0);
    // One for the run that reached its end, one for stop() and one for complete(): stopping early
    // is also reported as completed.
    QCOMPARE(completed.count(), 3);
}

void tst_DeclarativeAnimation::valuesHalfway_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("halfway");
    QTest::addColumn<QVariant>("end");

    QTest::newRow("number") << QStringLiteral("number") << QStringLiteral("a") << QByteArray("x")
                            << QVariant(80.0) << QVariant(160.0);
    // valuesHalfway() puts y at 40 before the start, so halfway to 100 is 40 + 60 / 2 = 70.
    QTest::newRow("without from, from the current value")
        << QStringLiteral("fromCurrent") << QStringLiteral("a") << QByteArray("y") << QVariant(70.0)
        << QVariant(100.0);
    // Half of 255 is 127.5, which a colour channel has to round; valuesHalfway() allows a
    // difference of 1 for it.
    QTest::newRow("color") << QStringLiteral("color") << QStringLiteral("a") << QByteArray("color")
                           << QVariant(QColor(127, 0, 0)) << QVariant(QColor(255, 0, 0));
    // An empty target name stands for the root object, which declares `level`.
    QTest::newRow("QML-declared property") << QStringLiteral("declared") << QString()
                                           << QByteArray("level") << QVariant(0.5) << QVariant(1.0);
}

void tst_DeclarativeAnimation::valuesHalfway()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, halfway);
    QFETCH(QVariant, end);

    QObject *object = target.isEmpty() ? m_view->rootObject() : this->object(target);
    QVERIFY(object);
    // It has to be set before the start, since an animation without `from` takes the current value
    // as its beginning. The other rows read a different property and are not affected.
    object->setProperty("y", 40); // where the `from`-less animation starts
    ManualClock::start(animation(name));
    m_clock->tick(5);
    const QVariant value = object->property(property.constData());
    if (halfway.userType() == QMetaType::QColor) {
        const QColor color = value.value<QColor>();
        const QColor expected = halfway.value<QColor>();
        QVERIFY2(qAbs(color.red() - expected.red()) <= 1 && color.green() == expected.green()
                     && color.blue() == expected.blue(),
                 qPrintable(color.name()));
    } else {
        QCOMPARE(value.toReal(), halfway.toReal());
    }
    // The second half of the ten ticks; the end value has to be met without the tolerance given to
    // the colour above.
    m_clock->tick(5);
    QCOMPARE(object->property(property.constData()), end);
}

void tst_DeclarativeAnimation::animationReplacesBinding()
{
    QObject *b = object(QStringLiteral("b"));
    QObject *follower = object(QStringLiteral("follower"));
    QVERIFY(b && follower);
    // Shows first that the binding works, so that the unchanged 50 at the end can be put down to
    // the animation.
    b->setProperty("x", 5);
    QCOMPARE(follower->property("x").toReal(), 5.0);
    ManualClock::start(animation(QStringLiteral("breaksBinding")));
    m_clock->tick(1);
    QCOMPARE(follower->property("x").toReal(), 50.0);
    // The animation took the property over: the old binding is gone.
    b->setProperty("x", 7);
    QCOMPARE(follower->property("x").toReal(), 50.0);
}

void tst_DeclarativeAnimation::sequentialInOrder()
{
    QObject *b = object(QStringLiteral("b"));
    QVERIFY(b);
    QDeclarativeAbstractAnimation *sequential = animation(QStringLiteral("sequential"));
    ManualClock::start(sequential);
    // Two ticks for x, two for the pause and two for y, six in all. y has to stay at 0 until the
    // first two parts are over.
    m_clock->tick(1);
    QCOMPARE(b->property("x").toReal(), 16.0);
    QCOMPARE(b->property("y").toReal(), 0.0);
    m_clock->tick(1);
    QCOMPARE(b->property("x").toReal(), 32.0);
    // The pause: nothing moves.
    m_clock->tick(2);
    QCOMPARE(b->property("x").toReal(), 32.0);
    QCOMPARE(b->property("y").toReal(), 0.0);
    // The fifth tick already moves y by a full 16, so no time is lost between the pause and the
    // next member.
    m_clock->tick(1);
    QCOMPARE(b->property("y").toReal(), 16.0);
    m_clock->tick(1);
    QCOMPARE(b->property("y").toReal(), 32.0);
    QVERIFY(!sequential->isRunning());
}

void tst_DeclarativeAnimation::parallelTogether()
{
    QObject *b = object(QStringLiteral("b"));
    QVERIFY(b);
    QDeclarativeAbstractAnimation *parallel = animation(QStringLiteral("parallel"));
    ManualClock::start(parallel);
    // Both sizes start at 10 and grow by 16 a tick: 26, then 42.
    m_clock->tick(1);
    QCOMPARE(b->property("width").toReal(), 26.0);
    QCOMPARE(b->property("height").toReal(), 26.0);
    m_clock->tick(1);
    QCOMPARE(b->property("width").toReal(), 42.0);
    QCOMPARE(b->property("height").toReal(), 42.0);
    // The group has to run on until its longest member ends: the height needs four ticks, 10 + 4 *
    // 16 = 74.
    QVERIFY(parallel->isRunning());
    m_clock->tick(2);
    QCOMPARE(b->property("height").toReal(), 74.0);
    QVERIFY(!parallel->isRunning());
}

void tst_DeclarativeAnimation::loopsForever()
{
    QObject *b = object(QStringLiteral("b"));
    QDeclarativeAbstractAnimation *looping = animation(QStringLiteral("looping"));
    QVERIFY(b && looping);
    QCOMPARE(looping->loops(), int(QDeclarativeAbstractAnimation::Infinite));
    QCOMPARE(looping->qtAnimation()->loopCount(), -1);
    ManualClock::start(looping);
    m_clock->tick(5);
    QVERIFY(looping->isRunning());
    // Five ticks are two and a half rounds of two ticks. Loops are counted from 0, so the third
    // round has the number 2, and its middle gives an opacity of 0.5.
    QCOMPARE(looping->qtAnimation()->currentLoop(), 2);
    QCOMPARE(b->property("opacity").toReal(), 0.5);
    // Completing a loop for ever ends the current round.
    looping->complete();
    QVERIFY(!looping->isRunning());
    QCOMPARE(b->property("opacity").toReal(), 1.0);
}

void tst_DeclarativeAnimation::onSyntaxStartsItself()
{
    // Replaces the scene loaded by init(); the animation in this one is started by no call here.
    m_view->setSource(fixture(QStringLiteral("onsyntax.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    auto *animation = m_view->rootObject()->findChild<QDeclarativeAbstractAnimation *>();
    QVERIFY(animation);
    QVERIFY(animation->isRunning());
    // A running animation joins the timer through the event loop. Ticking before it has joined
    // would leave it behind, so the test waits until the timer counts it.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    m_clock->tick(5);
    QCOMPARE(m_view->rootObject()->x(), 80.0);
}

void tst_DeclarativeAnimation::memberOfGroupCannotRunAlone()
{
    QDeclarativeAbstractAnimation *parallel = animation(QStringLiteral("parallel"));
    QVERIFY(parallel);
    const QList<QDeclarativeAbstractAnimation *> members =
        parallel->findChildren<QDeclarativeAbstractAnimation *>();
    QCOMPARE(members.count(), 2);
    QVERIFY(members.first()->group());
    // The message has to be announced before the call that causes it, and the test fails if it
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("non-root")));
    members.first()->setRunning(true);
    QVERIFY(!members.first()->isRunning());
}

OBSERVER_TEST_MAIN(tst_DeclarativeAnimation)
#include "tst_declarativeanimation.moc"
