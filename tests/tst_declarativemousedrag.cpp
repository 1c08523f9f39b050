/*
 * Drives a MouseArea's drag and its press-and-hold with mouse events sent to the viewport of a
 * shown, exposed view. init() loads input/drag.qml anew before each test function and data row and
 * finds the box and the area by object name, so a moved box or a counted click does not carry over
 * to the next row. The tests press, move and release through three small helpers, then judge the
 * outcome by the box's position, the drag's state and the counters kept on the QML root.
 */
#include "common/testfixture.h"
#include "qdeclarativedrag.h"
#include "qdeclarativeitem.h"
#include "qdeclarativemousearea.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtGui/qstylehints.h>
#include <QtTest/qsignalspy.h>

// A MouseArea dragging its target through the view, and holding a press.
class tst_DeclarativeMouseDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void drag_data();
    void drag();
    void pressAndHold();

private:
    void press(const QPoint &pos);
    void moveTo(const QPoint &pos);
    void release(const QPoint &pos);

    QDeclarativeView *m_view = nullptr;
    // Found inside the view's item tree, like m_area: both pointers are dead once cleanup() has
    // deleted the view, until init() finds them anew.
    QDeclarativeItem *m_box = nullptr;
    QDeclarativeMouseArea *m_area = nullptr;
};

void tst_DeclarativeMouseDrag::initTestCase()
{
    // Set before the first view loads any QML, so the fixture is compiled from its source and not
    // read from a cache file.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeMouseDrag::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("input/drag.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_box = m_view->rootObject()->findChild<QDeclarativeItem *>(QStringLiteral("box"));
    m_area = m_view->rootObject()->findChild<QDeclarativeMouseArea *>(QStringLiteral("area"));
    QVERIFY(m_box);
    QVERIFY(m_area);
}

void tst_DeclarativeMouseDrag::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

void tst_DeclarativeMouseDrag::press(const QPoint &pos)
{
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_DeclarativeMouseDrag::moveTo(const QPoint &pos)
{
    // QTest's own move would move a widget's pointer without the button held.
    QMouseEvent move(QEvent::MouseMove, pos, m_view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
}

void tst_DeclarativeMouseDrag::release(const QPoint &pos)
{
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_DeclarativeMouseDrag::drag_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QRectF>("bounds"); // minimumX, minimumY, maximumX - minimumX, ...
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<bool>("dragged");

    // A default QRectF is null, which drag() takes to mean that no limits are to be set.
    const QRectF unbounded;
    QTest::newRow("both axes follow the mouse") << int(QDeclarativeDrag::XandYAxis) << unbounded
                                                << QPoint(40, 30) << QPointF(140, 130) << true;
    QTest::newRow("x axis only") << int(QDeclarativeDrag::XAxis) << unbounded << QPoint(40, 30)
                                 << QPointF(140, 100) << true;
    QTest::newRow("y axis only") << int(QDeclarativeDrag::YAxis) << unbounded << QPoint(40, 30)
                                 << QPointF(100, 130) << true;
    // x may run from 50 to 120 and y from 90 to 190. The move alone would take the box to (140,
    // 70), so it is held at (120, 90).
    QTest::newRow("bounds hold the target")
        << int(QDeclarativeDrag::XandYAxis) << QRectF(50, 90, 70, 100) << QPoint(40, -30)
        << QPointF(120, 90) << true;
    QTest::newRow("a move along the other axis is no drag")
        << int(QDeclarativeDrag::XAxis) << unbounded << QPoint(0, 30) << QPointF(100, 100) << false;
    QTest::newRow("within the drag distance: a click")
        << int(QDeclarativeDrag::XandYAxis) << unbounded << QPoint(1, 1) << QPointF(100, 100)
        << false;
}

void tst_DeclarativeMouseDrag::drag()
{
    QFETCH(int, axis);
    QFETCH(QRectF, bounds);
    QFETCH(QPoint, delta);
    QFETCH(QPointF, position);
    QFETCH(bool, dragged);

    QDeclarativeDrag *drag = m_area->drag();
    drag->setAxis(QDeclarativeDrag::Axis(axis));
    if (!bounds.isNull()) {
        drag->setMinimumX(bounds.left());
        drag->setMaximumX(bounds.right());
        drag->setMinimumY(bounds.top());
        drag->setMaximumY(bounds.bottom());
    }
    // Connected before the press, so that it counts both changes of a drag: to active during the
    // moves and back again at the release.
    QSignalSpy activeChanged(drag, &QDeclarativeDrag::activeChanged);

    const QPoint start(110, 110);
    press(start);
    // Several steps, as a hand moves: the first ones within the drag distance.
    for (int step = 1; step <= 4; ++step)
        moveTo(start + delta * step / 4);
    // Checked with the button still down, since the release ends the drag. The box has moved by
    // the full delta, (100, 100) to (140, 130) in the first row, so the distance covered before
    // the drag began is not lost.
    QCOMPARE(drag->active(), dragged);
    QCOMPARE(m_box->pos(), position);
    release(start + delta);

    QVERIFY(!drag->active());
    QCOMPARE(activeChanged.count(), dragged ? 2 : 0);
    QCOMPARE(m_box->pos(), position);
    // A drag is no click; a press that stays (about) in place is one.
    const bool inside = QRectF(0, 0, 50, 50).contains(m_area->mapFromScene(start + delta));
    // One click is expected where nothing was dragged and the release fell in the 50 by 50 square
    // at the area's origin.
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), !dragged && inside ? 1 : 0);
}

void tst_DeclarativeMouseDrag::pressAndHold()
{
    QSignalSpy held(m_area, &QDeclarativeMouseArea::pressAndHold);
    press(QPoint(110, 110));
    // Runs the event loop until the signal comes, for 5 seconds at most. The button stays down
    // meanwhile, as no release has been sent.
    QVERIFY(held.wait(5000));
    release(QPoint(110, 110));
    QObject *root = m_view->rootObject();
    QCOMPARE(root->property("holds").toInt(), 1);
    QCOMPARE(root->property("heldOnRelease").toBool(), true);
    // A press and hold is no click.
    QCOMPARE(root->property("clicks").toInt(), 0);

    // A quick click is not held.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 110));
    // The hold above left the count at 0 and heldOnRelease true, so this click has to change both.
    QCOMPARE(root->property("clicks").toInt(), 1);
    QCOMPARE(root->property("heldOnRelease").toBool(), false);
    QCOMPARE(held.count(), 1);
}

OBSERVER_TEST_MAIN(tst_DeclarativeMouseDrag)
#include "tst_declarativemousedrag.moc"
