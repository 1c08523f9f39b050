#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitem_p.h"

#include <QtWidgets/qgraphicsscene.h>

namespace {

QDeclarativeItemFocusData &data(QDeclarativeItem *item)
{
    return QDeclarativeItemPrivate::get(item)->focusData;
}

} // namespace

QDeclarativeItem *QDeclarativeFocusChain::parentOf(const QDeclarativeItem *item)
{
    // A plain graphics item between two of ours (an effect, an overlay) is looked through.
    for (QGraphicsItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (auto *parent = qobject_cast<QDeclarativeItem *>(p->toGraphicsObject()))
            return parent;
    }
    return nullptr;
}

QDeclarativeItem *QDeclarativeFocusChain::topOf(QDeclarativeItem *item)
{
    while (QDeclarativeItem *parent = parentOf(item))
        item = parent;
    return item;
}

QPointer<QDeclarativeItem> &QDeclarativeFocusChain::scopeSlot(QDeclarativeItem *item)
{
    QDeclarativeItem *top = item;
    for (QDeclarativeItem *p = parentOf(item); p; p = parentOf(p)) {
        if (data(p).focusScope)
            return data(p).scopeFocusItem;
        top = p;
    }
    return data(top).topFocusItem;
}

void QDeclarativeFocusChain::setFocusFlag(QDeclarativeItem *item, bool focus)
{
    QDeclarativeItemFocusData &d = data(item);
    if (d.focus == focus)
        return;
    d.focus = focus;
    Q_EMIT item->focusChanged(focus);
}

void QDeclarativeFocusChain::setFocus(QDeclarativeItem *item, bool focus)
{
    QPointer<QDeclarativeItem> &slot = scopeSlot(item);
    if (focus) {
        if (slot == item && data(item).focus)
            return;
        QPointer<QDeclarativeItem> previous = slot;
        slot = item;
        if (previous && previous != item)
            setFocusFlag(previous, false);
        setFocusFlag(item, true);
    } else {
        if (!data(item).focus)
            return;
        if (slot == item)
            slot = nullptr;
        setFocusFlag(item, false);
    }
    updateActiveChain(topOf(item));
}

void QDeclarativeFocusChain::forceActiveFocus(QDeclarativeItem *item)
{
    // Focus in the item's own scope, then in each enclosing scope, the outermost last: only
    // then is the whole way from the top to the item focused.
    QPointer<QDeclarativeItem> guard(item);
    setFocus(item, true);
    for (QDeclarativeItem *p = guard ? parentOf(item) : nullptr; p; p = parentOf(p)) {
        if (data(p).focusScope)
            setFocus(p, true);
    }
}

void QDeclarativeFocusChain::setFocusScope(QDeclarativeItem *item)
{
    data(item).focusScope = true;
}

QDeclarativeItem *QDeclarativeFocusChain::focusTarget(QDeclarativeItem *item)
{
    QList<QDeclarativeItem *> seen;
    while (item && data(item).focusScope && data(item).scopeFocusItem && !seen.contains(item)) {
        seen.append(item);
        item = data(item).scopeFocusItem;
    }
    return item;
}

void QDeclarativeFocusChain::updateActiveChain(QDeclarativeItem *top)
{
    QDeclarativeItemFocusData &topData = data(top);
    QList<QDeclarativeItem *> chain;
    // Only a tree that is shown has active focus. The top item itself counts as focused when it
    // is a focus scope, as the view gives its root item the keys.
    if (top->scene() && !parentOf(top)) {
        QDeclarativeItem *f = topData.focusScope ? top : topData.topFocusItem.data();
        while (f && !chain.contains(f)) {
            chain.append(f);
            if (!data(f).focusScope)
                break;
            f = data(f).scopeFocusItem;
        }
    }

    const QList<QPointer<QDeclarativeItem>> previous = topData.activeChain;
    topData.activeChain.clear();
    for (QDeclarativeItem *item : qAsConst(chain))
        topData.activeChain.append(item);

    QPointer<QDeclarativeItem> previousLeaf = previous.isEmpty() ? nullptr : previous.last();
    QDeclarativeItem *leaf = chain.isEmpty() ? nullptr : chain.last();
    if (previousLeaf && previousLeaf != leaf) {
        previousLeaf->clearFocus();
        // Only the item at the end of the chain may take the scene's focus, so that a click
        // somewhere else cannot move it behind the model's back.
        previousLeaf->setFlag(QGraphicsItem::ItemIsFocusable, false);
    }
    if (leaf) {
        leaf->setFlag(QGraphicsItem::ItemIsFocusable, true);
        if (!leaf->QGraphicsItem::hasFocus())
            leaf->QGraphicsItem::setFocus(Qt::OtherFocusReason);
    }

    for (const QPointer<QDeclarativeItem> &item : previous) {
        if (item && !chain.contains(item) && data(item).activeFocus) {
            data(item).activeFocus = false;
            Q_EMIT item->activeFocusChanged(false);
        }
    }
    for (QDeclarativeItem *item : qAsConst(chain)) {
        if (!data(item).activeFocus) {
            data(item).activeFocus = true;
            Q_EMIT item->activeFocusChanged(true);
        }
    }
}

void QDeclarativeFocusChain::parentAboutToChange(QDeclarativeItem *item)
{
    QDeclarativeItemFocusData &d = data(item);
    QDeclarativeItem *top = topOf(item);
    if (top == item)
        return;
    d.previousTop = top;
    // The focused member of the old scope goes along when it is in the moving subtree.
    QPointer<QDeclarativeItem> &slot = scopeSlot(item);
    if (slot && (slot == item || item->isAncestorOf(slot))) {
        d.topFocusItem = slot;
        slot = nullptr;
    }
}

void QDeclarativeFocusChain::parentChanged(QDeclarativeItem *item)
{
    QDeclarativeItemFocusData &d = data(item);
    QPointer<QDeclarativeItem> previousTop = d.previousTop;
    d.previousTop = nullptr;
    if (parentOf(item)) {
        // No longer a top: its chain is the new top's business.
        for (const QPointer<QDeclarativeItem> &active : qAsConst(d.activeChain)) {
            if (active && data(active).activeFocus) {
                data(active).activeFocus = false;
                Q_EMIT active->activeFocusChanged(false);
            }
        }
        d.activeChain.clear();
        QPointer<QDeclarativeItem> incoming = d.topFocusItem;
        d.topFocusItem = nullptr;
        if (incoming) {
            // A scope that already has a focused item keeps it; the newcomer gives way.
            QPointer<QDeclarativeItem> &slot = scopeSlot(item);
            if (slot && slot != incoming)
                setFocusFlag(incoming, false);
            else
                slot = incoming;
        }
    }
    if (previousTop && previousTop != topOf(item))
        updateActiveChain(previousTop);
    updateActiveChain(topOf(item));
}

void QDeclarativeFocusChain::sceneChanged(QDeclarativeItem *item)
{
    if (!parentOf(item))
        updateActiveChain(item);
}
