/*
 * Shows a model's rows inside a flickable by making delegates for the stretch in sight plus a
 * cache margin and releasing them as the content scrolls on. Scrolling and resizing lead to
 * refill(), which extends and trims visibleItems; applyChanges() first renumbers the rows already
 * held. The current row has its own hold on its delegate, so it survives being scrolled away. The
 * highlight is animated towards that row, and trackCurrent() scrolls the view along while
 * moveReason is SetIndex. Subclasses supply the geometry through virtuals such as nextItemStart()
 * and itemEnd().
 */
#include "qdeclarativeitemview.h"
#include "qdeclarativeflickabletimeline_p.h"
#include "qdeclarativeitemview_p.h"
#include "qdeclarativeitemviewattached.h"

#include <QtCore/qeasingcurve.h>
#include <QtCore/qhash.h>
#include <QtGui/qevent.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicsscene.h>
#include <private/qqmlchangeset_p.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmlobjectmodel_p.h>

#include <cmath>

namespace {

// A refill that keeps finding more to do (delegates that resize the view as they are made)
// gives up after this many rounds rather than spin.
constexpr int MaximumRefillRounds = 16;

// Where a row of the old model is after a change: its new index, or -1 once removed.
int mapIndex(const QQmlChangeSet &changes, int index)
{
    // A move is reported as a remove and an insert sharing a moveId. Keeping that id and the row's
    // offset in the removed block lets the insert loop find it again: if rows 2 and 3 go to 5, row
    // 3 has offset 1 and ends at 6.
    int moveId = -1;
    int offset = 0;
    const QVector<QQmlChangeSet::Change> removes = changes.removes();
    // Changes apply one after the other, each in the numbering left by the one before. Removing 2
    // rows at 1 turns row 5 into 3, while row 2 lies in the block and becomes -1; from then on
    // later removes must not touch it.
    for (const QQmlChangeSet::Change &remove : removes) {
        if (index < 0)
            break;
        if (index >= remove.index + remove.count) {
            index -= remove.count;
        } else if (index >= remove.index) {
            if (remove.isMove()) {
                moveId = remove.moveId;
                offset = index - remove.index;
            }
            index = -1;
        }
    }
    const QVector<QQmlChangeSet::Change> inserts = changes.inserts();
    for (const QQmlChangeSet::Change &insert : inserts) {
        // A row that is gone can come back just through the insert half of its own move; once
        // back, later inserts shift it like other rows.
        if (index < 0) {
            if (moveId >= 0 && insert.isMove() && insert.moveId == moveId)
                index = insert.index + offset;
        } else if (index >= insert.index) {
            // An insert at the row's own index pushes the row on: row 3 with 2 rows inserted at 3
            // becomes 5.
            index += insert.count;
        }
    }
    return index;
}

// Where a place between rows (before row `index`) is after a change: rows inserted right there
// come after it, so they take the place's position.
int mapGap(const QQmlChangeSet &changes, int index)
{
    const QVector<QQmlChangeSet::Change> removes = changes.removes();
    for (const QQmlChangeSet::Change &remove : removes) {
        // A place inside the removed block falls back to the block's start: place 5 with 4 rows
        // removed at 2 gives max(2, 1) = 2.
        if (index > remove.index)
            index = qMax(remove.index, index - remove.count);
    }
    const QVector<QQmlChangeSet::Change> inserts = changes.inserts();
    for (const QQmlChangeSet::Change &insert : inserts) {
        // Strictly greater, unlike in mapIndex(): an insert exactly at the place leaves it alone,
        // so the new rows appear there.
        if (index > insert.index)
            index += insert.count;
    }
    return index;
}

} // namespace

// Sets up a motion and returns whether there is one to run. On false the value does not move by
// itself, and the caller has to put it at the goal. A speed of zero or less sets no pace and a
// negative maxDuration sets no limit; with neither, the motion is refused.
bool QDeclarativeViewMotion::start(qreal current, qreal goal, qreal speed, int maxDuration)
{
    running = false;
    // Stored even when the motion is refused, because step() returns the goal while nothing runs
    // and updateHighlight() compares against it.
    from = current;
    to = goal;
    elapsed = 0;
    const qreal distance = std::abs(goal - current);
    if (distance < 0.5)
        return false;
    // The shorter time wins: 300 units at a speed of 400 take 750 ms, which a maxDuration of 150
    // cuts to 150 ms.
    int time = -1;
    if (speed > 0)
        time = int(distance * 1000 / speed);
    if (maxDuration >= 0 && (time < 0 || maxDuration < time))
        time = maxDuration;
    if (time <= 0)
        return false;
    duration = time;
    running = true;
    return true;
}

qreal QDeclarativeViewMotion::step(int ms)
{
    if (!running)
        return to;
    elapsed += ms;
    // The last step returns the goal itself, so no rounding of the curve is left over.
    if (elapsed >= duration) {
        running = false;
        return to;
    }
    // The curve starts and ends slowly: a quarter of the way through the time it yields 0.125, so
    // a motion from 0 to 200 stands at 25.
    const qreal t =
        QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(qreal(elapsed) / duration);
    return from + (to - from) * t;
}

QDeclarativeItemViewPrivate::QDeclarativeItemViewPrivate() = default;

QDeclarativeItemViewPrivate::~QDeclarativeItemViewPrivate() = default;

qreal QDeclarativeItemViewPrivate::position() const
{
    return isVertical() ? q->contentY() : q->contentX();
}

void QDeclarativeItemViewPrivate::setPosition(qreal position)
{
    if (isVertical())
        q->setContentY(position);
    else
        q->setContentX(position);
}

qreal QDeclarativeItemViewPrivate::viewSize() const
{
    return isVertical() ? q->height() : q->width();
}

// Zero for a null item lets callers add the header's or footer's size without asking whether there
// is one.
qreal QDeclarativeItemViewPrivate::flowSize(const QDeclarativeItem *item) const
{
    if (!item)
        return 0;
    return isVertical() ? item->height() : item->width();
}

qreal QDeclarativeItemViewPrivate::flowPos(const QDeclarativeItem *item) const
{
    if (!item)
        return 0;
    return isVertical() ? item->y() : item->x();
}

void QDeclarativeItemViewPrivate::setFlowPos(QDeclarativeItem *item, qreal flow, qreal cross)
{
    if (!item)
        return;
    item->setPos(isVertical() ? QPointF(cross, flow) : QPointF(flow, cross));
}

qreal QDeclarativeItemViewPrivate::startPosition() const
{
    return flowSize(header);
}

QDeclarativeViewItem *QDeclarativeItemViewPrivate::visibleItem(int index) const
{
    const int first = firstIndex();
    if (first < 0 || index < first || index > lastIndex())
        return nullptr;
    // Held rows normally follow each other without gaps, so the distance from the first one is the
    // list position. The search below covers a list where that does not hold.
    QDeclarativeViewItem *item = visibleItems.value(index - first);
    if (item && item->index == index)
        return item;
    for (QDeclarativeViewItem *candidate : visibleItems) {
        if (candidate->index == index)
            return candidate;
    }
    return nullptr;
}

