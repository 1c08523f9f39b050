#ifndef ANCESTORCLIP_H
#define ANCESTORCLIP_H

#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
QT_END_NAMESPACE

// Cuts what the overlays draw around an item to what its ancestors let show of it.
namespace AncestorClip {

// The part of a scene rectangle around the item that shows through every ancestor that clips its
// children (a Flickable or a view set to clip, any item with clip on); the rectangle itself when
// nothing clips. *shown turns false when the item is scrolled or clipped out of sight.
QRectF visiblePart(const QGraphicsItem *item, const QRectF &sceneRect, bool *shown);

} // namespace AncestorClip

#endif // ANCESTORCLIP_H
