/*
 * Gives a QGraphicsObject the properties and behavior of a QML item. The size setters all go
 * through setGeometry(), which stores the size, calls the geometryChanged() hook and then emits
 * the signals. Anchors, the state group and the tracking of the children's rectangle start on
 * first use, so a plain item does not pay for them. itemChange() passes moves in the item tree on
 * to the focus chain and to that tracking, while key events run through the attached key filters
 * before and after the item's own handling. The static functions serve QML's list properties and
 * find their item in list->object.
 */
#include "qdeclarativeitem.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem_p.h"
#include "qdeclarativeitemkeyfilter_p.h"
#include "qdeclarativeobjectowner.h"
#include "qdeclarativestategroup.h"

#include <QtGui/qevent.h>

#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicstransform.h>
#include <private/qgraphicsitem_p.h>

#include <algorithm>

// Both dimensions are stored before the hook and the signals run, so a widthChanged handler that
// reads the height already gets the new one. Callers update widthValid and heightValid themselves,
// since those tell an explicit size from an implicit one.
void QDeclarativeItemPrivate::setGeometry(qreal newWidth, qreal newHeight)
{
    // qFuzzyCompare() is relative and does not match zero with a tiny value, hence the 1 on both
    // sides: 0 and 1e-15 are compared as 1 and just over 1 and count as equal. A change that small
    // is dropped, not stored.
    if (qFuzzyCompare(width + 1, newWidth + 1) && qFuzzyCompare(height + 1, newHeight + 1))
        return;
    const QRectF oldGeometry(q->x(), q->y(), width, height);
    const bool widthChanged = !qFuzzyCompare(width + 1, newWidth + 1);
    const bool heightChanged = !qFuzzyCompare(height + 1, newHeight + 1);
    // Must come before the fields change: boundingRect() is computed from them, and the scene
    // needs the old rectangle to repaint the area and keep its index right.
    q->prepareGeometryChange();
    width = newWidth;
    height = newHeight;
    // The origin depends on the size, so it follows before anyone is told; otherwise a rotated
    // item would still turn about its old centre.
    updateTransformOriginPoint();
    q->geometryChanged(QRectF(q->x(), q->y(), width, height), oldGeometry);
    if (widthChanged)
        Q_EMIT q->widthChanged();
    if (heightChanged)
        Q_EMIT q->heightChanged();
}

void QDeclarativeItemPrivate::updateTransformOriginPoint()
{
    // The nine origins, row by row: corners, edge middles and the centre of the item.
    const int column = int(transformOrigin) % 3;
    const int row = int(transformOrigin) / 3;
    // The enum value counts along the rows from 0 to 8, and this arithmetic relies on that order.
    // Value 5 gives column 2 and row 1, so an item of 100 by 40 turns about (100, 20).
    q->setTransformOriginPoint(QPointF(width * column / 2, height * row / 2));
}

// Default property of an item: whatever is declared inside it lands here. Graphics objects,
// including ones that are not QDeclarativeItems, become child items and are placed and drawn with
// the item; anything else becomes a plain QObject child. Null is ignored.
void QDeclarativeItemPrivate::data_append(QQmlListProperty<QObject> *list, QObject *object)
{
    if (!object)
        return;
    auto *item = static_cast<QDeclarativeItem *>(list->object);
    if (auto *child = qobject_cast<QGraphicsObject *>(object))
        child->setParentItem(item);
    else
        object->setParent(item);
}

// childItems() comes in stacking order, which changes with z. Sorting by insertion keeps the
// indexes QML sees independent of how the children are stacked.
QList<QGraphicsItem *> QDeclarativeItemPrivate::childItemsInOrder(const QGraphicsItem *item)
{
    QList<QGraphicsItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), &QGraphicsItemPrivate::insertionOrder);
    return children;
}

QObjectList QDeclarativeItemPrivate::dataList() const
{
    // Child items first (in the order they were added), then the other objects.
    QObjectList result;
    const QList<QGraphicsItem *> items = childItemsInOrder(q);
    for (QGraphicsItem *child : items) {
        if (QGraphicsObject *object = child->toGraphicsObject())
            result.append(object);
    }
    // Graphics objects are left out here: those that are child items were listed above, and one
    // that sits under another item shows up in that item's data instead.
    const QObjectList objects = q->children();
    for (QObject *object : objects) {
        if (!qobject_cast<QGraphicsObject *>(object))
            result.append(object);
    }
    return result;
}