// False until the component is complete, which keeps delegates from being made while properties
// are still being assigned.
bool QDeclarativeItemViewPrivate::isValid() const
{
    return q->isComponentComplete() && model && model->isValid();
}

int QDeclarativeItemViewPrivate::modelCount() const
{
    return isValid() ? model->count() : 0;
}

void QDeclarativeItemViewPrivate::releaseDelegates(Change change)
{
    releaseVisibleItems();
    if (!current)
        return;
    // A new model has no current row yet; a new delegate makes the current row's item anew.
    if (change == NewModel && current->attached)
        current->attached->setIsCurrentItem(false);
    // currentIndex is left as it is, so that regenerate() can select the same row again if it
    // still exists.
    releaseItem(current);
    current = nullptr;
}

void QDeclarativeItemViewPrivate::flowChanged()
{
    // The content is as long as the rows along the view and as broad as the view across it.
    if (isVertical()) {
        q->setContentWidth(-1);
        q->setFlickableDirection(QDeclarativeFlickable::VerticalFlick);
    } else {
        q->setContentHeight(-1);
        q->setFlickableDirection(QDeclarativeFlickable::HorizontalFlick);
    }
    if (!q->isComponentComplete())
        return;
    // An offset along the old axis means nothing along the new one, so the view starts at the
    // beginning again.
    q->setContentX(0);
    q->setContentY(0);
    regenerate();
}

void QDeclarativeItemViewPrivate::makeDelegates(Change change)
{
    if (!q->isComponentComplete())
        return;
    // A new delegate for the same model keeps the place scrolled to; a new model starts at the
    // top.
    if (change == NewModel)
        setPosition(0);
    regenerate();
}

// Gets row index's delegate from the model and wraps it in a new hold, or returns null if there is
// no such row or no usable delegate. The hold owns one reference on the model's object, which
// releaseItem() gives back, so each successful call needs one release. Position is left to the
// caller.
QDeclarativeViewItem *QDeclarativeItemViewPrivate::createItem(int index, bool forCurrent)
{
    if (!isValid() || index < 0 || index >= model->count())
        return nullptr;
    // Synchronous, so that the delegate has its size when it is placed.
    QObject *object = model->object(index, QQmlIncubator::Synchronous);
    if (!object)
        return nullptr;
    auto *delegateItem = qobject_cast<QDeclarativeItem *>(object);
    if (!delegateItem) {
        // A rejected object was counted by the model too, so its reference goes back before the
        // null return.
        model->release(object);
        warnDelegateNotItem(QDeclarativeItemView::tr("Delegate must be of Item type"));
        return nullptr;
    }
    q->_q_initItem(index, delegateItem);
    auto *item = new QDeclarativeViewItem;
    item->item = delegateItem;
    item->index = index;
    item->attached = attachedTo(delegateItem);
    watchGeometry(delegateItem);
    // The current row's own hold on its delegate is no row of the layout: no section, no
    // `add` (the visible row's hold gets those).
    if (forCurrent)
        return item;
    itemCreated(item);
    // applyChanges() fills these ranges and empties them when it is done, so rows that merely
    // scroll into sight do not emit `add`. A range (4, 3) covers rows 4 to 6.
    for (const QPair<int, int> &range : qAsConst(addedRanges)) {
        if (index >= range.first && index < range.first + range.second && item->attached) {
            Q_EMIT item->attached->add();
            break;
        }
    }
    return item;
}

void QDeclarativeItemViewPrivate::watchGeometry(QDeclarativeItem *item)
{
    if (!item)
        return;
    // Both the current row's hold and a visible row's hold may watch the same delegate; the unique
    // connection keeps one resize from being reported twice.
    QObject::connect(item, &QDeclarativeItem::widthChanged, q,
                     &QDeclarativeItemView::_q_itemGeometryChanged, Qt::UniqueConnection);
    QObject::connect(item, &QDeclarativeItem::heightChanged, q,
                     &QDeclarativeItemView::_q_itemGeometryChanged, Qt::UniqueConnection);
}

// Ends one hold on a delegate: the hold itself is deleted, the reference goes back to the model,
// and the delegate leaves the scene unless it is still needed elsewhere. A null item is ignored.
void QDeclarativeItemViewPrivate::releaseItem(QDeclarativeViewItem *item)
{
    if (!item)
        return;
    itemReleased(item);
    delete item->section.data();
    // Guarded, because the release below may destroy the delegate, after which the pointer reads
    // null.
    QPointer<QDeclarativeItem> delegateItem = item->item;
    // Whether another of our holds (the current row's, a visible row's) has the same delegate.
    const bool held = isHeld(delegateItem, item);
    delete item;
    if (!delegateItem || !model)
        return;
    const QQmlInstanceModel::ReleaseFlags flags = model->release(delegateItem);
    if (!delegateItem)
        return;
    // Still the current item, or shown by another view of the same model. (A model that
    // counts a hold we no longer have, after a delegate was deleted behind its back, keeps the
    // row's new delegate: that one goes out of sight all the same.)
    if ((flags & QQmlInstanceModel::Referenced)
        && (delegateItem->parentItem() != q->contentItem() || held))
        return;
    // A delegate put away may still change size, which must no longer cause a layout of this view.
    QObject::disconnect(delegateItem.data(), nullptr, q, nullptr);
    // Out of sight now: a destroyed delegate goes later, a model's own item is only put away.
    delegateItem->setParentItem(nullptr);
    if (QGraphicsScene *scene = delegateItem->scene())
        scene->removeItem(delegateItem);
}

// Looks through the three places that keep holds: the current row, the visible rows and the rows
// whose removal is delayed. The hold being released is passed as except, so that it does not count
// itself.
bool QDeclarativeItemViewPrivate::isHeld(const QDeclarativeItem *item,
                                         const QDeclarativeViewItem *except) const
{
    if (current && current != except && current->item == item)
        return true;
    for (const QDeclarativeViewItem *held : visibleItems) {
        if (held != except && held->item == item)
            return true;
    }
    for (const QDeclarativeViewItem *held : removingItems) {
        if (held != except && held->item == item)
            return true;
    }
    return false;
}

void QDeclarativeItemViewPrivate::releaseVisibleItems()
{
    // The list is emptied before the releases, so that isHeld() no longer counts these rows and
    // code run by a release does not meet half-deleted ones.
    const QList<QDeclarativeViewItem *> items = visibleItems;
    visibleItems.clear();
    for (QDeclarativeViewItem *item : items)
        releaseItem(item);
}

