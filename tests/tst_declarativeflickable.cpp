/*
 * Drives a Flickable with mouse events sent to the view's viewport and with a manual animation
 * clock, then checks where the content is and which signals came. init() loads the fixture, shows
 * the view and finds the Flickable; press(), moveTo(), release(), tick() and settle() are the
 * steps the tests are put together from. Ticks between mouse events matter as much as the events,
 * because the speed at release decides whether a flick follows. The Flickable shows 200x200 of a
 * 400x600 content, so contentX ends at 200 and contentY at 400.
 */
#include "common/manualclock.h"
#include "common/testfixture.h"
#include "qdeclarativeflickable.h"
#include "qdeclarativeflickablevisiblearea.h"
#include "qdeclarativeitem.h"
#include "qdeclarativemousearea.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtTest/qsignalspy.h>

// QVariant, and with it the columns of a data table, can hold these enums only once they are
// declared as metatypes.
Q_DECLARE_METATYPE(QDeclarativeFlickable::FlickableDirection)
Q_DECLARE_METATYPE(QDeclarativeFlickable::BoundsBehavior)

// A Flickable in a view, driven by mouse events on the viewport and by a manual animation clock.
class tst_DeclarativeFlickable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void contentItem();
    void drag_data();
    void drag();
    void flick_data();
    void flick();
    void visibleArea_data();
    void visibleArea();
    void childMouseArea_data();
    void childMouseArea();
    void resizeContent();

private:
    void press(const QPoint &pos);
    void moveTo(const QPoint &pos);
    void release(const QPoint &pos);
    // Lets the animations that were started join the timer, then moves the clock.
    void tick(int count = 1);
    // Ticks until the content stops, at most `limit` ticks; false if it never does.
    bool settle(int limit = 1000);

    // Created before the view and deleted after it, so the Flickable's animations do not outlive
    // the clock that moves them.
    ManualClock *m_clock = nullptr;
    QDeclarativeView *m_view = nullptr;
    QDeclarativeFlickable *m_flick = nullptr;
    // The distance in pixels a press may move before it counts as a drag. It comes from the
    // platform's style hints, so distances in the tests are written relative to it.
    int m_threshold = 0;
};

void tst_DeclarativeFlickable::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // Read here because QTest calls initTestCase() before the data functions, and
    // childMouseArea_data() uses the value. init() runs later, for each row, so a data function
    // must not touch the view or the Flickable.
    m_threshold = QGuiApplication::styleHints()->startDragDistance();
}

void tst_DeclarativeFlickable::init()
{
    m_clock = new ManualClock;
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("views/flickable.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_view->show();
    // The test fails here if the window does not appear, before mouse events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_flick = m_view->rootObject()->findChild<QDeclarativeFlickable *>(QStringLiteral("flick"));
    QVERIFY(m_flick);
}

void tst_DeclarativeFlickable::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_clock;
    m_clock = nullptr;
}