// Plain graphics items and foreign graphics objects are passed over, so the count can be lower
// than that of childItems().
QList<QDeclarativeItem *> QDeclarativeItemPrivate::itemChildren() const
{
    QList<QDeclarativeItem *> result;
    const QList<QGraphicsItem *> items = childItemsInOrder(q);
    for (QGraphicsItem *child : items) {
        if (auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject()))
            result.append(item);
    }
    return result;
}

QObjectList QDeclarativeItemPrivate::resourceList() const
{
    QObjectList result;
    const QObjectList objects = q->children();
    for (QObject *object : objects) {
        if (!qobject_cast<QGraphicsObject *>(object))
            result.append(object);
    }
    return result;
}

void QDeclarativeItemPrivate::children_append(QQmlListProperty<QDeclarativeItem> *list,
                                              QDeclarativeItem *item)
{
    if (item)
        item->setParentItem(static_cast<QDeclarativeItem *>(list->object));
}

int QDeclarativeItemPrivate::children_count(QQmlListProperty<QDeclarativeItem> *list)
{
    return static_cast<QDeclarativeItem *>(list->object)->d->itemChildren().count();
}

// Each call builds and sorts the list afresh, so an index holds only as long as the children stay
// the same, and walking n children costs n rebuilds. An index out of range gives null.
QDeclarativeItem *QDeclarativeItemPrivate::children_at(QQmlListProperty<QDeclarativeItem> *list,
                                                       int index)
{
    const QList<QDeclarativeItem *> items =
        static_cast<QDeclarativeItem *>(list->object)->d->itemChildren();
    return index >= 0 && index < items.count() ? items.at(index) : nullptr;
}

void QDeclarativeItemPrivate::resources_append(QQmlListProperty<QObject> *list, QObject *object)
{
    if (object)
        object->setParent(list->object);
}

int QDeclarativeItemPrivate::resources_count(QQmlListProperty<QObject> *list)
{
    return static_cast<QDeclarativeItem *>(list->object)->d->resourceList().count();
}

QObject *QDeclarativeItemPrivate::resources_at(QQmlListProperty<QObject> *list, int index)
{
    const QObjectList objects = static_cast<QDeclarativeItem *>(list->object)->d->resourceList();
    return index >= 0 && index < objects.count() ? objects.at(index) : nullptr;
}

void QDeclarativeItemPrivate::transform_append(QQmlListProperty<QGraphicsTransform> *list,
                                               QGraphicsTransform *transform)
{
    auto *item = static_cast<QDeclarativeItem *>(list->object);
    if (!transform || item->transformations().contains(transform))
        return;
    // A transform made in script goes with the item.
    if (!transform->parent())
        transform->setParent(item);
    // QGraphicsItem applies its list last to first; `transform` lists them in the order they
    // apply to the item (the first one first), so the list is kept reversed.
    QList<QGraphicsTransform *> transforms = item->transformations();
    // Appending A and then B leaves the stored list as B, A.
    transforms.prepend(transform);
    item->setTransformations(transforms);
    transformListChanged(item);
}

int QDeclarativeItemPrivate::transform_count(QQmlListProperty<QGraphicsTransform> *list)
{
    return static_cast<QDeclarativeItem *>(list->object)->transformations().count();
}

QGraphicsTransform *
QDeclarativeItemPrivate::transform_at(QQmlListProperty<QGraphicsTransform> *list, int index)
{
    const QList<QGraphicsTransform *> transforms =
        static_cast<QDeclarativeItem *>(list->object)->transformations();
    // Undoes the reversal made on append: with B, A stored, index 0 reads position 2 - 1 - 0 = 1,
    // which is A, the first one declared.
    return index >= 0 && index < transforms.count() ? transforms.at(transforms.count() - 1 - index)
                                                    : nullptr;
}

// Takes the transforms off the item without deleting them; one that has the item as its QObject
// parent stays its child.
void QDeclarativeItemPrivate::transform_clear(QQmlListProperty<QGraphicsTransform> *list)
{
    auto *item = static_cast<QDeclarativeItem *>(list->object);
    item->setTransformations({});
    transformListChanged(item);
}

void QDeclarativeItemPrivate::transformListChanged(QDeclarativeItem *item)
{
    // QGraphicsItem says nothing of a new transform list; an item that depends on its whole
    // transform (a Flipable's side) hears of it as of a new transform matrix.
    item->itemChange(QGraphicsItem::ItemTransformHasChanged,
                     QVariant::fromValue(item->QGraphicsItem::transform()));
}