QDeclarativeItem *QDeclarativeItemViewPrivate::createComponentItem(QQmlComponent *component,
                                                                   const QString &name,
                                                                   const QVariant &value)
{
    if (!component)
        return nullptr;
    QQmlContext *creation = component->creationContext();
    // A context of its own keeps the named value private to this item, while other names still
    // resolve where the component was declared.
    auto *context = new QQmlContext(creation ? creation : qmlContext(q));
    if (!name.isEmpty())
        context->setContextProperty(name, value);
    QObject *object = component->beginCreate(context);
    auto *item = qobject_cast<QDeclarativeItem *>(object);
    if (!item) {
        if (object) {
            // A creation that was begun has to be completed, even for an object that is about to
            // be deleted.
            component->completeCreate();
            qmlWarning(component) << QDeclarativeItemView::tr("Delegate must be of Item type");
            delete object;
        }
        delete context;
        return nullptr;
    }
    // The item's bindings evaluate in this context, so it has to live as long as the item; owned
    // by it, it goes at the same time.
    context->setParent(item);
    // In the content before its bindings run, so that `parent` is the content item.
    item->setParentItem(q->contentItem());
    component->completeCreate();
    return item;
}

// Makes visibleItems match the window in sight. It replaces delegates that died, picks a starting
// row if none is near, then adds rows after and before, pins row 0 to the content's start and
// trims both ends. It needs a valid model and repeats while the work itself asks for more.
void QDeclarativeItemViewPrivate::refill()
{
    if (!isValid())
        return;
    // Making a delegate or setting the content size can lead back here. The nested call just
    // leaves a note, so that the lists are not changed under the loop already running.
    if (inRefill) {
        refillAgain = true;
        return;
    }
    inRefill = true;
    // A delegate destroyed behind the view's back (destroy() from a script): the row gets a
    // new one.
    for (int i = 0; i < visibleItems.count(); ++i) {
        QDeclarativeViewItem *item = visibleItems.at(i);
        if (item->item)
            continue;
        QDeclarativeViewItem *fresh = createItem(item->index);
        if (fresh)
            fresh->position = item->position;
        // Deleted directly instead of through releaseItem(), as there is no delegate left to hand
        // back.
        delete item->section.data();
        delete item;
        if (fresh) {
            visibleItems[i] = fresh;
        } else {
            visibleItems.removeAt(i);
            // The next row slid into this slot, so the loop visits the slot again.
            --i;
        }
    }
    if (current && !current->item) {
        delete current;
        current = nullptr;
        const int index = currentIndex;
        // The index ends up as it was, yet updateCurrent() makes a new delegate and emits
        // currentIndexChanged.
        currentIndex = -2;
        updateCurrent(index);
    }
    int rounds = 0;
    do {
        refillAgain = false;
        // With position 1000, a view of 400 and a cacheBuffer of 100, rows are kept from 900 to
        // 1500.
        const qreal from = position() - cacheBuffer;
        const qreal to = position() + viewSize() + cacheBuffer;
        const int rows = model->count();

        if (!visibleItems.isEmpty() && rows > 0
            && (itemEnd(visibleItems.last()) < from || visibleItems.first()->position > to)) {
            // Scrolled far away: start over from a guess where the view now looks.
            const int index = qBound(0, estimatedIndexAt(from), rows - 1);
            // Estimated before the release below, since a subclass may base its guess on the rows
            // still held.
            const qreal start = estimatedStart(index);
            releaseVisibleItems();
            if (QDeclarativeViewItem *item = createItem(index)) {
                item->position = start;
                visibleItems.append(item);
                applyPosition(item);
            }
        } else if (visibleItems.isEmpty() && rows > 0) {
            const int index = qBound(0, estimatedIndexAt(from), rows - 1);
            const qreal start = estimatedStart(index);
            if (QDeclarativeViewItem *item = createItem(index)) {
                item->position = start;
                visibleItems.append(item);
                applyPosition(item);
            }
        }
        // Grows forward until the next row would start at or past the window's end. A delegate
        // that cannot be made ends the loop, because lastIndex() would never advance.
        while (!visibleItems.isEmpty() && lastIndex() + 1 < rows && nextItemStart() < to) {
            const qreal start = nextItemStart();
            QDeclarativeViewItem *item = createItem(lastIndex() + 1);
            if (!item)
                break;
            item->position = start;
            visibleItems.append(item);
            applyPosition(item);
        }
        while (!visibleItems.isEmpty() && firstIndex() > 0 && previousItemEnd() > from) {
            const qreal end = previousItemEnd();
            QDeclarativeViewItem *item = createItem(firstIndex() - 1);
            if (!item)
                break;
            // Going backwards the known edge is the row's end, so its start is worked out once the
            // delegate exists and has a size.
            item->position = startBefore(end, item);
            visibleItems.prepend(item);
            applyPosition(item);
        }
        // The first row is where the content starts, whatever the guesses said.
        if (firstIndex() == 0
            && !qFuzzyCompare(1 + visibleItems.first()->position, 1 + startPosition())) {
            visibleItems.first()->position = startPosition();
            layoutVisibleItems();
            refillAgain = true; // the rows moved: some more may be in sight now
        }
        // These tests are the exact opposites of the fill conditions above, so a row just added is
        // not dropped again. One row stays even if it is out of the window, as the anchor from
        // which positions and indexes are counted.
        while (visibleItems.count() > 1 && itemEnd(visibleItems.first()) <= from)
            releaseItem(visibleItems.takeFirst());
        while (visibleItems.count() > 1 && visibleItems.last()->position >= to)
            releaseItem(visibleItems.takeLast());
        rowsChanged();
        updateContentSize();
    } while (refillAgain && ++rounds < MaximumRefillRounds);
    inRefill = false;
}

void QDeclarativeItemViewPrivate::layout()
{
    // Placing a row may resize a delegate, which comes back here through _q_itemGeometryChanged();
    // the flag cuts that loop.
    if (!isValid() || inLayout)
        return;
    inLayout = true;
    layoutVisibleItems();
    inLayout = false;
    // The order counts: moved rows may leave gaps in the window, the current row takes its place
    // from the refilled rows, and the highlight aims at the current row.
    refill();
    placeCurrent();
    updateHighlight(false);
}

// Starts over with fresh holds, for a new model, a new delegate, a change of flow or a model
// reset. Rows waiting for delayRemove are let go as well. With no valid model the view ends up
// empty, with count 0 and current index -1.
void QDeclarativeItemViewPrivate::regenerate()
{
    releaseVisibleItems();
    const QList<QDeclarativeViewItem *> removing = removingItems;
    removingItems.clear();
    for (QDeclarativeViewItem *item : removing)
        releaseItem(item);
    if (!isValid()) {
        updateCurrent(-1);
        setCount(0);
        updateContentSize();
        return;
    }
    setCount(model->count());
    refill();
    int index = currentIndex;
    // An index that still fits is kept; otherwise the first row is taken, or none if the model is
    // empty or -1 was set on purpose. Index 7 with 5 rows becomes 0.
    if (index >= count || index < 0)
        index = count > 0 && !currentIndexCleared ? 0 : -1;
    // A new model (or one reset) starts afresh: the current row's delegate is made anew.
    if (current) {
        if (current->attached)
            current->attached->setIsCurrentItem(false);
        releaseItem(current);
        current = nullptr;
    }
    currentIndex = -2; // so that the update below always reports
    // Set before updateCurrent(), so that the view scrolls to the row it selects.
    moveReason = SetIndex;
    updateCurrent(index);
    updateHighlight(true);
    trackCurrent();
}

