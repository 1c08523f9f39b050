/*
 * Moves a content item behind a viewport by drags, flicks and animated returns to the bounds. The
 * gesture's steps and the timeline's ticks both work on two per-axis states, `h` and `v`, and move
 * the content through setPosition(), which also refreshes the visible area and the boundary flags.
 * endGesture() turns a fast drag into a flick, stepAxis() brakes it, and startReturn() takes over
 * where it stops out of bounds. Code that changes the axis states then calls updateMotionState(),
 * which compares them with what the properties last said and emits the signals.
 */
#include "qdeclarativeflickable.h"
#include "qdeclarativedraggesture_p.h"
#include "qdeclarativedragvelocity_p.h"
#include "qdeclarativeflickabletimeline_p.h"
#include "qdeclarativeflickablevisiblearea.h"

#include <QtCore/qeasingcurve.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtWidgets/qgraphicsscene.h>

#include <cmath>

namespace {

// Below this release speed (pixels a second) a drag just ends: no flick.
constexpr qreal MinimumFlickVelocity = 50;
// How long the content takes to go back to its bounds (ms).
constexpr int ReturnDuration = 300;
// Beyond its bounds a flick brakes this many times harder, so the overshoot stays short.
constexpr qreal OvershootBraking = 20;

} // namespace

// The motion along one axis.
struct QDeclarativeFlickableAxis
{
    qreal velocity = 0; // of the content position, pixels a second
    // Both start values are taken when the drag passes the threshold, not at the press; until then
    // `pressMouse` holds the press itself.
    qreal pressContent = 0; // content position where the drag started
    qreal pressMouse = 0; // mouse position (Flickable coordinates) where the drag started
    qreal lastMouse = 0; // at the drag's last move
    QDeclarativeDragVelocity drag;
    // The return runs on its own elapsed time (ms) between two fixed positions, set by
    // startReturn().
    int returnElapsed = 0;
    qreal returnFrom = 0;
    qreal returnTo = 0;
    bool dragging = false;
    bool flicking = false;
    bool returning = false;
    bool moving = false;
};

// The item's side of the gesture, and the motion that follows it. The axis functions take
// `horizontal` to choose between x with width and y with height, so both directions share one
// piece of code.
class QDeclarativeFlickablePrivate : public QDeclarativeDragGesture
{
public:
    explicit QDeclarativeFlickablePrivate(QDeclarativeFlickable *q);

    // A content position is the negated place of the content item: content at x -120 is at
    // position 120.
    qreal position(bool horizontal) const { return horizontal ? -content->x() : -content->y(); }
    void setPosition(bool horizontal, qreal position);
    qreal viewSize(bool horizontal) const { return horizontal ? q->width() : q->height(); }
    qreal contentSize(bool horizontal) const
    {
        return horizontal ? q->contentWidth() : q->contentHeight();
    }
    // Content smaller than the view has no room to move: 300 in a view of 400 gives 0, not -100.
    // bounded() relies on this, as its upper limit must not be below 0.
    qreal maxPosition(bool horizontal) const
    {
        return qMax<qreal>(0, contentSize(horizontal) - viewSize(horizontal));
    }
    qreal bounded(bool horizontal, qreal position) const
    {
        return qBound<qreal>(0, position, maxPosition(horizontal));
    }
    bool canMove(bool horizontal) const;
    QDeclarativeFlickableAxis &axis(bool horizontal) { return horizontal ? h : v; }

    void startGesture(const QPointF &pos) override;
    bool dragTo(const QPointF &pos) override;
    void endGesture() override;
    void dropVelocity() override;
    void startReturn(bool horizontal);
    void step(int elapsed);
    void stepAxis(bool horizontal, int elapsed);
    void updateMotionState();
    void updateContentGeometry();
    void updateBoundary();
    // The time of the unified animation clock, as the Flickable's timeline reads it.
    int now() const { return timeline->currentTime(); }

