/*
 * Combines a picked item with the snapshot of the host's selection taken in begin(), so that
 * repeated select() calls in one gesture each start from that snapshot instead of building on one
 * another.
 */
#include "clickselector.h"

#include "edittoolhost.h"

ClickSelector::ClickSelector(EditToolHost *host) : m_host(host) { }

void ClickSelector::begin(const QPointF &point)
{
    m_active = true;
    m_beginPoint = point;
    m_oldSelection = m_host->selection();
}

void ClickSelector::select(SelectMode mode)
{
    QGraphicsItem *item = m_host->editableItemAt(m_beginPoint);
    select(mode, item ? QList<QGraphicsItem *> {item} : QList<QGraphicsItem *>());
}

void ClickSelector::select(SelectMode mode, const QList<QGraphicsItem *> &items)
{
    QGraphicsItem *target = nullptr;
    // Null entries are skipped; if no item is left, Replace and Toggle empty the selection while
    // Add and Remove restore the remembered one.
    for (QGraphicsItem *item : items) {
        if (item) {
            target = item;
            break;
        }
    }

    QList<QGraphicsItem *> result;
    switch (mode) {
    case Remove:
        result = m_oldSelection;
        if (target)
            result.removeAll(target);
        break;
    // With A and B selected, toggling C leaves only C.
    case Toggle:
        // A click on the selected item empties the whole selection, not just that item.
        if (target && !m_oldSelection.contains(target))
            result.append(target);
        break;
    case Add:
        result = m_oldSelection;
        if (target && !m_oldSelection.contains(target))
            result.append(target);
        break;
    case Replace:
        if (target)
            result.append(target);
        break;
    }
    m_host->setSelection(result);
}

// Drops the snapshot: Add or Remove would then start from an empty selection until the next
// begin().
void ClickSelector::end()
{
    m_oldSelection.clear();
    m_active = false;
}

void ClickSelector::clear()
{
    m_beginPoint = QPointF();
    m_oldSelection.clear();
}
