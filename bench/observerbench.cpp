#include "observerbench.h"

#include "benchoptions.h"
#include "benchscene.h"
#include "boundingbox.h"
#include "boundingboxpolygonitem.h"
#include "boundingrecthighlighter.h"
#include "colorpickertool.h"
#include "gridscene.h"
#include "instrumentationpause.h"
#include "liveselectiontool.h"
#include "observerprotocol.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "qdeclarativeviewobserver_p.h"
#include "roundtripclient.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

#include <algorithm>
#include <valgrind/valgrind.h>

namespace {

enum Side { ObserverSide, QtSide, QtViaGuiSide };

const int ClientSelectionSize = 1000;
const int MovingItems = 100;

void addRows(bool withGuiEcho = false)
{
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<int>("side");
    for (int size : qAsConst(BenchOptions::current().sizes)) {
        QTest::addRow("%d/observer", size) << size << int(ObserverSide);
        QTest::addRow("%d/qt", size) << size << int(QtSide);
        if (withGuiEcho)
            QTest::addRow("%d/qt-gui", size) << size << int(QtViaGuiSide);
    }
}

// An observer on the scene's view, in design mode, for one benchmark.
class Observation
{
public:
    explicit Observation(BenchScene *scene)
        : observer(new QDeclarativeViewObserver(scene->view(), scene->view())),
          d(QDeclarativeViewObserverPrivate::get(observer))
    {
        observer->setDesignModeBehavior(true);
    }
    ~Observation() { delete observer; }

    QDeclarativeViewObserver *observer;
    QDeclarativeViewObserverPrivate *d;

private:
    Q_DISABLE_COPY(Observation)
};

// Input as the application object delivers it to the viewport, through its event filters.
class Pointer
{
public:
    explicit Pointer(QWidget *viewport) : m_viewport(viewport) { }

    void move(const QPoint &pos) { send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void press(const QPoint &pos)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    }
    void release(const QPoint &pos)
    {
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }
    void click(const QPoint &pos)
    {
        press(pos);
        release(pos);
    }

private:
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, m_viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_viewport, &event);
    }

    QWidget *m_viewport;
};

QByteArray setCurrentObjectsMessage(const QList<int> &ids)
{
    return ObserverMessageWriter::setCurrentObjects(QVector<qint32>(ids.cbegin(), ids.cend()));
}

QList<int> idsOf(const QList<QDeclarativeItem *> &items)
{
    QList<int> ids;
    for (QDeclarativeItem *item : items)
        ids.append(QDeclarativeDebugService::idForObject(item));
    return ids;
}

QList<QGraphicsItem *> graphicsItems(const QList<QDeclarativeItem *> &items)
{
    QList<QGraphicsItem *> result;
    for (QDeclarativeItem *item : items)
        result.append(item);
    return result;
}

// The marquee as the selection shows it: corners on pixel centres.
QRectF marqueeSceneRect(const QRect &marquee)
{
    return QRectF(QPointF(marquee.topLeft()) + QPointF(0.5, 0.5),
                  QPointF(marquee.bottomRight()) + QPointF(0.5, 0.5));
}

QRgb viewBackground(QDeclarativeView *view)
{
    const QBrush brush = view->backgroundBrush();
    return brush.style() == Qt::NoBrush ? view->palette().brush(QPalette::Base).color().rgb()
                                        : brush.color().rgb();
}

// What a color pick renders: the view's pixel over its background, in a 1 x 1 image.
QRgb renderPixel(QDeclarativeView *view, const QPoint &pos, QRgb background)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    view->render(&painter, QRectF(0, 0, 1, 1), QRect(pos, pos), Qt::KeepAspectRatio);
    painter.end();
    return image.pixel(0, 0);
}

