#include "qdeclarativepathview.h"
#include "qdeclarativedraggesture_p.h"
#include "qdeclarativedragvelocity_p.h"
#include "qdeclarativeflickabletimeline_p.h"
#include "qdeclarativemodeluser_p.h"
#include "qdeclarativepath.h"
#include "qdeclarativepathviewattached.h"

#include <QtCore/qeasingcurve.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicssceneevent.h>
#include <private/qqmlchangeset_p.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qqmlopenmetaobject_p.h>

#include <algorithm>
#include <cmath>

namespace {

// Below this release speed (path length a second) a drag just ends: no flick.
constexpr qreal MinimumFlickVelocity = 75;
// No flick goes faster than this (path length a second).
constexpr qreal MaximumFlickVelocity = 2500;
// Offsets this close are the same place.
constexpr qreal Epsilon = 1e-6;

qreal wrapped(qreal value, qreal modulus)
{
    if (modulus <= 0)
        return 0;
    value = std::fmod(value, modulus);
    if (value < 0)
        value += modulus;
    // fmod of a value just below a multiple can round up to the modulus itself.
    return value >= modulus ? 0 : value;
}

} // namespace

// A delegate on the path, and where on it.
struct QDeclarativePathViewEntry
{
    int index;
    QPointer<QDeclarativeItem> item;
    qreal percent;
};

class QDeclarativePathViewPrivate : public QDeclarativeDragGesture, public QDeclarativeModelUser
{
public:
    explicit QDeclarativePathViewPrivate(QDeclarativePathView *q);

    void releaseDelegates(Change) override { releaseAll(); }
    void makeDelegates(Change) override
    {
        if (q->isComponentComplete())
            refill();
    }
    bool hasItems() const;
    // How many items share the path: pathItemCount, or all of them.
    int itemsOnPath() const;
    qreal rangeStart() const;
    bool enforcesRange() const
    {
        return rangeMode == QDeclarativePathView::StrictlyEnforceRange
            && highlightBegin <= highlightEnd;
    }
    // The percent of the item at `index`; false when it is off the path.
    bool percentOf(int index, qreal *percent) const;
    int indexAtRange() const;
    qreal offsetFor(int index) const;
    // The length of path between two neighbouring items.
    qreal itemLength() const;

    void layout();
    void place(QDeclarativePathViewEntry &entry);
    void create(int index, qreal percent);
    void prepare(QDeclarativeItem *item, int index);
    void release(QDeclarativeItem *item);
    void releaseAll();
    void updateAttributeType();
    void updateCurrentItem();
    void updateHighlight();
    void createHighlight();
    void setCurrent(int index);
    void applyOffset(qreal offset);
    void refill();

    bool acceptsPress(const QPointF &pos) const override;
    void startGesture(const QPointF &pos) override;
    bool dragTo(const QPointF &pos) override;
    void endGesture() override;
    void dropVelocity() override { drag.stop(); }
    void snap();
    void moveTo(qreal target, int duration);
    void stopMotion();
    void step(int elapsed);
    void updateMotionState();
    int now() const { return timeline->currentTime(); }

    QDeclarativePathView *q;
    QPointer<QDeclarativePath> path;
    QQmlOpenMetaObjectType *attributeType = nullptr;
    QStringList attributeNames;
    QVector<QDeclarativePathViewEntry> entries;
    int modelCount = 0;
    int currentIndex = 0;
    QPointer<QDeclarativeItem> currentItem;
    qreal offset = 0;
    int pathItemCount = -1;
    QPointer<QQmlComponent> highlightComponent;
    QPointer<QDeclarativeItem> highlightItem;
    qreal highlightBegin = 0;
    qreal highlightEnd = 0;
    QDeclarativePathView::HighlightRangeMode rangeMode = QDeclarativePathView::StrictlyEnforceRange;
    int highlightMoveDuration = 300;
    qreal dragMargin = 0;
    qreal flickDeceleration = 100;

    QDeclarativeFlickableTimeline *timeline;
    // The gesture.
    bool dragging = false;
    qreal lastPercent = 0;
    QDeclarativeDragVelocity drag; // of the offset
    // A flick, slowing down; with `snapping`, to stop right on an item.
    bool flicking = false;
    bool snapping = false;
    qreal flickVelocity = 0;
    qreal flickBraking = 0; // offset a second, a second
    qreal flickRemaining = 0; // offset still to go to the item it stops on
    // An eased move of the offset (to a new current index, or to snap after a drag).
    bool easing = false;
    bool easingToIndex = false;
    qreal easeFrom = 0;
    qreal easeTo = 0;
    int easeElapsed = 0;
    int easeDuration = 0;
    // What the properties last said, to signal only changes.
    bool movingState = false;
    bool flickingState = false;

