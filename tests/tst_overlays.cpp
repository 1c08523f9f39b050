// The overlay layer and the selection shapes: how they mark themselves, the marquee rectangle's
// pixel-centre snapping, and the frames around selected items and their descendants.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "boundingboxpolygonitem.h"
#include "geometrywatch.h"
#include "marqueerect.h"
#include "selectionframeset.h"
#include "selectionrectshape.h"

#include <QtCore/qmath.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpen.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace SelectionTest;

namespace {

// A graphics object without extent: no bounding rectangle and no children.
class Dimensionless : public QGraphicsObject
{
public:
    using QGraphicsObject::QGraphicsObject;
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
};

QRectF frameRect(const SelectionFrameSet &frames, QGraphicsItem *item)
{
    QGraphicsPolygonItem *frame = frames.frameFor(item);
    return frame ? frame->polygon().boundingRect() : QRectF();
}

// The layer's children that show: frames taken back stay in the layer, hidden, for reuse.
int shownChildren(const QGraphicsItem *layer)
{
    const QList<QGraphicsItem *> children = layer->childItems();
    return int(std::count_if(children.cbegin(), children.cend(),
                             [](const QGraphicsItem *child) { return child->isVisible(); }));
}

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6
        && qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
}

// A receiver as the tools are: its slot asks the watch about the source of the change first.
class GeometryFollower : public QObject
{
    Q_OBJECT
public:
    GeometryWatch watch {this, "changed()"};
    QList<QObject *> calls; // sources the slot went on for
    std::function<void()> then; // run after each call the slot went on for

public Q_SLOTS:
    void changed()
    {
        if (!watch.isFollowed(watch.source()))
            return;
        calls.append(watch.source());
        if (then)
            then();
    }
};

class Plain : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
};

} // namespace

class tst_Overlays : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layerItem();
    void layerPaintsNothing();
    void rectShape();
    void marqueeSnapsToPixelCentres_data();
    void marqueeSnapsToPixelCentres();
    void marqueeShowHide();
    void marqueeLeavesTheScene();
    void frames();
    void frameAroundTurnedItem();
    void frameAroundDescendants();
    void frameOfDimensionlessItem();
    void framePulledIntoTheView();
    void frameSetReplacesAndClears();
    void frameReusedForAnotherItem();
    void overlaysAreNeverPicked();
    void frameSetOutlivingItsLayer();
    void frameIgnoresAnOutlineWithoutPlace();
    void geometryWatchFollowsWhatItIsGiven();
    void geometryWatchKeepsFewUnfollowedConnected();
    void geometryWatchesShareConnections();
    void geometryWatchSharesAncestors();
    void geometryWatchFollowsAReparenting();
};

