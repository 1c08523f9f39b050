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
      m_view(view),
      m_animationTimer(new QTimer(this)),
      m_deferred(new DeferredRefresh([this] { updateMovedBoxes(); }, this))
{
    m_animationTimer->setInterval(fadeInterval);
    m_animationTimer->setSingleShot(false);
    connect(m_animationTimer, &QTimer::timeout, this, &BoundingRectHighlighter::animTimeout);
}

// Boxes and the timer are child objects, the polygons child items: all go with this item.
BoundingRectHighlighter::~BoundingRectHighlighter() = default;

void BoundingRectHighlighter::highlightItems(const QList<QGraphicsObject *> &items)
{
    if (items.isEmpty())
        return;
    // The boxes are measured afresh below; what moved before needs nothing more.
    m_moved.clear();
    m_allMoved = false;

    bool animate = false;
    QHash<QGraphicsObject *, BoundingBox *> active;
    for (BoundingBox *box : qAsConst(m_activeBoxes)) {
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

    if (newBoxes != m_activeBoxes) {
        const QList<BoundingBox *> oldBoxes = m_activeBoxes;
        const QSet<BoundingBox *> kept(newBoxes.cbegin(), newBoxes.cend());
        for (BoundingBox *box : oldBoxes) {
            if (!kept.contains(box))
                retireBox(box);
        }
        m_activeBoxes = newBoxes;
    }

    m_givenOrder.clear();
    for (QGraphicsObject *item : items)
        m_givenOrder.append(item);

    updateBoxes(animate);
}

void BoundingRectHighlighter::clearBoxes()
{
    if (m_activeBoxes.isEmpty())
        return;
    m_animationTimer->stop();
    const QList<BoundingBox *> boxes = m_activeBoxes;
    m_activeBoxes.clear();
    for (BoundingBox *box : boxes)
        retireBox(box);
}

QList<BoundingBox *> BoundingRectHighlighter::boxes() const
{
    m_deferred->flush();
    return m_activeBoxes;
}

QList<QGraphicsObject *> BoundingRectHighlighter::highlightedItems() const
{
    m_deferred->flush();
    QList<QGraphicsObject *> items;
    for (const QPointer<QGraphicsObject> &item : m_givenOrder) {
        if (item && findBox(item, m_activeBoxes) && !items.contains(item.data()))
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
    if (!m_spareBoxes.isEmpty() && !m_spareBoxes.last()->trackedItem) {
        // Shown once placed: its last lines are never drawn.
        box = m_spareBoxes.takeLast();
        box->track(item);
    } else {
        box = new BoundingBox(item, this, this);
    }

    const Watch &w = watch();
    m_geometry.follow(item);
    // Released boxes keep this connection; one is enough however often the item comes back.
    QMetaObject::connect(item, w.destroyed, this, w.itemDestroyed, Qt::UniqueConnection);
    return box;
}

void BoundingRectHighlighter::releaseBox(BoundingBox *box)
{
    m_activeBoxes.removeOne(box);
    retireBox(box);
}

void BoundingRectHighlighter::retireBox(BoundingBox *box)
{
    m_geometry.unfollow(box->trackedAddress);
    box->untrack();
    if (m_spareBoxes.size() >= maxSpareBoxes) {
        delete box->innerPolygon;
        delete box->outerPolygon;
        delete box;
        return;
    }
    box->innerPolygon->hide();
    box->outerPolygon->hide();
    m_spareBoxes.append(box);
}

void BoundingRectHighlighter::updateBoxes(bool animate)
{
    const QList<BoundingBox *> boxes = m_activeBoxes;
    for (BoundingBox *box : boxes) {
        if (!placeBox(box))
            return;
        if (animate)
            box->outerPolygon->setOpacity(0);
    }

    if (animate) {
        m_animationFrame = 0;
        m_animationTimer->start();
    }
}

void BoundingRectHighlighter::updateMovedBoxes()
{
    const bool all = m_allMoved;
    const QSet<QObject *> items = m_moved;
    m_allMoved = false;
    m_moved.clear();
    const QList<BoundingBox *> boxes = m_activeBoxes;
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
        const QRectF frame = ViewBounds::clamp(m_view, mapFromScene(visible).boundingRect());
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
    ++m_animationFrame;
    if (m_animationFrame == fadeSteps)
        m_animationTimer->stop();
    for (BoundingBox *box : qAsConst(m_activeBoxes))
        box->outerPolygon->setOpacity(qreal(m_animationFrame) / fadeSteps);
}

// Moving items keep their fade where it is: restarting it on every step of an animation would
// never let the outer line appear.
void BoundingRectHighlighter::refresh()
{
    QObject *source = m_geometry.source();
    if (!m_geometry.isFollowed(source) || m_activeBoxes.isEmpty())
        return;
    if (QGraphicsObject *item = m_geometry.soleFollowed(source))
        m_moved.insert(item);
    else
        m_allMoved = true;
    m_deferred->request();
}

void BoundingRectHighlighter::itemDestroyed(QObject *object)
{
    const auto found =
        std::find_if(m_activeBoxes.cbegin(), m_activeBoxes.cend(),
                     [object](BoundingBox *box) { return box->trackedAddress == object; });
    if (found != m_activeBoxes.cend())
        releaseBox(*found);
}
