#ifndef BOUNDINGBOXPOLYGONITEM_H
#define BOUNDINGBOXPOLYGONITEM_H

#include "overlayitemtype.h"

#include <QtWidgets/qgraphicsitem.h>

// One line of a highlight frame; reports the overlay type so that picking passes through it.
class BoundingBoxPolygonItem : public QGraphicsPolygonItem
{
public:
    explicit BoundingBoxPolygonItem(QGraphicsItem *parentItem);

    int type() const override;
};

#endif // BOUNDINGBOXPOLYGONITEM_H