// What the event loop does next without waiting for a timer: the scene's deferred updates and
// the repaint they ask for.
void flushPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// One animation step of the moving items: each moves a pixel, back and forth.
void moveAll(const QList<QDeclarativeItem *> &items, int *frame)
{
    const qreal dx = (*frame)++ % 2 ? -1 : 1;
    for (QDeclarativeItem *item : items)
        item->setX(item->x() + dx);
}

// One animation frame of the grid: each tile a pixel across and down, and back on the next.
void stepTiles(const QList<QDeclarativeItem *> &tiles, int *frame)
{
    const qreal d = (*frame)++ % 2 ? -1 : 1;
    for (QDeclarativeItem *tile : tiles) {
        tile->setX(tile->x() + d);
        tile->setY(tile->y() + d);
    }
}

// The highlight box the observer puts around what the pointer hovers at `pos`: the root's child
// that holds the topmost item there, with its descendants, a pixel out for the outer line.
QRectF hoverBoxAt(QDeclarativeView *view, const QPoint &pos)
{
    const QList<QGraphicsItem *> hits = view->items(pos);
    QGraphicsItem *root = view->rootObject();
    QGraphicsItem *item = hits.isEmpty() ? nullptr : hits.first();
    while (item && item->parentItem() && item->parentItem() != root)
        item = item->parentItem();
    if (!item || item == root)
        return QRectF();
    const QRectF area = item->boundingRect() | item->childrenBoundingRect();
    return item->mapToScene(area).boundingRect().adjusted(-1, -1, 1, 1);
}

// Median round trips to the observer, the echo and the echo through the application's thread
// (the order of Side); empty when an answer did not come.
QVector<qint64> medianRoundTrips(RoundTripClient *client, int count)
{
    const RoundTripClient::Target targets[] = {RoundTripClient::Observer, RoundTripClient::Echo,
                                               RoundTripClient::EchoViaGui};
    QVector<QVector<qint64>> times(3);
    QVector<QVector<qint64>> settles(3);
    for (int round = -10; round < count; ++round) { // ten to warm up
        for (int i = 0; i < 3; ++i) {
            const qint64 ns = client->roundTrip(targets[i]);
            if (ns < 0)
                return QVector<qint64>();
            if (round >= 0) {
                times[i].append(ns);
                settles[i].append(client->lastSettle());
            }
        }
    }
    auto median = [](QVector<qint64> &list) {
        std::sort(list.begin(), list.end());
        return list.at(list.size() / 2);
    };
    QVector<qint64> medians;
    for (QVector<qint64> &list : times)
        medians.append(median(list));
    qInfo("%d items: everything a request set off was back after %lld us (observer), %lld us "
          "(echo), %lld us (echo via the GUI thread), medians",
          client->itemCount(), median(settles[0]) / 1000, median(settles[1]) / 1000,
          median(settles[2]) / 1000);
    return medians;
}

} // namespace

ObserverBench::ObserverBench() = default;

ObserverBench::~ObserverBench() = default;

void ObserverBench::cleanupTestCase()
{
    BenchScene::releaseAll();
    if (m_roundTripClient) {
        const bool clean = m_roundTripClient->finish();
        m_roundTripClient.reset();
        QVERIFY2(clean, "the round trip's server did not end cleanly");
    }
}

void ObserverBench::hover_data()
{
    addRows();
}

void ObserverBench::hover()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    QDeclarativeView *view = scene->view();
    const QPoint a = BenchScene::pointA();
    const QPoint b = BenchScene::pointB();

    if (side == ObserverSide) {
        Observation observation(scene);
        Pointer pointer(view->viewport());
        {
            InstrumentationPause pause;
            pointer.move(a);
            pointer.move(b);
        }
        scene->settle();
        QBENCHMARK
        {
            pointer.move(a);
            pointer.move(b);
        }
        // The hover got as far as the tool tip and the highlight.
        QVERIFY(!view->toolTip().isEmpty());
        QCOMPARE(observation.d->highlighter->boxes().size(), 1);
    } else {
        int hits = 0;
        scene->settle();
        QBENCHMARK
        {
            hits = view->items(a).size();
            hits += view->items(b).size();
        }
        QVERIFY(hits > 0);
        qInfo("items under the two points: %d and %d", view->items(a).size(),
              view->items(b).size());
    }
}