    QDeclarativeFlickable *q;
    QDeclarativeItem *content;
    QDeclarativeFlickableVisibleArea *visibleArea;
    QDeclarativeFlickableTimeline *timeline;
    QDeclarativeFlickableAxis h;
    QDeclarativeFlickableAxis v;
    // Negative means not set: the content is then as large as the Flickable.
    qreal contentWidth = -1;
    qreal contentHeight = -1;
    qreal flickDeceleration = 1500;
    qreal maximumFlickVelocity = 2500;
    int pressDelay = 0;
    QDeclarativeFlickable::BoundsBehavior boundsBehavior =
        QDeclarativeFlickable::DragAndOvershootBounds;
    QDeclarativeFlickable::FlickableDirection direction = QDeclarativeFlickable::AutoFlickDirection;
    // What the properties last said, to signal only the changes.
    bool movingH = false;
    bool movingV = false;
    bool flickingH = false;
    bool flickingV = false;
    qreal velocityH = 0;
    qreal velocityV = 0;
    // Position 0 with nothing to scroll is at both ends at once, hence all four start true.
    bool atXBeginning = true;
    bool atXEnd = true;
    bool atYBeginning = true;
    bool atYEnd = true;
};

// Runs before the Flickable's `d` is set, so nothing created here may read the Flickable's
// properties yet. The timeline calls step() with the milliseconds gone since its last tick.
QDeclarativeFlickablePrivate::QDeclarativeFlickablePrivate(QDeclarativeFlickable *q)
    : QDeclarativeDragGesture(q),
      q(q),
      content(new QDeclarativeItem(q)),
      visibleArea(new QDeclarativeFlickableVisibleArea(q)),
      timeline(new QDeclarativeFlickableTimeline([this](int elapsed) { step(elapsed); }, q))
{
}

void QDeclarativeFlickablePrivate::setPosition(bool horizontal, qreal position)
{
    // qFuzzyCompare is relative and does not work against 0, a very common position; adding 1 to
    // both sides avoids that.
    if (qFuzzyCompare(1 + position, 1 + this->position(horizontal)))
        return;
    if (horizontal) {
        content->setX(-position);
        Q_EMIT q->contentXChanged();
    } else {
        content->setY(-position);
        Q_EMIT q->contentYChanged();
    }
    // Comes after the position signal, so a handler of contentXChanged or contentYChanged still
    // reads the old boundary flags.
    visibleArea->update();
    updateBoundary();
}

bool QDeclarativeFlickablePrivate::canMove(bool horizontal) const
{
    switch (direction) {
    case QDeclarativeFlickable::HorizontalFlick:
        return horizontal;
    case QDeclarativeFlickable::VerticalFlick:
        return !horizontal;
    case QDeclarativeFlickable::HorizontalAndVerticalFlick:
        return true;
    case QDeclarativeFlickable::AutoFlickDirection:
        break;
    }
    // An axis whose content just fills the view stays put: 400x1000 in a view of 400x600 drags
    // only vertically. The explicit directions above do not look at the sizes.
    return !qFuzzyCompare(contentSize(horizontal), viewSize(horizontal));
}

void QDeclarativeFlickablePrivate::startGesture(const QPointF &pos)
{
    // The drag's speed is measured with now(), so the clock has to run while the button is down;
    // step() does not stop it as long as `pressed` is set.
    timeline->ensureRunning();
    for (bool horizontal : {true, false}) {
        QDeclarativeFlickableAxis &a = axis(horizontal);
        // A press stops a flick or a return where the content stands.
        a.flicking = false;
        a.returning = false;
        a.velocity = 0;
        a.dragging = false;
        a.pressMouse = horizontal ? pos.x() : pos.y();
        a.lastMouse = a.pressMouse;
        a.drag.start(now());
    }
    // If the press stopped a motion, its end signals go out here.
    updateMotionState();
}

