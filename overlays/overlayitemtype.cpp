/*
 * Tells overlay items from the application's own.
 */
#include "overlayitemtype.h"

#include <QtWidgets/qgraphicsitem.h>

bool isOverlayItem(const QGraphicsItem *item)
{
    if (!item)
        return false;
    // A key never set gives an invalid QVariant, which reads as false.
    return item->type() == OverlayItemType || item->type() == ReservedOverlayType
        || item->data(OverlayItemDataKey).toBool();
}