    int creatingIndex = -1;
    bool layingOut = false;
    bool layoutAgain = false;
    bool offsetGiven = false; // by the file, before it completed
    // The highlight's place on the path, and how far behind the current item it still is.
    qreal highlightPercent = 0;
    qreal highlightLag = 0;
    int highlightElapsed = 0;
};

QDeclarativePathViewPrivate::QDeclarativePathViewPrivate(QDeclarativePathView *q)
    : QDeclarativeDragGesture(q),
      q(q),
      timeline(new QDeclarativeFlickableTimeline([this](int elapsed) { step(elapsed); }, q))
{
    setElement(q, &QDeclarativePathView::_q_modelUpdated, &QDeclarativePathView::_q_initItem);
}

bool QDeclarativePathViewPrivate::hasItems() const
{
    return q->isComponentComplete() && path && model && model->isValid() && modelCount > 0;
}

int QDeclarativePathViewPrivate::itemsOnPath() const
{
    return pathItemCount > 0 && pathItemCount < modelCount ? pathItemCount : modelCount;
}

qreal QDeclarativePathViewPrivate::rangeStart() const
{
    return rangeMode != QDeclarativePathView::NoHighlightRange && highlightBegin <= highlightEnd
        ? qBound<qreal>(0, highlightBegin, 1)
        : 0;
}

bool QDeclarativePathViewPrivate::percentOf(int index, qreal *percent) const
{
    const int shown = itemsOnPath();
    if (shown <= 0)
        return false;
    // Items go round the path in the window [-start, 1 - start) of the items shown, so that
    // the one at offset 0 stands at the start of the highlight range.
    const qreal start = rangeStart();
    const qreal low = -start * shown;
    qreal position = wrapped(index + offset, modelCount);
    if (position >= low + modelCount - Epsilon)
        position -= modelCount;
    *percent = qBound<qreal>(0, start + position / shown, 1);
    return position < low + shown - Epsilon;
}

int QDeclarativePathViewPrivate::indexAtRange() const
{
    if (modelCount <= 0)
        return 0;
    return int(wrapped(std::floor(modelCount - offset + 0.5), modelCount));
}

qreal QDeclarativePathViewPrivate::offsetFor(int index) const
{
    return wrapped(modelCount - index, modelCount);
}

qreal QDeclarativePathViewPrivate::itemLength() const
{
    const int shown = itemsOnPath();
    return path && shown > 0 ? path->length() / shown : 0;
}

void QDeclarativePathViewPrivate::layout()
{
    if (layingOut) {
        // A delegate's bindings moved the view while it was made: once more when done.
        layoutAgain = true;
        return;
    }
    layingOut = true;
    do {
        layoutAgain = false;
        if (!hasItems()) {
            releaseAll();
            break;
        }
        // Which items are on the path, in path order. They stand a whole number of items
        // apart from the offset: only the few places in the window need looking at, however
        // many rows the model has.
        QVector<QPair<int, qreal>> wanted;
        const int shown = itemsOnPath();
        const qreal first = std::floor(-rangeStart() * shown - offset);
        for (int step = 0; step <= shown + 1; ++step) {
            const int index = int(wrapped(first + step, modelCount));
            qreal percent = 0;
            const bool seen = std::any_of(wanted.cbegin(), wanted.cend(),
                                          [index](const auto &w) { return w.first == index; });
            if (!seen && percentOf(index, &percent))
                wanted.append({index, percent});
        }
        for (int i = entries.count() - 1; i >= 0; --i) {
            const int index = entries.at(i).index;
            const bool stays = std::any_of(wanted.cbegin(), wanted.cend(),
                                           [index](const auto &w) { return w.first == index; });
            if (!stays || !entries.at(i).item) {
                QPointer<QDeclarativeItem> item = entries.at(i).item;
                entries.remove(i);
                release(item);
            }
        }
        for (const auto &w : qAsConst(wanted)) {
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&w](const auto &e) { return e.index == w.first; });
            if (entry == entries.end()) {
                create(w.first, w.second);
                continue;
            }
            entry->percent = w.second;
            place(*entry);
        }
    } while (layoutAgain);
    layingOut = false;
    updateCurrentItem();
    updateHighlight();
}