void ObserverBench::hoverRepaint_data()
{
    addRows();
}

void ObserverBench::hoverRepaint()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    QDeclarativeView *view = scene->view();
    const QPoint a = BenchScene::pointA();
    const QPoint b = BenchScene::pointB();

    if (side == ObserverSide) {
        Observation observation(scene);
        Pointer pointer(view->viewport());
        {
            InstrumentationPause pause;
            pointer.move(a);
            pointer.move(b);
            flushPostedEvents();
        }
        scene->settle();
        QBENCHMARK
        {
            pointer.move(a);
            pointer.move(b);
            flushPostedEvents();
        }
        QCOMPARE(observation.d->highlighter->boxes().size(), 1);
    } else {
        // What an application that highlights the group under the pointer itself would do: take
        // the topmost item there, go up to its group and repaint the box that leaves and the one
        // that comes, each around the group's subtree, with a margin for the pen.
        QWidget *viewport = view->viewport();
        QRect shown;
        auto highlight = [&](const QPoint &pos) {
            QGraphicsItem *item = view->itemAt(pos);
            QGraphicsItem *root = view->rootObject();
            while (item && item->parentItem() && item->parentItem() != root)
                item = item->parentItem();
            const QRect box = item
                ? view->mapFromScene(
                          item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect()))
                      .boundingRect()
                      .adjusted(-2, -2, 2, 2)
                : QRect();
            viewport->update(shown);
            viewport->update(box);
            shown = box;
        };
        {
            InstrumentationPause pause;
            highlight(a);
            highlight(b);
            flushPostedEvents();
        }
        scene->settle();
        QBENCHMARK
        {
            highlight(a);
            highlight(b);
            flushPostedEvents();
        }
        QVERIFY(!shown.isEmpty());
    }
}

void ObserverBench::clickSelection_data()
{
    addRows();
}

void ObserverBench::clickSelection()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    const QPoint a = BenchScene::pointA();
    const QPoint b = BenchScene::pointB();

    if (side == ObserverSide) {
        Observation observation(scene);
        Pointer pointer(scene->view()->viewport());
        {
            InstrumentationPause pause;
            pointer.click(a);
            pointer.click(b);
        }
        scene->settle();
        QBENCHMARK
        {
            pointer.click(a);
            pointer.click(b);
        }
        QCOMPARE(observation.observer->selection().size(), 1);
    } else {
        QGraphicsScene *graphicsScene = scene->view()->scene();
        int hits = 0;
        scene->settle();
        QBENCHMARK
        {
            hits = graphicsScene->items(QPointF(a)).size();
            hits += graphicsScene->items(QPointF(b)).size();
        }
        QVERIFY(hits > 0);
    }
}

void ObserverBench::marqueeSelection_data()
{
    addRows();
}

void ObserverBench::marqueeSelection()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    const QRect a = BenchScene::marqueeA();
    const QRect b = BenchScene::marqueeB();

    if (side == ObserverSide) {
        Observation observation(scene);
        observation.d->_q_changeToMarqueeSelectTool();
        Pointer pointer(scene->view()->viewport());
        auto drag = [&pointer](const QRect &marquee) {
            pointer.press(marquee.topLeft());
            pointer.release(marquee.bottomRight());
        };
        {
            InstrumentationPause pause;
            drag(a);
            drag(b);
        }
        scene->settle();
        QBENCHMARK
        {
            drag(a);
            drag(b);
        }
        QVERIFY(observation.observer->selection().size() > 1);
    } else {
        QGraphicsScene *graphicsScene = scene->view()->scene();
        const QRectF rectA = marqueeSceneRect(a);
        const QRectF rectB = marqueeSceneRect(b);
        int hits = 0;
        scene->settle();
        QBENCHMARK
        {
            hits = graphicsScene->items(rectA, Qt::IntersectsItemShape).size();
            hits += graphicsScene->items(rectB, Qt::IntersectsItemShape).size();
        }
        QVERIFY(hits > 0);
        qInfo("items in the two marquees: %d and %d",
              graphicsScene->items(rectA, Qt::IntersectsItemShape).size(),
              graphicsScene->items(rectB, Qt::IntersectsItemShape).size());
    }
}

