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
    : m_layer(layer), m_view(view), m_deferred(new DeferredRefresh([this] { refresh(); }))
{
}

SelectionFrameSet::~SelectionFrameSet()
{
    clear();
}

void SelectionFrameSet::setItems(const QList<QPointer<QGraphicsObject>> &objects)
{
    // Without the layer there is nowhere to draw; the observer never gets here without one.
    if (!m_layer) {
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
        const auto old = m_frames.find(item);
        // A frame left by a destroyed object at the same address shows nothing of this one.
        if (old != m_frames.end() && old.value().object == object) {
            kept.insert(item, old.value());
            m_frames.erase(old);
            continue;
        }
        QGraphicsPolygonItem *frame = takeFrame();
        kept.insert(item, Frame {object, frame});
        // Put in place before it shows: a spare frame's last polygon is never drawn.
        place(item, frame);
        frame->show();
    }

    QSet<QGraphicsPolygonItem *> gone;
    gone.reserve(m_frames.size());
    for (const Frame &frame : qAsConst(m_frames))
        gone.insert(frame.polygon);
    m_frames.swap(kept);
    removeFrames(gone);
}

void SelectionFrameSet::clear()
{
    if (m_layer) {
        // A frame leaves the scene and its layer as it is destroyed.
        for (auto it = m_ownFrames.crbegin(); it != m_ownFrames.crend(); ++it)
            delete *it;
    }
    // Without the layer the frames went with it.
    m_frames.clear();
    m_ownFrames.clear();
    m_spareFrames.clear();
    m_dirty.clear();
    m_allDirty = false;
}

void SelectionFrameSet::invalidate(QGraphicsItem *item)
{
    if (m_frames.isEmpty())
        return;
    if (!item)
        m_allDirty = true;
    else if (!m_allDirty && m_frames.contains(item))
        m_dirty.insert(item);
    else if (!m_allDirty)
        return;
    m_deferred->request();
}

QGraphicsPolygonItem *SelectionFrameSet::frameFor(QGraphicsItem *item) const
{
    m_deferred->flush();
    return m_frames.value(item).polygon;
}

int SelectionFrameSet::count() const
{
    m_deferred->flush();
    return m_frames.size();
}

QGraphicsPolygonItem *SelectionFrameSet::takeFrame()
{
    if (!m_spareFrames.isEmpty())
        return m_spareFrames.takeLast();
    // One device pixel whatever the zoom (Qt 5's default pen is one scene unit wide).
    static const QPen framePen(QBrush(QColor(108, 141, 221, 255)), 0);
    auto frame = new QGraphicsPolygonItem(m_layer);
    frame->setData(OverlayItemDataKey, true);
    frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
    frame->setPen(framePen);
    m_ownFrames.append(frame);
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
        shown ? m_layer->mapFromScene(ViewBounds::clamp(m_view, visible)) : QPolygonF();
    // An unchanged frame asks for no repaint.
    if (frame->polygon() != polygon)
        frame->setPolygon(polygon);
}

void SelectionFrameSet::refresh()
{
    if (!m_layer) {
        clear();
        return;
    }
    const bool all = m_allDirty;
    const QSet<QGraphicsItem *> items = all ? QSet<QGraphicsItem *>() : m_dirty;
    m_allDirty = false;
    m_dirty.clear();

    QSet<QGraphicsPolygonItem *> gone;
    auto placeOrDrop = [this, &gone](QHash<QGraphicsItem *, Frame>::iterator it) {
        if (!it.value().object) {
            // Destroyed before the selection heard of it: its frame goes with it.
            gone.insert(it.value().polygon);
            return m_frames.erase(it);
        }
        place(it.key(), it.value().polygon);
        return ++it;
    };
    if (all) {
        for (auto it = m_frames.begin(); it != m_frames.end();)
            it = placeOrDrop(it);
    } else {
        for (QGraphicsItem *item : items) {
            const auto it = m_frames.find(item);
            if (it != m_frames.end())
                placeOrDrop(it);
        }
    }
    removeFrames(gone);
}

void SelectionFrameSet::removeFrames(const QSet<QGraphicsPolygonItem *> &gone)
{
    if (gone.isEmpty())
        return;
    if (!m_layer) {
        // The frames went with the layer.
        m_spareFrames.clear();
        m_ownFrames.clear();
        return;
    }
    for (QGraphicsPolygonItem *frame : gone) {
        frame->hide();
        m_spareFrames.append(frame);
    }
    if (m_spareFrames.size() <= maxSpareFrames)
        return;
    // Beyond the bound, the frames taken back last go; the layer loses them last first.
    QSet<QGraphicsPolygonItem *> excess;
    while (m_spareFrames.size() > maxSpareFrames)
        excess.insert(m_spareFrames.takeLast());
    QList<QGraphicsPolygonItem *> remaining;
    remaining.reserve(m_ownFrames.size() - excess.size());
    QList<QGraphicsPolygonItem *> removed;
    for (QGraphicsPolygonItem *frame : qAsConst(m_ownFrames))
        (excess.contains(frame) ? removed : remaining).append(frame);
    m_ownFrames.swap(remaining);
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
