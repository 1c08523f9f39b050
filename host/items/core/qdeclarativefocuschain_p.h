#ifndef QDECLARATIVEFOCUSCHAIN_P_H
#define QDECLARATIVEFOCUSCHAIN_P_H

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

class QDeclarativeItem;
class QDeclarativeItemKeyFilter;

// What one item keeps about focus.
struct QDeclarativeItemFocusData
{
    // The item's `focus`: it is the one item of its focus scope that wants the keys.
    bool focus = false;
    bool activeFocus = false;
    bool focusScope = false;
    // Of a focus scope: its member that has focus.
    QPointer<QDeclarativeItem> scopeFocusItem;
    // Of a top item (no parent item): the member of the scope that it and its descendants outside
    // any FocusScope form, which has focus.
    QPointer<QDeclarativeItem> topFocusItem;
    // Of a top item in a scene: the items that have active focus now, outermost first.
    QList<QPointer<QDeclarativeItem>> activeChain;
    // Of an item being moved: the top it had before.
    QPointer<QDeclarativeItem> previousTop;
    QList<QDeclarativeItemKeyFilter *> keyFilters;
};

// Qt Quick's focus model over the item tree. Every item belongs to one focus scope: its nearest
// FocusScope ancestor, or else the scope that its top item and the items outside any FocusScope
// form. In each scope at most one item has `focus`. The items with active focus are the chain
// that starts at the top scope and goes from each focused FocusScope to its own focused member;
// the last one of them holds the graphics scene's keyboard focus, so that keys go there.
//
// The model is the item tree's own, so it does not depend on whether the window is active; the
// scene's focus follows it.
class QDeclarativeFocusChain
{
public:
    static void setFocus(QDeclarativeItem *item, bool focus);
    static void forceActiveFocus(QDeclarativeItem *item);
    static void setFocusScope(QDeclarativeItem *item);

    // From QDeclarativeItem::itemChange().
    static void parentAboutToChange(QDeclarativeItem *item);
    static void parentChanged(QDeclarativeItem *item);
    static void sceneChanged(QDeclarativeItem *item);

    // The item that keys sent to `item` end at: a focus scope hands them to its focused member.
    static QDeclarativeItem *focusTarget(QDeclarativeItem *item);

    static QDeclarativeItem *parentOf(const QDeclarativeItem *item);
    static QDeclarativeItem *topOf(QDeclarativeItem *item);

private:
    static QPointer<QDeclarativeItem> &scopeSlot(QDeclarativeItem *item);
    static void setFocusFlag(QDeclarativeItem *item, bool focus);
    static void updateActiveChain(QDeclarativeItem *top);
    QDeclarativeFocusChain() = delete;
};

#endif // QDECLARATIVEFOCUSCHAIN_P_H