// Follows the four values that updateChildrenRect() reads from a child. The connections are kept
// under the child's pointer, so calling this again for a known child does nothing and
// untrackChild() can find them later.
void QDeclarativeItemPrivate::trackChild(QGraphicsItem *child)
{
    auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
    if (!item || childConnections.contains(child))
        return;
    auto update = [this] { updateChildrenRect(); };
    childConnections.insert(child,
                            {QObject::connect(item, &QGraphicsObject::xChanged, q, update),
                             QObject::connect(item, &QGraphicsObject::yChanged, q, update),
                             QObject::connect(item, &QDeclarativeItem::widthChanged, q, update),
                             QObject::connect(item, &QDeclarativeItem::heightChanged, q, update)});
}

// Uses the pointer only as a key and disconnects by stored handles. The child may be in its
// destructor, when a cast to QDeclarativeItem no longer works. For a child that was not tracked,
// take() returns an empty list.
void QDeclarativeItemPrivate::untrackChild(QGraphicsItem *child)
{
    const QVector<QMetaObject::Connection> connections = childConnections.take(child);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
}

// Recomputes the rectangle from all child items, hidden ones included. `leaving` is a child on its
// way out that childItems() may still hold; `notify` is false when the caller wants the value
// stored without a signal. Does nothing until childrenRect() has been read once, nor while the
// item is being destroyed.
void QDeclarativeItemPrivate::updateChildrenRect(const QGraphicsItem *leaving, bool notify)
{
    if (!trackingChildrenRect || inDestructor)
        return;
    QRectF rect;
    bool first = true;
    const QList<QGraphicsItem *> children = q->childItems();
    for (QGraphicsItem *child : children) {
        if (child == leaving)
            continue;
        auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        if (!item)
            continue;
        // Done here rather than when a child is added, so that children that existed before
        // tracking began, or that were still under construction, are followed as well.
        trackChild(child);
        // Position and size only: a child's rotation or scale does not enlarge the rectangle.
        const QRectF geometry(item->x(), item->y(), item->width(), item->height());
        // Not QRectF::united(): an empty child still stretches the rectangle to its place.
        if (first) {
            rect = geometry;
            first = false;
        } else {
            // A child of 10 by 10 at (0, 0) and an empty one at (50, 5) give 50 by 10; united()
            // would leave the empty one out and give 10 by 10.
            const qreal left = qMin(rect.left(), geometry.left());
            const qreal top = qMin(rect.top(), geometry.top());
            const qreal right = qMax(rect.right(), geometry.right());
            const qreal bottom = qMax(rect.bottom(), geometry.bottom());
            rect = QRectF(left, top, right - left, bottom - top);
        }
    }
    if (rect == childrenRect)
        return;
    childrenRect = rect;
    if (notify)
        Q_EMIT q->childrenRectChanged(rect);
}

// Puts the update off until control returns to the event loop, when a child just being constructed
// is a whole object. The flag folds several requests into one call.
void QDeclarativeItemPrivate::queueChildrenRectUpdate()
{
    if (childrenRectQueued)
        return;
    childrenRectQueued = true;
    QMetaObject::invokeMethod(
        q,
        [this] {
            // Cleared before the update, so that a child added by a handler of childrenRectChanged
            // can queue the next one.
            childrenRectQueued = false;
            updateChildrenRect();
        },
        Qt::QueuedConnection);
}

// Has two results: false means a wrong argument, for which a warning has been printed, while true
// with a null target means the scene. Callers must therefore test the return value before they
// read the target.
bool QDeclarativeItemPrivate::mappingTarget(const char *function, QObject *item,
                                            QGraphicsItem **target) const
{
    *target = nullptr;
    if (!item)
        return true;
    if (auto *object = qobject_cast<QGraphicsObject *>(item)) {
        *target = object;
        return true;
    }
    qmlWarning(q) << QDeclarativeItem::tr(
                         "%1() given argument \"%2\" which is neither null nor an Item")
                         .arg(QLatin1String(function),
                              QLatin1String(item->metaObject()->className()));
    return false;
}

int QDeclarativeItemPrivate::data_count(QQmlListProperty<QObject> *list)
{
    return static_cast<QDeclarativeItem *>(list->object)->d->dataList().count();
}

