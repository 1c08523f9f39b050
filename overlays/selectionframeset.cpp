#include "selectionframeset.h"

#include "ancestorclip.h"
#include "deferredrefresh.h"
#include "livelayeritem.h"
#include "overlayitemtype.h"
#include "viewbounds.h"

#include <QtGui/qpen.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>

namespace {

// Hidden frames kept for reuse, at most.
constexpr int maxSpareFrames = 2048;

// Placed in its parent by its position alone: no rotation, scale or transform of its own.
bool isOnlyMoved(const QGraphicsItem *item)
{
    return item->rotation() == 0 && item->scale() == 1 && item->transformations().isEmpty()
        && item->transform().isIdentity();
}

} // namespace

SelectionFrameSet::SelectionFrameSet(QGraphicsView *view, LiveLayerItem *layer)
    : layer(layer), view(view), deferred(new DeferredRefresh([this] { refresh(); }))
{
}

SelectionFrameSet::~SelectionFrameSet()
{
    clear();
}

void SelectionFrameSet::setItems(const QList<QPointer<QGraphicsObject>> &objects)
{
    // Without the layer there is nowhere to draw; the observer never gets here without one.
    if (!layer) {
        clear();
        return;
    }
    // Kept frames that moved meanwhile stay marked for the next pass: the selection may change
    // while one of its items is being destroyed, when nothing may measure it.
    QHash<QGraphicsItem *, Frame> kept;
    kept.reserve(objects.size());
    for (const QPointer<QGraphicsObject> &object : objects) {
        if (!object)
            continue;
        QGraphicsItem *item = object.data();
        if (kept.contains(item))
            continue;
        const auto old = frames.find(item);
        // A frame left by a destroyed object at the same address shows nothing of this one.
        if (old != frames.end() && old.value().object == object) {
            kept.insert(item, old.value());
            frames.erase(old);
            continue;
        }
        QGraphicsPolygonItem *frame = takeFrame();
        kept.insert(item, Frame {object, frame});
        // Put in place before it shows: a spare frame's last polygon is never drawn.
        place(item, frame);
        frame->show();
    }

    QSet<QGraphicsPolygonItem *> gone;
    gone.reserve(frames.size());
    for (const Frame &frame : qAsConst(frames))
        gone.insert(frame.polygon);
    frames.swap(kept);
    removeFrames(gone);
}

void SelectionFrameSet::clear()
{
    if (layer) {
        // A frame leaves the scene and its layer as it is destroyed.
        for (auto it = ownFrames.crbegin(); it != ownFrames.crend(); ++it)
            delete *it;
    }
    // Without the layer the frames went with it.
    frames.clear();
    ownFrames.clear();
    spareFrames.clear();
    dirty.clear();
    allDirty = false;
}

void SelectionFrameSet::invalidate(QGraphicsItem *item)
{
    if (frames.isEmpty())
        return;
    if (!item)
        allDirty = true;
    else if (!allDirty && frames.contains(item))
        dirty.insert(item);
    else if (!allDirty)
        return;
    deferred->request();
}

QGraphicsPolygonItem *SelectionFrameSet::frameFor(QGraphicsItem *item) const
{
    deferred->flush();
    return frames.value(item).polygon;
}

int SelectionFrameSet::count() const
{
    deferred->flush();
    return frames.size();
}

QGraphicsPolygonItem *SelectionFrameSet::takeFrame()
{
    if (!spareFrames.isEmpty())
        return spareFrames.takeLast();
    // One device pixel whatever the zoom (Qt 5's default pen is one scene unit wide).
    static const QPen framePen(QBrush(QColor(108, 141, 221, 255)), 0);
    auto frame = new QGraphicsPolygonItem(layer);
    frame->setData(OverlayItemDataKey, true);
    frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
    frame->setPen(framePen);
    ownFrames.append(frame);
    return frame;
}

void SelectionFrameSet::place(QGraphicsItem *item, QGraphicsPolygonItem *frame) const
{
    // Only the outline's bounding rectangle is drawn: gather that instead of the polygons'
    // union, which has the same bounds and costs a path clipping per item.
    bool any = false;
    QRectF bounds;
    gatherBounds(item, item->sceneTransform(), &bounds, &any);
    // Cut as the item is: a delegate scrolled half out of its view shows half a frame, one
    // scrolled out of sight none.
    bool shown = true;
    const QRectF visible = any ? AncestorClip::visiblePart(item, bounds, &shown) : bounds;
    const QPolygonF polygon =
        shown ? layer->mapFromScene(ViewBounds::clamp(view, visible)) : QPolygonF();
    // An unchanged frame asks for no repaint.
    if (frame->polygon() != polygon)
        frame->setPolygon(polygon);
}