void ObserverBench::colorPick_data()
{
    addRows();
}

void ObserverBench::colorPick()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    QDeclarativeView *view = scene->view();
    const QPoint a = BenchScene::pointA();
    const QPoint b = BenchScene::pointB();

    if (side == ObserverSide) {
        Observation observation(scene);
        observation.d->_q_changeToColorPickerTool();
        Pointer pointer(view->viewport());
        {
            InstrumentationPause pause;
            pointer.click(a);
            pointer.click(b);
        }
        scene->settle();
        QBENCHMARK
        {
            pointer.click(a);
            pointer.click(b);
        }
        // The pick read what a bare render of that pixel shows.
        QCOMPARE(observation.d->colorPickerTool->selectedColor(),
                 QColor::fromRgb(renderPixel(view, b, viewBackground(view))));
    } else {
        const QRgb background = viewBackground(view);
        QRgb pixel = 0;
        scene->settle();
        QBENCHMARK
        {
            pixel = renderPixel(view, a, background);
            pixel ^= renderPixel(view, b, background);
        }
        Q_UNUSED(pixel);
    }
}

void ObserverBench::setCurrentObjects_data()
{
    addRows();
}

void ObserverBench::setCurrentObjects()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    const QList<int> ids = idsOf(scene->spreadItems(ClientSelectionSize));

    if (side == ObserverSide) {
        Observation observation(scene);
        QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
        const QByteArray select = setCurrentObjectsMessage(ids);
        const QByteArray none = setCurrentObjectsMessage(QList<int>());
        {
            InstrumentationPause pause;
            service->injectMessage(select);
        }
        QCOMPARE(observation.observer->selection().size(), ids.size());
        {
            InstrumentationPause pause;
            service->injectMessage(none);
        }
        scene->settle();
        QBENCHMARK
        {
            service->injectMessage(select);
            service->injectMessage(none);
        }
    } else {
        // The floor's rectangles sit in a layer of their own, as the observer's do.
        QScopedPointer<QGraphicsRectItem> layer(new QGraphicsRectItem);
        scene->view()->scene()->addItem(layer.data());
        layer->setZValue(1);
        QList<QGraphicsRectItem *> rects;
        int made = 0;
        // From the same settled scene as the observer: what the rows before left to be
        // polished or deleted would otherwise be paid for here.
        scene->settle();
        QBENCHMARK
        {
            for (int id : ids) {
                auto *object =
                    qobject_cast<QGraphicsObject *>(QDeclarativeDebugService::objectForId(id));
                // A frame goes around the item and everything in it.
                if (object)
                    rects.append(new QGraphicsRectItem(
                        object->mapRectToScene(object->boundingRect()
                                               | object->childrenBoundingRect()),
                        layer.data()));
            }
            made = rects.size();
            // Last first: each comes off the end of the layer's children.
            while (!rects.isEmpty())
                delete rects.takeLast();
        }
        QCOMPARE(made, ids.size());
    }
}

void ObserverBench::selectionFrames_data()
{
    addRows();
}

