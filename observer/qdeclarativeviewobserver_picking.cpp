// QDeclarativeViewObserverPrivate: picking the editable items of the editing context, and the
// context itself.

#include "qdeclarativeviewobserver_p.h"

#include "contexthittest.h"
#include "overlayitemtype.h"
#include "subcomponenteditortool.h"

#include <QtCore/qdebug.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

// ---- picking ----

QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemFor(QGraphicsItem *hit) const
{
    return hit ? subcomponentEditorTool->contextChildOf(hit) : nullptr;
}

// Only the context's own items can be the first editable item, and the first of them hit is
// the first of the list; the walk looks at nothing else.
QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemAt(const QPoint &viewPos) const
{
    // The tools ask again for the pick of the move being routed: nothing changes in between.
    if (routedMove && routedMove->pos() == viewPos)
        return routedMovePick;
    // A view that is only scaled and scrolled tests a rectangle of the scene one pixel big; a
    // turned or sheared one tests a polygon, which the walk does not follow.
    if (view->transform().type() > QTransform::TxScale)
        return editableItemsAt(viewPos).value(0);
    QGraphicsObject *context = subcomponentEditorTool->topContext();
    if (!context || context->scene() != view->scene())
        return nullptr;
    const QRectF sceneRect =
        view->viewportTransform().inverted().mapRect(QRectF(viewPos.x(), viewPos.y(), 1, 1));
    return editableItemFor(ContextHitTest::topmostIn(context, sceneRect));
}

QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemAt(const QPointF &scenePos) const
{
    QGraphicsObject *context = subcomponentEditorTool->topContext();
    if (!context || context->scene() != view->scene())
        return nullptr;
    return editableItemFor(ContextHitTest::topmostAt(context, scenePos));
}

QList<QGraphicsItem *> QDeclarativeViewObserverPrivate::editableItemsAt(const QPoint &viewPos) const
{
    QList<QGraphicsItem *> items = view->items(viewPos);
    return mapToContextChildren(items);
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::editableItemsAt(const QPointF &scenePos) const
{
    QList<QGraphicsItem *> items = view->scene()->items(scenePos);
    return mapToContextChildren(items);
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::editableItemsIn(const QRectF &sceneRect,
                                                 Qt::ItemSelectionMode mode) const
{
    QList<QGraphicsItem *> items = view->scene()->items(sceneRect, mode);
    return mapToContextChildren(items);
}

// Hits become the items of the editing context that hold them (its children, or delegates below
// it), each once, in the hit order of their first hit descendant. One pass: an item hit itself
// keeps its own place, and one only reached through descendants takes the place of the first of
// them.
QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::mapToContextChildren(QList<QGraphicsItem *> &items) const
{
    QVector<QGraphicsItem *> mapped;
    mapped.reserve(items.size());
    QSet<QGraphicsItem *> hitChildren;
    for (QGraphicsItem *item : qAsConst(items)) {
        QGraphicsItem *child = subcomponentEditorTool->contextChildOf(item);
        mapped.append(child);
        if (child == item)
            hitChildren.insert(item);
    }
    QList<QGraphicsItem *> result;
    result.reserve(items.size());
    QSet<QGraphicsItem *> placed;
    for (int i = 0; i < items.size(); ++i) {
        QGraphicsItem *item = items.at(i);
        QGraphicsItem *child = mapped.at(i);
        if (!child)
            continue;
        if (child == item) {
            result.append(item);
        } else if (!hitChildren.contains(child) && !placed.contains(child)) {
            placed.insert(child);
            result.append(child);
        }
    }
    items = result;
    return items;
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::restrictToContext(QList<QGraphicsItem *> &items) const
{
    QList<QGraphicsItem *> kept;
    for (QGraphicsItem *item : qAsConst(items)) {
        if (!isOverlayItem(item) && subcomponentEditorTool->contextChildOf(item))
            kept.append(item);
    }
    items = kept;
    return items;
}

// ---- editing context ----

bool QDeclarativeViewObserverPrivate::mouseInsideContext() const
{
    return subcomponentEditorTool->isPointInContext(lastMousePos.toPoint());
}

void QDeclarativeViewObserverPrivate::enterItemContext(QGraphicsItem *item)
{
    if (item && subcomponentEditorTool->contextChildOf(item))
        subcomponentEditorTool->enterItem(item);
}

void QDeclarativeViewObserverPrivate::_q_changeContextPathIndex(int index)
{
    const int current = subcomponentEditorTool->contextIndex();
    if (index < 0 || index > current) {
        qWarning().noquote()
            << QStringLiteral("Observer: no context %1 in the context path, which goes from 0 to "
                              "%2; the context stays at %2")
                   .arg(index)
                   .arg(current);
        return;
    }
    subcomponentEditorTool->popToIndex(index);
}
