/*
 * Pulls a rectangle in from the view's border, left and top first because the width and height
 * limits are measured from them.
 */
#include "viewbounds.h"

#include <QtWidgets/qgraphicsview.h>

namespace ViewBounds {

QRectF clamp(const QGraphicsView *view, const QRectF &rect)
{
    const qreal right = view->rect().right();
    const qreal bottom = view->rect().bottom();

    QRectF result = rect;
    if (qAbs(result.left()) - 1 < 2)
        result.setLeft(1);
    // In a view 100 wide, right is 99: left 0, width 100 becomes left 1, width 97.
    if (result.left() + result.width() >= right)
        result.setWidth(right - 1 - result.left());
    if (qAbs(result.top()) - 1 < 2)
        result.setTop(1);
    if (result.top() + result.height() >= bottom)
        result.setHeight(bottom - 1 - result.top());
    return result;
}

} // namespace ViewBounds