QObject *QDeclarativeItemPrivate::data_at(QQmlListProperty<QObject> *list, int index)
{
    const QObjectList objects = static_cast<QDeclarativeItem *>(list->object)->d->dataList();
    return index >= 0 && index < objects.count() ? objects.at(index) : nullptr;
}

QDeclarativeItem::QDeclarativeItem(QDeclarativeItem *parent)
    : QGraphicsObject(parent), d(new QDeclarativeItemPrivate(this))
{
    // A plain item draws nothing and lets mouse presses through to the items below it; the
    // painting and interactive items switch these back on.
    setFlag(ItemHasNoContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    d->updateTransformOriginPoint();
}

QDeclarativeItem::~QDeclarativeItem()
{
    // Set before anything else goes: from here on the removal of children no longer touches the
    // children's rectangle or emits its signal.
    d->inDestructor = true;
    // A copy of the keys, because untrackChild() removes entries from the hash.
    const QList<QGraphicsItem *> tracked = d->childConnections.keys();
    for (QGraphicsItem *child : tracked)
        d->untrackChild(child);
    // The anchors stop following anything before the rest of the item goes.
    delete d->anchors;
    d->anchors = nullptr;
    delete d->stateGroup;
    // Reset to null because the children deleted below may still call into this item, and the
    // state functions test this pointer.
    d->stateGroup = nullptr;
    // Child items go here, while this item is still whole. Left to QGraphicsItem's destructor,
    // they would go when only its base part is left, and whoever follows them as they go (a
    // selection or a highlight that also holds this item) would ask this item for its geometry:
    // a call of a pure virtual function. One at a time, since deleting one may delete another
    // (its QObject child placed elsewhere in the item tree).
    QList<QGraphicsItem *> children;
    while (!(children = childItems()).isEmpty())
        delete children.first();
}

qreal QDeclarativeItem::width() const
{
    return d->width;
}

void QDeclarativeItem::setWidth(qreal width)
{
    // Marks the width as explicit even when the value stays the same, so that later implicit
    // widths no longer resize the item.
    d->widthValid = true;
    d->setGeometry(width, d->height);
}

// Gives the width back to the implicit size, which the item takes on at once and follows from then
// on.
void QDeclarativeItem::resetWidth()
{
    d->widthValid = false;
    d->setGeometry(d->implicitWidth, d->height);
}

qreal QDeclarativeItem::height() const
{
    return d->height;
}

void QDeclarativeItem::setHeight(qreal height)
{
    d->heightValid = true;
    d->setGeometry(d->width, height);
}

void QDeclarativeItem::resetHeight()
{
    d->heightValid = false;
    d->setGeometry(d->width, d->implicitHeight);
}

// One setGeometry() call for both dimensions, so geometryChanged() runs once with the final size
// instead of twice with a half-changed one in between.
void QDeclarativeItem::setSize(const QSizeF &size)
{
    d->widthValid = true;
    d->heightValid = true;
    d->setGeometry(size.width(), size.height());
}

qreal QDeclarativeItem::implicitWidth() const
{
    return d->implicitWidth;
}

// Resizes the item only while no explicit width is set. An implicit 80 gives a width of 80; after
// setWidth(50) an implicit 120 leaves it at 50, and resetWidth() then makes it 120. When both
// change, widthChanged is emitted before implicitWidthChanged.
void QDeclarativeItem::setImplicitWidth(qreal width)
{
    if (qFuzzyCompare(d->implicitWidth + 1, width + 1))
        return;
    d->implicitWidth = width;
    if (!d->widthValid)
        d->setGeometry(width, d->height);
    Q_EMIT implicitWidthChanged();
}

qreal QDeclarativeItem::implicitHeight() const
{
    return d->implicitHeight;
}

void QDeclarativeItem::setImplicitHeight(qreal height)
{
    if (qFuzzyCompare(d->implicitHeight + 1, height + 1))
        return;
    d->implicitHeight = height;
    if (!d->heightValid)
        d->setGeometry(d->width, height);
    Q_EMIT implicitHeightChanged();
}

// True from setWidth() or setSize() until resetWidth(). A width that came from the implicit size
// does not count.
bool QDeclarativeItem::widthValid() const
{
    return d->widthValid;
}

bool QDeclarativeItem::heightValid() const
{
    return d->heightValid;
}

// The graphics item's flag is the only store for this, so the property cannot disagree with what
// the scene does.
bool QDeclarativeItem::clip() const
{
    return flags() & ItemClipsChildrenToShape;
}

void QDeclarativeItem::setClip(bool clip)
{
    if (this->clip() == clip)
        return;
    // What an item paints may depend on it (a Text shows what runs past its width unless it
    // clips): the old area is repainted too.
    prepareGeometryChange();
    setFlag(ItemClipsChildrenToShape, clip);
    Q_EMIT clipChanged(clip);
}

bool QDeclarativeItem::smooth() const
{
    return d->smooth;
}

void QDeclarativeItem::setSmooth(bool smooth)
{
    if (d->smooth == smooth)
        return;
    d->smooth = smooth;
    update();
    Q_EMIT smoothChanged(smooth);
}

QDeclarativeItem::TransformOrigin QDeclarativeItem::transformOrigin() const
{
    return d->transformOrigin;
}

void QDeclarativeItem::setTransformOrigin(TransformOrigin origin)
{
    if (d->transformOrigin == origin)
        return;
    d->transformOrigin = origin;
    d->updateTransformOriginPoint();
    Q_EMIT transformOriginChanged(origin);
}

// No clear function is given, so from QML this list can be read and appended to but not emptied.
// The same holds for childrenList() and resources().
QQmlListProperty<QObject> QDeclarativeItem::data()
{
    return QQmlListProperty<QObject>(this, nullptr, QDeclarativeItemPrivate::data_append,
                                     QDeclarativeItemPrivate::data_count,
                                     QDeclarativeItemPrivate::data_at, nullptr);
}

QQmlListProperty<QDeclarativeItem> QDeclarativeItem::childrenList()
{
    return QQmlListProperty<QDeclarativeItem>(
        this, nullptr, QDeclarativeItemPrivate::children_append,
        QDeclarativeItemPrivate::children_count, QDeclarativeItemPrivate::children_at, nullptr);
}

QQmlListProperty<QObject> QDeclarativeItem::resources()
{
    return QQmlListProperty<QObject>(this, nullptr, QDeclarativeItemPrivate::resources_append,
                                     QDeclarativeItemPrivate::resources_count,
                                     QDeclarativeItemPrivate::resources_at, nullptr);
}

// The first read switches tracking on for good; before it, changes of the children cost nothing
// and childrenRectChanged is not emitted. This is why a const getter changes the private object.
QRectF QDeclarativeItem::childrenRect() const
{
    if (!d->trackingChildrenRect) {
        // Quietly: the first reader is often a binding that is being evaluated.
        d->trackingChildrenRect = true;
        d->updateChildrenRect(nullptr, false);
    }
    return d->childrenRect;
}

QQmlListProperty<QGraphicsTransform> QDeclarativeItem::transform()
{
    return QQmlListProperty<QGraphicsTransform>(
        this, nullptr, QDeclarativeItemPrivate::transform_append,
        QDeclarativeItemPrivate::transform_count, QDeclarativeItemPrivate::transform_at,
        QDeclarativeItemPrivate::transform_clear);
}

QVariant QDeclarativeItem::mapToItem(QObject *item, qreal x, qreal y) const
{
    QGraphicsItem *target = nullptr;
    if (!d->mappingTarget("mapToItem", item, &target))
        return QVariant();
    // A null target means scene coordinates. The call is qualified because this class has its own
    // mapToItem(), which hides the one in QGraphicsItem.
    const QPointF point =
        target ? QGraphicsItem::mapToItem(target, QPointF(x, y)) : mapToScene(QPointF(x, y));
    return QVariantMap {{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

QVariant QDeclarativeItem::mapFromItem(QObject *item, qreal x, qreal y) const
{
    QGraphicsItem *target = nullptr;
    if (!d->mappingTarget("mapFromItem", item, &target))
        return QVariant();
    const QPointF point =
        target ? QGraphicsItem::mapFromItem(target, QPointF(x, y)) : mapFromScene(QPointF(x, y));
    return QVariantMap {{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

// Looks at direct children only, and skips hidden ones and those that are not QDeclarativeItems.
// Null when none is hit.
QDeclarativeItem *QDeclarativeItem::childAt(qreal x, qreal y) const
{
    // Topmost first; the point goes through each child's transform.
    const QList<QGraphicsItem *> children = childItems();
    // childItems() lists the lowest child first, so the walk goes backwards.
    for (int i = children.count() - 1; i >= 0; --i) {
        auto *child = qobject_cast<QDeclarativeItem *>(children.at(i)->toGraphicsObject());
        if (!child || !child->isVisible())
            continue;
        const QPointF point = child->mapFromParent(QPointF(x, y));
        // All four edges count as inside: a child 100 wide is hit at x = 100 too. The test uses
        // the item's size, not its shape().
        if (point.x() >= 0 && point.y() >= 0 && point.x() <= child->width()
            && point.y() <= child->height()) {
            // Handed to script: it must never become the script's to collect.
            QQmlEngine::setObjectOwnership(child, QQmlEngine::CppOwnership);
            return child;
        }
    }
    return nullptr;
}

// Made on first access, so this does not return null. Internal code that must not create anchors
// tests d->anchors instead, as componentComplete() does.
QDeclarativeAnchors *QDeclarativeItem::anchors() const
{
    // Not a QObject child: `data` and `resources` list only what the QML file declared.
    if (!d->anchors)
        d->anchors = new QDeclarativeAnchors(const_cast<QDeclarativeItem *>(this));
    return d->anchors;
}

QDeclarativeAnchorLine QDeclarativeItem::left() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::Left);
}

QDeclarativeAnchorLine QDeclarativeItem::right() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::Right);
}

QDeclarativeAnchorLine QDeclarativeItem::horizontalCenter() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::HCenter);
}

QDeclarativeAnchorLine QDeclarativeItem::top() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::Top);
}

