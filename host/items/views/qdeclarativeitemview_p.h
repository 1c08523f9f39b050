#ifndef QDECLARATIVEITEMVIEW_P_H
#define QDECLARATIVEITEMVIEW_P_H

#include "qdeclarativeitemview.h"
#include "qdeclarativemodeluser_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>

class QKeyEvent;
class QQmlContext;
class QDeclarativeFlickableTimeline;
class QDeclarativeItemViewAttached;

// One model row the view holds a delegate for.
struct QDeclarativeViewItem
{
    QPointer<QDeclarativeItem> item;
    QPointer<QDeclarativeItemViewAttached> attached;
    int index = -1;
    // Where the row's space starts along the view (its section header included, in a list).
    qreal position = 0;
    // A list's section header in front of the row; owned by the view.
    QPointer<QDeclarativeItem> section;
};

// One value of the highlight on its way to a new goal: eased from where it was, taking as long
// as the speed or the duration says, whichever is shorter.
struct QDeclarativeViewMotion
{
    qreal from = 0;
    qreal to = 0;
    int elapsed = 0;
    int duration = 0;
    bool running = false;

    // Starts towards `goal` from `current`; false when it is there already.
    bool start(qreal current, qreal goal, qreal speed, int maxDuration);
    // Advances by `ms` and gives the value now.
    qreal step(int ms);
};

// The state shared by ListView and GridView. The subclass's private object says where its rows
// go (the virtual functions below); this one decides which rows have delegates, follows the
// model, the current row and the highlight. Positions are along the view's flow (y for a
// vertical list, x for a horizontal one) in content coordinates.
class QDeclarativeItemViewPrivate : public QDeclarativeModelUser
{
public:
    enum MoveReason { Other, SetIndex, Mouse };

    QDeclarativeItemViewPrivate();
    virtual ~QDeclarativeItemViewPrivate();

    // --- the layout, the subclass's ---
    // True when the rows follow each other down the view, false when across.
    virtual bool isVertical() const = 0;
    // Where the row's space ends.
    virtual qreal itemEnd(const QDeclarativeViewItem *item) const = 0;
    // Where the row after the last one held would start.
    virtual qreal nextItemStart() const = 0;
    // Where the row before the first one held would end.
    virtual qreal previousItemEnd() const = 0;
    // Where `item`, made for the row before the first one held, starts when it ends at `end`.
    virtual qreal startBefore(qreal end, const QDeclarativeViewItem *item) const = 0;
    // Places the rows held one after the other from the first one's position.
    virtual void layoutVisibleItems() = 0;
    // Best guesses for rows that have no delegate: their start, the row at a position, the
    // end of the last row, and the distance from one row to the next.
    virtual qreal estimatedStart(int index) const = 0;
    virtual int estimatedIndexAt(qreal position) const = 0;
    virtual qreal estimatedEnd() const = 0;
    virtual qreal rowStep() const = 0;
    // Moves the row's delegate (and section) to where `item->position` says.
    virtual void applyPosition(QDeclarativeViewItem *item) = 0;
    // The delegate's attached object of the view's type (made if need be).
    virtual QDeclarativeItemViewAttached *attachedTo(QObject *object) const = 0;
    // Takes the keys that move the current row; true when the key was used.
    virtual bool navigate(QKeyEvent *event) = 0;
    // Told of each delegate made or dropped, and when the rows held have been laid out anew
    // (a list keeps its sections up to date there).
    virtual void itemCreated(QDeclarativeViewItem *) { }
    virtual void itemReleased(QDeclarativeViewItem *) { }
    virtual void rowsChanged() { }
    // How the highlight follows the current item: its move speed (pixels a second, < 0 for
    // none) and whether it takes the item's length along the view.
    virtual qreal highlightMoveSpeed() const { return -1; }
    virtual qreal highlightResizeSpeed() const { return -1; }
    virtual int highlightResizeDuration() const { return -1; }
    virtual bool highlightResizes() const { return false; }
    // The length along the view that the view keeps in sight for the current row: the
    // highlight's or the delegate's own, a grid's cell.
    virtual qreal trackedSize(const QDeclarativeItem *tracked) const { return flowSize(tracked); }
    // The part of the content that is the row's for indexAt(): the delegate, a grid's cell.
    virtual QRectF hitRect(const QDeclarativeViewItem *item) const
    {
        return QRectF(item->item->pos(), QSizeF(item->item->width(), item->item->height()));
    }
    // How many rows stand side by side across the view (a grid's columns).
    virtual int itemsPerLine() const { return 1; }

