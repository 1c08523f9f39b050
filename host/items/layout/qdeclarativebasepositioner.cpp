/*
 * Runs the layout that the positioners share. A child added, removed, resized, shown or hidden, a
 * new spacing, or completion leads to positionItems(), which collects and watches the children,
 * hands the eligible ones to the subclass's doPositioning() and publishes the returned size as the
 * implicit size. Where laying out at once would miss an object still being made,
 * queuePositioning() defers it to the event loop. A change caused by a running layout does not
 * recurse but asks for another round, and nothing is laid out before the component is complete.
 */
#include "qdeclarativebasepositioner.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativeitem_p.h"
#include "qdeclarativepositionerattached.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlinfo.h>

class QDeclarativeBasePositionerPrivate
{
public:
    QDeclarativeBasePositionerPrivate(QDeclarativeBasePositioner *positioner,
                                      QDeclarativeBasePositioner::PositionerType type)
        : q(positioner), type(type)
    {
    }

    QList<QDeclarativeItem *> children() const;
    void watch(QDeclarativeItem *child);
    void checkAnchors(QDeclarativeItem *child);
    void unwatch(QGraphicsItem *child);
    void queuePositioning();

    QDeclarativeBasePositioner *q;
    QDeclarativeBasePositioner::PositionerType type;
    qreal spacing = 0;
    // True while positionItems() runs; a nested call then only sets `again` and returns.
    bool positioning = false;
    bool again = false;
    // A deferred layout is pending, so further requests join it instead of posting their own.
    bool queued = false;
    // A child on its way out: still among the child items while it goes, never touched again.
    QGraphicsItem *leaving = nullptr;
    // By handle: dropping a connection never touches its sender, which may be going.
    QHash<QGraphicsItem *, QVector<QMetaObject::Connection>> watched;
    // Children already warned about, so that repeated layouts do not repeat the message. The
    // pointers serve as keys only.
    QSet<QGraphicsItem *> warned;
};

QList<QDeclarativeItem *> QDeclarativeBasePositionerPrivate::children() const
{
    QList<QDeclarativeItem *> result;
    const QList<QGraphicsItem *> items = QDeclarativeItemPrivate::childItemsInOrder(q);
    for (QGraphicsItem *child : items) {
        if (child == leaving)
            continue;
        // A child still in its constructor is not an object yet; it comes with the next layout.
        if (auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject()))
            result.append(item);
    }
    return result;
}

// Called for every child in each round, so the lookup keeps a child from gaining three more
// connections per layout. Hidden and empty children are watched too: becoming visible or getting a
// size must bring them in.
void QDeclarativeBasePositionerPrivate::watch(QDeclarativeItem *child)
{
    if (watched.contains(child))
        return;
    auto relayout = [this] { q->positionItems(); };
    watched.insert(child,
                   {QObject::connect(child, &QDeclarativeItem::widthChanged, q, relayout),
                    QObject::connect(child, &QDeclarativeItem::heightChanged, q, relayout),
                    QObject::connect(child, &QGraphicsObject::visibleChanged, q, relayout)});
}

// For a child that was never watched, take() yields an empty vector and nothing happens.
void QDeclarativeBasePositionerPrivate::unwatch(QGraphicsItem *child)
{
    const QVector<QMetaObject::Connection> connections = watched.take(child);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
}

// Only warns: the child is placed all the same. usedAnchors() counts `fill` and `centerIn` as the
// lines they tie, so the masks below catch those as well.
void QDeclarativeBasePositionerPrivate::checkAnchors(QDeclarativeItem *child)
{
    QDeclarativeAnchors *anchors = QDeclarativeItemPrivate::get(child)->anchors;
    if (!anchors || warned.contains(child))
        return;
    QDeclarativeAnchors::Anchors conflicting;
    if (type == QDeclarativeBasePositioner::Horizontal)
        conflicting = QDeclarativeAnchors::Horizontal_Mask;
    else if (type == QDeclarativeBasePositioner::Vertical)
        conflicting = QDeclarativeAnchors::TopAnchor | QDeclarativeAnchors::BottomAnchor
            | QDeclarativeAnchors::VCenterAnchor;
    else
        conflicting = QDeclarativeAnchors::Horizontal_Mask | QDeclarativeAnchors::Vertical_Mask;
    if (anchors->usedAnchors() & conflicting) {
        warned.insert(child);
        qmlWarning(q) << q->anchorConflictMessage();
    }
}