void QDeclarativePathViewPrivate::place(QDeclarativePathViewEntry &entry)
{
    QDeclarativeItem *item = entry.item;
    if (!item || !path)
        return;
    const QPointF point = path->pointAt(entry.percent);
    item->setPos(point - QPointF(item->width() / 2, item->height() / 2));
    auto *attached = qobject_cast<QDeclarativePathViewAttached *>(
        qmlAttachedPropertiesObject<QDeclarativePathView>(item, false));
    if (!attached)
        return;
    for (const QString &name : qAsConst(attributeNames))
        attached->setAttribute(name.toUtf8(), path->attributeAt(name, entry.percent));
    attached->setOnPath(true);
}

void QDeclarativePathViewPrivate::prepare(QDeclarativeItem *item, int index)
{
    // Before the delegate's bindings run: `parent` is the view, and every attribute is there.
    item->setParentItem(q);
    auto *attached = qobject_cast<QDeclarativePathViewAttached *>(
        qmlAttachedPropertiesObject<QDeclarativePathView>(item, true));
    if (!attached)
        return;
    attached->setView(q, attributeType);
    qreal percent = 0;
    const bool onPath = percentOf(index, &percent);
    if (path) {
        for (const QString &name : qAsConst(attributeNames))
            attached->setAttribute(name.toUtf8(), path->attributeAt(name, percent));
    }
    attached->setOnPath(onPath);
    attached->setCurrentItem(index == currentIndex);
}

void QDeclarativePathViewPrivate::create(int index, qreal percent)
{
    if (!model)
        return;
    // Synchronous: the delegate is whole and placed when the call returns.
    creatingIndex = index;
    QObject *object = model->object(index, QQmlIncubator::Synchronous);
    creatingIndex = -1;
    if (!object)
        return;
    auto *item = qobject_cast<QDeclarativeItem *>(object);
    if (!item) {
        model->release(object);
        warnDelegateNotItem(QDeclarativePathView::tr("Delegate must be of Item type"));
        return;
    }
    // A VisualItemModel hands out items made long before: they never saw initItem.
    if (item->parentItem() != q)
        prepare(item, index);
    const QPointer<QDeclarativeItem> guard(item);
    // A delegate whose size follows its content is centred on its point again.
    const auto replace = [this, guard] {
        for (QDeclarativePathViewEntry &entry : entries) {
            if (entry.item == guard)
                place(entry);
        }
    };
    QObject::connect(item, &QDeclarativeItem::widthChanged, q, replace);
    QObject::connect(item, &QDeclarativeItem::heightChanged, q, replace);
    entries.append({index, item, percent});
    place(entries.last());
}

void QDeclarativePathViewPrivate::release(QDeclarativeItem *item)
{
    if (!item)
        return;
    QObject::disconnect(item, nullptr, q, nullptr);
    if (auto *attached = qobject_cast<QDeclarativePathViewAttached *>(
            qmlAttachedPropertiesObject<QDeclarativePathView>(item, false))) {
        attached->setOnPath(false);
        attached->setCurrentItem(false);
    }
    // Off the view now; the delegate model deletes it later.
    item->setParentItem(nullptr);
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
    if (model)
        model->release(item);
}

void QDeclarativePathViewPrivate::releaseAll()
{
    const QVector<QDeclarativePathViewEntry> gone = entries;
    entries.clear();
    for (const QDeclarativePathViewEntry &entry : gone)
        release(entry.item);
    updateCurrentItem();
}

void QDeclarativePathViewPrivate::updateAttributeType()
{
    const QStringList names = path ? path->attributes() : QStringList();
    if (attributeType && names == attributeNames)
        return;
    // The delegates' attached objects were made with the old attributes.
    releaseAll();
    if (attributeType)
        attributeType->release();
    attributeType = nullptr;
    attributeNames = names;
    if (QQmlEngine *engine = qmlEngine(q)) {
        attributeType =
            new QQmlOpenMetaObjectType(&QDeclarativePathViewAttached::staticMetaObject, engine);
        QVector<QByteArray> properties;
        for (const QString &name : names)
            properties.append(name.toUtf8());
        attributeType->createProperties(properties);
    }
}

void QDeclarativePathViewPrivate::updateCurrentItem()
{
    QDeclarativeItem *item = nullptr;
    for (const QDeclarativePathViewEntry &entry : qAsConst(entries)) {
        if (entry.item) {
            if (auto *attached = qobject_cast<QDeclarativePathViewAttached *>(
                    qmlAttachedPropertiesObject<QDeclarativePathView>(entry.item, false)))
                attached->setCurrentItem(entry.index == currentIndex);
        }
        if (entry.index == currentIndex)
            item = entry.item;
    }
    if (currentItem == item)
        return;
    currentItem = item;
    Q_EMIT q->currentItemChanged();
}