// Each axis passes the threshold by itself, so a drag can start vertically and gain the horizontal
// direction later. The result is true as soon as one axis drags, which makes the gesture take the
// mouse from a child.
bool QDeclarativeFlickablePrivate::dragTo(const QPointF &pos)
{
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    bool moved = false;
    for (bool horizontal : {true, false}) {
        QDeclarativeFlickableAxis &a = axis(horizontal);
        if (!canMove(horizontal))
            continue;
        const qreal mouse = horizontal ? pos.x() : pos.y();
        if (!a.dragging && std::abs(mouse - a.pressMouse) > threshold) {
            // The drag starts where the mouse left the threshold, so the content does not jump;
            // a single move far past it (the window system compresses moves) still counts whole.
            a.dragging = true;
            // With a threshold of 10, a press at 100 and a move to 130, the drag counts from 110
            // and the content moves by 20.
            a.pressMouse += mouse > a.pressMouse ? threshold : -threshold;
            a.pressContent = position(horizontal);
        }
        if (!a.dragging)
            continue;
        moved = true;
        // The content position runs against the mouse, hence the minus. `lastMouse` stays at the
        // press until the drag starts, so the first sample covers the whole way from there,
        // threshold included.
        a.drag.add(-(mouse - a.lastMouse), now());
        a.lastMouse = mouse;
        // Worked out from the start of the drag rather than added up move by move, so the lag
        // beyond the bounds does not accumulate and the content comes back the way it went. A
        // target of -40 with the bound at 0 puts the content at -20.
        qreal target = a.pressContent - (mouse - a.pressMouse);
        const qreal bound = bounded(horizontal, target);
        if (boundsBehavior == QDeclarativeFlickable::StopAtBounds)
            target = bound;
        else
            target = bound + (target - bound) / 2; // beyond the bounds the content lags behind
        setPosition(horizontal, target);
    }
    updateMotionState();
    return moved;
}

// Decides for each axis whether the release flicks, returns to the bounds or just stops. An axis
// that was not dragged only has its velocity cleared.
void QDeclarativeFlickablePrivate::endGesture()
{
    for (bool horizontal : {true, false}) {
        QDeclarativeFlickableAxis &a = axis(horizontal);
        const bool wasDragging = a.dragging;
        a.dragging = false;
        if (!wasDragging) {
            a.velocity = 0;
            continue;
        }
        a.velocity =
            qBound(-maximumFlickVelocity, a.drag.releaseVelocity(now()), maximumFlickVelocity);
        const qreal pos = position(horizontal);
        const bool inBounds = qFuzzyCompare(1 + pos, 1 + bounded(horizontal, pos));
        // A negative velocity moves towards the beginning, a positive one towards the end.
        const bool headingOut =
            (a.velocity < 0 && pos <= 0) || (a.velocity > 0 && pos >= maxPosition(horizontal));
        // At position 0 with a velocity of -800 only DragAndOvershootBounds flicks; under the
        // other behaviors there is nowhere to go.
        if (std::abs(a.velocity) >= MinimumFlickVelocity
            && !(inBounds && headingOut
                 && boundsBehavior != QDeclarativeFlickable::DragAndOvershootBounds)) {
            a.flicking = true;
        } else {
            a.velocity = 0;
            startReturn(horizontal);
        }
    }
    updateMotionState();
}

// Makes the next releaseVelocity() return 0, so endGesture() takes the path without a flick.
void QDeclarativeFlickablePrivate::dropVelocity()
{
    h.drag.stop();
    v.drag.stop();
}

// Only sets the return up; stepAxis() carries it out. The caller has to call updateMotionState()
// afterwards for the signals.
void QDeclarativeFlickablePrivate::startReturn(bool horizontal)
{
    QDeclarativeFlickableAxis &a = axis(horizontal);
    const qreal pos = position(horizontal);
    const qreal target = bounded(horizontal, pos);
    // Content within its bounds has nothing to do, so callers need not check first.
    if (qFuzzyCompare(1 + pos, 1 + target))
        return;
    a.returning = true;
    a.returnElapsed = 0;
    a.returnFrom = pos;
    // Taken once: a content size that changes during the return does not move its target.
    a.returnTo = target;
    timeline->ensureRunning();
}

