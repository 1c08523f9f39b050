/*
 * Gives a new polygon a solid blue pen one unit wide, which lasts until setPen() replaces it.
 */
#include "boundingboxpolygonitem.h"

#include <QtGui/qpen.h>

BoundingBoxPolygonItem::BoundingBoxPolygonItem(QGraphicsItem *parentItem)
    : QGraphicsPolygonItem(parentItem)
{
    QPen pen;
    pen.setColor(QColor(108, 141, 221, 255));
    pen.setWidth(1);
    setPen(pen);
}

int BoundingBoxPolygonItem::type() const
{
    return OverlayItemType;
}