void QDeclarativePathViewPrivate::updateHighlight()
{
    if (!highlightItem)
        return;
    if (!hasItems()) {
        highlightItem->setVisible(false);
        return;
    }
    // With the range enforced the highlight stays in it, and the items come to it.
    qreal percent = rangeStart();
    if (!enforcesRange())
        percentOf(currentIndex, &percent);
    if (highlightLag != 0) {
        // On its way to the current item, which it reaches as the lag eases out to nothing.
        const qreal t = qMin<qreal>(1, qreal(highlightElapsed) / qMax(1, highlightMoveDuration));
        const qreal left = 1 - QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
        percent += highlightLag * left;
        if (path->isClosed())
            percent -= std::floor(percent);
        percent = qBound<qreal>(0, percent, 1);
    }
    highlightPercent = percent;
    const QPointF point = path->pointAt(percent);
    highlightItem->setPos(point - QPointF(highlightItem->width() / 2, highlightItem->height() / 2));
    highlightItem->setVisible(true);
}

void QDeclarativePathViewPrivate::createHighlight()
{
    if (highlightItem) {
        delete highlightItem.data();
        highlightItem = nullptr;
        Q_EMIT q->highlightItemChanged();
    }
    if (!highlightComponent || !q->isComponentComplete())
        return;
    QQmlContext *creation = highlightComponent->creationContext();
    auto *context = new QQmlContext(creation ? creation : qmlContext(q));
    QObject *object = highlightComponent->beginCreate(context);
    auto *item = qobject_cast<QDeclarativeItem *>(object);
    if (!item) {
        if (object) {
            highlightComponent->completeCreate();
            delete object;
        }
        delete context;
        qmlWarning(q) << QDeclarativePathView::tr("Highlight must be of Item type");
        return;
    }
    context->setParent(item);
    item->setParentItem(q);
    // Behind every delegate.
    const QList<QGraphicsItem *> children = q->childItems();
    if (!children.isEmpty() && children.first() != item)
        item->stackBefore(children.first());
    highlightComponent->completeCreate();
    highlightItem = item;
    QObject::connect(item, &QDeclarativeItem::widthChanged, q, [this] { updateHighlight(); });
    QObject::connect(item, &QDeclarativeItem::heightChanged, q, [this] { updateHighlight(); });
    updateHighlight();
    Q_EMIT q->highlightItemChanged();
}

void QDeclarativePathViewPrivate::setCurrent(int index)
{
    if (currentIndex == index)
        return;
    currentIndex = index;
    Q_EMIT q->currentIndexChanged();
    updateCurrentItem();
    // Where the offset does not bring the new current item to the highlight, the highlight
    // moves to it along the path.
    qreal target = 0;
    if (highlightItem && highlightItem->isVisible() && hasItems() && !enforcesRange()
        && highlightMoveDuration > 0) {
        percentOf(currentIndex, &target);
        qreal lag = highlightPercent - target;
        if (path->isClosed())
            lag -= std::floor(lag + 0.5);
        highlightLag = lag;
        highlightElapsed = 0;
        if (lag != 0)
            timeline->ensureRunning();
    } else {
        highlightLag = 0;
    }
    updateHighlight();
}

void QDeclarativePathViewPrivate::applyOffset(qreal value)
{
    value = wrapped(value, modelCount);
    if (value == offset)
        return;
    offset = value;
    Q_EMIT q->offsetChanged();
    layout();
    // An eased move to a new current index keeps that index all the way.
    if (enforcesRange() && !(easing && easingToIndex))
        setCurrent(indexAtRange());
    updateHighlight();
}

void QDeclarativePathViewPrivate::refill()
{
    // After a reset of the model or the view: the current index within the model, and the
    // offset that shows it at the highlight when there is a range.
    stopMotion();
    const int newCount = model && model->isValid() ? model->count() : 0;
    const bool countChanged = newCount != modelCount;
    modelCount = newCount;
    if (currentIndex >= modelCount)
        setCurrent(qMax(0, modelCount - 1));
    const qreal newOffset = rangeMode != QDeclarativePathView::NoHighlightRange
        ? offsetFor(currentIndex)
        : wrapped(offset, modelCount);
    if (newOffset != offset) {
        offset = newOffset;
        Q_EMIT q->offsetChanged();
    }
    layout();
    if (countChanged)
        Q_EMIT q->countChanged();
}

bool QDeclarativePathViewPrivate::acceptsPress(const QPointF &pos) const
{
    if (!interactive || !hasItems())
        return false;
    // On a delegate, or within the drag margin of the path.
    for (const QDeclarativePathViewEntry &entry : entries) {
        if (entry.item && entry.item->isVisible()
            && entry.item->contains(entry.item->mapFromItem(q, pos)))
            return true;
    }
    qreal distance = 0;
    path->percentNearest(pos, &distance);
    return dragMargin > 0 && distance <= dragMargin;
}