void QDeclarativeFlickablePrivate::step(int elapsed)
{
    stepAxis(true, elapsed);
    stepAxis(false, elapsed);
    updateMotionState();
    // Checked after the signals, so a motion that one of their handlers starts keeps the clock
    // going.
    if (!pressed && !h.flicking && !v.flicking && !h.returning && !v.returning)
        timeline->stop();
}

// Advances one axis by `elapsed` ms. A flick goes before a return, and a flick that stops in this
// tick starts its return with the next one.
void QDeclarativeFlickablePrivate::stepAxis(bool horizontal, int elapsed)
{
    QDeclarativeFlickableAxis &a = axis(horizontal);
    const qreal seconds = elapsed / 1000.0;
    if (a.flicking) {
        // Moves by the speed at the start of the tick and brakes afterwards: at 1000 pixels a
        // second, 16 ms move the content by 16 and a deceleration of 1500 leaves a speed of 976.
        qreal pos = position(horizontal) + a.velocity * seconds;
        const qreal bound = bounded(horizontal, pos);
        qreal deceleration = flickDeceleration;
        if (!qFuzzyCompare(1 + pos, 1 + bound)) {
            if (boundsBehavior == QDeclarativeFlickable::DragAndOvershootBounds) {
                // 1500 becomes 30000 here, which stops a speed of 1000 in about 33 ms.
                deceleration *= OvershootBraking;
            } else {
                pos = bound;
                a.velocity = 0;
            }
        }
        setPosition(horizontal, pos);
        // Braking shrinks the size of the velocity and keeps its sign; stopping at 0 prevents a
        // long tick from turning the flick round.
        const qreal slowed = std::abs(a.velocity) - deceleration * seconds;
        a.velocity = slowed > 0 ? std::copysign(slowed, a.velocity) : 0;
        if (a.velocity == 0) {
            a.flicking = false;
            startReturn(horizontal);
        }
    } else if (a.returning) {
        a.returnElapsed += elapsed;
        const qreal t = qMin<qreal>(1, qreal(a.returnElapsed) / ReturnDuration);
        const qreal eased = QEasingCurve(QEasingCurve::OutQuint).valueForProgress(t);
        // Interpolated between the stored ends, so uneven ticks do not add up errors. The curve is
        // fast at first: halfway in time, a return from -40 to 0 is already at -1.25.
        setPosition(horizontal, a.returnFrom + (a.returnTo - a.returnFrom) * eased);
        if (t >= 1)
            a.returning = false;
    }
}