void QDeclarativeItemViewPrivate::removeItem(QDeclarativeViewItem *item)
{
    if (item->attached) {
        Q_EMIT item->attached->remove();
        // The `remove` handler may have set delayRemove to play an animation, or destroyed the
        // delegate, so both are looked at after the signal. An index of -1 marks a hold that is no
        // longer a row; _q_delayRemoveChanged() frees it later.
        if (item->item && item->attached && item->attached->delayRemove()) {
            item->index = -1;
            removingItems.append(item);
            QObject::connect(item->attached.data(),
                             &QDeclarativeItemViewAttached::delayRemoveChanged, q,
                             &QDeclarativeItemView::_q_delayRemoveChanged, Qt::UniqueConnection);
            return;
        }
    }
    releaseItem(item);
}

// Takes a set of model changes into the rows held without starting over. It renumbers the holds,
// settles the current row, and then lays rows out from an anchor, reusing surviving delegates.
// refill() adds what is missing before the anchor and trims the rest.
void QDeclarativeItemViewPrivate::applyChanges(const QQmlChangeSet &changes)
{
    // Rows coming and going move the current one, but the view does not chase it.
    moveReason = Other;
    // Noted before visibleItems is emptied, since the first index, its position and the old
    // current index are needed for mapping further down.
    const int oldFirst = firstIndex();
    const qreal oldAnchorPos = visibleItems.isEmpty() ? 0 : visibleItems.first()->position;
    const int oldCurrent = currentIndex;

    // The rows held: where each one went, or gone.
    QList<QDeclarativeViewItem *> survivors;
    const QList<QDeclarativeViewItem *> old = visibleItems;
    visibleItems.clear();
    for (QDeclarativeViewItem *item : old) {
        const int index = mapIndex(changes, item->index);
        if (index < 0) {
            // A row moved elsewhere has a new index; one truly removed hears `remove`.
            removeItem(item);
            continue;
        }
        item->index = index;
        survivors.append(item);
    }
    // A move can change the order of the survivors, and the loop below takes them from the front
    // by rising index.
    std::sort(survivors.begin(), survivors.end(),
              [](const QDeclarativeViewItem *a, const QDeclarativeViewItem *b) {
                  return a->index < b->index;
              });

    addedRanges.clear();
    const QVector<QQmlChangeSet::Change> inserts = changes.inserts();
    for (const QQmlChangeSet::Change &insert : inserts) {
        if (!insert.isMove())
            addedRanges.append(qMakePair(insert.index, insert.count));
    }

    // Updated before the current row is settled, because the limits below use count and handlers
    // of currentIndexChanged may read it.
    setCount(model->count());

    // The current row.
    if (current) {
        const int index = mapIndex(changes, oldCurrent);
        // The row is still there, so its delegate stays and just the number changes; no new hold
        // is made.
        if (index >= 0) {
            if (current)
                current->index = index;
            if (index != currentIndex) {
                currentIndex = index;
                Q_EMIT q->currentIndexChanged();
            }
        } else {
            // Its row went: the row now at its place becomes current.
            int next = qMin(mapGap(changes, oldCurrent), count - 1);
            if (current) {
                if (current->attached)
                    current->attached->setIsCurrentItem(false);
                releaseItem(current);
                current = nullptr;
            }
            // No real index equals -2, so updateCurrent() reports a change even when the result is
            // -1.
            currentIndex = -2;
            updateCurrent(next);
        }
    } else if (currentIndex >= 0 && currentIndex < count) {
        // A current row asked for before the model had it.
        const int wanted = currentIndex;
        currentIndex = -2;
        updateCurrent(wanted);
    } else if (currentIndex < 0 && count > 0 && !currentIndexCleared) {
        // The first rows of an empty model: the first one is current.
        updateCurrent(0);
    }

    // Lay the rows out again from the first one held (or the row that took its place),
    // reusing the delegates of the rows that stayed.
    if (oldFirst >= 0 && count > 0) {
        const int anchor = qMin(mapGap(changes, oldFirst), count - 1);
        // Shifts the anchor by an average row for each index it moved: with the first row 10 at
        // 400 and a step of 40, removing two rows before it gives anchor 8 at 400 - 80 = 320, so
        // rows in sight keep their place.
        const qreal anchorPos = oldAnchorPos + (anchor - oldFirst) * rowStep();
        const qreal to = position() + viewSize() + cacheBuffer;
        int next = anchor;
        // Walks forward from the anchor and merges two sources: a survivor with exactly this index
        // is reused, and a missing row gets a new delegate. The first row takes the anchor's
        // position and the others follow on from the row before.
        while (next < count) {
            if (!visibleItems.isEmpty() && nextItemStart() >= to)
                break;
            QDeclarativeViewItem *item = nullptr;
            while (!survivors.isEmpty() && survivors.first()->index < next)
                releaseItem(survivors.takeFirst()); // moved up out of the rows held
            if (!survivors.isEmpty() && survivors.first()->index == next)
                item = survivors.takeFirst();
            else
                item = createItem(next);
            if (!item)
                break;
            item->position = visibleItems.isEmpty() ? anchorPos : nextItemStart();
            visibleItems.append(item);
            applyPosition(item);
            ++next;
        }
    }
    // What is left lies past the window's end or after a row that could not be made.
    for (QDeclarativeViewItem *item : qAsConst(survivors))
        releaseItem(item);
    if (!visibleItems.isEmpty())
        layoutVisibleItems();
    refill();
    addedRanges.clear();
    placeCurrent();
    updateHighlight(false);
    // A shorter content than the view's place in it: back inside.
    const qreal maxPos =
        qMax<qreal>(0, (isVertical() ? q->contentHeight() : q->contentWidth()) - viewSize());
    // Left alone during a drag or flick, which is still setting the position itself. With content
    // of 1000 and a view of 400, a position of 900 comes back to 600.
    if (position() > maxPos && !q->isMoving())
        setPosition(maxPos);
}

void QDeclarativeItemViewPrivate::updateContentSize()
{
    // First, because this may create the footer, whose size is part of the sum.
    updateFooter();
    const qreal size = estimatedEnd() + flowSize(footer);
    if (isVertical())
        q->setContentHeight(size);
    else
        q->setContentWidth(size);
}

void QDeclarativeItemViewPrivate::updateHeader()
{
    if (!header && headerComponent && q->isComponentComplete()) {
        header = createComponentItem(headerComponent);
        watchGeometry(header);
    }
    setFlowPos(header, 0, 0);
    // appliedStart is the header size already contained in the rows' positions. If a header of 30
    // grows to 50, the held rows move by 20; with no rows held, refill() starts from the new size
    // anyway.
    const qreal delta = startPosition() - appliedStart;
    appliedStart = startPosition();
    if (delta != 0 && !visibleItems.isEmpty()) {
        for (QDeclarativeViewItem *item : qAsConst(visibleItems))
            item->position += delta;
        layout();
    }
}

void QDeclarativeItemViewPrivate::updateFooter()
{
    if (!footer && footerComponent && q->isComponentComplete()) {
        footer = createComponentItem(footerComponent);
        watchGeometry(footer);
    }
    setFlowPos(footer, estimatedEnd(), 0);
}

