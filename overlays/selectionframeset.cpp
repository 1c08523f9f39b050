#include "selectionframeset.h"

#include "livelayeritem.h"
#include "overlayitemtype.h"
#include "qdeclarativeviewobserver.h"
#include "qdeclarativeviewobserver_p.h"

#include <QtGui/qpen.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

SelectionFrameSet::SelectionFrameSet(QDeclarativeViewObserver *observer, LiveLayerItem *layer)
    : layer(layer), observer(observer)
{
}

SelectionFrameSet::~SelectionFrameSet()
{
    clear();
}

void SelectionFrameSet::setItems(const QList<QPointer<QGraphicsObject>> &objects)
{
    // One device pixel whatever the zoom (Qt 5's default pen is one scene unit wide).
    static const QPen framePen(QBrush(QColor(108, 141, 221, 255)), 0);
    clear();
    // Without the layer there is nowhere to draw; the observer never gets here without one.
    if (!layer)
        return;

    for (const QPointer<QGraphicsObject> &object : objects) {
        if (!object)
            continue;
        QGraphicsItem *item = object.data();
        auto frame = new QGraphicsPolygonItem(layer);
        frames.insert(item, frame);
        ownFrames.append(frame);

        // Only the outline's bounding rectangle is drawn: gather that instead of the polygons'
        // union, which has the same bounds and costs a path clipping per item.
        bool any = false;
        QRectF bounds;
        gatherBounds(item, &bounds, &any);
        const QRectF sceneRect = observer->clampToViewBounds(bounds);

        frame->setData(OverlayItemDataKey, true);
        frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
        frame->setPolygon(layer->mapFromScene(sceneRect));
        frame->setPen(framePen);
    }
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
}

QGraphicsPolygonItem *SelectionFrameSet::frameFor(QGraphicsItem *item) const
{
    return frames.value(item);
}

void SelectionFrameSet::gatherBounds(QGraphicsItem *item, QRectF *bounds, bool *any) const
{
    const QRectF rect = item->boundingRect();
    if (rect != QRectF()) {
        QRectF r;
        bool closed = true;
        const QTransform transform = item->sceneTransform();
        if (transform.type() <= QTransform::TxTranslate) {
            // The usual case, without the polygon: a moved rectangle's edges. A NaN corner
            // leaves the mapped polygon open, and such an outline counts for nothing.
            r = rect.translated(transform.dx(), transform.dy());
            closed = !qIsNaN(r.x()) && !qIsNaN(r.y()) && !qIsNaN(r.width()) && !qIsNaN(r.height());
        } else {
            const QPolygonF mapped = item->mapToScene(rect);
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
        if (!QDeclarativeViewObserverPrivate::isOverlayItem(child))
            gatherBounds(child, bounds, any);
    }
}