void QDeclarativePathViewPrivate::startGesture(const QPointF &pos)
{
    dragging = false;
    // A press stops the items where they stand.
    flicking = false;
    easing = false;
    lastPercent = path->percentNearest(pos);
    timeline->ensureRunning();
    drag.start(now());
    updateMotionState();
}

bool QDeclarativePathViewPrivate::dragTo(const QPointF &pos)
{
    if (!hasItems())
        return false;
    if (!dragging) {
        const int threshold = QGuiApplication::styleHints()->startDragDistance();
        if ((pos - pressPos).manhattanLength() <= threshold)
            return false;
        dragging = true;
    }
    const qreal percent = path->percentNearest(pos);
    qreal delta = percent - lastPercent;
    // Round a closed path, the short way from the last point.
    if (path->isClosed())
        delta -= std::floor(delta + 0.5);
    lastPercent = percent;
    const qreal moved = delta * itemsOnPath();
    drag.add(moved, now());
    applyOffset(offset + moved);
    updateMotionState();
    return true;
}

void QDeclarativePathViewPrivate::endGesture()
{
    const bool wasDragging = dragging;
    dragging = false;
    const qreal velocity = wasDragging ? drag.releaseVelocity(now()) : 0;
    const qreal length = itemLength();
    const qreal pixels = qBound(-MaximumFlickVelocity, velocity * length, MaximumFlickVelocity);
    if (length > 0 && std::abs(pixels) >= MinimumFlickVelocity) {
        flicking = true;
        flickVelocity = pixels / length;
        flickBraking = flickDeceleration / length;
        snapping = enforcesRange();
        if (snapping) {
            // Stops on an item: as far as the flick would go, on to the next whole offset,
            // braking just so much as to stop there.
            const qreal reach = flickVelocity * flickVelocity / (2 * flickBraking);
            const qreal target = flickVelocity > 0 ? std::ceil(offset + reach - Epsilon)
                                                   : std::floor(offset - reach + Epsilon);
            flickRemaining = target - offset;
            const qreal distance = std::abs(flickRemaining);
            if (distance < Epsilon) {
                flicking = false;
                snap();
            } else {
                flickBraking = flickVelocity * flickVelocity / (2 * distance);
            }
        }
    } else {
        snap();
    }
    updateMotionState();
}

void QDeclarativePathViewPrivate::snap()
{
    if (!enforcesRange() || !hasItems())
        return;
    const qreal target = std::floor(offset + 0.5);
    if (std::abs(target - offset) < Epsilon) {
        applyOffset(target);
        return;
    }
    easingToIndex = false;
    moveTo(target, highlightMoveDuration);
}

void QDeclarativePathViewPrivate::moveTo(qreal target, int duration)
{
    if (duration <= 0 || !q->isComponentComplete()) {
        easing = false;
        applyOffset(target);
        return;
    }
    easing = true;
    easeFrom = offset;
    easeTo = target;
    easeElapsed = 0;
    easeDuration = duration;
    timeline->ensureRunning();
    updateMotionState();
}

void QDeclarativePathViewPrivate::stopMotion()
{
    flicking = false;
    easing = false;
    drag.stop();
    updateMotionState();
}

void QDeclarativePathViewPrivate::step(int elapsed)
{
    const qreal seconds = elapsed / 1000.0;
    if (flicking) {
        const qreal speed = std::abs(flickVelocity);
        const qreal slowed = qMax<qreal>(0, speed - flickBraking * seconds);
        const qreal direction = flickVelocity > 0 ? 1 : -1;
        qreal moved = (speed + slowed) / 2 * seconds * direction;
        flickVelocity = slowed * direction;
        if (snapping) {
            // The offset wraps round; what is left to go does not.
            if (slowed <= 0 || std::abs(moved) >= std::abs(flickRemaining) - Epsilon) {
                moved = flickRemaining;
                flickVelocity = 0;
            }
            flickRemaining -= moved;
        }
        if (flickVelocity == 0)
            flicking = false;
        applyOffset(offset + moved);
        if (snapping && !flicking)
            applyOffset(std::floor(offset + 0.5));
    } else if (easing) {
        easeElapsed += elapsed;
        const qreal t = qMin<qreal>(1, qreal(easeElapsed) / easeDuration);
        const qreal eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
        if (t >= 1)
            easing = false;
        applyOffset(easeFrom + (easeTo - easeFrom) * eased);
        if (!easing && enforcesRange())
            setCurrent(indexAtRange());
    }
    updateMotionState();
    if (highlightLag != 0) {
        highlightElapsed += elapsed;
        if (highlightElapsed >= highlightMoveDuration)
            highlightLag = 0;
        updateHighlight();
    }
    if (!pressed && !flicking && !easing && highlightLag == 0)
        timeline->stop();
}