void ObserverBench::selectionFrames()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    const QList<QDeclarativeItem *> moving = scene->groups().mid(0, MovingItems);
    int frame = 0;

    if (side == ObserverSide) {
        Observation observation(scene);
        observation.observer->setSelection(graphicsItems(moving));
        QCOMPARE(observation.observer->selection().size(), moving.size());
        {
            InstrumentationPause pause;
            moveAll(moving, &frame);
        }
        scene->settle();
        // The frames follow on the next pass: the figure takes it in, on both sides.
        QBENCHMARK
        {
            moveAll(moving, &frame);
            flushPostedEvents();
        }
        QCOMPARE(observation.d->selectionTool->frames().count(), moving.size());
    } else {
        {
            InstrumentationPause pause;
            moveAll(moving, &frame);
        }
        scene->settle();
        // The frames follow on the next pass: the figure takes it in, on both sides.
        QBENCHMARK
        {
            moveAll(moving, &frame);
            flushPostedEvents();
        }
    }
    // Back where they were, for the benchmarks that follow.
    if (frame % 2)
        moveAll(moving, &frame);
}

void ObserverBench::clientSelectionFrames_data()
{
    addRows();
}

void ObserverBench::clientSelectionFrames()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    const QList<QDeclarativeItem *> moving = scene->groups().mid(0, MovingItems);
    int frame = 0;

    if (side == ObserverSide) {
        Observation observation(scene);
        QDeclarativeObserverService::instance()->injectMessage(
            setCurrentObjectsMessage(idsOf(moving)));
        QCOMPARE(observation.observer->selection().size(), moving.size());
        {
            InstrumentationPause pause;
            moveAll(moving, &frame);
        }
        scene->settle();
        // The frames follow on the next pass: the figure takes it in, on both sides.
        QBENCHMARK
        {
            moveAll(moving, &frame);
            flushPostedEvents();
        }
        QCOMPARE(observation.d->selectionTool->frames().count(), moving.size());
        QCOMPARE(observation.d->highlighter->boxes().size(), moving.size());
    } else {
        {
            InstrumentationPause pause;
            moveAll(moving, &frame);
        }
        scene->settle();
        // The frames follow on the next pass: the figure takes it in, on both sides.
        QBENCHMARK
        {
            moveAll(moving, &frame);
            flushPostedEvents();
        }
    }
    if (frame % 2)
        moveAll(moving, &frame);
}

void ObserverBench::animatedSelection_data()
{
    QTest::addColumn<int>("itemCount"); // the selected, moving tiles
    QTest::addColumn<int>("side");
    for (int count : {1, 10, 100, 1000}) {
        QTest::addRow("%d/observer", count) << count << int(ObserverSide);
        QTest::addRow("%d/qt", count) << count << int(QtSide);
    }
}

void ObserverBench::animatedSelection()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    GridScene scene;
    QDeclarativeView *view = scene.view();
    const QList<QDeclarativeItem *> tiles = scene.spreadTiles(itemCount);
    QCOMPARE(tiles.size(), itemCount);
    int frame = 0;

    if (side == ObserverSide) {
        QScopedPointer<QDeclarativeViewObserver> observer(new QDeclarativeViewObserver(view, view));
        observer->setDesignModeBehavior(true);
        observer->setSelection(graphicsItems(tiles));
        {
            InstrumentationPause pause;
            stepTiles(tiles, &frame);
            flushPostedEvents();
        }
        scene.settle();
        QBENCHMARK
        {
            stepTiles(tiles, &frame);
            flushPostedEvents();
        }
        // Every frame is there, around its tile where the tile is now.
        const SelectionFrameSet &frames =
            QDeclarativeViewObserverPrivate::get(observer.data())->selectionTool->frames();
        QCOMPARE(frames.count(), itemCount);
        QDeclarativeItem *last = tiles.last();
        QCOMPARE(frames.frameFor(last)->polygon().boundingRect(),
                 observer->clampToViewBounds(last->sceneBoundingRect()));
    } else {
        // The floor's polygons sit in a layer of their own, as the observer's frames do, with
        // the frames' pen.
        QScopedPointer<QGraphicsRectItem> layer(new QGraphicsRectItem);
        view->scene()->addItem(layer.data());
        layer->setZValue(1);
        const QPen pen(QBrush(QColor(108, 141, 221)), 0);
        QList<QGraphicsPolygonItem *> polygons;
        for (QDeclarativeItem *tile : tiles) {
            auto polygon =
                new QGraphicsPolygonItem(QPolygonF(tile->sceneBoundingRect()), layer.data());
            polygon->setPen(pen);
            polygons.append(polygon);
        }
        {
            InstrumentationPause pause;
            stepTiles(tiles, &frame);
            flushPostedEvents();
        }
        scene.settle();
        QBENCHMARK
        {
            stepTiles(tiles, &frame);
            for (int i = 0; i < tiles.size(); ++i)
                polygons.at(i)->setPolygon(QPolygonF(tiles.at(i)->sceneBoundingRect()));
            flushPostedEvents();
        }
        // Last first: each comes off the end of the layer's children.
        while (!polygons.isEmpty())
            delete polygons.takeLast();
    }
}

