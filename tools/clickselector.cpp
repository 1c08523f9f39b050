#include "clickselector.h"

#include "edittoolhost.h"

ClickSelector::ClickSelector(EditToolHost *host) : host(host) { }

void ClickSelector::begin(const QPointF &point)
{
    active = true;
    m_beginPoint = point;
    oldSelection = host->selection();
}

void ClickSelector::select(SelectMode mode)
{
    QGraphicsItem *item = host->editableItemAt(m_beginPoint);
    select(mode, item ? QList<QGraphicsItem *> {item} : QList<QGraphicsItem *>());
}

void ClickSelector::select(SelectMode mode, const QList<QGraphicsItem *> &items)
{
    QGraphicsItem *target = nullptr;
    for (QGraphicsItem *item : items) {
        if (item) {
            target = item;
            break;
        }
    }

    QList<QGraphicsItem *> result;
    switch (mode) {
    case Remove:
        result = oldSelection;
        if (target)
            result.removeAll(target);
        break;
    case Toggle:
        // A click on the selected item empties the whole selection, not just that item.
        if (target && !oldSelection.contains(target))
            result.append(target);
        break;
    case Add:
        result = oldSelection;
        if (target && !oldSelection.contains(target))
            result.append(target);
        break;
    case Replace:
        if (target)
            result.append(target);
        break;
    }
    host->setSelection(result);
}

void ClickSelector::end()
{
    oldSelection.clear();
    active = false;
}

void ClickSelector::clear()
{
    m_beginPoint = QPointF();
    oldSelection.clear();
}
