#include "boundingrecthighlighter.h"

#include "ancestorclip.h"
#include "boundingbox.h"
#include "boundingboxpolygonitem.h"
#include "deferredrefresh.h"
#include "geometrywatch.h"
#include "viewbounds.h"

#include <QtCore/qhash.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qgraphicsview.h>

#include <algorithm>
#include <functional>

namespace {

// Ten steps of 30 ms fade the outer line in over 300 ms.
constexpr int fadeInterval = 30;
constexpr int fadeSteps = 10;
// Released boxes kept for reuse, at most.
constexpr int maxSpareBoxes = 2048;

struct Watch
{
    int destroyed;
    int itemDestroyed;
};
const Watch &watch()
{
    static const Watch w = [] {
        const QMetaObject &own = BoundingRectHighlighter::staticMetaObject;
        return Watch {QMetaMethod::fromSignal(&QObject::destroyed).methodIndex(),
                      own.indexOfSlot("itemDestroyed(QObject*)")};
    }();
    return w;
}

} // namespace

BoundingRectHighlighter::BoundingRectHighlighter(QGraphicsView *view)
    : LiveLayerItem(view->scene()),
      view(view),
      animationTimer(new QTimer(this)),
      deferred(new DeferredRefresh([this] { updateMovedBoxes(); }, this))
{
    animationTimer->setInterval(fadeInterval);
    animationTimer->setSingleShot(false);
    connect(animationTimer, &QTimer::timeout, this, &BoundingRectHighlighter::animTimeout);
}

// Boxes and the timer are child objects, the polygons child items: all go with this item.
BoundingRectHighlighter::~BoundingRectHighlighter() = default;

void BoundingRectHighlighter::highlightItems(const QList<QGraphicsObject *> &items)
{
    if (items.isEmpty())
        return;
    // The boxes are measured afresh below; what moved before needs nothing more.
    moved.clear();
    allMoved = false;

    bool animate = false;
    QHash<QGraphicsObject *, BoundingBox *> active;
    for (BoundingBox *box : qAsConst(activeBoxes)) {
        if (QGraphicsObject *tracked = box->trackedItem.data())
            active.insert(tracked, box);
    }
    QSet<QGraphicsObject *> given;
    QList<BoundingBox *> newBoxes;
    for (QGraphicsObject *item : items) {
        // An item given twice gets one box, and one set of connections that its release undoes.
        if (given.contains(item))
            continue;
        given.insert(item);
        BoundingBox *box = active.value(item);
        if (!box) {
            box = acquireBox(item);
            animate = true;
        }
        newBoxes.append(box);
    }
    // The same set of boxes always gives the same list, whatever the order of the items.
    std::sort(newBoxes.begin(), newBoxes.end(), std::less<BoundingBox *>());

    if (newBoxes != activeBoxes) {
        const QList<BoundingBox *> oldBoxes = activeBoxes;
        const QSet<BoundingBox *> kept(newBoxes.cbegin(), newBoxes.cend());
        for (BoundingBox *box : oldBoxes) {
            if (!kept.contains(box))
                retireBox(box);
        }
        activeBoxes = newBoxes;
    }

    givenOrder.clear();
    for (QGraphicsObject *item : items)
        givenOrder.append(item);

    updateBoxes(animate);
}

void BoundingRectHighlighter::clearBoxes()
{
    if (activeBoxes.isEmpty())
        return;
    animationTimer->stop();
    const QList<BoundingBox *> boxes = activeBoxes;
    activeBoxes.clear();
    for (BoundingBox *box : boxes)
        retireBox(box);
}

QList<BoundingBox *> BoundingRectHighlighter::boxes() const
{
    deferred->flush();
    return activeBoxes;
}

QList<QGraphicsObject *> BoundingRectHighlighter::highlightedItems() const
{
    deferred->flush();
    QList<QGraphicsObject *> items;
    for (const QPointer<QGraphicsObject> &item : givenOrder) {
        if (item && findBox(item, activeBoxes) && !items.contains(item.data()))
            items.append(item.data());
    }
    return items;
}

BoundingBox *BoundingRectHighlighter::findBox(QGraphicsObject *item,
                                              const QList<BoundingBox *> &boxes) const
{
    for (BoundingBox *box : boxes) {
        if (box->trackedItem == item)
            return box;
    }
    return nullptr;
}

