#include "qdeclarativerepeater.h"
#include "qdeclarativebasepositioner.h"
#include "qdeclarativeitem_p.h"
#include "qdeclarativemodeluser_p.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicsscene.h>
#include <private/qqmlchangeset_p.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmlobjectmodel_p.h>

class QDeclarativeRepeaterPrivate : public QDeclarativeModelUser
{
public:
    explicit QDeclarativeRepeaterPrivate(QDeclarativeRepeater *repeater) : q(repeater)
    {
        setElement(q, &QDeclarativeRepeater::_q_modelUpdated, &QDeclarativeRepeater::_q_initItem);
    }

    void releaseDelegates(Change) override { clear(true); }
    void makeDelegates(Change) override { regenerate(); }
    void clear(bool notify);
    void regenerate();
    void create(int index);
    void release(QDeclarativeItem *item);
    void restack();
    void setCount(int count);

    QDeclarativeRepeater *q;
    // One a model row, null where the row made no item (yet).
    QVector<QPointer<QDeclarativeItem>> items;
    int count = 0;
};

void QDeclarativeRepeaterPrivate::setCount(int newCount)
{
    if (count == newCount)
        return;
    count = newCount;
    Q_EMIT q->countChanged();
}

void QDeclarativeRepeaterPrivate::release(QDeclarativeItem *item)
{
    if (!item)
        return;
    // Out of the parent (and its positioner) now; the delegate model deletes it later.
    item->setParentItem(nullptr);
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
    if (model)
        model->release(item);
}

void QDeclarativeRepeaterPrivate::clear(bool notify)
{
    for (int index = items.count() - 1; index >= 0; --index) {
        QPointer<QDeclarativeItem> item = items.at(index);
        items.remove(index);
        if (notify && item)
            Q_EMIT q->itemRemoved(index, item);
        release(item);
    }
}

void QDeclarativeRepeaterPrivate::create(int index)
{
    if (!model)
        return;
    // Synchronous: the item is whole (and placed) when the call returns, as a Qt Quick 1.1
    // application reading `count` or `itemAt()` right after a model change expects.
    QObject *object = model->object(index, QQmlIncubator::Synchronous);
    if (!object)
        return;
    q->_q_initItem(index, object);
    if (index < items.count() && items.at(index) == object) {
        restack();
        Q_EMIT q->itemAdded(index, items.at(index));
    }
}

void QDeclarativeRepeaterPrivate::regenerate()
{
    clear(true);
    if (!q->isComponentComplete() || !model || !model->isValid()) {
        setCount(0);
        return;
    }
    const int rows = model->count();
    items.fill(nullptr, rows);
    setCount(rows);
    for (int index = 0; index < rows; ++index)
        create(index);
}

// The parent's children in stacking order, with each one's place, so that a restack of many
// delegates looks each one up once instead of searching the list for it.
struct ChildOrder
{
    explicit ChildOrder(const QGraphicsItem *parent) : parent(parent) { refresh(); }

    void refresh()
    {
        items = QDeclarativeItemPrivate::childItemsInOrder(parent);
        places.clear();
        places.reserve(items.count());
        for (int i = 0; i < items.count(); ++i)
            places.insert(items.at(i), i);
    }

    const QGraphicsItem *parent;
    QList<QGraphicsItem *> items;
    QHash<const QGraphicsItem *, int> places;
};

// Puts `item` right after `anchor` among their parent's children. QGraphicsItem::stackBefore
// only ever moves an item towards the front of the list, so an item that must go later has the
// ones in its way moved in front of it instead.
static bool placeAfter(QGraphicsItem *item, QGraphicsItem *anchor, ChildOrder &order)
{
    const int itemAt = order.places.value(item, -1);
    const int anchorAt = order.places.value(anchor, -1);
    if (itemAt < 0 || anchorAt < 0 || itemAt == anchorAt + 1)
        return false;
    if (itemAt > anchorAt) {
        item->stackBefore(order.items.at(anchorAt + 1));
    } else {
        for (int i = itemAt + 1; i <= anchorAt; ++i)
            order.items.at(i)->stackBefore(item);
    }
    order.refresh();
    return true;
}

void QDeclarativeRepeaterPrivate::restack()
{
    QGraphicsItem *parent = q->parentItem();
    if (!parent)
        return;
    // Delegates already in place (the common case: one new row) cost a lookup each; only a
    // move reads the order again.
    ChildOrder order(parent);
    QGraphicsItem *anchor = q;
    bool moved = false;
    for (const QPointer<QDeclarativeItem> &item : qAsConst(items)) {
        if (!item || item->parentItem() != parent)
            continue;
        moved = placeAfter(item, anchor, order) || moved;
        anchor = item;
    }
    // A positioner hears of new children, not of children changing places.
    if (moved) {
        if (auto *positioner =
                qobject_cast<QDeclarativeBasePositioner *>(parent->toGraphicsObject()))
            positioner->positionItems();
    }
}