// Publishes the axis states as properties and signals. Calling it with nothing changed emits
// nothing, so it can follow every step.
void QDeclarativeFlickablePrivate::updateMotionState()
{
    const bool wasMoving = movingH || movingV;
    const bool wasFlicking = flickingH || flickingV;
    const bool newMovingH = h.dragging || h.flicking || h.returning;
    const bool newMovingV = v.dragging || v.flicking || v.returning;
    const bool newFlickingH = h.flicking;
    const bool newFlickingV = v.flicking;
    const bool movingHChanged = newMovingH != movingH;
    const bool movingVChanged = newMovingV != movingV;
    const bool flickingHChanged = newFlickingH != flickingH;
    const bool flickingVChanged = newFlickingV != flickingV;
    // All flags are stored before the first signal, so a handler sees the new state of both axes.
    movingH = newMovingH;
    movingV = newMovingV;
    flickingH = newFlickingH;
    flickingV = newFlickingV;
    const bool isMoving = movingH || movingV;
    const bool isFlicking = flickingH || flickingV;
    // Start signals go from the outer motion inwards, the end signals the other way round.
    if (isMoving && !wasMoving) {
        Q_EMIT q->movingChanged();
        Q_EMIT q->movementStarted();
    }
    if (movingHChanged && movingH)
        Q_EMIT q->movingHorizontallyChanged();
    if (movingVChanged && movingV)
        Q_EMIT q->movingVerticallyChanged();
    if (isFlicking && !wasFlicking) {
        Q_EMIT q->flickingChanged();
        Q_EMIT q->flickStarted();
    }
    if (flickingHChanged)
        Q_EMIT q->flickingHorizontallyChanged();
    if (flickingVChanged)
        Q_EMIT q->flickingVerticallyChanged();
    // A flick that ends beyond the bounds ends here while the movement goes on with the return;
    // movementEnded follows once that is over.
    if (!isFlicking && wasFlicking) {
        Q_EMIT q->flickingChanged();
        Q_EMIT q->flickEnded();
    }
    // Only a flick has a published velocity: drags and returns report 0.
    const qreal newVelocityH = h.flicking ? h.velocity : 0;
    const qreal newVelocityV = v.flicking ? v.velocity : 0;
    if (newVelocityH != velocityH) {
        velocityH = newVelocityH;
        Q_EMIT q->horizontalVelocityChanged();
    }
    if (newVelocityV != velocityV) {
        velocityV = newVelocityV;
        Q_EMIT q->verticalVelocityChanged();
    }
    if (movingHChanged && !movingH)
        Q_EMIT q->movingHorizontallyChanged();
    if (movingVChanged && !movingV)
        Q_EMIT q->movingVerticallyChanged();
    if (!isMoving && wasMoving) {
        Q_EMIT q->movingChanged();
        Q_EMIT q->movementEnded();
    }
}

// Resizes the content but leaves its position alone, even if it now lies beyond the new bounds;
// returnToBounds() brings it back.
void QDeclarativeFlickablePrivate::updateContentGeometry()
{
    content->setSize(QSizeF(q->contentWidth(), q->contentHeight()));
    visibleArea->update();
    updateBoundary();
}

void QDeclarativeFlickablePrivate::updateBoundary()
{
    const qreal x = position(true);
    const qreal y = position(false);
    // Overshoot counts as being at that end, and content no larger than the view can be at both
    // ends at once.
    const bool xBeginning = x <= 0;
    const bool xEnd = x >= maxPosition(true);
    const bool yBeginning = y <= 0;
    const bool yEnd = y >= maxPosition(false);
    if (xBeginning == atXBeginning && xEnd == atXEnd && yBeginning == atYBeginning
        && yEnd == atYEnd)
        return;
    atXBeginning = xBeginning;
    atXEnd = xEnd;
    atYBeginning = yBeginning;
    atYEnd = yEnd;
    Q_EMIT q->isAtBoundaryChanged();
}

