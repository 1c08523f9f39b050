#include "boundingrecthighlighter.h"

#include "boundingboxpolygonitem.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include <QtGui/qpen.h>

BoundingRectHighlighter::BoundingRectHighlighter(QDeclarativeViewObserver *observer)
    : LiveLayerItem(observer->view()->scene()), observer(observer)
{
}

// The frames are child items and go with this item, the connections with its QObject part.
BoundingRectHighlighter::~BoundingRectHighlighter() = default;

void BoundingRectHighlighter::highlightItems(const QList<QGraphicsObject *> &items)
{
    if (items.isEmpty())
        return;

    for (int i = boxes.size() - 1; i >= 0; --i) {
        if (!boxes.at(i).item || !items.contains(boxes.at(i).item.data()))
            releaseBox(i);
    }
    for (QGraphicsObject *item : items) {
        if (!item)
            continue;
        bool framed = false;
        for (const Box &box : qAsConst(boxes))
            framed = framed || box.item == item;
        if (framed)
            continue;
        Box box {item, item, new BoundingBoxPolygonItem(this)};
        QPen pen(QColor(0, 22, 159));
        box.frame->setPen(pen);
        box.frame->setFlag(QGraphicsItem::ItemIsSelectable, false);
        boxes.append(box);
        watch(item, true);
    }
    updateBoxes();
}

void BoundingRectHighlighter::clearBoxes()
{
    while (!boxes.isEmpty())
        releaseBox(boxes.size() - 1);
}

QList<QGraphicsObject *> BoundingRectHighlighter::highlightedItems() const
{
    QList<QGraphicsObject *> items;
    for (const Box &box : boxes) {
        if (box.item)
            items.append(box.item);
    }
    return items;
}

void BoundingRectHighlighter::refresh()
{
    updateBoxes();
}

void BoundingRectHighlighter::itemDestroyed(QObject *object)
{
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).address == object) {
            releaseBox(i);
            return;
        }
    }
}

void BoundingRectHighlighter::watch(QGraphicsObject *item, bool on)
{
    const char *signalNames[] = {SIGNAL(xChanged()), SIGNAL(yChanged()), SIGNAL(widthChanged()),
                                 SIGNAL(heightChanged()), SIGNAL(rotationChanged())};
    for (const char *signal : signalNames) {
        if (on)
            connect(item, signal, this, SLOT(refresh()));
        else
            disconnect(item, signal, this, SLOT(refresh()));
    }
    if (on)
        connect(item, SIGNAL(destroyed(QObject *)), this, SLOT(itemDestroyed(QObject *)));
    else
        disconnect(item, SIGNAL(destroyed(QObject *)), this, SLOT(itemDestroyed(QObject *)));
}

void BoundingRectHighlighter::releaseBox(int index)
{
    const Box box = boxes.takeAt(index);
    if (box.item)
        watch(box.item, false);
    delete box.frame;
}

void BoundingRectHighlighter::updateBoxes()
{
    for (const Box &box : qAsConst(boxes)) {
        if (!box.item)
            continue;
        const QRectF itemRect = box.item->boundingRect() | box.item->childrenBoundingRect();
        const QRectF layerRect = mapFromScene(box.item->mapToScene(itemRect)).boundingRect();
        box.frame->setPolygon(QPolygonF(observer->clampToViewBounds(layerRect)));
    }
}