void SelectionFrameSet::refresh()
{
    if (!layer) {
        clear();
        return;
    }
    const bool all = allDirty;
    const QSet<QGraphicsItem *> items = all ? QSet<QGraphicsItem *>() : dirty;
    allDirty = false;
    dirty.clear();

    QSet<QGraphicsPolygonItem *> gone;
    auto placeOrDrop = [this, &gone](QHash<QGraphicsItem *, Frame>::iterator it) {
        if (!it.value().object) {
            // Destroyed before the selection heard of it: its frame goes with it.
            gone.insert(it.value().polygon);
            return frames.erase(it);
        }
        place(it.key(), it.value().polygon);
        return ++it;
    };
    if (all) {
        for (auto it = frames.begin(); it != frames.end();)
            it = placeOrDrop(it);
    } else {
        for (QGraphicsItem *item : items) {
            const auto it = frames.find(item);
            if (it != frames.end())
                placeOrDrop(it);
        }
    }
    removeFrames(gone);
}

void SelectionFrameSet::removeFrames(const QSet<QGraphicsPolygonItem *> &gone)
{
    if (gone.isEmpty())
        return;
    if (!layer) {
        // The frames went with the layer.
        spareFrames.clear();
        ownFrames.clear();
        return;
    }
    for (QGraphicsPolygonItem *frame : gone) {
        frame->hide();
        spareFrames.append(frame);
    }
    if (spareFrames.size() <= maxSpareFrames)
        return;
    // Beyond the bound, the frames taken back last go; the layer loses them last first.
    QSet<QGraphicsPolygonItem *> excess;
    while (spareFrames.size() > maxSpareFrames)
        excess.insert(spareFrames.takeLast());
    QList<QGraphicsPolygonItem *> remaining;
    remaining.reserve(ownFrames.size() - excess.size());
    QList<QGraphicsPolygonItem *> removed;
    for (QGraphicsPolygonItem *frame : qAsConst(ownFrames))
        (excess.contains(frame) ? removed : remaining).append(frame);
    ownFrames.swap(remaining);
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        delete *it;
}

void SelectionFrameSet::gatherBounds(QGraphicsItem *item, const QTransform &toScene, QRectF *bounds,
                                     bool *any) const
{
    const QRectF rect = item->boundingRect();
    if (rect != QRectF()) {
        QRectF r;
        bool closed = true;
        if (toScene.type() <= QTransform::TxTranslate) {
            // The usual case, without the polygon: a moved rectangle's edges. A NaN corner
            // leaves the mapped polygon open, and such an outline counts for nothing.
            r = rect.translated(toScene.dx(), toScene.dy());
            closed = !qIsNaN(r.x()) && !qIsNaN(r.y()) && !qIsNaN(r.width()) && !qIsNaN(r.height());
        } else {
            const QPolygonF mapped = toScene.map(rect);
            closed = mapped.isClosed();
            r = mapped.boundingRect();
        }
        if (closed) {
            if (!*any) {
                *bounds = r;
                *any = true;
            } else {
                // By the edges: QRectF's union skips empty rectangles, the polygons' does not.
                const qreal left = qMin(bounds->left(), r.left());
                const qreal top = qMin(bounds->top(), r.top());
                const qreal right = qMax(bounds->right(), r.right());
                const qreal bottom = qMax(bounds->bottom(), r.bottom());
                *bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
            }
        }
    }
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        if (isOverlayItem(child))
            continue;
        // A child only moved from a moved parent is placed as the scene places it, from the
        // parent's offset: asking each item for its scene transform walks up to the root from
        // every item of the subtree. Anything turned or scaled asks the scene.
        if (toScene.type() <= QTransform::TxTranslate && isOnlyMoved(child)) {
            const QPointF pos = child->pos();
            gatherBounds(child,
                         QTransform::fromTranslate(toScene.dx() + pos.x(), toScene.dy() + pos.y()),
                         bounds, any);
        } else {
            gatherBounds(child, child->sceneTransform(), bounds, any);
        }
    }
}