QDeclarativeAnchorLine QDeclarativeItem::bottom() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::Bottom);
}

QDeclarativeAnchorLine QDeclarativeItem::verticalCenter() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::VCenter);
}

QDeclarativeAnchorLine QDeclarativeItem::baseline() const
{
    return QDeclarativeAnchorLine(const_cast<QDeclarativeItem *>(this),
                                  QDeclarativeAnchorLine::Baseline);
}

qreal QDeclarativeItem::baselineOffset() const
{
    return d->baselineOffset;
}

void QDeclarativeItem::setBaselineOffset(qreal offset)
{
    if (qFuzzyCompare(d->baselineOffset + 1, offset + 1))
        return;
    d->baselineOffset = offset;
    Q_EMIT baselineOffsetChanged(offset);
}

bool QDeclarativeItem::isComponentComplete() const
{
    return d->componentComplete;
}

QRectF QDeclarativeItem::boundingRect() const
{
    return QRectF(0, 0, d->width, d->height);
}

// QGraphicsItem requires a paint function. It is not called while ItemHasNoContents is set, so a
// subclass that draws has to clear that flag as well as override this.
void QDeclarativeItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

// Creates the group on first use. Code that only wants to look reads the stateGroup field, which
// may be null.
QDeclarativeStateGroup *QDeclarativeItemPrivate::states() const
{
    // Not a QObject child: it is the item's machinery, not one of its `data`.
    if (!stateGroup) {
        stateGroup = new QDeclarativeStateGroup;
        stateGroup->setWarningObject(q);
        // A group made while QML is still building the item starts in the same unfinished phase,
        // and the item's componentComplete() ends it. One made later needs no such phase.
        if (!componentComplete)
            stateGroup->classBegin();
        QObject::connect(stateGroup, &QDeclarativeStateGroup::stateChanged, q,
                         &QDeclarativeItem::stateChanged);
    }
    return stateGroup;
}

