/*
 * Works out which of two faces a turned item shows, and shows it. A change to the item's
 * transform, rotation, scale or origin comes in through itemChange(), a change inside a
 * QGraphicsTransform through its notify signals; both end in _q_updateSide(). That slot computes
 * the side and the mirror axis, stores them in the private object, and has showFace() apply them.
 * Nothing is computed until the component is complete.
 */
#include "qdeclarativeflipable.h"

#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicstransform.h>

class QDeclarativeFlipablePrivate
{
public:
    explicit QDeclarativeFlipablePrivate(QDeclarativeFlipable *q) : q(q) { }

    void watchTransforms();
    void showFace();

    QDeclarativeFlipable *q;
    QPointer<QDeclarativeItem> front;
    QPointer<QDeclarativeItem> back;
    QDeclarativeFlipable::Side side = QDeclarativeFlipable::Front;
    // Which way the back is mirrored to read right when it shows.
    bool mirrorX = false;
    bool mirrorY = false;
    QList<QPointer<QGraphicsTransform>> watched;
};

void QDeclarativeFlipablePrivate::watchTransforms()
{
    // A Rotation's angle or a Scale's factor changing says nothing to the item itself.
    const QList<QGraphicsTransform *> transforms = q->transformations();
    // New transforms are picked up on each side update. One that is already watched is skipped,
    // since connecting it again would run the slot twice per change.
    for (QGraphicsTransform *transform : transforms) {
        if (watched.contains(transform))
            continue;
        watched.append(transform);
        const QMetaObject *meta = transform->metaObject();
        // The notify signals are known only at run time, so the slot is looked up by its name too.
        // It must stay a slot with exactly this signature, as the compiler does not check the
        // string.
        const QMetaMethod update =
            q->metaObject()->method(q->metaObject()->indexOfSlot("_q_updateSide()"));
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                QObject::connect(transform, property.notifySignal(), q, update);
        }
    }
}

void QDeclarativeFlipablePrivate::showFace()
{
    if (front)
        front->setVisible(side == QDeclarativeFlipable::Front);
    if (back) {
        back->setVisible(side == QDeclarativeFlipable::Back);
        QTransform mirror;
        if (side == QDeclarativeFlipable::Back && (mirrorX || mirrorY)) {
            const QPointF centre(back->width() / 2, back->height() / 2);
            // The last call acts first on a point, so this moves the centre to the origin, flips,
            // and moves back. On a back 100 wide flipped in x, the point 10 lands at 100 - 10 =
            // 90.
            mirror.translate(centre.x(), centre.y());
            mirror.scale(mirrorX ? -1 : 1, mirrorY ? -1 : 1);
            mirror.translate(-centre.x(), -centre.y());
        }
        back->setTransform(mirror);
    }
}

QDeclarativeFlipable::QDeclarativeFlipable(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeFlipablePrivate(this))
{
}

QDeclarativeFlipable::~QDeclarativeFlipable() = default;

QDeclarativeItem *QDeclarativeFlipable::front() const
{
    return d->front;
}

void QDeclarativeFlipable::setFront(QDeclarativeItem *front)
{
    // Only a live item blocks a second write: after null, or once the first item has been
    // destroyed, a face can be set again.
    if (d->front) {
        qmlWarning(this) << tr("front is a write-once property");
        return;
    }
    d->front = front;
    if (front)
        front->setParentItem(this);
    d->showFace();
    Q_EMIT frontChanged();
}

QDeclarativeItem *QDeclarativeFlipable::back() const
{
    return d->back;
}

void QDeclarativeFlipable::setBack(QDeclarativeItem *back)
{
    if (d->back) {
        qmlWarning(this) << tr("back is a write-once property");
        return;
    }
    d->back = back;
    if (back) {
        back->setParentItem(this);
        // The mirror turns about the back's centre.
        connect(back, &QDeclarativeItem::widthChanged, this, [this] { d->showFace(); });
        connect(back, &QDeclarativeItem::heightChanged, this, [this] { d->showFace(); });
    }
    d->showFace();
    Q_EMIT backChanged();
}

QDeclarativeFlipable::Side QDeclarativeFlipable::side() const
{
    return d->side;
}

void QDeclarativeFlipable::componentComplete()
{
    // The base class marks the item complete first; the side is then worked out from its final
    // size and transforms.
    QDeclarativeItem::componentComplete();
    _q_updateSide();
}

QVariant QDeclarativeFlipable::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QDeclarativeItem::itemChange(change, value);
    switch (change) {
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemTransformOriginPointHasChanged:
        if (isComponentComplete())
            _q_updateSide();
        break;
    default:
        break;
    }
    return result;
}

void QDeclarativeFlipable::_q_updateSide()
{
    d->watchTransforms();
    // Where the item's own transform takes a small right-angled corner at its centre: turned
    // over, the corner's two arms swap sides.
    QTransform transform;
    // Measured against the parent item, so an ancestor that is turned over does not change the
    // side.
    if (QGraphicsItem *parent = parentItem())
        transform = itemTransform(parent);
    else
        transform = sceneTransform();
    const QPointF centre(width() / 2, height() / 2);
    const QPointF origin = transform.map(centre);
    const QPointF xArm = transform.map(centre + QPointF(1, 0)) - origin;
    const QPointF yArm = transform.map(centre + QPointF(0, 1)) - origin;
    // The cross product of the arms. Half a turn about the y axis gives arms (-1, 0) and (0, 1),
    // so -1: the back. Half a turn in the plane gives (-1, 0) and (0, -1), so 1: the front. Edge
    // on it is 0 and counts as the front.
    const qreal turn = xArm.x() * yArm.y() - xArm.y() * yArm.x();
    const Side side = turn < 0 ? Back : Front;
    d->mirrorX = side == Back && xArm.x() < 0;
    d->mirrorY = side == Back && !d->mirrorX;
    const bool changed = side != d->side;
    d->side = side;
    // Also needed when the side stays the same, since the mirror axis may have changed. It comes
    // before the signal, so handlers find the right face showing.
    d->showFace();
    if (changed)
        Q_EMIT sideChanged();
}