void tst_Overlays::layerItem()
{
    QGraphicsScene scene;
    LiveLayerItem layer(&scene);
    QCOMPARE(layer.scene(), &scene);
    QVERIFY(!layer.parentItem());
    QCOMPARE(layer.type(), int(OverlayItemType));
    QCOMPARE(layer.zValue(), 1.0);
    QVERIFY(!(layer.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(isOverlayItem(&layer));

    // Its extent is that of the shapes it holds.
    QCOMPARE(layer.boundingRect(), QRectF());
    auto shape = new SelectionRectShape(&layer);
    shape->setRect(10, 20, 30, 40);
    QCOMPARE(layer.boundingRect(), layer.childrenBoundingRect());
    QVERIFY(layer.boundingRect().contains(QRectF(10, 20, 30, 40)));
    shape->setPos(100, 0);
    QCOMPARE(layer.boundingRect(), layer.childrenBoundingRect());
    QVERIFY(layer.boundingRect().contains(QRectF(110, 20, 30, 40)));
    // (Qt keeps the children's extent cached until a child changes geometry, so after a
    // deletion it is only the cached value that is compared here.)
    delete shape;
    QCOMPARE(layer.boundingRect(), layer.childrenBoundingRect());
}

void tst_Overlays::layerPaintsNothing()
{
    QGraphicsScene scene(0, 0, 50, 50);
    auto layer = new LiveLayerItem(&scene);
    layer->setFlag(QGraphicsItem::ItemHasNoContents, false);
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    layer->paint(&painter, nullptr, nullptr);
    scene.render(&painter);
    painter.end();

    QImage white(50, 50, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
}

void tst_Overlays::rectShape()
{
    QGraphicsRectItem parent;
    SelectionRectShape shape(&parent);
    QCOMPARE(shape.parentItem(), static_cast<QGraphicsItem *>(&parent));
    QCOMPARE(shape.type(), int(OverlayItemType));
    QVERIFY(isOverlayItem(&shape));
    shape.setParentItem(nullptr);
}

void tst_Overlays::marqueeSnapsToPixelCentres_data()
{
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QRectF>("rect");

    QTest::newRow("corners in reverse order") << QPointF(10.2, 20.7) << QPointF(3.9, 5.0)
                                              << QRectF(QPointF(3.5, 5.5), QPointF(10.5, 20.5));
    QTest::newRow("corners in order") << QPointF(3.9, 5.0) << QPointF(10.2, 20.7)
                                      << QRectF(QPointF(3.5, 5.5), QPointF(10.5, 20.5));
    QTest::newRow("other diagonal") << QPointF(3.0, 20.99) << QPointF(10.0, 5.01)
                                    << QRectF(QPointF(3.5, 5.5), QPointF(10.5, 20.5));
    QTest::newRow("a point to itself")
        << QPointF(7.3, 8.8) << QPointF(7.3, 8.8) << QRectF(7.5, 8.5, 0, 0);
    QTest::newRow("negative coordinates") << QPointF(-0.2, -3.0) << QPointF(2.5, 1.0)
                                          << QRectF(QPointF(-0.5, -2.5), QPointF(2.5, 1.5));
}

void tst_Overlays::marqueeSnapsToPixelCentres()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(QRectF, rect);

    QGraphicsScene scene;
    LiveLayerItem layer(&scene);
    MarqueeRect marquee(&layer);
    marquee.setRect(first, second);
    QCOMPARE(marquee.rect(), rect);
    QCOMPARE(marquee.shapeItem()->rect(), rect);
}

void tst_Overlays::marqueeShowHide()
{
    QGraphicsScene scene;
    LiveLayerItem layer(&scene);
    MarqueeRect marquee(&layer);
    // Visible when made; the selectors hide it at once.
    QVERIFY(marquee.isVisible());
    QCOMPARE(marquee.shapeItem()->parentItem(), static_cast<QGraphicsItem *>(&layer));
    marquee.hide();
    QVERIFY(!marquee.isVisible());
    marquee.show();
    QVERIFY(marquee.isVisible());
}

void tst_Overlays::marqueeLeavesTheScene()
{
    QGraphicsScene scene;
    auto layer = new LiveLayerItem(&scene);
    {
        MarqueeRect marquee(layer);
        QCOMPARE(scene.items().size(), 2);
    }
    QCOMPARE(scene.items(), QList<QGraphicsItem *> {layer});

    // Once the layer is gone, the rectangle went with it and the marquee does nothing.
    auto marquee = new MarqueeRect(layer);
    delete layer;
    QVERIFY(scene.items().isEmpty());
    QVERIFY(!marquee->shapeItem());
    marquee->setRect(QPointF(1, 1), QPointF(5, 5));
    marquee->show();
    QVERIFY(!marquee->isVisible());
    delete marquee;
}

void tst_Overlays::frames()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *a = scene.item("a");
    QGraphicsObject *lone = scene.item("lone");
    frames.setItems({a, lone});

    QCOMPARE(frames.count(), 2);
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(a), static_cast<QGraphicsItem *>(lone)}) {
        QGraphicsPolygonItem *frame = frames.frameFor(item);
        QVERIFY(frame);
        QCOMPARE(frame->parentItem(), static_cast<QGraphicsItem *>(scene.d->layerItem.data()));
        QCOMPARE(frame->scene(), scene.view.scene());
        QCOMPARE(frame->data(OverlayItemDataKey), QVariant(true));
        QVERIFY(!(frame->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(frame->pen().color(), QColor(108, 141, 221));
        QCOMPARE(frame->pen().style(), Qt::SolidLine);
        QCOMPARE(frame->pen().width(), 0);
        QCOMPARE(frame->brush().style(), Qt::NoBrush);
        QVERIFY(frame->isVisible());
    }
    QCOMPARE(frameRect(frames, a), QRectF(40, 40, 60, 60));
    QCOMPARE(frameRect(frames, lone), QRectF(170, 160, 60, 40));
    QVERIFY(!frames.frameFor(scene.item("b")));
}

void tst_Overlays::frameAroundTurnedItem()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *a = scene.item("a");
    // About its centre (70, 70): the corners reach half a diagonal out.
    a->setRotation(45);
    frames.setItems({a});
    const qreal reach = 30 * M_SQRT2;
    const QRectF expected(70 - reach, 70 - reach, 2 * reach, 2 * reach);
    QVERIFY2(fuzzyEqual(frameRect(frames, a), expected),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(frameRect(frames, a).x())
                            .arg(frameRect(frames, a).y())
                            .arg(frameRect(frames, a).width())
                            .arg(frameRect(frames, a).height())));
}