QDeclarativeRepeater::QDeclarativeRepeater(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeRepeaterPrivate(this))
{
}

QDeclarativeRepeater::~QDeclarativeRepeater()
{
    // The delegates would otherwise wait for a later event loop pass, shown but without us.
    const QVector<QPointer<QDeclarativeItem>> items = d->items;
    d->items.clear();
    for (const QPointer<QDeclarativeItem> &item : items)
        d->releaseAtEnd(item);
    delete d->ownModel;
    d->ownModel = nullptr;
}

QVariant QDeclarativeRepeater::model() const
{
    return d->modelProperty();
}

void QDeclarativeRepeater::setModel(const QVariant &model)
{
    if (d->setModel(model))
        Q_EMIT modelChanged();
}

QQmlComponent *QDeclarativeRepeater::delegate() const
{
    return d->delegate;
}

void QDeclarativeRepeater::setDelegate(QQmlComponent *delegate)
{
    if (d->setDelegate(delegate))
        Q_EMIT delegateChanged();
}

int QDeclarativeRepeater::count() const
{
    return d->count;
}

QDeclarativeItem *QDeclarativeRepeater::itemAt(int index) const
{
    if (index < 0 || index >= d->items.count())
        return nullptr;
    return d->items.at(index);
}

void QDeclarativeRepeater::componentComplete()
{
    QDeclarativeItem::componentComplete();
    d->completeModel();
    d->regenerate();
}

QVariant QDeclarativeRepeater::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QDeclarativeItem::itemChange(change, value);
    // The delegates live next to the repeater: they follow it to a new parent.
    if (change == ItemParentHasChanged && isComponentComplete()) {
        QGraphicsItem *parent = parentItem();
        for (const QPointer<QDeclarativeItem> &item : qAsConst(d->items)) {
            if (item)
                item->setParentItem(parent);
        }
        d->restack();
    }
    return result;
}

void QDeclarativeRepeater::_q_initItem(int index, QObject *object)
{
    if (index < 0 || index >= d->items.count() || d->items.at(index))
        return;
    auto *item = qobject_cast<QDeclarativeItem *>(object);
    if (!item) {
        if (object && d->model)
            d->model->release(object);
        d->warnDelegateNotItem(tr("Delegate must be of Item type"));
        return;
    }
    d->items[index] = item;
    // Before its bindings run, so that `parent` in the delegate is the repeater's parent.
    item->setParentItem(parentItem());
}

void QDeclarativeRepeater::_q_modelUpdated(const QQmlChangeSet &changeSet, bool reset)
{
    if (!isComponentComplete() || d->completing)
        return;
    if (reset) {
        d->regenerate();
        return;
    }

    QHash<int, QVector<QPointer<QDeclarativeItem>>> moving;
    const QVector<QQmlChangeSet::Change> removes = changeSet.removes();
    for (const QQmlChangeSet::Change &remove : removes) {
        const int index = qMin(remove.index, d->items.count());
        const int count = qMin(remove.index + remove.count, d->items.count()) - index;
        if (remove.isMove()) {
            moving.insert(remove.moveId, d->items.mid(index, count));
            d->items.remove(index, count);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            QPointer<QDeclarativeItem> item = d->items.at(index);
            d->items.remove(index);
            if (item)
                Q_EMIT itemRemoved(index, item);
            d->release(item);
        }
    }

    QVector<int> created;
    const QVector<QQmlChangeSet::Change> inserts = changeSet.inserts();
    for (const QQmlChangeSet::Change &insert : inserts) {
        const int index = qMin(insert.index, d->items.count());
        if (insert.isMove()) {
            const QVector<QPointer<QDeclarativeItem>> items = moving.take(insert.moveId);
            for (int i = 0; i < items.count(); ++i)
                d->items.insert(index + i, items.at(i));
            continue;
        }
        d->items.insert(index, insert.count, nullptr);
        for (int i = 0; i < insert.count; ++i)
            created.append(index + i);
    }
    // Moved rows whose other half never came (cannot happen with a sound change set).
    for (const QVector<QPointer<QDeclarativeItem>> &items : qAsConst(moving)) {
        for (const QPointer<QDeclarativeItem> &item : items)
            d->release(item);
    }

    d->setCount(d->items.count());
    d->restack();
    for (int index : qAsConst(created))
        d->create(index);
}