void QDeclarativeBasePositionerPrivate::queuePositioning()
{
    if (queued)
        return;
    queued = true;
    QMetaObject::invokeMethod(
        q,
        [this] {
            // Cleared before the layout, so that a request made during it posts a new call instead
            // of being lost.
            queued = false;
            q->positionItems();
        },
        Qt::QueuedConnection);
}

QDeclarativeBasePositioner::QDeclarativeBasePositioner(PositionerType type,
                                                       QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeBasePositionerPrivate(this, type))
{
}

QDeclarativeBasePositioner::~QDeclarativeBasePositioner()
{
    // The children go in QDeclarativeItem's destructor, after this part is gone; nothing must
    // lay them out meanwhile.
    const QList<QGraphicsItem *> children = d->watched.keys();
    for (QGraphicsItem *child : children)
        d->unwatch(child);
}

qreal QDeclarativeBasePositioner::spacing() const
{
    return d->spacing;
}

void QDeclarativeBasePositioner::setSpacing(qreal spacing)
{
    // qFuzzyCompare() does not work against 0, a common spacing; adding 1 to both sides avoids
    // that.
    if (qFuzzyCompare(d->spacing + 1, spacing + 1))
        return;
    d->spacing = spacing;
    positionItems();
    Q_EMIT spacingChanged();
}

QDeclarativePositionerAttached *QDeclarativeBasePositioner::qmlAttachedProperties(QObject *object)
{
    auto *attached = new QDeclarativePositionerAttached(object);
    // Made after the last layout (a delegate made later): the next one fills it in.
    if (auto *item = qobject_cast<QGraphicsObject *>(object)) {
        QGraphicsObject *parent = item->parentObject();
        if (auto *positioner = qobject_cast<QDeclarativeBasePositioner *>(parent)) {
            // Queued rather than direct, because positionItems() cannot find the attached object
            // until this function has returned it. Before completion nothing is needed, as
            // componentComplete() does a layout anyway.
            if (positioner->isComponentComplete())
                positioner->d->queuePositioning();
        }
    }
    return attached;
}

void QDeclarativeBasePositioner::componentComplete()
{
    // The base class goes first: positionItems() returns at once while isComponentComplete() is
    // false.
    QDeclarativeItem::componentComplete();
    positionItems();
}

QVariant QDeclarativeBasePositioner::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemChildAddedChange) {
        auto *child = value.value<QGraphicsItem *>();
        // children() would skip a child that has no object part yet, so its layout waits until the
        // event loop runs again.
        if (child && !child->toGraphicsObject())
            d->queuePositioning();
        else
            positionItems();
    } else if (change == ItemChildRemovedChange) {
        auto *child = value.value<QGraphicsItem *>();
        d->unwatch(child);
        // Forgotten so that the child, if added again, or a new item at the same address gets its
        // own warning.
        d->warned.remove(child);
        d->leaving = child;
        positionItems();
        d->leaving = nullptr;
    }
    return QDeclarativeItem::itemChange(change, value);
}

void QDeclarativeBasePositioner::positionItems()
{
    if (!isComponentComplete())
        return;
    if (d->positioning) {
        // A child changed because of the layout (bound to the positioner's size): once more
        // when this one is done.
        d->again = true;
        return;
    }
    d->positioning = true;
    // A few rounds settle sizes bound to each other; more would be a loop.
    for (int round = 0; round < 4; ++round) {
        d->again = false;
        const QList<QDeclarativeItem *> children = d->children();
        QList<QDeclarativeItem *> placed;
        for (QDeclarativeItem *child : children) {
            d->watch(child);
            d->checkAnchors(child);
            // Visibility is judged relative to the positioner, so hiding the positioner itself
            // does not empty the layout.
            if (child->isVisibleTo(this) && child->width() > 0 && child->height() > 0)
                placed.append(child);
        }
        const QSizeF size = doPositioning(placed);
        // This can change the positioner's own size. A child whose width is bound to it then
        // resizes, re-enters positionItems() through its watch and sets `again`, which leads to
        // the next round.
        setImplicitWidth(size.width());
        setImplicitHeight(size.height());
        for (QDeclarativeItem *child : children) {
            // Looked up without creating one, so only children that use the attached properties
            // have one to fill. Children left out get -1 from indexOf(): with the middle one of
            // three hidden, the indexes are 0, -1 and 1, and the count is 2.
            auto *attached = qobject_cast<QDeclarativePositionerAttached *>(
                qmlAttachedPropertiesObject<QDeclarativeBasePositioner>(child, false));
            if (attached)
                attached->setPlace(placed.indexOf(child), placed.count());
        }
        if (!d->again)
            break;
    }
    d->positioning = false;
}