void ObserverBench::highlightFade_data()
{
    addRows();
}

void ObserverBench::highlightFade()
{
    QFETCH(int, itemCount);
    QFETCH(int, side);
    BenchScene *scene = BenchScene::scene(itemCount);
    QDeclarativeView *view = scene->view();
    const QPoint a = BenchScene::pointA();
    const QRectF box = hoverBoxAt(view, a);
    QVERIFY(!box.isEmpty());

    if (side == ObserverSide) {
        Observation observation(scene);
        BoundingRectHighlighter *highlighter = observation.d->highlighter;
        Pointer pointer(view->viewport());
        {
            InstrumentationPause pause;
            pointer.move(a);
            // The fade is stepped by hand: four steps in, as the timer would have them.
            highlighter->findChild<QTimer *>()->stop();
            for (int i = 0; i < 4; ++i)
                QMetaObject::invokeMethod(highlighter, "animTimeout");
            flushPostedEvents();
        }
        scene->settle();
        QBENCHMARK
        {
            QMetaObject::invokeMethod(highlighter, "animTimeout");
            flushPostedEvents();
        }
        const QList<BoundingBox *> boxes = highlighter->boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->outerPolygon->polygon().boundingRect(), box);
        QVERIFY(highlighter->fadeStep() > 4);
        view->setToolTip(QString());
    } else {
        // What the view repaints for the outer line: its rectangle in the viewport, two pixels
        // out for antialiasing.
        const QRect dirty = view->mapFromScene(box).boundingRect().adjusted(-2, -2, 2, 2);
        scene->settle();
        QBENCHMARK
        {
            view->viewport()->update(dirty);
            flushPostedEvents();
        }
        qInfo("the fade repaints %d x %d pixels", dirty.width(), dirty.height());
    }
}

void ObserverBench::roundTrip_data()
{
    addRows(true);
}

void ObserverBench::roundTrip()
{
    if (RUNNING_ON_VALGRIND)
        QSKIP("a round trip is wall time: run it without valgrind");
    QFETCH(int, itemCount);
    QFETCH(int, side);

    // One server per scene size, the one before going first. Its three figures are timed
    // together, interleaved, so that whatever the machine does meanwhile falls on all of them
    // alike; each row then reports its own.
    if (!m_roundTripClient || m_roundTripClient->itemCount() != itemCount) {
        if (m_roundTripClient) {
            const bool clean = m_roundTripClient->finish();
            m_roundTripClient.reset();
            QVERIFY2(clean, "the round trip's server did not end cleanly");
        }
        m_roundTripClient.reset(new RoundTripClient);
        QString error;
        if (!m_roundTripClient->start(itemCount, &error)) {
            m_roundTripClient.reset();
            QFAIL(qPrintable(error));
        }
        m_roundTripMedians =
            medianRoundTrips(m_roundTripClient.data(), BenchOptions::current().roundTrips);
    }
    QVERIFY2(m_roundTripMedians.size() == 3, "a round trip got no answer");
    QTest::setBenchmarkResult(qreal(m_roundTripMedians.at(side)), QTest::WalltimeNanoseconds);
}
