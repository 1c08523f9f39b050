/*
 * Parents the feedback shapes, taking its bounds from them and reporting an overlay type.
 */
#include "livelayeritem.h"

#include <QtWidgets/qgraphicsscene.h>

LiveLayerItem::LiveLayerItem(QGraphicsScene *scene) : QGraphicsObject()
{
    // The scene takes ownership here; without one, the caller keeps it.
    if (scene)
        scene->addItem(this);
    setZValue(1);
    setFlag(QGraphicsItem::ItemIsMovable, false);
}

LiveLayerItem::~LiveLayerItem() = default;

void LiveLayerItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

QRectF LiveLayerItem::boundingRect() const
{
    return childrenBoundingRect();
}

int LiveLayerItem::type() const
{
    return OverlayItemType;
}
