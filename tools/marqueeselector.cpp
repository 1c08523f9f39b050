#include "marqueeselector.h"

#include "edittoolhost.h"

#include <QtCore/qset.h>
#include <QtWidgets/qgraphicsitem.h>

MarqueeSelector::MarqueeSelector(LiveLayerItem *layer, EditToolHost *host) : rect(layer), host(host)
{
    rect.hide();
}

void MarqueeSelector::begin(const QPointF &point)
{
    m_beginPoint = point;
    rect.setRect(point, point);
    rect.show();
    active = true;
    beginItem = nullptr;
    beginItemPicked = false;
    oldSelection.clear();
    const QList<QGraphicsItem *> selection = host->selection();
    for (QGraphicsItem *item : selection)
        oldSelection.append(item->toGraphicsObject());
}

QList<QGraphicsItem *> MarqueeSelector::liveOldSelection() const
{
    QList<QGraphicsItem *> items;
    for (const QPointer<QGraphicsObject> &object : oldSelection) {
        if (object)
            items.append(object.data());
    }
    return items;
}

void MarqueeSelector::update(const QPointF &point)
{
    rect.setRect(m_beginPoint, point);
}

void MarqueeSelector::select(SelectMode mode)
{
    const QList<QGraphicsItem *> items =
        host->editableItemsIn(rect.rect(), Qt::IntersectsItemShape);

    // Top-level items are never picked by the rectangle itself.
    QList<QGraphicsItem *> picked;
    for (QGraphicsItem *item : items) {
        if (item && item->parentItem() && !picked.contains(item))
            picked.append(item);
    }
    // A marquee that touches nothing selectable still picks what lies under its start, looked
    // up the first time it is needed: most marquees touch something.
    if (picked.isEmpty()) {
        if (!beginItemPicked) {
            beginItemPicked = true;
            QGraphicsItem *item = host->editableItemAt(m_beginPoint);
            // Only graphics objects can be selected: a plain item there picks nothing.
            beginItem = item ? item->toGraphicsObject() : nullptr;
        }
        if (beginItem)
            picked.append(beginItem.data());
    }

    const QList<QGraphicsItem *> before = liveOldSelection();
    QList<QGraphicsItem *> result;
    switch (mode) {
    case Add:
        result = before + picked;
        break;
    case Remove: {
        // A set difference: what remains comes in the set's order, not the selection's.
        const QSet<QGraphicsItem *> remaining =
            QSet<QGraphicsItem *>(before.cbegin(), before.cend())
            - QSet<QGraphicsItem *>(picked.cbegin(), picked.cend());
        result = remaining.values();
        break;
    }
    case Toggle: // clicks only; a rectangle treats it as Replace
    case Replace:
        result = picked;
        break;
    }
    host->setSelection(result);
}

void MarqueeSelector::end()
{
    oldSelection.clear();
    rect.hide();
    active = false;
}

void MarqueeSelector::clear()
{
    rect.hide();
    active = false;
    m_beginPoint = QPointF();
    beginItem = nullptr;
    beginItemPicked = false;
    oldSelection.clear();
}