BoundingBox *BoundingRectHighlighter::acquireBox(QGraphicsObject *item)
{
    BoundingBox *box = nullptr;
    if (!spareBoxes.isEmpty() && !spareBoxes.last()->trackedItem) {
        // Shown once placed: its last lines are never drawn.
        box = spareBoxes.takeLast();
        box->track(item);
    } else {
        box = new BoundingBox(item, this, this);
    }

    const Watch &w = watch();
    geometry.follow(item);
    // Released boxes keep this connection; one is enough however often the item comes back.
    QMetaObject::connect(item, w.destroyed, this, w.itemDestroyed, Qt::UniqueConnection);
    return box;
}

void BoundingRectHighlighter::releaseBox(BoundingBox *box)
{
    activeBoxes.removeOne(box);
    retireBox(box);
}

void BoundingRectHighlighter::retireBox(BoundingBox *box)
{
    geometry.unfollow(box->trackedAddress);
    box->untrack();
    if (spareBoxes.size() >= maxSpareBoxes) {
        delete box->innerPolygon;
        delete box->outerPolygon;
        delete box;
        return;
    }
    box->innerPolygon->hide();
    box->outerPolygon->hide();
    spareBoxes.append(box);
}

void BoundingRectHighlighter::updateBoxes(bool animate)
{
    const QList<BoundingBox *> boxes = activeBoxes;
    for (BoundingBox *box : boxes) {
        if (!placeBox(box))
            return;
        if (animate)
            box->outerPolygon->setOpacity(0);
    }

    if (animate) {
        animationFrame = 0;
        animationTimer->start();
    }
}

void BoundingRectHighlighter::updateMovedBoxes()
{
    const bool all = allMoved;
    const QSet<QObject *> items = moved;
    allMoved = false;
    moved.clear();
    const QList<BoundingBox *> boxes = activeBoxes;
    for (BoundingBox *box : boxes) {
        // Every box is looked at: one whose item went unnoticed goes now, with the others.
        if ((all || !box->trackedItem || items.contains(box->trackedAddress)) && !placeBox(box))
            return;
    }
}

bool BoundingRectHighlighter::placeBox(BoundingBox *box)
{
    QGraphicsObject *item = box->trackedItem.data();
    if (!item) {
        // An item went before its destroyed() reached us: no frame stays behind.
        clearBoxes();
        return false;
    }

    const QRectF itemRect = item->boundingRect() | item->childrenBoundingRect();
    // Cut as the item is by the ancestors that clip it; nothing shows of one clipped away.
    bool shown = true;
    const QRectF visible =
        AncestorClip::visiblePart(item, item->mapToScene(itemRect).boundingRect(), &shown);
    QPolygonF inner;
    QPolygonF around;
    if (shown) {
        const QRectF frame = ViewBounds::clamp(view, mapFromScene(visible).boundingRect());
        const QRectF outer = frame.adjusted(-1, -1, 1, 1);
        inner << frame.topLeft() << frame.topRight() << frame.bottomRight() << frame.bottomLeft();
        around << outer.topLeft() << outer.topRight() << outer.bottomRight() << outer.bottomLeft();
    }
    // An unchanged line asks for no repaint.
    if (box->innerPolygon->polygon() != inner)
        box->innerPolygon->setPolygon(inner);
    if (box->outerPolygon->polygon() != around)
        box->outerPolygon->setPolygon(around);
    // A box taken from the spare ones shows from here on.
    box->innerPolygon->show();
    box->outerPolygon->show();
    return true;
}

void BoundingRectHighlighter::animTimeout()
{
    ++animationFrame;
    if (animationFrame == fadeSteps)
        animationTimer->stop();
    for (BoundingBox *box : qAsConst(activeBoxes))
        box->outerPolygon->setOpacity(qreal(animationFrame) / fadeSteps);
}

// Moving items keep their fade where it is: restarting it on every step of an animation would
// never let the outer line appear.
void BoundingRectHighlighter::refresh()
{
    QObject *source = geometry.source();
    if (!geometry.isFollowed(source) || activeBoxes.isEmpty())
        return;
    if (QGraphicsObject *item = geometry.soleFollowed(source))
        moved.insert(item);
    else
        allMoved = true;
    deferred->request();
}

void BoundingRectHighlighter::itemDestroyed(QObject *object)
{
    const auto found =
        std::find_if(activeBoxes.cbegin(), activeBoxes.cend(),
                     [object](BoundingBox *box) { return box->trackedAddress == object; });
    if (found != activeBoxes.cend())
        releaseBox(*found);
}