void QDeclarativeItemViewPrivate::setCount(int newCount)
{
    if (count == newCount)
        return;
    count = newCount;
    Q_EMIT q->countChanged();
}

// Makes index the current row: the old hold is released, a new one made and placed, the change
// signalled, and highlight and view sent after it. moveReason is not set here; callers that want
// the view to scroll set it to SetIndex first.
void QDeclarativeItemViewPrivate::updateCurrent(int index)
{
    if (!isValid() || index < 0 || index >= model->count()) {
        if (current) {
            if (current->attached)
                current->attached->setIsCurrentItem(false);
            releaseItem(current);
            current = nullptr;
        }
        if (currentIndex != index) {
            // An index beyond the rows is kept as asked for, with no current item, so that
            // applyChanges() can take it up once the model has grown that far.
            currentIndex = index;
            Q_EMIT q->currentIndexChanged();
        }
        updateHighlight(false);
        return;
    }
    if (current && current->index == index && currentIndex == index)
        return;
    if (current) {
        if (current->attached)
            current->attached->setIsCurrentItem(false);
        releaseItem(current);
        current = nullptr;
    }
    // Set before createItem(), because _q_initItem() compares the row with currentIndex to mark
    // the delegate as current.
    currentIndex = index;
    current = createItem(index, true);
    if (current && current->attached)
        current->attached->setIsCurrentItem(true);
    placeCurrent();
    Q_EMIT q->currentIndexChanged();
    updateHighlight(false);
    // Needed besides updateHighlight(), which returns before its own tracking when there is no
    // highlight to move.
    trackCurrent();
}

void QDeclarativeItemViewPrivate::placeCurrent()
{
    if (!current)
        return;
    // The model gives out one delegate per row, so a visible row has already been placed by the
    // layout; a row out of sight goes where the guess puts it.
    if (QDeclarativeViewItem *shown = visibleItem(current->index)) {
        current->position = shown->position;
        return;
    }
    current->position = estimatedStart(current->index);
    applyPosition(current);
}

void QDeclarativeItemViewPrivate::createHighlight()
{
    bool changed = false;
    if (highlight) {
        // Deleting the item clears the guarded pointer, so highlight reads null if no new one is
        // made.
        delete highlight.data();
        changed = true;
    }
    // Motions of the old highlight would otherwise carry on with the new one.
    highlightX.running = highlightY.running = highlightSize.running = false;
    if (highlightComponent && q->isComponentComplete()) {
        highlight = createComponentItem(highlightComponent);
        if (highlight) {
            // Below the delegates, which _q_initItem() gives a z of 1.
            highlight->setZValue(0);
            changed = true;
        }
    }
    if (changed)
        Q_EMIT q->highlightItemChanged();
    updateHighlight(true);
}

// Sends the highlight to the current item, at once or by motions in x, y and length that share one
// timeline. It does nothing without a highlight or a current item, or while following is switched
// off.
void QDeclarativeItemViewPrivate::updateHighlight(bool immediate)
{
    if (!highlight || !highlightFollows || !current || !current->item)
        return;
    QDeclarativeItem *target = current->item;
    const qreal size = flowSize(target);
    const bool resizes = highlightResizes();
    if (resizes) {
        // The highlight takes the row's length along the view, and its breadth once.
        if (isVertical() && highlight->width() <= 0)
            highlight->setWidth(target->width());
        else if (!isVertical() && highlight->height() <= 0)
            highlight->setHeight(target->height());
    }
    bool moving = false;
    if (immediate) {
        highlight->setPos(target->pos());
        if (resizes) {
            if (isVertical())
                highlight->setHeight(size);
            else
                highlight->setWidth(size);
        }
        highlightX.running = highlightY.running = highlightSize.running = false;
        highlightTimeline->stop();
    } else {
        const qreal speed = highlightMoveSpeed();
        // A motion already heading for this target is left to run. Layouts call this often, and
        // restarting the clock each time would keep the highlight from arriving.
        if (highlightX.to != target->x() || !highlightX.running)
            moving = highlightX.start(highlight->x(), target->x(), speed, highlightMoveDuration)
                || moving;
        else
            moving = true;
        if (highlightY.to != target->y() || !highlightY.running)
            moving = highlightY.start(highlight->y(), target->y(), speed, highlightMoveDuration)
                || moving;
        else
            moving = true;
        // A refused motion, being too short or having no time, leaves the highlight where it was,
        // so it is put on the target directly.
        if (!highlightX.running)
            highlight->setX(target->x());
        if (!highlightY.running)
            highlight->setY(target->y());
        if (resizes) {
            if (highlightSize.to != size || !highlightSize.running)
                highlightSize.start(flowSize(highlight), size, highlightResizeSpeed(),
                                    highlightResizeDuration());
            if (highlightSize.running) {
                moving = true;
            } else if (isVertical()) {
                highlight->setHeight(size);
            } else {
                highlight->setWidth(size);
            }
        }
    }
    if (moving)
        highlightTimeline->ensureRunning();
    trackCurrent();
}

void QDeclarativeItemViewPrivate::stepHighlight(int elapsed)
{
    // The highlight can be destroyed while a motion is running; the clock must not tick on without
    // it.
    if (!highlight) {
        highlightTimeline->stop();
        return;
    }
    if (highlightX.running)
        highlight->setX(highlightX.step(elapsed));
    if (highlightY.running)
        highlight->setY(highlightY.step(elapsed));
    if (highlightSize.running) {
        const qreal size = highlightSize.step(elapsed);
        if (isVertical())
            highlight->setHeight(size);
        else
            highlight->setWidth(size);
    }
    // Called on each tick, so that the view scrolls along with the moving highlight instead of
    // jumping to the end.
    trackCurrent();
    if (!highlightX.running && !highlightY.running && !highlightSize.running)
        highlightTimeline->stop();
}