void tst_DeclarativeFlickable::press(const QPoint &pos)
{
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_DeclarativeFlickable::moveTo(const QPoint &pos)
{
    // QTest's own move would move the pointer without the button held.
    QMouseEvent move(QEvent::MouseMove, pos, m_view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so a test can read the content position
    // straight after moveTo().
    QCoreApplication::sendEvent(m_view->viewport(), &move);
}

void tst_DeclarativeFlickable::release(const QPoint &pos)
{
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_DeclarativeFlickable::tick(int count)
{
    // Events are handled once, before the first of the `count` ticks. An animation that starts
    // during these ticks and joins through the event loop has to wait for the next call, which is
    // why settle() ticks one at a time.
    QCoreApplication::processEvents();
    m_clock->tick(count);
}

bool tst_DeclarativeFlickable::settle(int limit)
{
    // The limit turns content that keeps moving into a failed check instead of an endless loop.
    // Content already at rest gives true without a tick.
    for (int i = 0; i < limit && m_flick->isMoving(); ++i)
        tick();
    return !m_flick->isMoving();
}

void tst_DeclarativeFlickable::contentItem()
{
    // The declared children live in the content item, which is as big as the content.
    QDeclarativeItem *page =
        m_view->rootObject()->findChild<QDeclarativeItem *>(QStringLiteral("page"));
    QVERIFY(page);
    QCOMPARE(page->parentItem(), m_flick->contentItem());
    QCOMPARE(m_flick->contentItem()->parentItem(), m_flick);
    QCOMPARE(m_flick->contentItem()->width(), 400.0);
    QCOMPARE(m_flick->contentItem()->height(), 600.0);
    // Scrolling moves the content item the opposite way: contentY 150 puts it at y -150, and the
    // page at its top goes with it.
    m_flick->setContentY(150);
    QCOMPARE(m_flick->contentItem()->y(), -150.0);
    QCOMPARE(page->mapToScene(QPointF()), QPointF(0, -150));
}

// `delta` is the mouse movement beyond the drag threshold, so within the bounds the content moves
// by exactly its negative.
void tst_DeclarativeFlickable::drag_data()
{
    QTest::addColumn<QDeclarativeFlickable::FlickableDirection>("direction");
    QTest::addColumn<QDeclarativeFlickable::BoundsBehavior>("bounds");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPointF>("held"); // while the button is still down
    QTest::addColumn<QPointF>("settled"); // once the content came to rest after the release

    const auto autoDir = QDeclarativeFlickable::AutoFlickDirection;
    const auto overshoot = QDeclarativeFlickable::DragAndOvershootBounds;
    QTest::newRow("dragging up scrolls the content down")
        << autoDir << overshoot << QPointF(0, 0) << QPoint(0, -50) << QPointF(0, 50)
        << QPointF(0, 50);
    QTest::newRow("automatic direction moves both ways when the content is larger")
        << autoDir << overshoot << QPointF(0, 0) << QPoint(-30, -50) << QPointF(30, 50)
        << QPointF(30, 50);
    QTest::newRow("horizontal flickable ignores the vertical part")
        << QDeclarativeFlickable::HorizontalFlick << overshoot << QPointF(0, 0) << QPoint(-30, -50)
        << QPointF(30, 0) << QPointF(30, 0);
    QTest::newRow("vertical flickable ignores the horizontal part")
        << QDeclarativeFlickable::VerticalFlick << overshoot << QPointF(0, 0) << QPoint(-30, -50)
        << QPointF(0, 50) << QPointF(0, 50);
    // The content moves against the mouse: 100 - 40 = 60 and 100 - 30 = 70.
    QTest::newRow("both directions")
        << QDeclarativeFlickable::HorizontalAndVerticalFlick << overshoot << QPointF(100, 100)
        << QPoint(40, 30) << QPointF(60, 70) << QPointF(60, 70);
    // From the very beginning a drag downwards would give -40; the content has to stay at 0 even
    // while the button is held.
    QTest::newRow("stop at bounds holds the content at its beginning")
        << autoDir << QDeclarativeFlickable::StopAtBounds << QPointF(0, 0) << QPoint(0, 40)
        << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("stop at bounds holds the content at its end")
        << autoDir << QDeclarativeFlickable::StopAtBounds << QPointF(200, 400) << QPoint(-40, -40)
        << QPointF(200, 400) << QPointF(200, 400);
    // Beyond the bounds the content moves half as far as the mouse: 40 pixels give -20. After the
    // release it has to return to 0.
    QTest::newRow("drag over bounds lags by half and returns")
        << autoDir << QDeclarativeFlickable::DragOverBounds << QPointF(0, 0) << QPoint(0, 40)
        << QPointF(0, -20) << QPointF(0, 0);
    // The same lag at the other end: 400 + 40 / 2 = 420 while held, then back to 400.
    QTest::newRow("overshoot past the end returns to the end")
        << autoDir << overshoot << QPointF(0, 400) << QPoint(0, -40) << QPointF(0, 420)
        << QPointF(0, 400);
}

void tst_DeclarativeFlickable::drag()
{
    QFETCH(QDeclarativeFlickable::FlickableDirection, direction);
    QFETCH(QDeclarativeFlickable::BoundsBehavior, bounds);
    QFETCH(QPointF, start);
    QFETCH(QPoint, delta);
    QFETCH(QPointF, held);
    QFETCH(QPointF, settled);

    m_flick->setFlickableDirection(direction);
    m_flick->setBoundsBehavior(bounds);
    m_flick->setContentX(start.x());
    m_flick->setContentY(start.y());
    QSignalSpy started(m_flick, &QDeclarativeFlickable::movementStarted);
    QSignalSpy ended(m_flick, &QDeclarativeFlickable::movementEnded);
    QSignalSpy flickStarted(m_flick, &QDeclarativeFlickable::flickStarted);

    // The first move crosses the drag threshold; the content follows the mouse from there.
    const QPoint origin(100, 100);
    // The sign of the delta on each axis, 0 where it does not move. It adds the threshold in the
    // direction of the drag, and on an unused axis adds nothing.
    const QPoint step((delta.x() > 0) - (delta.x() < 0), (delta.y() > 0) - (delta.y() < 0));
    const QPoint dragStart = origin + step * (m_threshold + 1);
    press(origin);
    tick();
    moveTo(dragStart);
    tick();
    // With a threshold of 10 and a delta of (0, -50), the mouse goes from (100, 100) over (100,
    // 89) to (100, 40). Of these 60 pixels the first 10 are used up by the threshold, so contentY
    // is 50.
    moveTo(origin + step * m_threshold + delta);
    QCOMPARE(QPointF(m_flick->contentX(), m_flick->contentY()), held);
    // Held still before the release: no flick.
    tick(20);
    release(origin + step * m_threshold + delta);
    QVERIFY(settle());
    QCOMPARE(QPointF(m_flick->contentX(), m_flick->contentY()), settled);
    QCOMPARE(flickStarted.count(), 0);
    // Rows that stop at the bounds may not move the content at all, so no movement is accepted as
    // well as one. What counts is that a movement which started has also ended.
    QCOMPARE(started.count(), ended.count());
    QVERIFY(started.count() <= 1);
}

void tst_DeclarativeFlickable::flick_data()
{
    QTest::addColumn<qreal>("deceleration");
    QTest::addColumn<QDeclarativeFlickable::BoundsBehavior>("bounds");
    QTest::addColumn<bool>("reachesEnd");

    // From 1250 pixels a second, a deceleration of 1500 would carry the content 1250 * 1250 /
    // 3000, about 521 pixels, which is more than the 400 there are.
    QTest::newRow("gentle deceleration runs to the end")
        << qreal(1500) << QDeclarativeFlickable::DragAndOvershootBounds << true;
    QTest::newRow("gentle deceleration stops at the end")
        << qreal(1500) << QDeclarativeFlickable::StopAtBounds << true;
    // Here the way is 1250 * 1250 / 60000, about 26 pixels. The mouse moved no more than 100
    // before the release, so the end at 400 stays out of reach.
    QTest::newRow("strong deceleration stops short of the end")
        << qreal(30000) << QDeclarativeFlickable::DragAndOvershootBounds << false;
}

void tst_DeclarativeFlickable::flick()
{
    QFETCH(qreal, deceleration);
    QFETCH(QDeclarativeFlickable::BoundsBehavior, bounds);
    QFETCH(bool, reachesEnd);

    m_flick->setFlickableDirection(QDeclarativeFlickable::VerticalFlick);
    m_flick->setFlickDeceleration(deceleration);
    m_flick->setBoundsBehavior(bounds);
    QSignalSpy moveStarted(m_flick, &QDeclarativeFlickable::movementStarted);
    QSignalSpy moveEnded(m_flick, &QDeclarativeFlickable::movementEnded);
    QSignalSpy flickStarted(m_flick, &QDeclarativeFlickable::flickStarted);
    QSignalSpy flickEnded(m_flick, &QDeclarativeFlickable::flickEnded);

    // 20 pixels a 16 ms tick upwards: 1250 pixels a second.
    QPoint pos(100, 180);
    press(pos);
    // The tick comes before the move, so 16 ms lie between one move and the next, and none between
    // the last move and the release. A tick there would lower the measured speed.
    for (int i = 0; i < 5; ++i) {
        tick();
        pos.ry() -= 20;
        moveTo(pos);
    }
    const qreal released = m_flick->contentY();
    release(pos);
    QVERIFY(m_flick->isFlicking());
    QVERIFY(m_flick->isFlickingVertically());
    QVERIFY(!m_flick->isFlickingHorizontally());
    QCOMPARE(m_flick->verticalVelocity(), 1250.0);
    QCOMPARE(flickStarted.count(), 1);

    qreal highest = m_flick->contentY();
    // The bound is checked after each tick and not just at the end, because an overshoot would
    // have gone back by then. The limit on the rounds keeps a flick that does not end from hanging
    // the test.
    for (int i = 0; i < 1000 && m_flick->isMoving(); ++i) {
        tick();
        highest = qMax(highest, m_flick->contentY());
        if (bounds == QDeclarativeFlickable::StopAtBounds)
            QVERIFY(m_flick->contentY() <= 400);
    }
    QVERIFY(!m_flick->isMoving());
    QCOMPARE(flickEnded.count(), 1);
    // The drag and the flick that follows it count as a single movement.
    QCOMPARE(moveStarted.count(), 1);
    QCOMPARE(moveEnded.count(), 1);
    QVERIFY(m_flick->contentY() > released);
    QVERIFY(m_flick->contentY() <= 400);
    // The end has to be met exactly, since isAtYEnd() is expected to agree with this comparison.
    QCOMPARE(m_flick->contentY() == 400, reachesEnd);
    QCOMPARE(m_flick->isAtYEnd(), reachesEnd);
    // One tick at 1250 pixels a second covers 20 pixels, hence the tolerance of 25.
    if (!reachesEnd) // v^2 / 2a past the release point, within a tick's travel
        QVERIFY(qAbs(m_flick->contentY() - released - 1250.0 * 1250 / (2 * deceleration)) < 25);
}

void tst_DeclarativeFlickable::visibleArea_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QRectF>("expected"); // xPosition, yPosition, widthRatio, heightRatio

    // The rectangle carries four fractions of the content size. The view shows 200 of 400 across
    // and 200 of 600 down, so the ratios stay the same in the three rows.
    QTest::newRow("at the beginning") << QPointF(0, 0) << QRectF(0, 0, 0.5, 200.0 / 600);
    QTest::newRow("at the end") << QPointF(200, 400) << QRectF(0.5, 400.0 / 600, 0.5, 200.0 / 600);
    // 100 / 400 and 150 / 600 both give 0.25: the position is a fraction of the whole content, not
    // of the way that can be scrolled. That is also why the row above ends at 0.5 and not at 1.
    QTest::newRow("halfway") << QPointF(100, 150) << QRectF(0.25, 0.25, 0.5, 200.0 / 600);
}

void tst_DeclarativeFlickable::visibleArea()
{
    QFETCH(QPointF, position);
    QFETCH(QRectF, expected);

    // Counts changes of yPosition, so setting contentX must not add to it. In the first row
    // contentY is set to the 0 it already has, and no signal may come.
    QSignalSpy ratio(m_flick->visibleArea(), &QDeclarativeFlickableVisibleArea::yPositionChanged);
    m_flick->setContentX(position.x());
    m_flick->setContentY(position.y());
    QDeclarativeFlickableVisibleArea *area = m_flick->visibleArea();
    QCOMPARE(area->xPosition(), expected.x());
    QCOMPARE(area->yPosition(), expected.y());
    QCOMPARE(area->widthRatio(), expected.width());
    QCOMPARE(area->heightRatio(), expected.height());
    QCOMPARE(ratio.count(), position.y() != 0 ? 1 : 0);
    QCOMPARE(m_flick->isAtXBeginning(), position.x() == 0);
    QCOMPARE(m_flick->isAtXEnd(), position.x() == 200);
    QCOMPARE(m_flick->isAtYBeginning(), position.y() == 0);
    QCOMPARE(m_flick->isAtYEnd(), position.y() == 400);
}

void tst_DeclarativeFlickable::childMouseArea_data()
{
    QTest::addColumn<bool>("preventStealing");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<qreal>("contentY");

    QTest::newRow("a click without a drag reaches the area") << false << 0 << 1 << 0 << 0.0;
    // The drag begins beyond the threshold, not on it, so a move of exactly that distance leaves
    // the content at 0.
    QTest::newRow("a move within the threshold is still a click")
        << false << m_threshold << 1 << 0 << 0.0;
    // The area gets a cancel in place of a click, and the content moves by what is left after the
    // threshold: 40.
    QTest::newRow("a drag takes the mouse from the area")
        << false << m_threshold + 40 << 0 << 1 << 40.0;
    // The same movement, but the area keeps the mouse: the release counts as a click, and the
    // content stays where it is.
    QTest::newRow("an area that prevents stealing keeps its drag")
        << true << m_threshold + 40 << 1 << 0 << 0.0;
}

void tst_DeclarativeFlickable::childMouseArea()
{
    QFETCH(bool, preventStealing);
    QFETCH(int, distance);
    QFETCH(int, clicks);
    QFETCH(int, cancels);
    QFETCH(qreal, contentY);

    auto *area = m_view->rootObject()->findChild<QDeclarativeMouseArea *>(QStringLiteral("area"));
    QVERIFY(area);
    // Has to be set before the press, so that it holds for the whole gesture.
    area->setPreventStealing(preventStealing);
    m_flick->setFlickableDirection(QDeclarativeFlickable::VerticalFlick);
    const QPoint origin(100, 150);
    press(origin);
    QVERIFY(area->pressed());
    tick();
    // Two moves: past the threshold, then on to `distance` from the press.
    if (distance > m_threshold) {
        moveTo(origin - QPoint(0, m_threshold + 1));
        tick();
    }
    moveTo(origin - QPoint(0, distance));
    // The pause lets the speed drop before the release, so no flick adds to contentY.
    tick(20);
    release(origin - QPoint(0, distance));
    QVERIFY(settle());
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), clicks);
    QCOMPARE(m_view->rootObject()->property("cancels").toInt(), cancels);
    QCOMPARE(m_flick->contentY(), contentY);
    QVERIFY(!area->pressed());
}