void tst_Overlays::frameAroundDescendants()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *group = scene.item("group");
    // child2 hangs out below the group, the grandchild out to the left.
    scene.item("child2")->setY(100);
    scene.item("grandchild")->setX(-30);
    // An overlay child of the application's item is no part of it.
    auto overlay = new QGraphicsRectItem(0, 0, 500, 500, group);
    overlay->setData(OverlayItemDataKey, true);

    frames.setItems({group});
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frameRect(frames, group), QRectF(QPointF(140, 10), QPointF(280, 150)));
    delete overlay;
}

void tst_Overlays::frameOfDimensionlessItem()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    auto item = new Dimensionless(scene.root());
    item->setPos(50, 60);
    frames.setItems({item});

    QGraphicsPolygonItem *frame = frames.frameFor(item);
    QVERIFY(frame);
    QCOMPARE(frame->polygon(), QPolygonF(scene.observer->clampToViewBounds(QRectF())));
    delete item;
}

void tst_Overlays::framePulledIntoTheView()
{
    SelectionScene scene;
    QCOMPARE(scene.view.size(), QSize(300, 240));
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *lone = scene.item("lone");
    lone->setX(270);
    lone->setY(-2);
    frames.setItems({lone});
    // Right edge one pixel inside the view's last column, top edge on the first visible row.
    QCOMPARE(frameRect(frames, lone), QRectF(QPointF(270, 1), QPointF(298, 38)));
}

void tst_Overlays::frameSetReplacesAndClears()
{
    SelectionScene scene;
    LiveLayerItem *layer = scene.d->layerItem;
    const int layerChildren = layer->childItems().size();
    const int layerShown = shownChildren(layer);
    SelectionFrameSet frames(&scene.view, layer);
    QPointer<QGraphicsObject> c = scene.item("c");
    QPointer<QGraphicsObject> d = scene.item("d");

    frames.setItems({c, d});
    QCOMPARE(shownChildren(layer), layerShown + 2);
    // Each call replaces every frame.
    frames.setItems({d});
    QCOMPARE(frames.count(), 1);
    QVERIFY(frames.frameFor(d));
    QCOMPARE(shownChildren(layer), layerShown + 1);

    // A destroyed object gets no frame.
    const QList<QPointer<QGraphicsObject>> list {c, d};
    delete c.data();
    frames.setItems(list);
    QCOMPARE(frames.count(), 1);
    QVERIFY(frames.frameFor(d));

    frames.setItems({});
    QCOMPARE(frames.count(), 0);
    QCOMPARE(shownChildren(layer), layerShown);
    // The frames taken back are kept, and given out again before any is made.
    QCOMPARE(layer->childItems().size(), layerChildren + 2);
    frames.setItems({d});
    QCOMPARE(layer->childItems().size(), layerChildren + 2);

    // Clearing deletes the spare frames too.
    frames.clear();
    QCOMPARE(frames.count(), 0);
    QCOMPARE(layer->childItems().size(), layerChildren);

    // An object given twice is framed twice; clearing takes both frames away.
    frames.setItems({d, d});
    QCOMPARE(frames.count(), 1);
    frames.clear();
    QCOMPARE(layer->childItems().size(), layerChildren);
    {
        SelectionFrameSet passing(&scene.view, layer);
        passing.setItems({d});
        QCOMPARE(layer->childItems().size(), layerChildren + 1);
    }
    QCOMPARE(layer->childItems().size(), layerChildren);
}

