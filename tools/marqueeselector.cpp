#include "marqueeselector.h"

#include "edittoolhost.h"

#include <QtCore/qset.h>
#include <QtWidgets/qgraphicsitem.h>

MarqueeSelector::MarqueeSelector(LiveLayerItem *layer, EditToolHost *host)
    : m_rect(layer), m_host(host)
{
    m_rect.hide();
}

void MarqueeSelector::begin(const QPointF &point)
{
    m_beginPoint = point;
    m_rect.setRect(point, point);
    m_rect.show();
    m_active = true;
    m_beginItem = nullptr;
    m_beginItemPicked = false;
    m_oldSelection.clear();
    const QList<QGraphicsItem *> selection = m_host->selection();
    for (QGraphicsItem *item : selection)
        m_oldSelection.append(item->toGraphicsObject());
}

QList<QGraphicsItem *> MarqueeSelector::liveOldSelection() const
{
    QList<QGraphicsItem *> items;
    for (const QPointer<QGraphicsObject> &object : m_oldSelection) {
        if (object)
            items.append(object.data());
    }
    return items;
}

void MarqueeSelector::update(const QPointF &point)
{
    m_rect.setRect(m_beginPoint, point);
}

void MarqueeSelector::select(SelectMode mode)
{
    const QList<QGraphicsItem *> items =
        m_host->editableItemsIn(m_rect.rect(), Qt::IntersectsItemShape);

    // Top-level items are never picked by the rectangle itself.
    QList<QGraphicsItem *> picked;
    for (QGraphicsItem *item : items) {
        if (item && item->parentItem() && !picked.contains(item))
            picked.append(item);
    }
    // A marquee that touches nothing selectable still picks what lies under its start, looked
    // up the first time it is needed: most marquees touch something.
    if (picked.isEmpty()) {
        if (!m_beginItemPicked) {
            m_beginItemPicked = true;
            QGraphicsItem *item = m_host->editableItemAt(m_beginPoint);
            // Only graphics objects can be selected: a plain item there picks nothing.
            m_beginItem = item ? item->toGraphicsObject() : nullptr;
        }
        if (m_beginItem)
            picked.append(m_beginItem.data());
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
    m_host->setSelection(result);
}

void MarqueeSelector::end()
{
    m_oldSelection.clear();
    m_rect.hide();
    m_active = false;
}

void MarqueeSelector::clear()
{
    m_rect.hide();
    m_active = false;
    m_beginPoint = QPointF();
    m_beginItem = nullptr;
    m_beginItemPicked = false;
    m_oldSelection.clear();
}