void QDeclarativeItemViewPrivate::trackCurrent()
{
    // Scrolls just for an index that was set, not after a drag or a model change. During a refill,
    // positions and content size are still shifting; callers track again later.
    if (moveReason != SetIndex || !current || !current->item || inRefill)
        return;
    // The view follows the highlight while it moves, or the current item itself.
    QDeclarativeItem *tracked =
        highlight && highlightFollows ? highlight.data() : current->item.data();
    const qreal start = flowPos(tracked);
    const qreal size = trackedSize(tracked);
    const qreal end = start + size;
    const qreal viewPos = position();
    qreal pos = viewPos;
    const bool range = highlightRange != QDeclarativeItemView::NoHighlightRange
        && highlightRangeBegin <= highlightRangeEnd;
    if (range) {
        // With a range of 100 to 200 and the view at 0, a row from 250 to 290 moves the view to
        // 290 - 200 = 90, just enough to fit. Under StrictlyEnforceRange the test below replaces
        // that by 250 - 100 = 150, with the row's start at the range's beginning.
        if (start < viewPos + highlightRangeBegin)
            pos = start - highlightRangeBegin;
        else if (end > viewPos + highlightRangeEnd)
            pos = end - highlightRangeEnd;
        if (highlightRange == QDeclarativeItemView::StrictlyEnforceRange
            && start > viewPos + highlightRangeBegin)
            pos = start - highlightRangeBegin;
    } else {
        // Towards whichever of the highlight and the current row is nearer: a view far from
        // both goes to the row at once and lets the highlight come into sight.
        const qreal currentStart = flowPos(current->item);
        const qreal currentEnd = currentStart + trackedSize(current->item);
        // Both have to be out on the same side before the view moves. With a view of 400 at 0, a
        // highlight ending at 440 and a current row ending at 940 give 40, so the view creeps
        // after the highlight.
        if (start < viewPos && currentStart < viewPos) {
            pos = qMax(start, currentStart);
        } else if (end > viewPos + viewSize() && currentEnd > viewPos + viewSize()) {
            if (end <= currentEnd)
                pos = size > viewSize() ? start : end - viewSize();
            else
                pos =
                    currentEnd - currentStart > viewSize() ? currentStart : currentEnd - viewSize();
        }
    }
    const qreal contentSize = isVertical() ? q->contentHeight() : q->contentWidth();
    pos = qBound<qreal>(0, pos, qMax<qreal>(0, contentSize - viewSize()));
    if (!qFuzzyCompare(1 + pos, 1 + viewPos)) {
        // Tells _q_positionChanged() that the view itself caused this change; without it
        // moveReason would drop to Other and tracking would stop after the first step.
        tracking = true;
        setPosition(pos);
        tracking = false;
    }
}

// The reverse of trackCurrent(): with a strict range, scrolling selects the row under the range's
// beginning. moveReason is not SetIndex here, so the selection does not scroll the view back.
void QDeclarativeItemViewPrivate::followRange()
{
    if (highlightRange != QDeclarativeItemView::StrictlyEnforceRange || moveReason == SetIndex
        || highlightRangeBegin > highlightRangeEnd)
        return;
    const qreal point = position() + highlightRangeBegin;
    for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
        // Start included, end excluded, so that where two rows meet just the later one matches. At
        // position 300 with a range beginning at 50, the row from 320 to 360 is chosen.
        if (item->position <= point && itemEnd(item) > point) {
            if (item->index != currentIndex)
                updateCurrent(item->index);
            return;
        }
    }
}

// Called as a user movement starts: it stops a snap still running, which would fight the drag, and
// notes the first row in sight as the origin for one-row snapping.
void QDeclarativeItemViewPrivate::snapStarted()
{
    snapMotion.running = false;
    snapTimeline->stop();
    snapFrom = -1;
    for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
        if (itemEnd(item) > position()) {
            snapFrom = item->index;
            break;
        }
    }
}

void QDeclarativeItemViewPrivate::snap()
{
    if (snapMode == 0 || visibleItems.isEmpty() || q->isMoving())
        return;
    // The row whose start is nearest to where rows should stand: the view's start, or the
    // highlight range's.
    const qreal anchor =
        highlightRange != QDeclarativeItemView::NoHighlightRange ? highlightRangeBegin : 0;
    const qreal pos = position() + anchor;
    QDeclarativeViewItem *best = nullptr;
    for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
        if (!best || std::abs(item->position - pos) < std::abs(best->position - pos))
            best = item;
    }
    qreal rowStart = best->position;
    if (snapMode == 2 && snapFrom >= 0) {
        // Never more than one row on from where the user started.
        const int line = itemsPerLine();
        // In a grid of 3 to a line, starting from row 6, a flick that ends nearest to row 15 is
        // held to row 9.
        const int wanted = qBound(snapFrom - line, best->index, snapFrom + line);
        QDeclarativeViewItem *item = visibleItem(wanted);
        rowStart = item ? item->position : estimatedStart(wanted);
    }
    snapFrom = -1;
    const qreal contentSize = isVertical() ? q->contentHeight() : q->contentWidth();
    const qreal target =
        qBound<qreal>(0, rowStart - anchor, qMax<qreal>(0, contentSize - viewSize()));
    // No speed is given, so the motion takes a fixed 250 ms; if the view already stands within
    // half a unit, nothing starts.
    if (snapMotion.start(position(), target, -1, 250))
        snapTimeline->ensureRunning();
}

QDeclarativeItemView::QDeclarativeItemView(QDeclarativeItemViewPrivate &dd,
                                           QDeclarativeItem *parent)
    : QDeclarativeFlickable(parent), d_view(&dd)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    d->q = this;
    d->setElement(this, &QDeclarativeItemView::_q_modelUpdated, &QDeclarativeItemView::_q_initItem);
    d->highlightTimeline =
        new QDeclarativeFlickableTimeline([d](int elapsed) { d->stepHighlight(elapsed); }, this);
    setFlag(QGraphicsItem::ItemIsFocusable);
    // Both axes are watched, because the scrolling direction can change later.
    connect(this, &QDeclarativeFlickable::contentXChanged, this,
            &QDeclarativeItemView::_q_positionChanged);
    connect(this, &QDeclarativeFlickable::contentYChanged, this,
            &QDeclarativeItemView::_q_positionChanged);
    // Once the user drags or flicks, the view no longer keeps the current row in sight.
    connect(this, &QDeclarativeFlickable::movementStarted, this, [d]() {
        d->moveReason = QDeclarativeItemViewPrivate::Mouse;
        d->snapStarted();
    });
    d->snapTimeline = new QDeclarativeFlickableTimeline(
        [d](int elapsed) {
            // Goes through the content position, so rows are filled in during the snap just as in
            // ordinary scrolling.
            d->setPosition(d->snapMotion.step(elapsed));
            if (!d->snapMotion.running)
                d->snapTimeline->stop();
        },
        this);
    connect(this, &QDeclarativeFlickable::movementEnded, this, [d]() { d->snap(); });
}

QDeclarativeItemView::~QDeclarativeItemView()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    // Disconnected first, so that the releases below do not make the model call back into a view
    // being destroyed.
    if (d->model)
        QObject::disconnect(d->model.data(), nullptr, this, nullptr);
    // The current row's delegate can be in here twice, once per hold; the model counted both, so
    // both are released.
    QList<QDeclarativeViewItem *> items = d->visibleItems;
    items += d->removingItems;
    if (d->current)
        items.append(d->current);
    d->visibleItems.clear();
    d->removingItems.clear();
    d->current = nullptr;
    // The delegates would otherwise go with the content item while their model still counts
    // them; what the model keeps (its own items, or those another view shows) leaves ours.
    for (QDeclarativeViewItem *item : qAsConst(items)) {
        delete item->section.data();
        QPointer<QDeclarativeItem> delegateItem = item->item;
        delete item;
        if (!delegateItem || !d->model)
            continue;
        const QQmlInstanceModel::ReleaseFlags flags = d->model->release(delegateItem);
        if (!delegateItem)
            continue;
        // Deleted now, while the content item is still alive, instead of waiting for the model's
        // deferred deletion.
        if (flags & QQmlInstanceModel::Destroyed)
            delete delegateItem.data();
        else if (!(flags & QQmlInstanceModel::Referenced)
                 || delegateItem->parentItem() == contentItem())
            delegateItem->setParentItem(nullptr);
    }
    // Last, because the releases above still go through the model.
    delete d->ownModel;
    d->ownModel = nullptr;
}

