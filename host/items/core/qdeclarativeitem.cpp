#include "qdeclarativeitem.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem_p.h"
#include "qdeclarativeitemkeyfilter_p.h"
#include "qdeclarativestategroup.h"

#include <QtGui/qevent.h>

#include <private/qgraphicsitem_p.h>

#include <algorithm>

void QDeclarativeItemPrivate::setGeometry(qreal newWidth, qreal newHeight)
{
    if (qFuzzyCompare(width + 1, newWidth + 1) && qFuzzyCompare(height + 1, newHeight + 1))
        return;
    const QRectF oldGeometry(q->x(), q->y(), width, height);
    const bool widthChanged = !qFuzzyCompare(width + 1, newWidth + 1);
    const bool heightChanged = !qFuzzyCompare(height + 1, newHeight + 1);
    q->prepareGeometryChange();
    width = newWidth;
    height = newHeight;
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
    q->setTransformOriginPoint(QPointF(width * column / 2, height * row / 2));
}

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
    const QObjectList objects = q->children();
    for (QObject *object : objects) {
        if (!qobject_cast<QGraphicsObject *>(object))
            result.append(object);
    }
    return result;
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
    // The anchors stop following anything before the rest of the item goes.
    delete d->anchors;
    d->anchors = nullptr;
    delete d->stateGroup;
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
    d->widthValid = true;
    d->setGeometry(width, d->height);
}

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

bool QDeclarativeItem::widthValid() const
{
    return d->widthValid;
}

bool QDeclarativeItem::heightValid() const
{
    return d->heightValid;
}

bool QDeclarativeItem::clip() const
{
    return flags() & ItemClipsChildrenToShape;
}

void QDeclarativeItem::setClip(bool clip)
{
    if (this->clip() == clip)
        return;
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

QQmlListProperty<QObject> QDeclarativeItem::data()
{
    return QQmlListProperty<QObject>(this, nullptr, QDeclarativeItemPrivate::data_append,
                                     QDeclarativeItemPrivate::data_count,
                                     QDeclarativeItemPrivate::data_at, nullptr);
}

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

void QDeclarativeItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

QDeclarativeStateGroup *QDeclarativeItemPrivate::states() const
{
    // Not a QObject child: it is the item's machinery, not one of its `data`.
    if (!stateGroup) {
        stateGroup = new QDeclarativeStateGroup;
        stateGroup->setWarningObject(q);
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
    states.append(&states, state);
}

int QDeclarativeItemPrivate::states_count(QQmlListProperty<QDeclarativeState> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    return group ? group->stateList().count() : 0;
}

QDeclarativeState *QDeclarativeItemPrivate::states_at(QQmlListProperty<QDeclarativeState> *list,
                                                      int index)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
    return group ? group->stateList().value(index) : nullptr;
}

void QDeclarativeItemPrivate::states_clear(QQmlListProperty<QDeclarativeState> *list)
{
    QDeclarativeStateGroup *group = static_cast<QDeclarativeItem *>(list->object)->d->stateGroup;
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

QString QDeclarativeItem::state() const
{
    return d->stateGroup ? d->stateGroup->state() : QString();
}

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

QDeclarativeStateGroup *QDeclarativeItem::stateGroup() const
{
    return d->stateGroup;
}

void QDeclarativeItem::classBegin()
{
    d->componentComplete = false;
}

void QDeclarativeItem::componentComplete()
{
    d->componentComplete = true;
    // Anchors set while QML built the item wait for it, and for the items they name, to exist.
    if (d->anchors)
        d->anchors->apply();
    if (d->stateGroup)
        d->stateGroup->componentComplete();
}

void QDeclarativeItem::geometryChanged(const QRectF &, const QRectF &) { }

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

void QDeclarativeItem::setFocusScope()
{
    QDeclarativeFocusChain::setFocusScope(this);
}

QVariant QDeclarativeItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemParentChange:
        QDeclarativeFocusChain::parentAboutToChange(this);
        break;
    case ItemParentHasChanged:
        QDeclarativeFocusChain::parentChanged(this);
        break;
    case ItemSceneHasChanged:
        QDeclarativeFocusChain::sceneChanged(this);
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
        return true;
    }
    return QGraphicsObject::sceneEvent(event);
}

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

void QDeclarativeItem::keyPressPreHandler(QKeyEvent *event)
{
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
    event->ignore();
    const QList<QDeclarativeItemKeyFilter *> filters = d->focusData.keyFilters;
    for (QDeclarativeItemKeyFilter *filter : filters) {
        filter->keyPressed(event, true);
        if (event->isAccepted())
            return;
    }
}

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
