#include "ancestorclip.h"

#include <QtWidgets/qgraphicsitem.h>

namespace AncestorClip {

QRectF visiblePart(const QGraphicsItem *item, const QRectF &sceneRect, bool *shown)
{
    *shown = true;
    constexpr QGraphicsItem::GraphicsItemFlags clipping =
        QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemContainsChildrenInShape;
    QRectF visible = sceneRect;
    for (const QGraphicsItem *ancestor = item->parentItem(); ancestor;
         ancestor = ancestor->parentItem()) {
        if (!(ancestor->flags() & clipping))
            continue;
        // An item's shape is its rectangle; a turned clip is cut to the rectangle around it.
        const QRectF clip = ancestor->mapToScene(ancestor->boundingRect()).boundingRect();
        // By the edges: a line of an item without width still shows where it lies inside.
        const QPointF topLeft(qMax(visible.left(), clip.left()), qMax(visible.top(), clip.top()));
        const QPointF bottomRight(qMin(visible.right(), clip.right()),
                                  qMin(visible.bottom(), clip.bottom()));
        if (topLeft.x() > bottomRight.x() || topLeft.y() > bottomRight.y()) {
            *shown = false;
            return QRectF();
        }
        visible = QRectF(topLeft, bottomRight);
    }
    return visible;
}

} // namespace AncestorClip