// The lists read without making the item's state group: whoever walks every property of every
// item (the engine debugger) must not leave one behind on each.
void QDeclarativeItemPrivate::states_append(QQmlListProperty<QDeclarativeState> *list,
                                            QDeclarativeState *state)
{
    QQmlListProperty<QDeclarativeState> states =
        static_cast<QDeclarativeItem *>(list->object)->d->states()->statesProperty();
    // The group's own list functions do the work; the item's list only forwards to them.
    states.append(&states, state);
}

int QDeclarativeItemPrivate::states_count(QQmlListProperty<QDeclarativeState> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    // No group yet means an empty list, and reading it leaves things that way.
    return group ? group->stateList().count() : 0;
}

QDeclarativeState *QDeclarativeItemPrivate::states_at(QQmlListProperty<QDeclarativeState> *list,
                                                      int index)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    // value() returns null for an index out of range, where at() would assert.
    return group ? group->stateList().value(index) : nullptr;
}

void QDeclarativeItemPrivate::states_clear(QQmlListProperty<QDeclarativeState> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    // Without a group there is nothing to clear, and none is made just for that.
    if (!group)
        return;
    QQmlListProperty<QDeclarativeState> states = group->statesProperty();
    states.clear(&states);
}

void QDeclarativeItemPrivate::transitions_append(QQmlListProperty<QDeclarativeTransition> *list,
                                                 QDeclarativeTransition *transition)
{
    QQmlListProperty<QDeclarativeTransition> transitions =
        static_cast<QDeclarativeItem *>(list->object)->d->states()->transitionsProperty();
    transitions.append(&transitions, transition);
}