void QDeclarativePathViewPrivate::updateMotionState()
{
    const bool moving = dragging || flicking || easing;
    const bool wasMoving = movingState;
    const bool wasFlicking = flickingState;
    movingState = moving;
    flickingState = flicking;
    // Start signals go from the outer motion inwards, the end signals the other way round.
    if (moving && !wasMoving) {
        Q_EMIT q->movingChanged();
        Q_EMIT q->movementStarted();
    }
    if (flicking && !wasFlicking) {
        Q_EMIT q->flickingChanged();
        Q_EMIT q->flickStarted();
    }
    if (!flicking && wasFlicking) {
        Q_EMIT q->flickingChanged();
        Q_EMIT q->flickEnded();
    }
    if (!moving && wasMoving) {
        Q_EMIT q->movingChanged();
        Q_EMIT q->movementEnded();
    }
}

QDeclarativePathView::QDeclarativePathView(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativePathViewPrivate(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Sees the presses on its delegates, to take the mouse once a drag starts.
    setFiltersChildEvents(true);
}

QDeclarativePathView::~QDeclarativePathView()
{
    // The delegates would otherwise wait for a later event loop pass, shown but without us.
    const QVector<QDeclarativePathViewEntry> entries = d->entries;
    d->entries.clear();
    for (const QDeclarativePathViewEntry &entry : entries) {
        if (!entry.item || !d->model)
            continue;
        QObject::disconnect(entry.item, nullptr, this, nullptr);
        d->releaseAtEnd(entry.item);
    }
    delete d->highlightItem.data();
    delete d->ownModel;
    d->ownModel = nullptr;
    if (d->attributeType)
        d->attributeType->release();
}

QVariant QDeclarativePathView::model() const
{
    return d->modelProperty();
}

void QDeclarativePathView::setModel(const QVariant &model)
{
    if (d->setModel(model))
        Q_EMIT modelChanged();
}

QDeclarativePath *QDeclarativePathView::path() const
{
    return d->path;
}

void QDeclarativePathView::setPath(QDeclarativePath *path)
{
    if (d->path == path)
        return;
    if (d->path)
        QObject::disconnect(d->path.data(), nullptr, this, nullptr);
    d->path = path;
    if (path)
        connect(path, &QDeclarativePath::changed, this, &QDeclarativePathView::_q_pathChanged);
    if (isComponentComplete())
        _q_pathChanged();
    Q_EMIT pathChanged();
}

int QDeclarativePathView::currentIndex() const
{
    return d->currentIndex;
}

void QDeclarativePathView::setCurrentIndex(int index)
{
    if (d->modelCount > 0)
        index = int(wrapped(index, d->modelCount));
    else if (index < 0)
        return;
    if (!isComponentComplete() || d->modelCount <= 0) {
        // Taken up once the model has rows.
        d->setCurrent(index);
        return;
    }
    const bool moved = index != d->currentIndex;
    d->setCurrent(index);
    if (d->rangeMode == NoHighlightRange || d->pressed)
        return;
    // The offset goes the short way round to put the new current item at the highlight.
    qreal target = d->offsetFor(index);
    qreal delta = target - d->offset;
    delta -= std::floor(delta / d->modelCount + 0.5) * d->modelCount;
    if (std::abs(delta) < Epsilon && !moved)
        return;
    d->flicking = false;
    d->easingToIndex = true;
    d->moveTo(d->offset + delta, d->highlightMoveDuration);
}

QDeclarativeItem *QDeclarativePathView::currentItem() const
{
    return d->currentItem;
}

qreal QDeclarativePathView::offset() const
{
    return d->offset;
}

void QDeclarativePathView::setOffset(qreal offset)
{
    if (!isComponentComplete()) {
        // Wrapped once the count is known.
        d->offsetGiven = true;
        d->offset = offset;
        return;
    }
    d->flicking = false;
    d->easing = false;
    d->applyOffset(offset);
    d->updateMotionState();
}

QQmlComponent *QDeclarativePathView::highlight() const
{
    return d->highlightComponent;
}

void QDeclarativePathView::setHighlight(QQmlComponent *highlight)
{
    if (d->highlightComponent == highlight)
        return;
    d->highlightComponent = highlight;
    d->createHighlight();
    Q_EMIT highlightChanged();
}

QDeclarativeItem *QDeclarativePathView::highlightItem() const
{
    return d->highlightItem;
}

qreal QDeclarativePathView::preferredHighlightBegin() const
{
    return d->highlightBegin;
}

void QDeclarativePathView::setPreferredHighlightBegin(qreal begin)
{
    if (d->highlightBegin == begin)
        return;
    d->highlightBegin = begin;
    // The items move with the range; the offset and the current index stay.
    d->layout();
    Q_EMIT preferredHighlightBeginChanged();
}

qreal QDeclarativePathView::preferredHighlightEnd() const
{
    return d->highlightEnd;
}

void QDeclarativePathView::setPreferredHighlightEnd(qreal end)
{
    if (d->highlightEnd == end)
        return;
    d->highlightEnd = end;
    // The items move with the range; the offset and the current index stay.
    d->layout();
    Q_EMIT preferredHighlightEndChanged();
}

QDeclarativePathView::HighlightRangeMode QDeclarativePathView::highlightRangeMode() const
{
    return d->rangeMode;
}

void QDeclarativePathView::setHighlightRangeMode(HighlightRangeMode mode)
{
    if (d->rangeMode == mode)
        return;
    d->rangeMode = mode;
    d->layout();
    Q_EMIT highlightRangeModeChanged();
}

int QDeclarativePathView::highlightMoveDuration() const
{
    return d->highlightMoveDuration;
}

void QDeclarativePathView::setHighlightMoveDuration(int duration)
{
    if (d->highlightMoveDuration == duration)
        return;
    d->highlightMoveDuration = duration;
    Q_EMIT highlightMoveDurationChanged();
}

qreal QDeclarativePathView::dragMargin() const
{
    return d->dragMargin;
}

void QDeclarativePathView::setDragMargin(qreal margin)
{
    if (d->dragMargin == margin)
        return;
    d->dragMargin = margin;
    Q_EMIT dragMarginChanged();
}

qreal QDeclarativePathView::flickDeceleration() const
{
    return d->flickDeceleration;
}

void QDeclarativePathView::setFlickDeceleration(qreal deceleration)
{
    // A deceleration of zero or less would never stop a flick.
    deceleration = qMax<qreal>(deceleration, 0.001);
    if (d->flickDeceleration == deceleration)
        return;
    d->flickDeceleration = deceleration;
    Q_EMIT flickDecelerationChanged();
}

bool QDeclarativePathView::isInteractive() const
{
    return d->interactive;
}

void QDeclarativePathView::setInteractive(bool interactive)
{
    if (d->interactive == interactive)
        return;
    d->interactive = interactive;
    if (!interactive && d->pressed) {
        // A gesture under way ends where it is, on an item.
        if (scene() && scene()->mouseGrabberItem() == this)
            ungrabMouse();
        d->pressed = false;
        d->dragging = false;
        d->snap();
        d->updateMotionState();
    }
    Q_EMIT interactiveChanged();
}

bool QDeclarativePathView::isMoving() const
{
    return d->movingState;
}

bool QDeclarativePathView::isFlicking() const
{
    return d->flickingState;
}

int QDeclarativePathView::count() const
{
    return d->modelCount;
}

QQmlComponent *QDeclarativePathView::delegate() const
{
    return d->delegate;
}

void QDeclarativePathView::setDelegate(QQmlComponent *delegate)
{
    if (d->setDelegate(delegate))
        Q_EMIT delegateChanged();
}

int QDeclarativePathView::pathItemCount() const
{
    return d->pathItemCount;
}

void QDeclarativePathView::setPathItemCount(int count)
{
    if (d->pathItemCount == count)
        return;
    d->pathItemCount = count;
    d->layout();
    Q_EMIT pathItemCountChanged();
}

int QDeclarativePathView::indexAt(qreal x, qreal y) const
{
    // Topmost first.
    for (int i = d->entries.count() - 1; i >= 0; --i) {
        const QDeclarativePathViewEntry &entry = d->entries.at(i);
        if (entry.item && entry.item->contains(entry.item->mapFromItem(this, QPointF(x, y))))
            return entry.index;
    }
    return -1;
}

QDeclarativeItem *QDeclarativePathView::itemAt(qreal x, qreal y) const
{
    const int index = indexAt(x, y);
    for (const QDeclarativePathViewEntry &entry : qAsConst(d->entries)) {
        if (entry.index == index)
            return entry.item;
    }
    return nullptr;
}

QDeclarativePathViewAttached *QDeclarativePathView::qmlAttachedProperties(QObject *object)
{
    return new QDeclarativePathViewAttached(object);
}

void QDeclarativePathView::incrementCurrentIndex()
{
    setCurrentIndex(d->currentIndex + 1);
}

void QDeclarativePathView::decrementCurrentIndex()
{
    setCurrentIndex(d->currentIndex - 1);
}

void QDeclarativePathView::componentComplete()
{
    QDeclarativeItem::componentComplete();
    d->completeModel();
    d->updateAttributeType();
    d->createHighlight();
    if (!d->offsetGiven) {
        d->refill();
        return;
    }
    // An offset the file gives decides the current item, rather than the other way round.
    d->modelCount = d->model && d->model->isValid() ? d->model->count() : 0;
    d->offset = wrapped(d->offset, d->modelCount);
    if (d->enforcesRange())
        d->setCurrent(d->indexAtRange());
    d->layout();
    Q_EMIT offsetChanged();
    if (d->modelCount)
        Q_EMIT countChanged();
}

void QDeclarativePathView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    d->mousePressEvent(event);
}

