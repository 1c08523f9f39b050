#include "boundingbox.h"

#include "boundingboxpolygonitem.h"

#include <QtGui/qpen.h>

namespace {

// One device pixel at any zoom (Qt 5's colour pen would be one scene unit wide).
QPen hairline(const QColor &color)
{
    QPen pen(color);
    pen.setWidth(0);
    return pen;
}

} // namespace

BoundingBox::BoundingBox(QGraphicsObject *item, QGraphicsItem *parentItem, QObject *parent)
    : QObject(parent),
      innerPolygon(new BoundingBoxPolygonItem(parentItem)),
      outerPolygon(new BoundingBoxPolygonItem(parentItem))
{
    track(item);
    innerPolygon->setPen(hairline(QColor(0, 22, 159)));
    outerPolygon->setPen(hairline(QColor(158, 199, 255)));
    innerPolygon->setFlag(QGraphicsItem::ItemIsSelectable, false);
    outerPolygon->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

// The polygons are child items of the layer and go with it.
BoundingBox::~BoundingBox() = default;

void BoundingBox::track(QGraphicsObject *item)
{
    trackedItem = item;
    trackedAddress = item;
}

void BoundingBox::untrack()
{
    trackedItem = nullptr;
    trackedAddress = nullptr;
}