// A frame given out again shows its new item, whatever the last one showed: its place, or
// nothing for an item clipped out of sight.
void tst_Overlays::frameReusedForAnotherItem()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *a = scene.item("a");
    QGraphicsObject *lone = scene.item("lone");
    auto *clip = new Plain;
    clip->setParentItem(scene.root());
    clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    auto *clippedAway = new Plain;
    clippedAway->setParentItem(clip);
    clippedAway->setPos(100, 100);

    frames.setItems({a});
    QGraphicsPolygonItem *frame = frames.frameFor(a);
    QVERIFY(frame);
    frames.setItems({});
    QVERIFY(!frame->isVisible());

    frames.setItems({lone});
    QCOMPARE(frames.frameFor(lone), frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frameRect(frames, lone), QRectF(170, 160, 60, 40));

    frames.setItems({});
    frames.setItems({clippedAway});
    QCOMPARE(frames.frameFor(clippedAway), frame);
    QVERIFY(frame->polygon().isEmpty());

    frames.setItems({});
    frames.setItems({a});
    QCOMPARE(frames.frameFor(a), frame);
    QCOMPARE(frameRect(frames, a), QRectF(40, 40, 60, 60));
    delete clip;
}

// Frames, the marquee rectangle and the highlight lines all lie on top of b's left edge; no
// pick of the observer ever returns one of them, only the application's items beneath.
void tst_Overlays::overlaysAreNeverPicked()
{
    SelectionScene scene;
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    QGraphicsObject *b = scene.item("b");
    frames.setItems({b});
    MarqueeRect marquee(scene.d->layerItem);
    marquee.setRect(QPointF(25, 60), QPointF(35, 80));
    scene.highlighter()->highlightItems({b});
    QVERIFY(QMetaObject::invokeMethod(scene.highlighter(), "animTimeout"));

    const QPoint onEdge(30, 70);
    const QList<QGraphicsItem *> hits = scene.view.items(onEdge);
    QVERIFY(hits.contains(frames.frameFor(b)));
    QVERIFY(hits.contains(marquee.shapeItem()));
    QVERIFY(hits.contains(scene.highlighter()->boxes().first()->innerPolygon));
    QVERIFY(isOverlayItem(hits.first()));

    const QStringList beneath = names({"b", "c", "d"});
    QCOMPARE(namesOf(scene.d->editableItemsAt(onEdge)), beneath);
    QCOMPARE(namesOf(scene.d->editableItemsAt(QPointF(onEdge))), beneath);
    for (Qt::ItemSelectionMode mode :
         {Qt::IntersectsItemShape, Qt::ContainsItemShape, Qt::IntersectsItemBoundingRect,
          Qt::ContainsItemBoundingRect}) {
        const QList<QGraphicsItem *> inRect =
            scene.d->editableItemsIn(QRectF(0, 0, 300, 240), mode);
        for (QGraphicsItem *item : inRect)
            QVERIFY(!isOverlayItem(item));
    }
    QList<QGraphicsItem *> all = scene.view.scene()->items();
    QVERIFY(scene.d->restrictToContext(all).size() > 0);
    for (QGraphicsItem *item : qAsConst(all))
        QVERIFY(!isOverlayItem(item));
}