void QDeclarativePathView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    d->mouseMoveEvent(event);
}

void QDeclarativePathView::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    d->mouseReleaseEvent();
}

bool QDeclarativePathView::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    if (const std::optional<bool> filtered = d->filterChildEvent(event))
        return *filtered;
    return QDeclarativeItem::sceneEventFilter(watched, event);
}

bool QDeclarativePathView::sceneEvent(QEvent *event)
{
    const bool handled = QDeclarativeItem::sceneEvent(event);
    d->itemEvent(event);
    return handled;
}

void QDeclarativePathView::_q_initItem(int index, QObject *object)
{
    // A VisualDataModel shared with another view makes its delegates too.
    if (index != d->creatingIndex)
        return;
    if (auto *item = qobject_cast<QDeclarativeItem *>(object))
        d->prepare(item, index);
}

void QDeclarativePathView::_q_pathChanged()
{
    if (!isComponentComplete())
        return;
    d->updateAttributeType();
    d->layout();
}

void QDeclarativePathView::_q_modelUpdated(const QQmlChangeSet &changeSet, bool reset)
{
    if (!isComponentComplete() || d->completing)
        return;
    if (reset) {
        d->releaseAll();
        d->refill();
        return;
    }

    // Delegates and the current index keep to their rows.
    int current = d->currentIndex;
    int currentMoveId = -1;
    int currentMoveOffset = 0;
    QHash<int, QVector<QDeclarativePathViewEntry>> moving;
    const QVector<QQmlChangeSet::Change> removes = changeSet.removes();
    for (const QQmlChangeSet::Change &remove : removes) {
        const int end = remove.index + remove.count;
        for (int i = d->entries.count() - 1; i >= 0; --i) {
            QDeclarativePathViewEntry &entry = d->entries[i];
            if (entry.index >= end) {
                entry.index -= remove.count;
            } else if (entry.index >= remove.index) {
                if (remove.isMove()) {
                    entry.index -= remove.index;
                    moving[remove.moveId].append(entry);
                    d->entries.remove(i);
                } else {
                    QPointer<QDeclarativeItem> item = entry.item;
                    d->entries.remove(i);
                    d->release(item);
                }
            }
        }
        if (current >= end) {
            current -= remove.count;
        } else if (current >= remove.index && currentMoveId < 0) {
            if (remove.isMove()) {
                currentMoveId = remove.moveId;
                currentMoveOffset = current - remove.index;
            }
            // A removed current item leaves the next one current.
            current = remove.index;
        }
    }
    const QVector<QQmlChangeSet::Change> inserts = changeSet.inserts();
    for (const QQmlChangeSet::Change &insert : inserts) {
        for (QDeclarativePathViewEntry &entry : d->entries) {
            if (entry.index >= insert.index)
                entry.index += insert.count;
        }
        if (insert.isMove() && insert.moveId == currentMoveId) {
            current = insert.index + currentMoveOffset;
            currentMoveId = -1;
        } else if (current >= insert.index) {
            current += insert.count;
        }
        if (insert.isMove()) {
            const QVector<QDeclarativePathViewEntry> moved = moving.take(insert.moveId);
            for (QDeclarativePathViewEntry entry : moved) {
                entry.index += insert.index;
                d->entries.append(entry);
            }
        }
    }
    // Moved rows whose other half never came (cannot happen with a sound change set).
    for (const QVector<QDeclarativePathViewEntry> &entries : qAsConst(moving)) {
        for (const QDeclarativePathViewEntry &entry : entries)
            d->release(entry.item);
    }
    const int rows = d->model && d->model->isValid() ? d->model->count() : 0;
    current = qBound(0, current, qMax(0, rows - 1));
    const bool currentChanged = current != d->currentIndex;
    d->currentIndex = current;
    d->refill();
    if (currentChanged)
        Q_EMIT currentIndexChanged();
}