void tst_DeclarativeFlickable::resizeContent()
{
    // The content point under the centre stays there.
    m_flick->setContentX(100);
    m_flick->setContentY(100);
    // The centre is a point in the view. Under it lies the content point 100 + 100 = 200, which
    // doubling the content moves to 400, so the content position has to become 400 - 100 = 300 on
    // both axes.
    m_flick->resizeContent(800, 1200, QPointF(100, 100));
    QCOMPARE(m_flick->contentWidth(), 800.0);
    QCOMPARE(m_flick->contentHeight(), 1200.0);
    QCOMPARE(m_flick->contentX(), 300.0);
    QCOMPARE(m_flick->contentY(), 300.0);
    // Shrunk below the view, the content is out of bounds until told to go back.
    m_flick->resizeContent(100, 100, QPointF(0, 0));
    QVERIFY(m_flick->contentY() > 0);
    m_flick->returnToBounds();
    // The way back is animated, so the content is still moving here and reaches 0 only once the
    // clock has run. Content smaller than the view has no other resting place than its beginning.
    QVERIFY(m_flick->isMoving());
    QVERIFY(settle());
    QCOMPARE(m_flick->contentX(), 0.0);
    QCOMPARE(m_flick->contentY(), 0.0);
}

OBSERVER_TEST_MAIN(tst_DeclarativeFlickable)

#include "tst_declarativeflickable.moc"
