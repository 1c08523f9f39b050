/*
 * Turns the scene's mouse and hover events into QML signals and moves the drag target along with
 * the mouse. An accepted press sets m_pressed and starts the hold timer; moves then go to
 * dragTo(). The press ends either in a release, perhaps with a click, or in cancelPress() when the
 * area is disabled or loses the mouse grab. A drag or a hold keeps the release from being a click.
 * Without hoverEnabled, the area counts as hovered only during a press.
 */
#include "qdeclarativemousearea.h"
#include "qdeclarativedrag.h"
#include "qdeclarativemouseevent.h"

#include <QtGui/qstylehints.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

// How long a press is held still before it is a press and hold.
const int PressAndHoldDelay = 800;

} // namespace

QDeclarativeMouseArea::QDeclarativeMouseArea(QDeclarativeItem *parent) : QDeclarativeItem(parent)
{
    updateAcceptance();
}

QDeclarativeMouseArea::~QDeclarativeMouseArea() = default;

void QDeclarativeMouseArea::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        // The press ends before the hover does, so handlers see `canceled` before `exited`.
        cancelPress();
        setHovered(false);
    }
    updateAcceptance();
    Q_EMIT enabledChanged();
}

void QDeclarativeMouseArea::setAcceptedButtons(Qt::MouseButtons buttons)
{
    if (m_acceptedButtons == buttons)
        return;
    m_acceptedButtons = buttons;
    updateAcceptance();
    Q_EMIT acceptedButtonsChanged();
}

void QDeclarativeMouseArea::setHoverEnabled(bool enabled)
{
    if (m_hoverEnabled == enabled)
        return;
    m_hoverEnabled = enabled;
    updateAcceptance();
    // During a press the hover state belongs to the press, and its release or cancel clears it.
    if (!enabled && !m_pressed)
        setHovered(false);
    Q_EMIT hoverEnabledChanged();
}

QDeclarativeDrag *QDeclarativeMouseArea::drag()
{
    // Created on first use and owned by the area. m_drag stays null until then, which is why the
    // other functions test it.
    if (!m_drag)
        m_drag = new QDeclarativeDrag(this);
    return m_drag;
}

void QDeclarativeMouseArea::setPreventStealing(bool prevent)
{
    if (m_preventStealing == prevent)
        return;
    m_preventStealing = prevent;
    Q_EMIT preventStealingChanged();
}

void QDeclarativeMouseArea::updateAcceptance()
{
    // What the scene delivers to us is what the area handles; the rest goes to the items below.
    setAcceptedMouseButtons(m_enabled ? m_acceptedButtons : Qt::NoButton);
    setAcceptHoverEvents(m_enabled && m_hoverEnabled);
}

void QDeclarativeMouseArea::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
    if (hovered)
        Q_EMIT entered();
    else
        Q_EMIT exited();
}

void QDeclarativeMouseArea::setLastPos(const QPointF &pos)
{
    if (m_lastPos == pos)
        return;
    m_lastPos = pos;
    Q_EMIT mousePositionChanged();
}

void QDeclarativeMouseArea::cancelPress()
{
    // The scene also sends UngrabMouse after an ordinary release; m_pressed is false by then, so
    // no `canceled` follows.
    if (!m_pressed)
        return;
    // The state is cleared before any signal, so handlers already find the press over. Neither
    // `released` nor `clicked` comes after this.
    m_pressed = false;
    m_pressedButtons = Qt::NoButton;
    m_pressAndHoldTimer.stop();
    if (m_drag)
        m_drag->setActive(false);
    Q_EMIT pressedChanged();
    Q_EMIT canceled();
    if (!m_hoverEnabled)
        setHovered(false);
}

void QDeclarativeMouseArea::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_enabled || !(m_acceptedButtons & event->button())) {
        event->ignore();
        return;
    }
    setLastPos(event->pos());
    // A press counts as hover even with hoverEnabled off, so `entered` comes before `pressed`.
    setHovered(true);
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), event->button(),
                                 event->buttons(), event->modifiers(), false, false);
    // m_pressed is still false while this handler runs; it is set only once the handler has let
    // the press stand.
    Q_EMIT pressed(&mouse);
    if (!mouse.isAccepted()) {
        // The handler passed the press on: the area neither grabs the mouse nor stays pressed.
        event->ignore();
        if (!m_hoverEnabled)
            setHovered(false);
        return;
    }
    event->accept();
    m_pressed = true;
    m_held = false;
    m_pressedButtons = event->buttons() & m_acceptedButtons;
    m_lastButton = event->button();
    m_lastModifiers = event->modifiers();
    // Kept in scene coordinates, so that dragTo() can map both ends of the movement into the frame
    // of the target's parent.
    m_pressScenePos = event->scenePos();
    if (m_drag && m_drag->target())
        m_dragTargetStart = m_drag->target()->pos();
    m_pressAndHoldTimer.start(PressAndHoldDelay, this);
    Q_EMIT pressedChanged();
}