void tst_Overlays::frameSetOutlivingItsLayer()
{
    SelectionScene scene;
    QPointer<LiveLayerItem> layer = new LiveLayerItem(scene.view.scene());
    auto frames = new SelectionFrameSet(&scene.view, layer);
    frames->setItems({scene.item("a")});
    delete layer.data();
    frames->clear();
    QCOMPARE(frames->count(), 0);
    // Nowhere to draw: no frames.
    frames->setItems({scene.item("a")});
    QCOMPARE(frames->count(), 0);
    delete frames;
}

// A descendant placed at NaN has an outline that maps to no polygon: the frame is the rest's.
void tst_Overlays::frameIgnoresAnOutlineWithoutPlace()
{
    SelectionScene scene;
    QGraphicsObject *a = scene.item("a");
    auto *lost = new Plain;
    lost->setParentItem(a);
    lost->setPos(qQNaN(), 5);
    SelectionFrameSet frames(&scene.view, scene.d->layerItem);
    frames.setItems({a});
    QCOMPARE(frameRect(frames, a), a->sceneBoundingRect());
}

void tst_Overlays::geometryWatchFollowsWhatItIsGiven()
{
    GeometryFollower follower;
    Plain a, b;
    follower.watch.follow(&a);
    a.setX(1);
    a.setProperty("rotation", 10.0);
    QCOMPARE(follower.calls, (QList<QObject *> {&a, &a}));
    b.setX(1);
    QCOMPARE(follower.calls.size(), 2); // never followed: never connected

    // Given up, it stays connected until it next changes; the slot then hears it is not
    // followed, and from there on the connection is gone.
    follower.watch.followOnly({&b});
    QVERIFY(follower.watch.isConnected(&a));
    a.setY(2);
    QVERIFY(!follower.watch.isConnected(&a));
    a.setY(3);
    b.setY(2);
    QCOMPARE(follower.calls, (QList<QObject *> {&a, &a, &b}));

    // Followed again, it is connected again, once.
    follower.watch.follow(&a);
    follower.watch.follow(&a);
    a.setX(5);
    QCOMPARE(follower.calls.count(&a), 3);

    // A direct call (no sender) always goes on.
    QVERIFY(follower.watch.isFollowed(nullptr));

    // A destroyed object's connections went with it: a new one, which may come at the same
    // address, is connected afresh.
    delete new Plain; // a hole of the right size
    auto *c = new Plain;
    follower.watch.follow(c);
    delete c;
    auto *d = new Plain;
    follower.watch.follow(d);
    QVERIFY(follower.watch.isConnected(d));
    d->setX(1);
    QCOMPARE(follower.calls.last(), static_cast<QObject *>(d));
    delete d;
}

// Objects given up stay connected only up to a bound: as many as were followed at once, for a
// selection that comes back; past it they are disconnected at once.
void tst_Overlays::geometryWatchKeepsFewUnfollowedConnected()
{
    GeometryFollower follower;
    std::vector<std::unique_ptr<Plain>> objects;
    QList<QGraphicsObject *> list;
    for (int i = 0; i < 6000; ++i) {
        objects.emplace_back(new Plain);
        list.append(objects.back().get());
    }
    follower.watch.followOnly(list.mid(0, 100));
    follower.watch.followOnly({});
    QVERIFY(follower.watch.isConnected(list.first())); // a hundred may linger
    const QList<QGraphicsObject *> first = list.mid(0, 3000);
    const QList<QGraphicsObject *> second = list.mid(3000);
    follower.watch.followOnly(first);
    follower.watch.followOnly({});
    // As many as were followed at once linger.
    for (QGraphicsObject *object : first)
        QVERIFY(follower.watch.isConnected(object));
    follower.watch.followOnly(first);
    follower.watch.followOnly(second);
    follower.watch.followOnly({});
    for (QGraphicsObject *object : qAsConst(list))
        QVERIFY(!follower.watch.isConnected(object));
    list.last()->setX(1);
    list.first()->setX(1);
    QVERIFY(follower.calls.isEmpty());
}