QVariant QDeclarativeItemView::model() const
{
    return d_view->modelProperty();
}

void QDeclarativeItemView::setModel(const QVariant &model)
{
    if (d_view->setModel(model))
        Q_EMIT modelChanged();
}

QQmlComponent *QDeclarativeItemView::delegate() const
{
    return d_view->delegate;
}

void QDeclarativeItemView::setDelegate(QQmlComponent *delegate)
{
    if (d_view->setDelegate(delegate))
        Q_EMIT delegateChanged();
}

int QDeclarativeItemView::count() const
{
    return d_view->count;
}

int QDeclarativeItemView::currentIndex() const
{
    return d_view->currentIndex;
}

void QDeclarativeItemView::setCurrentIndex(int index)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (!isComponentComplete()) {
        // Just noted until componentComplete(), when rows exist to choose from. An explicit -1 is
        // remembered separately, as it means no current row, while an untouched index leads to row
        // 0.
        d->currentIndex = index;
        d->currentIndexCleared = index == -1;
        return;
    }
    if (index == d->currentIndex)
        return;
    d->currentIndexCleared = index == -1;
    d->moveReason = QDeclarativeItemViewPrivate::SetIndex;
    d->updateCurrent(index);
}

QDeclarativeItem *QDeclarativeItemView::currentItem() const
{
    return d_view->current ? d_view->current->item.data() : nullptr;
}

QQmlComponent *QDeclarativeItemView::highlight() const
{
    return d_view->highlightComponent;
}

void QDeclarativeItemView::setHighlight(QQmlComponent *highlight)
{
    if (d_view->highlightComponent == highlight)
        return;
    d_view->highlightComponent = highlight;
    d_view->createHighlight();
    Q_EMIT highlightChanged();
}

QDeclarativeItem *QDeclarativeItemView::highlightItem() const
{
    return d_view->highlight;
}

bool QDeclarativeItemView::highlightFollowsCurrentItem() const
{
    return d_view->highlightFollows;
}

void QDeclarativeItemView::setHighlightFollowsCurrentItem(bool follows)
{
    if (d_view->highlightFollows == follows)
        return;
    d_view->highlightFollows = follows;
    d_view->updateHighlight(false);
    Q_EMIT highlightFollowsCurrentItemChanged();
}

int QDeclarativeItemView::highlightMoveDuration() const
{
    return d_view->highlightMoveDuration;
}

void QDeclarativeItemView::setHighlightMoveDuration(int duration)
{
    if (d_view->highlightMoveDuration == duration)
        return;
    d_view->highlightMoveDuration = duration;
    Q_EMIT highlightMoveDurationChanged();
}

QDeclarativeItemView::HighlightRangeMode QDeclarativeItemView::highlightRangeMode() const
{
    return d_view->highlightRange;
}

void QDeclarativeItemView::setHighlightRangeMode(HighlightRangeMode mode)
{
    if (d_view->highlightRange == mode)
        return;
    // Nothing scrolls at this point; the mode takes effect the next time the highlight is tracked
    // or the position changes.
    d_view->highlightRange = mode;
    Q_EMIT highlightRangeModeChanged();
}

qreal QDeclarativeItemView::preferredHighlightBegin() const
{
    return d_view->highlightRangeBegin;
}

void QDeclarativeItemView::setPreferredHighlightBegin(qreal begin)
{
    if (d_view->highlightRangeBegin == begin)
        return;
    d_view->highlightRangeBegin = begin;
    Q_EMIT preferredHighlightBeginChanged();
}

qreal QDeclarativeItemView::preferredHighlightEnd() const
{
    return d_view->highlightRangeEnd;
}

void QDeclarativeItemView::setPreferredHighlightEnd(qreal end)
{
    if (d_view->highlightRangeEnd == end)
        return;
    d_view->highlightRangeEnd = end;
    Q_EMIT preferredHighlightEndChanged();
}

bool QDeclarativeItemView::isWrapEnabled() const
{
    return d_view->wraps;
}

void QDeclarativeItemView::setWrapEnabled(bool wraps)
{
    if (d_view->wraps == wraps)
        return;
    d_view->wraps = wraps;
    Q_EMIT keyNavigationWrapsChanged();
}

int QDeclarativeItemView::cacheBuffer() const
{
    return d_view->cacheBuffer;
}

void QDeclarativeItemView::setCacheBuffer(int buffer)
{
    buffer = qMax(0, buffer);
    if (d_view->cacheBuffer == buffer)
        return;
    d_view->cacheBuffer = buffer;
    // Works both ways: a larger buffer makes more rows, a smaller one releases those now outside.
    d_view->refill();
    Q_EMIT cacheBufferChanged();
}

QQmlComponent *QDeclarativeItemView::header() const
{
    return d_view->headerComponent;
}

void QDeclarativeItemView::setHeader(QQmlComponent *header)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (d->headerComponent == header)
        return;
    d->headerComponent = header;
    // The guarded pointer becomes null, which lets updateHeader() create the new header and shift
    // the rows by the difference in size.
    delete d->header.data();
    d->updateHeader();
    d->layout();
    Q_EMIT headerChanged();
}

QQmlComponent *QDeclarativeItemView::footer() const
{
    return d_view->footerComponent;
}

void QDeclarativeItemView::setFooter(QQmlComponent *footer)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (d->footerComponent == footer)
        return;
    d->footerComponent = footer;
    delete d->footer.data();
    // Creates the new footer on the way, through updateFooter().
    d->updateContentSize();
    Q_EMIT footerChanged();
}

// Takes content coordinates, as delegates are children of the content item. Rows without a
// delegate are not found, so a point outside the held stretch gives -1.
int QDeclarativeItemView::indexAt(qreal x, qreal y) const
{
    for (QDeclarativeViewItem *item : qAsConst(d_view->visibleItems)) {
        if (!item->item)
            continue;
        if (d_view->hitRect(item).contains(x, y))
            return item->index;
    }
    return -1;
}