QDeclarativeFlickable::QDeclarativeFlickable(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeFlickablePrivate(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Sees the mouse events of every item inside, to take the mouse once a drag starts.
    setFiltersChildEvents(true);
    // Possible only now that `d` is set, as the sizes and positions are read through it.
    d->visibleArea->update();
}

QDeclarativeFlickable::~QDeclarativeFlickable() = default;

qreal QDeclarativeFlickable::contentX() const
{
    return d->position(true);
}

// Stops a flick or a return, which would otherwise overwrite the position at its next tick. The
// value is not held to the bounds. A drag is not stopped: its next move sets the position from
// where the drag started.
void QDeclarativeFlickable::setContentX(qreal x)
{
    d->h.flicking = false;
    d->h.returning = false;
    d->setPosition(true, x);
    d->updateMotionState();
}

qreal QDeclarativeFlickable::contentY() const
{
    return d->position(false);
}

void QDeclarativeFlickable::setContentY(qreal y)
{
    d->v.flicking = false;
    d->v.returning = false;
    d->setPosition(false, y);
    d->updateMotionState();
}

qreal QDeclarativeFlickable::contentWidth() const
{
    return d->contentWidth < 0 ? width() : d->contentWidth;
}

void QDeclarativeFlickable::setContentWidth(qreal width)
{
    if (d->contentWidth == width)
        return;
    d->contentWidth = width;
    // Before the signal, so its handlers find the content already resized.
    d->updateContentGeometry();
    Q_EMIT contentWidthChanged();
}

qreal QDeclarativeFlickable::contentHeight() const
{
    return d->contentHeight < 0 ? height() : d->contentHeight;
}

void QDeclarativeFlickable::setContentHeight(qreal height)
{
    if (d->contentHeight == height)
        return;
    d->contentHeight = height;
    d->updateContentGeometry();
    Q_EMIT contentHeightChanged();
}

QDeclarativeItem *QDeclarativeFlickable::contentItem() const
{
    return d->content;
}

QDeclarativeFlickable::BoundsBehavior QDeclarativeFlickable::boundsBehavior() const
{
    return d->boundsBehavior;
}

void QDeclarativeFlickable::setBoundsBehavior(BoundsBehavior behavior)
{
    if (d->boundsBehavior == behavior)
        return;
    d->boundsBehavior = behavior;
    Q_EMIT boundsBehaviorChanged();
}

QDeclarativeFlickable::FlickableDirection QDeclarativeFlickable::flickableDirection() const
{
    return d->direction;
}

void QDeclarativeFlickable::setFlickableDirection(FlickableDirection direction)
{
    if (d->direction == direction)
        return;
    d->direction = direction;
    Q_EMIT flickableDirectionChanged();
}

bool QDeclarativeFlickable::isInteractive() const
{
    return d->interactive;
}

void QDeclarativeFlickable::setInteractive(bool interactive)
{
    if (d->interactive == interactive)
        return;
    d->interactive = interactive;
    if (!interactive) {
        // A gesture under way ends where it is; the content goes back inside its bounds.
        if (scene() && scene()->mouseGrabberItem() == this)
            ungrabMouse();
        // Losing its own grab has already ended the gesture through itemEvent(); this covers a
        // press whose mouse a child still holds.
        d->pressed = false;
        for (bool horizontal : {true, false}) {
            QDeclarativeFlickableAxis &a = d->axis(horizontal);
            a.dragging = false;
            a.flicking = false;
            a.velocity = 0;
            d->startReturn(horizontal);
        }
        d->updateMotionState();
    }
    Q_EMIT interactiveChanged();
}

qreal QDeclarativeFlickable::flickDeceleration() const
{
    return d->flickDeceleration;
}

void QDeclarativeFlickable::setFlickDeceleration(qreal deceleration)
{
    // A deceleration of zero or less would never stop a flick.
    deceleration = qMax<qreal>(deceleration, 0.001);
    if (d->flickDeceleration == deceleration)
        return;
    d->flickDeceleration = deceleration;
    Q_EMIT flickDecelerationChanged();
}

qreal QDeclarativeFlickable::maximumFlickVelocity() const
{
    return d->maximumFlickVelocity;
}

void QDeclarativeFlickable::setMaximumFlickVelocity(qreal velocity)
{
    // Any limit below MinimumFlickVelocity, 0 included, means that a release does not flick.
    velocity = qMax<qreal>(velocity, 0);
    if (d->maximumFlickVelocity == velocity)
        return;
    d->maximumFlickVelocity = velocity;
    Q_EMIT maximumFlickVelocityChanged();
}

int QDeclarativeFlickable::pressDelay() const
{
    return d->pressDelay;
}

void QDeclarativeFlickable::setPressDelay(int delay)
{
    if (d->pressDelay == delay)
        return;
    d->pressDelay = delay;
    Q_EMIT pressDelayChanged();
}

qreal QDeclarativeFlickable::horizontalVelocity() const
{
    // The value last signalled by updateMotionState(), not the axis state, so the property and its
    // change signal agree.
    return d->velocityH;
}

qreal QDeclarativeFlickable::verticalVelocity() const
{
    return d->velocityV;
}

bool QDeclarativeFlickable::isMoving() const
{
    return d->movingH || d->movingV;
}

bool QDeclarativeFlickable::isMovingHorizontally() const
{
    return d->movingH;
}

bool QDeclarativeFlickable::isMovingVertically() const
{
    return d->movingV;
}

bool QDeclarativeFlickable::isFlicking() const
{
    return d->flickingH || d->flickingV;
}

bool QDeclarativeFlickable::isFlickingHorizontally() const
{
    return d->flickingH;
}

bool QDeclarativeFlickable::isFlickingVertically() const
{
    return d->flickingV;
}

bool QDeclarativeFlickable::isAtXBeginning() const
{
    return d->atXBeginning;
}

bool QDeclarativeFlickable::isAtXEnd() const
{
    return d->atXEnd;
}

bool QDeclarativeFlickable::isAtYBeginning() const
{
    return d->atYBeginning;
}

bool QDeclarativeFlickable::isAtYEnd() const
{
    return d->atYEnd;
}

QDeclarativeFlickableVisibleArea *QDeclarativeFlickable::visibleArea() const
{
    return d->visibleArea;
}

QQmlListProperty<QObject> QDeclarativeFlickable::flickableData()
{
    // Whatever is declared in the Flickable belongs to its content.
    return d->content->data();
}

QQmlListProperty<QDeclarativeItem> QDeclarativeFlickable::flickableChildren()
{
    return d->content->childrenList();
}

// Scales the content around `center`, given in view coordinates, so the point under it stays
// there. With contentX 100, a center at 50 and a width going from 400 to 800, the new contentX is
// 150 * 2 - 50 = 250, and the point once at 150, now at 300, still shows at 50.
void QDeclarativeFlickable::resizeContent(qreal width, qreal height, const QPointF &center)
{
    // Both old sizes are needed for the ratios, so the new ones are set last. An old size of 0 has
    // no ratio and leaves that position alone.
    const qreal oldWidth = contentWidth();
    const qreal oldHeight = contentHeight();
    if (oldWidth > 0 && width >= 0)
        setContentX((contentX() + center.x()) * width / oldWidth - center.x());
    if (oldHeight > 0 && height >= 0)
        setContentY((contentY() + center.y()) * height / oldHeight - center.y());
    setContentWidth(width);
    setContentHeight(height);
}

// Starts the animated way back for each axis that is out of bounds; the others are left as they
// are.
void QDeclarativeFlickable::returnToBounds()
{
    d->startReturn(true);
    d->startReturn(false);
    d->updateMotionState();
}

void QDeclarativeFlickable::componentComplete()
{
    QDeclarativeItem::componentComplete();
    d->updateContentGeometry();
}

// An unset content size follows the Flickable's own, so a resize also changes contentWidth or
// contentHeight and has to signal it here.
void QDeclarativeFlickable::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeItem::geometryChanged(newGeometry, oldGeometry);
    d->updateContentGeometry();
    if (d->contentWidth < 0 && newGeometry.width() != oldGeometry.width())
        Q_EMIT contentWidthChanged();
    if (d->contentHeight < 0 && newGeometry.height() != oldGeometry.height())
        Q_EMIT contentHeightChanged();
}

void QDeclarativeFlickable::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    d->mousePressEvent(event);
}

void QDeclarativeFlickable::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    d->mouseMoveEvent(event);
}

void QDeclarativeFlickable::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    d->mouseReleaseEvent();
}

bool QDeclarativeFlickable::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    // Tests whether there is an answer, not what it is: a false from the gesture is returned as it
    // stands and skips the base class.
    if (const std::optional<bool> filtered = d->filterChildEvent(event))
        return *filtered;
    return QDeclarativeItem::sceneEventFilter(watched, event);
}

bool QDeclarativeFlickable::sceneEvent(QEvent *event)
{
    // The base class goes first, as it hands the event to the item's own handlers; the gesture
    // then looks only for a lost grab.
    const bool handled = QDeclarativeItem::sceneEvent(event);
    d->itemEvent(event);
    return handled;
}
