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

        // Only the outline's bounding rectangle is drawn: gather that instead of the polygons'
        // union, which has the same bounds and costs a path clipping per item.
        bool any = false;
        QRectF bounds;
        gatherBounds(item, &bounds, &any);
        const QRectF sceneRect = observer->clampToViewBounds(bounds);

        QPen pen;
        pen.setColor(QColor(108, 141, 221, 255));
        // One device pixel whatever the zoom (Qt 5's default pen is one scene unit wide).
        pen.setWidth(0);
        frame->setData(OverlayItemDataKey, true);
        frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
        frame->setPolygon(layer->mapFromScene(sceneRect));
        frame->setPen(pen);
    }
}

void SelectionFrameSet::clear()
{
    if (layer) {
        QGraphicsScene *scene = layer->scene();
        for (QGraphicsPolygonItem *frame : qAsConst(frames)) {
            if (scene)
                scene->removeItem(frame);
            delete frame;
        }
    }
    // Without the layer the frames went with it.
    frames.clear();
}

QGraphicsPolygonItem *SelectionFrameSet::frameFor(QGraphicsItem *item) const
{
    return frames.value(item);
}

QPolygonF SelectionFrameSet::boundsPolygon(QGraphicsItem *item, QPolygonF &polygon) const
{
    const QRectF bounds = item->boundingRect();
    if (bounds != QRectF()) {
        // A polygon, so that rotation and scale are honoured.
        const QPolygonF mapped = item->mapToScene(bounds);
        if (mapped.isClosed())
            polygon = polygon.united(mapped);
    }
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        if (!QDeclarativeViewObserverPrivate::isOverlayItem(child))
            boundsPolygon(child, polygon);
    }
    return polygon;
}

void SelectionFrameSet::gatherBounds(QGraphicsItem *item, QRectF *bounds, bool *any) const
{
    const QRectF rect = item->boundingRect();
    if (rect != QRectF()) {
        const QPolygonF mapped = item->mapToScene(rect);
        if (mapped.isClosed()) {
            const QRectF r = mapped.boundingRect();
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
