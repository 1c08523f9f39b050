#include "contexthittest.h"

#include <QtCore/qvarlengtharray.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qtransform.h>
#include <QtWidgets/qgraphicsitem.h>

namespace {

// What the scene tests items against: a point, or a rectangle in scene coordinates.
struct Probe
{
    bool isRect;
    QPointF point;
    QRectF rect;
};

// The scene gives items with no width or no height a sliver of one, so that lines are found.
void adjustRect(QRectF *rect)
{
    if (!rect->width())
        rect->adjust(qreal(-0.00001), 0, qreal(0.00001), 0);
    if (!rect->height())
        rect->adjust(0, qreal(-0.00001), 0, qreal(0.00001));
}

// The scene's test of one item: its bounding rectangle on the scene first, then its shape (or
// the clip its ancestors put on it), with the same arithmetic as the scene's.
bool hits(const QGraphicsItem *item, const Probe &probe)
{
    QRectF rect = item->boundingRect();
    adjustRect(&rect);
    const QTransform transform = item->sceneTransform();
    const bool translateOnly = transform.type() <= QTransform::TxTranslate;
    const QRectF sceneRect =
        translateOnly ? rect.translated(transform.dx(), transform.dy()) : transform.mapRect(rect);
    if (!probe.isRect) {
        if (!sceneRect.contains(probe.point))
            return false;
        const QPointF local = translateOnly
            ? QPointF(probe.point.x() - transform.dx(), probe.point.y() - transform.dy())
            : transform.inverted().map(probe.point);
        return item->contains(local);
    }
    if (!probe.rect.intersects(sceneRect))
        return false;
    QPainterPath path;
    path.addRect(probe.rect);
    path = translateOnly ? path.translated(-transform.dx(), -transform.dy())
                         : transform.inverted().map(path);
    return item->collidesWithPath(path, Qt::IntersectsItemShape);
}

// Whether anything in the item's subtree can be under the probe. The bounds are widened by a
// little, since the scene widens empty sides of its items too.
bool mayHold(const QGraphicsItem *item, const Probe &probe)
{
    const QRectF local = item->boundingRect() | item->childrenBoundingRect();
    constexpr qreal slack = 0.001;
    const QRectF bounds =
        item->sceneTransform().mapRect(local).adjusted(-slack, -slack, slack, slack);
    return probe.isRect ? bounds.intersects(probe.rect) : bounds.contains(probe.point);
}

qreal combinedOpacity(const QGraphicsItem *item, qreal parentOpacity)
{
    const QGraphicsItem *parent = item->parentItem();
    if (parent && !(item->flags() & QGraphicsItem::ItemIgnoresParentOpacity)
        && !(parent->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren))
        return parentOpacity * item->opacity();
    return item->opacity();
}

bool isOpacityNull(qreal opacity)
{
    return opacity < qreal(0.001);
}

// Whether the children take the item's opacity into theirs, so that a fully transparent item
// has no visible child.
bool childrenCombineOpacity(const QGraphicsItem *item, const QList<QGraphicsItem *> &children)
{
    if (children.isEmpty())
        return true;
    if (item->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren)
        return false;
    for (const QGraphicsItem *child : children) {
        if (child->flags() & QGraphicsItem::ItemIgnoresParentOpacity)
            return false;
    }
    return true;
}

bool clipsChildren(const QGraphicsItem *item)
{
    return item->flags()
        & (QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemContainsChildrenInShape);
}

// The state the scene carries down from a parent to its children.
struct Inherited
{
    qreal opacity = 1;
    bool transparent = false;
};

// What the scene does on reaching an item before its children: whether it goes on into them at
// all, and whether the item itself is a hit. Children are sorted bottom to top, those stacked
// behind the parent first.
struct Step
{
    bool goOn = false;
    bool hit = false;
    Inherited inherited;
    QList<QGraphicsItem *> children;
};

Step enter(QGraphicsItem *item, const Inherited &from, const Probe &probe, bool prune)
{
    Step step;
    // A fully transparent parent skips the children that take its opacity.
    if (from.transparent && !(item->flags() & QGraphicsItem::ItemIgnoresParentOpacity))
        return step;
    if (!item->isVisible())
        return step;
    step.inherited.opacity = combinedOpacity(item, from.opacity);
    step.inherited.transparent = isOpacityNull(step.inherited.opacity);
    step.children = item->childItems();
    if (step.inherited.transparent
        && (step.children.isEmpty() || childrenCombineOpacity(item, step.children)))
        return step;
    if (prune && !step.children.isEmpty() && !mayHold(item, probe))
        return step;
    if (!step.inherited.transparent) {
        step.hit = hits(item, probe);
        if (!step.hit && (step.children.isEmpty() || clipsChildren(item)))
            return step;
    }
    step.goOn = true;
    return step;
}

QGraphicsItem *topmostBelow(QGraphicsItem *item, const Inherited &from, const Probe &probe)
{
    const Step step = enter(item, from, probe, true);
    if (!step.goOn)
        return nullptr;
    const QList<QGraphicsItem *> &children = step.children;
    int behind = 0;
    while (behind < children.size()
           && (children.at(behind)->flags() & QGraphicsItem::ItemStacksBehindParent))
        ++behind;
    for (int i = children.size() - 1; i >= behind; --i) {
        if (QGraphicsItem *hit = topmostBelow(children.at(i), step.inherited, probe))
            return hit;
    }
    if (step.hit)
        return item;
    for (int i = behind - 1; i >= 0; --i) {
        if (QGraphicsItem *hit = topmostBelow(children.at(i), step.inherited, probe))
            return hit;
    }
    return nullptr;
}

QGraphicsItem *topmost(QGraphicsItem *context, const Probe &probe)
{
    if (!context || !context->scene())
        return nullptr;
    // The scene reaches the context from its top-level ancestor: each one on the way may hide,
    // fade or clip away everything inside it.
    QVarLengthArray<QGraphicsItem *, 16> chain;
    for (QGraphicsItem *item = context; item; item = item->parentItem())
        chain.append(item);
    Inherited inherited;
    Step step;
    for (int i = chain.size() - 1; i >= 0; --i) {
        step = enter(chain.at(i), inherited, probe, false);
        if (!step.goOn)
            return nullptr;
        inherited = step.inherited;
    }
    // The context itself is never what the walk gives, wherever it stacks among its children.
    const QList<QGraphicsItem *> &children = step.children;
    for (int i = children.size() - 1; i >= 0; --i) {
        if (QGraphicsItem *hit = topmostBelow(children.at(i), inherited, probe))
            return hit;
    }
    return nullptr;
}

} // namespace

QGraphicsItem *ContextHitTest::topmostAt(QGraphicsItem *context, const QPointF &scenePoint)
{
    return topmost(context, Probe {false, scenePoint, QRectF()});
}

QGraphicsItem *ContextHitTest::topmostIn(QGraphicsItem *context, const QRectF &sceneRect)
{
    return topmost(context, Probe {true, QPointF(), sceneRect});
}
