#ifndef SELECTIONRECTSHAPE_H
#define SELECTIONRECTSHAPE_H

#include "overlayitemtype.h"

#include <QtWidgets/qgraphicsitem.h>

// The translucent rectangle of a marquee gesture. Reports the overlay type, so that picking
// under a dragged marquee passes through it.
class SelectionRectShape : public QGraphicsRectItem
{
public:
    explicit SelectionRectShape(QGraphicsItem *parentItem);

    int type() const override;
};

#endif // SELECTIONRECTSHAPE_H