int QDeclarativeItemPrivate::transitions_count(QQmlListProperty<QDeclarativeTransition> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    return group ? group->transitionList().count() : 0;
}

QDeclarativeTransition *
QDeclarativeItemPrivate::transitions_at(QQmlListProperty<QDeclarativeTransition> *list, int index)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    return group ? group->transitionList().value(index) : nullptr;
}

void QDeclarativeItemPrivate::transitions_clear(QQmlListProperty<QDeclarativeTransition> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    if (!group)
        return;
    QQmlListProperty<QDeclarativeTransition> transitions = group->transitionsProperty();
    transitions.clear(&transitions);
}

// The empty string stands for the base state, which is also the answer for an item that has no
// group yet.
QString QDeclarativeItem::state() const
{
    return d->stateGroup ? d->stateGroup->state() : QString();
}

// Creates the group even on an item that declares no states, since the name has to be kept
// somewhere.
void QDeclarativeItem::setState(const QString &state)
{
    d->states()->setState(state);
}

QQmlListProperty<QDeclarativeState> QDeclarativeItem::states()
{
    return QQmlListProperty<QDeclarativeState>(
        this, nullptr, QDeclarativeItemPrivate::states_append,
        QDeclarativeItemPrivate::states_count, QDeclarativeItemPrivate::states_at,
        QDeclarativeItemPrivate::states_clear);
}

QQmlListProperty<QDeclarativeTransition> QDeclarativeItem::transitions()
{
    return QQmlListProperty<QDeclarativeTransition>(
        this, nullptr, QDeclarativeItemPrivate::transitions_append,
        QDeclarativeItemPrivate::transitions_count, QDeclarativeItemPrivate::transitions_at,
        QDeclarativeItemPrivate::transitions_clear);
}

// May be null, unlike the result of states() in the private class.
QDeclarativeStateGroup *QDeclarativeItem::stateGroup() const
{
    return d->stateGroup;
}

// QML calls this before it sets the first property. Until componentComplete(), code that needs the
// final values has to wait.
void QDeclarativeItem::classBegin()
{
    d->componentComplete = false;
}

void QDeclarativeItem::componentComplete()
{
    // Raised first, so that whatever the anchors and the states set off already sees a complete
    // item. The anchors come before the state group, so a state applied at the start is applied
    // after them.
    d->componentComplete = true;
    // Anchors set while QML built the item wait for it, and for the items they name, to exist.
    if (d->anchors)
        d->anchors->apply();
    if (d->stateGroup)
        d->stateGroup->componentComplete();
}

// Hook for subclasses that lay out their contents. setGeometry() calls it with the new rectangle
// first and the old one second, when the size is already stored but widthChanged and heightChanged
// are still to come.
void QDeclarativeItem::geometryChanged(const QRectF &, const QRectF &) { }

// Hides QGraphicsItem::hasFocus() and answers a different question: whether the item is the
// focused one of its own scope. Several items, each in a different scope, can say yes at once;
// hasActiveFocus() tells whether the item is on the chain that the keys follow.
bool QDeclarativeItem::hasFocus() const
{
    return d->focusData.focus;
}

void QDeclarativeItem::setFocus(bool focus)
{
    QDeclarativeFocusChain::setFocus(this, focus);
}

bool QDeclarativeItem::hasActiveFocus() const
{
    return d->focusData.activeFocus;
}

void QDeclarativeItem::forceActiveFocus()
{
    QDeclarativeFocusChain::forceActiveFocus(this);
}

bool QDeclarativeItem::isFocusScope() const
{
    return d->focusData.focusScope;
}

// Goes one way only: the focus chain sets the mark and offers nothing to take it back.
void QDeclarativeItem::setFocusScope()
{
    QDeclarativeFocusChain::setFocusScope(this);
}