    // --- helpers ---
    qreal position() const;
    void setPosition(qreal position);
    qreal viewSize() const;
    qreal flowSize(const QDeclarativeItem *item) const;
    qreal flowPos(const QDeclarativeItem *item) const;
    void setFlowPos(QDeclarativeItem *item, qreal flow, qreal cross);
    qreal startPosition() const;
    int firstIndex() const { return visibleItems.isEmpty() ? -1 : visibleItems.first()->index; }
    int lastIndex() const { return visibleItems.isEmpty() ? -1 : visibleItems.last()->index; }
    QDeclarativeViewItem *visibleItem(int index) const;
    bool isValid() const;
    int modelCount() const;

    void releaseDelegates(Change change) override;
    void makeDelegates(Change change) override;
    QDeclarativeViewItem *createItem(int index, bool forCurrent = false);
    // Lays the rows out again when `item` changes size.
    void watchGeometry(QDeclarativeItem *item);
    // Gives the delegate back to the model and forgets it; `item` is deleted.
    void releaseItem(QDeclarativeViewItem *item);
    void releaseVisibleItems();
    // True when the view holds `item` for a row (visible, current or being removed) other
    // than `except`.
    bool isHeld(const QDeclarativeItem *item, const QDeclarativeViewItem *except) const;
    QDeclarativeItem *createComponentItem(QQmlComponent *component, const QString &name = {},
                                          const QVariant &value = {});

    // Makes and drops delegates so that the rows in sight (and the cache buffer) have one.
    void refill();
    void layout();
    void regenerate();
    // The rows run the other way now (isVertical() says which): the view scrolls along them,
    // from the start, with delegates made anew.
    void flowChanged();
    void applyChanges(const QQmlChangeSet &changeSet);
    void removeItem(QDeclarativeViewItem *item);
    void updateContentSize();
    void updateHeader();
    void updateFooter();
    void setCount(int count);

    void updateCurrent(int index);
    void placeCurrent();
    void createHighlight();
    void updateHighlight(bool immediate);
    void stepHighlight(int elapsed);
    void trackCurrent();
    // With StrictlyEnforceRange, a scroll by the user moves the current row into the range.
    void followRange();
    // After a drag or flick, eases the view to the nearest row (snapMode).
    void snap();
    void snapStarted();

    QDeclarativeItemView *q = nullptr;
    QList<QDeclarativeViewItem *> visibleItems;
    // Removed rows whose delegate asked to stay a while (delayRemove).
    QList<QDeclarativeViewItem *> removingItems;
    // The current row's delegate, held apart from the visible ones so that it lives on when
    // scrolled away.
    QDeclarativeViewItem *current = nullptr;
    int currentIndex = -1;
    bool currentIndexCleared = false;
    int count = 0;

    QPointer<QQmlComponent> highlightComponent;
    QPointer<QDeclarativeItem> highlight;
    QDeclarativeFlickableTimeline *highlightTimeline = nullptr;
    QDeclarativeViewMotion highlightX;
    QDeclarativeViewMotion highlightY;
    QDeclarativeViewMotion highlightSize;
    bool highlightFollows = true;
    int highlightMoveDuration = -1;
    QDeclarativeItemView::HighlightRangeMode highlightRange =
        QDeclarativeItemView::NoHighlightRange;
    qreal highlightRangeBegin = 0;
    qreal highlightRangeEnd = 0;

    QPointer<QQmlComponent> headerComponent;
    QPointer<QDeclarativeItem> header;
    // The header length the rows were last laid out after.
    qreal appliedStart = 0;
    QPointer<QQmlComponent> footerComponent;
    QPointer<QDeclarativeItem> footer;

    // NoSnap, to the nearest row, or at most one row on (both views number them alike).
    int snapMode = 0;
    QDeclarativeFlickableTimeline *snapTimeline = nullptr;
    QDeclarativeViewMotion snapMotion;
    int snapFrom = -1; // the first row in sight when the user started moving the view

    int cacheBuffer = 0;
    bool wraps = false;
    MoveReason moveReason = Other;
    // The view is moving itself to keep the current row in sight.
    bool tracking = false;
    int positioningRounds = 0;
    bool inRefill = false;
    bool refillAgain = false;
    bool inLayout = false;
    // Rows inserted by the change being applied: their new delegates hear `add`.
    QVector<QPair<int, int>> addedRanges;
};

#endif // QDECLARATIVEITEMVIEW_P_H