// Sets the target to its position at the press plus the whole movement since then, rather than
// adding up steps, so clamping at a bound leaves no lasting offset.
void QDeclarativeMouseArea::dragTo(const QPointF &scenePos)
{
    QGraphicsObject *target = m_drag ? m_drag->target() : nullptr;
    if (!target)
        return;
    // The target moves in its parent's coordinates.
    const QGraphicsItem *frame = target->parentItem();
    const QPointF from = frame ? frame->mapFromScene(m_pressScenePos) : m_pressScenePos;
    const QPointF to = frame ? frame->mapFromScene(scenePos) : scenePos;
    const QPointF delta = to - from;
    const bool alongX = m_drag->axis() & QDeclarativeDrag::XAxis;
    const bool alongY = m_drag->axis() & QDeclarativeDrag::YAxis;
    if (!m_drag->active()) {
        const int threshold = QGuiApplication::styleHints()->startDragDistance();
        // The distance must exceed the threshold on an axis that may move: with a threshold of 10,
        // a move of 10 does nothing and one of 11 starts the drag.
        if ((alongX && qAbs(delta.x()) > threshold) || (alongY && qAbs(delta.y()) > threshold)) {
            m_pressAndHoldTimer.stop();
            m_drag->setActive(true);
        }
    }
    if (!m_drag->active())
        return;
    if (alongX) {
        // With a start of 50, a movement of 30 and bounds 0 and 60, x becomes 60. The qMax() keeps
        // the upper bound from falling below the lower one.
        target->setX(qBound(m_drag->minimumX(), m_dragTargetStart.x() + delta.x(),
                            qMax(m_drag->minimumX(), m_drag->maximumX())));
    }
    if (alongY) {
        target->setY(qBound(m_drag->minimumY(), m_dragTargetStart.y() + delta.y(),
                            qMax(m_drag->minimumY(), m_drag->maximumY())));
    }
}

void QDeclarativeMouseArea::timerEvent(QTimerEvent *event)
{
    // Other timers on this object belong to the base class.
    if (event->timerId() != m_pressAndHoldTimer.timerId()) {
        QDeclarativeItem::timerEvent(event);
        return;
    }
    // The timer would repeat; stopping it gives at most one hold for each press.
    m_pressAndHoldTimer.stop();
    // No hold is reported when the mouse is outside the area at this moment or a drag has begun.
    if (!m_pressed || !m_hovered || (m_drag && m_drag->active()))
        return;
    m_held = true;
    QDeclarativeMouseEvent mouse(m_lastPos.x(), m_lastPos.y(), m_lastButton, m_pressedButtons,
                                 m_lastModifiers, false, true);
    Q_EMIT pressAndHold(&mouse);
}

void QDeclarativeMouseArea::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setLastPos(event->pos());
    // Leaving the area with the button down emits `exited`, and coming back emits `entered`, while
    // the press goes on.
    setHovered(boundingRect().contains(event->pos()));
    dragTo(event->scenePos());
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), Qt::NoButton, event->buttons(),
                                 event->modifiers(), false, m_held);
    Q_EMIT positionChanged(&mouse);
}

void QDeclarativeMouseArea::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setLastPos(event->pos());
    m_pressAndHoldTimer.stop();
    // A drag or a press and hold is no click.
    const bool dragged = m_drag && m_drag->active();
    // Decided before the state is reset below, since setActive(false) would wipe out the trace of
    // a drag.
    const bool isClick = boundingRect().contains(event->pos()) && !dragged && !m_held;
    m_pressed = false;
    m_pressedButtons = Qt::NoButton;
    if (m_drag)
        m_drag->setActive(false);
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), event->button(),
                                 event->buttons(), event->modifiers(), isClick, m_held);
    // The order is `released`, `pressedChanged`, then `clicked`, all with m_pressed already false.
    Q_EMIT released(&mouse);
    Q_EMIT pressedChanged();
    if (isClick)
        Q_EMIT clicked(&mouse);
    if (!m_hoverEnabled)
        setHovered(false);
}

void QDeclarativeMouseArea::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_enabled || !(m_acceptedButtons & event->button())) {
        event->ignore();
        return;
    }
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), event->button(),
                                 event->buttons(), event->modifiers(), true, false);
    // Emitted before the second press, so the full order is pressed, released, clicked,
    // doubleClicked, pressed, released, clicked.
    Q_EMIT doubleClicked(&mouse);
    // The second press of a double click is still a press, with its release and click.
    mousePressEvent(event);
}

void QDeclarativeMouseArea::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setLastPos(event->pos());
    setHovered(true);
}

void QDeclarativeMouseArea::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setLastPos(event->pos());
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), Qt::NoButton, Qt::NoButton,
                                 event->modifiers(), false, false);
    Q_EMIT positionChanged(&mouse);
}

void QDeclarativeMouseArea::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    // During a press, mouseMoveEvent() keeps track of hover from the bounds instead.
    if (!m_pressed)
        setHovered(false);
}

bool QDeclarativeMouseArea::sceneEvent(QEvent *event)
{
    const bool handled = QDeclarativeItem::sceneEvent(event);
    // Another item took the mouse while we were pressed: there will be no release for us.
    if (event->type() == QEvent::UngrabMouse)
        cancelPress();
    return handled;
}
