#ifndef OVERLAYITEMTYPE_H
#define OVERLAYITEMTYPE_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
QT_END_NAMESPACE

// Marks of the items the observer adds to the application's scene. Picking, selecting and
// highlighting skip every item that reports one of these types or carries the data flag.
enum OverlayItemTypes {
    OverlayItemType = 0xEAAA, // what every overlay item of ours reports from type()
    ReservedOverlayType = 0xEAEA // accepted as ours as well; nothing reports it today
};

// Item data key whose value true marks a plain Qt item (frames, polygons) as an overlay.
constexpr int OverlayItemDataKey = 1000;

// Whether the item is one of ours by its type or its data flag; false for null.
bool isOverlayItem(const QGraphicsItem *item);

#endif // OVERLAYITEMTYPE_H
