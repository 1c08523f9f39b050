/*
 * A rectangle that isOverlayItem() recognises by type, needing no data flag.
 */
#include "selectionrectshape.h"

SelectionRectShape::SelectionRectShape(QGraphicsItem *parentItem)
    : QGraphicsRectItem(parentItem) { }

int SelectionRectShape::type() const
{
    return OverlayItemType;
}