void QDeclarativeItemView::positionViewAtIndex(int index, int mode)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (!d->isValid() || index < 0 || index >= d->model->count())
        return;
    if (mode < Beginning || mode > Contain)
        return;
    // Keeps the view from being pulled back to the current row afterwards.
    d->moveReason = QDeclarativeItemViewPrivate::Other;
    const qreal viewPos = d->position();
    // Make sure the row has a delegate: look where the guess puts it first.
    QDeclarativeViewItem *item = d->visibleItem(index);
    if (!item) {
        d->setPosition(d->estimatedStart(index));
        d->refill();
        item = d->visibleItem(index);
    }
    if (!item) {
        // No delegate could be made for the row, so the trial move is undone.
        d->setPosition(viewPos);
        return;
    }
    const qreal size = d->viewSize();
    const qreal start = item->position;
    const qreal end = d->itemEnd(item);
    qreal pos = viewPos;
    switch (mode) {
    case Beginning:
        pos = start;
        break;
    case Center:
        // For a row from 500 to 540 in a view of 400 this is 500 - 180 = 320, with 180 free on
        // both sides.
        pos = start - (size - (end - start)) / 2;
        break;
    case End:
        pos = end - size;
        break;
    case Visible:
        // Moves just for a row wholly out of sight; one partly visible stays where it is.
        if (end <= viewPos)
            pos = start;
        else if (start >= viewPos + size)
            pos = end - size;
        break;
    case Contain:
        // The end is handled first, so that the start wins for a row that does not fit: a row from
        // 500 to 1100 in a view of 400 at 0 gives 700, then 500.
        if (end > viewPos + size)
            pos = end - size;
        if (start < pos)
            pos = start;
        break;
    }
    const qreal contentSize = d->isVertical() ? contentHeight() : contentWidth();
    pos = qBound<qreal>(0, pos, qMax<qreal>(0, contentSize - size));
    d->setPosition(pos);
    d->refill();
    // The guesses may have been off: once the row stands where it should, check again.
    QDeclarativeViewItem *placed = d->visibleItem(index);
    if (placed && !qFuzzyCompare(1 + placed->position, 1 + start) && mode != Visible
        && d->positioningRounds < 3) {
        // Counts the nested calls, so that rows whose positions keep shifting cause at most three
        // repeats.
        ++d->positioningRounds;
        positionViewAtIndex(index, mode);
        --d->positioningRounds;
    }
}

void QDeclarativeItemView::positionViewAtBeginning()
{
    d_view->moveReason = QDeclarativeItemViewPrivate::Other;
    d_view->setPosition(0);
}

void QDeclarativeItemView::positionViewAtEnd()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    d->moveReason = QDeclarativeItemViewPrivate::Other;
    // The end is a guess until the last rows have delegates.
    for (int round = 0; round < 3; ++round) {
        const qreal contentSize = d->isVertical() ? contentHeight() : contentWidth();
        d->setPosition(qMax<qreal>(0, contentSize - d->viewSize()));
        d->refill();
    }
}

void QDeclarativeItemView::incrementCurrentIndex()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    const int rows = d->modelCount();
    if (rows && (d->currentIndex < rows - 1 || d->wraps)) {
        d->moveReason = QDeclarativeItemViewPrivate::SetIndex;
        const int index = d->currentIndex + 1;
        // Going past the last row wraps to 0. From -1, no current row, the step also leads to row
        // 0.
        setCurrentIndex(index >= 0 && index < rows ? index : 0);
    }
}

void QDeclarativeItemView::decrementCurrentIndex()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    const int rows = d->modelCount();
    if (rows && (d->currentIndex > 0 || d->wraps)) {
        d->moveReason = QDeclarativeItemViewPrivate::SetIndex;
        const int index = d->currentIndex - 1;
        // From row 0 the step gives -1 and so wraps to the last row; an index left beyond the rows
        // also lands there if it is still too large.
        setCurrentIndex(index >= 0 && index < rows ? index : rows - 1);
    }
}

void QDeclarativeItemView::componentComplete()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    QDeclarativeFlickable::componentComplete();
    d->completeModel();
    // Before the rows are made, because the header's size decides where the first one starts.
    d->updateHeader();
    const int wanted = d->currentIndex;
    // Cleared so that no delegate made by the refill is marked as current before updateCurrent()
    // selects the wanted row.
    d->currentIndex = -1;
    if (d->isValid()) {
        d->setCount(d->model->count());
        d->refill();
        d->moveReason = QDeclarativeItemViewPrivate::SetIndex;
        if (wanted < 0 && !d->currentIndexCleared)
            d->updateCurrent(d->count > 0 ? 0 : -1);
        else
            d->updateCurrent(wanted);
    } else {
        // There is no usable model yet; the wish is kept for regenerate(), which honours it when a
        // model with enough rows arrives.
        d->currentIndex = wanted;
    }
    // Made once the current row is known, so that it starts there.
    d->createHighlight();
    d->trackCurrent();
    d->updateContentSize();
}

void QDeclarativeItemView::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeFlickable::geometryChanged(newGeometry, oldGeometry);
    if (isComponentComplete())
        d_view->layout();
}

void QDeclarativeItemView::keyPressEvent(QKeyEvent *event)
{
    // Handlers set to run first may take the key; after them the view's own navigation gets it,
    // and what moved nothing goes on to the later handlers.
    keyPressPreHandler(event);
    if (event->isAccepted())
        return;
    if (d_view->modelCount() > 0 && isInteractive() && d_view->navigate(event)) {
        event->accept();
        return;
    }
    keyPressPostHandler(event);
}

void QDeclarativeItemView::_q_modelUpdated(const QQmlChangeSet &changeSet, bool reset)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    // Changes reported during completion are dropped, as componentComplete() afterwards reads the
    // count and makes the rows from the model as it stands.
    if (!isComponentComplete() || d->completing)
        return;
    if (reset) {
        d->regenerate();
        return;
    }
    d->applyChanges(changeSet);
}

void QDeclarativeItemView::_q_initItem(int index, QObject *object)
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    auto *item = qobject_cast<QDeclarativeItem *>(object);
    if (!item)
        return;
    // Before its bindings run: `parent` is the content item and the attached view is known.
    if (item->parentItem() != contentItem())
        item->setParentItem(contentItem());
    item->setZValue(1);
    if (QDeclarativeItemViewAttached *attached = d->attachedTo(item)) {
        attached->setView(this);
        attached->setIsCurrentItem(index == d->currentIndex);
    }
}

void QDeclarativeItemView::_q_positionChanged()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (!isComponentComplete())
        return;
    // Moved by anyone but the view keeping its current row in sight (a script, a drag): the
    // view no longer chases that row until it is set again.
    if (!d->tracking && !d->inRefill && d->moveReason == QDeclarativeItemViewPrivate::SetIndex)
        d->moveReason = QDeclarativeItemViewPrivate::Other;
    // Rows first: followRange() searches the held rows for the one under its point.
    d->refill();
    d->followRange();
}

void QDeclarativeItemView::_q_itemGeometryChanged()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    if (!isComponentComplete())
        return;
    // The header's size shifts the start of the rows, which a plain layout would not take into
    // account for rows already placed. Other items, rows and footer, need just the layout and the
    // refill in it.
    if (sender() == d->header) {
        d->updateHeader();
        return;
    }
    d->layout();
}

void QDeclarativeItemView::_q_delayRemoveChanged()
{
    QDeclarativeItemViewPrivate *d = d_view.data();
    auto *attached = qobject_cast<QDeclarativeItemViewAttached *>(sender());
    for (int i = 0; i < d->removingItems.count(); ++i) {
        QDeclarativeViewItem *item = d->removingItems.at(i);
        if (item->attached == attached && (!attached || !attached->delayRemove())) {
            // Taken off the list before the release, so that the hold is not found there while it
            // is being deleted.
            d->removingItems.removeAt(i);
            d->releaseItem(item);
            return;
        }
    }
}