// Two watches that follow the same object share its connections: each hears its changes, and
// the object stays connected for one after the other lets go.
void tst_Overlays::geometryWatchesShareConnections()
{
    GeometryFollower one;
    GeometryFollower other;
    Plain parent, item;
    item.setParentItem(&parent);
    one.watch.follow(&item);
    other.watch.follow(&item);
    parent.setX(1);
    QCOMPARE(one.calls, (QList<QObject *> {&parent}));
    QCOMPARE(other.calls, (QList<QObject *> {&parent}));

    // Given up by one, lingering there: that one drops it when it next changes.
    one.watch.unfollow(&item);
    item.setX(1);
    QCOMPARE(one.calls.size(), 1);
    QVERIFY(!one.watch.isConnected(&item));
    QCOMPARE(other.calls, (QList<QObject *> {&parent, &item}));
    item.setX(2);
    QCOMPARE(other.calls.size(), 3);

    // A watch that goes takes nothing from the other.
    {
        GeometryFollower passing;
        passing.watch.follow(&item);
        item.setX(3);
        QCOMPARE(passing.calls, (QList<QObject *> {&item}));
    }
    item.setX(4);
    QCOMPARE(other.calls.size(), 5);
    QCOMPARE(one.calls.size(), 1);

    // A slot that deletes another watch of the same object: that one hears no more of it.
    auto *doomed = new GeometryFollower;
    doomed->watch.follow(&item);
    other.then = [&doomed] {
        delete doomed;
        doomed = nullptr;
    };
    item.setX(5);
    QVERIFY(!doomed);
    QCOMPARE(other.calls.size(), 6);
}

// Followed children share their parent: it is connected once, for as long as one of them is
// followed.
void tst_Overlays::geometryWatchSharesAncestors()
{
    GeometryFollower follower;
    Plain parent;
    QList<QGraphicsObject *> children;
    for (int i = 0; i < 1000; ++i) {
        auto *child = new Plain;
        child->setParentItem(&parent);
        children.append(child);
    }
    follower.watch.followOnly(children);
    parent.setX(1);
    QCOMPARE(follower.calls, (QList<QObject *> {&parent}));

    for (int i = 1; i < children.size(); ++i)
        follower.watch.unfollow(children.at(i));
    parent.setX(2);
    QCOMPARE(follower.calls.count(&parent), 2);
    follower.watch.unfollow(children.first());
    parent.setX(3);
    QCOMPARE(follower.calls.count(&parent), 2);
    QVERIFY(!follower.watch.isConnected(&parent));
}

// Taken to another parent, a followed object is followed along its new ancestors only.
void tst_Overlays::geometryWatchFollowsAReparenting()
{
    GeometryFollower follower;
    Plain first, second, item;
    item.setParentItem(&first);
    follower.watch.follow(&item);
    item.setParentItem(&second);
    QCOMPARE(follower.calls, (QList<QObject *> {&item}));
    second.setY(1);
    QCOMPARE(follower.calls.last(), static_cast<QObject *>(&second));
    const int calls = follower.calls.size();
    first.setY(1);
    QCOMPARE(follower.calls.size(), calls);

    // An ancestor taken elsewhere brings its new ancestors along.
    Plain third;
    second.setParentItem(&third);
    third.setX(4);
    QCOMPARE(follower.calls.last(), static_cast<QObject *>(&third));
    follower.watch.unfollow(&item);
    item.setParentItem(nullptr);
    second.setParentItem(nullptr); // the stack, not third, owns it
}

OBSERVER_TEST_MAIN(tst_Overlays)
#include "tst_overlays.moc"
