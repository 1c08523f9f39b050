#ifndef CONTEXTHITTEST_H
#define CONTEXTHITTEST_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QPointF;
class QRectF;
QT_END_NAMESPACE

// The topmost item under a point among the descendants of one item, exactly as the scene's own
// hit test (QGraphicsScene::items() with Qt::IntersectsItemShape, topmost first) would find it
// among them, without testing every item of the scene: a walk down from the item, topmost child
// first, that skips each subtree whose bounds (its own and its children's bounding rectangles,
// which Qt keeps up to date) miss the point and stops at the first hit. It follows the scene's
// rules: hidden items and their children, items that end up fully transparent, children clipped
// away by an ancestor, shapes, z order, children stacked behind their parent and transformations.
//
// Items that ignore transformations are not looked for: the declarative runtime makes none.
class ContextHitTest
{
public:
    // As QGraphicsScene::items(scenePoint).
    static QGraphicsItem *topmostAt(QGraphicsItem *context, const QPointF &scenePoint);
    // As QGraphicsScene::items(sceneRect, Qt::IntersectsItemShape), which is what
    // QGraphicsView::items() of a view point asks while the view is not rotated or sheared.
    static QGraphicsItem *topmostIn(QGraphicsItem *context, const QRectF &sceneRect);
};

#endif // CONTEXTHITTEST_H