QVariant QDeclarativeItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemParentChange:
        // Needs the old parent still in place: it remembers the old top item and takes the focused
        // member out of the old scope. The call after the change then settles it in the new scope,
        // so the two have to stay paired.
        QDeclarativeFocusChain::parentAboutToChange(this);
        break;
    case ItemParentHasChanged:
        QDeclarativeFocusChain::parentChanged(this);
        // A delegate that its view has just placed joins the view in the object tree.
        if (!parent() && value.value<QGraphicsItem *>())
            QDeclarativeObjectOwner::adoptDelegate(this);
        break;
    case ItemSceneHasChanged:
        // Acts only for a top item, whose chain gains or loses active focus as the tree enters or
        // leaves a scene.
        QDeclarativeFocusChain::sceneChanged(this);
        break;
    case ItemChildAddedChange:
        if (d->trackingChildrenRect && !d->inDestructor) {
            auto *child = value.value<QGraphicsItem *>();
            // A child still in its constructor is no object yet.
            if (child && child->toGraphicsObject())
                d->updateChildrenRect();
            else
                d->queueChildrenRectUpdate();
        }
        break;
    case ItemChildRemovedChange:
        if (d->trackingChildrenRect && !d->inDestructor) {
            auto *child = value.value<QGraphicsItem *>();
            // Untracked first and then passed as the leaving child; the update would otherwise
            // meet it in childItems() and connect to it again.
            d->untrackChild(child);
            d->updateChildrenRect(child);
        }
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

bool QDeclarativeItem::sceneEvent(QEvent *event)
{
    // QGraphicsItem would take Tab and Backtab for the scene's own focus chain; in QML they are
    // keys like any other (KeyNavigation, Keys.onTabPressed).
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        // True says only that the event was delivered. Whether the key was used is told by the
        // event's accepted flag, by which the scene decides to offer it to the parent item.
        return true;
    }
    return QGraphicsObject::sceneEvent(event);
}

// Nothing happens between the two passes here. A subclass with keys of its own handles them in
// between, and keeps this order: filters that go first, its own handling, then the filters that go
// after, each step only if the key is still unaccepted.
void QDeclarativeItem::keyPressEvent(QKeyEvent *event)
{
    keyPressPreHandler(event);
    if (!event->isAccepted())
        keyPressPostHandler(event);
}

void QDeclarativeItem::keyReleaseEvent(QKeyEvent *event)
{
    keyReleasePreHandler(event);
    if (!event->isAccepted())
        keyReleasePostHandler(event);
}

// Offers the key to the filters in turn, stopping at the first that accepts it. The false passed
// on marks the pass before the item's own handling; the post handler passes true.
void QDeclarativeItem::keyPressPreHandler(QKeyEvent *event)
{
    // Qt creates key events as accepted. Without this the loop would stop after the first filter,
    // even if that one did not want the key.
    event->ignore();
    // A copy: a handler may make or destroy filters.
    const QList<QDeclarativeItemKeyFilter *> filters = d->focusData.keyFilters;
    for (QDeclarativeItemKeyFilter *filter : filters) {
        filter->keyPressed(event, false);
        if (event->isAccepted())
            return;
    }
}

void QDeclarativeItem::keyPressPostHandler(QKeyEvent *event)
{
    // Clears the flag again, so that only a filter of this pass can mark the key as used.
    event->ignore();
    const QList<QDeclarativeItemKeyFilter *> filters = d->focusData.keyFilters;
    for (QDeclarativeItemKeyFilter *filter : filters) {
        filter->keyPressed(event, true);
        if (event->isAccepted())
            return;
    }
}

// The same walk for releases. A release is offered on its own, whether or not the matching press
// was accepted here.
void QDeclarativeItem::keyReleasePreHandler(QKeyEvent *event)
{
    event->ignore();
    const QList<QDeclarativeItemKeyFilter *> filters = d->focusData.keyFilters;
    for (QDeclarativeItemKeyFilter *filter : filters) {
        filter->keyReleased(event, false);
        if (event->isAccepted())
            return;
    }
}

// Reached from keyReleaseEvent() only when the first pass left the release unaccepted.
void QDeclarativeItem::keyReleasePostHandler(QKeyEvent *event)
{
    event->ignore();
    const QList<QDeclarativeItemKeyFilter *> filters = d->focusData.keyFilters;
    for (QDeclarativeItemKeyFilter *filter : filters) {
        filter->keyReleased(event, true);
        if (event->isAccepted())
            return;
    }
}
