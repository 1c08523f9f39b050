/*
 * Turns mouse events, from the item itself or filtered from its children, into one sequence of
 * press, drag and release. Both routes meet in press(), move() and release(), which keep the
 * `pressed` state and call the item's virtual steps. Once dragTo() reports a drag, the item grabs
 * the mouse and later events reach its own handlers.
 */
#include "qdeclarativedraggesture_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativemousearea.h"

#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicssceneevent.h>

QDeclarativeDragGesture::~QDeclarativeDragGesture() = default;

void QDeclarativeDragGesture::press(const QPointF &pos)
{
    if (pressed && pos == pressPos)
        return; // the same press seen again, on the way from a child to the item
    pressed = true;
    pressPos = pos;
    stealingBlocked = false;
    startGesture(pos);
}

bool QDeclarativeDragGesture::move(const QPointF &pos)
{
    if (!pressed || stealingBlocked)
        return false;
    return dragTo(pos);
}

void QDeclarativeDragGesture::release()
{
    if (!pressed)
        return;
    // Cleared before the gesture ends, so the ungrab that follows a normal release does not end it
    // a second time in itemEvent().
    pressed = false;
    endGesture();
}

void QDeclarativeDragGesture::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = m_item->mapFromScene(event->scenePos());
    if (event->button() != Qt::LeftButton || !acceptsPress(pos)) {
        event->ignore();
        return;
    }
    press(pos);
    event->accept();
}

void QDeclarativeDragGesture::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    move(m_item->mapFromScene(event->scenePos()));
}

void QDeclarativeDragGesture::mouseReleaseEvent()
{
    release();
}

// An empty result leaves the event to the item's base class; false lets the child have it and true
// keeps it from the child.
std::optional<bool> QDeclarativeDragGesture::filterChildEvent(QEvent *event)
{
    QGraphicsScene *scene = m_item->scene();
    if (!interactive || !scene)
        return std::nullopt;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        // Mapped from the scene, since the event's own position is in the child's coordinates.
        const QPointF pos = m_item->mapFromScene(mouse->scenePos());
        if (mouse->button() == Qt::LeftButton && acceptsPress(pos))
            press(pos);
        return false; // the child takes the press first
    }
    case QEvent::GraphicsSceneMouseMove: {
        if (!pressed)
            return false;
        QGraphicsItem *grabber = scene->mouseGrabberItem();
        if (grabber && grabber != m_item) {
            auto *area = qobject_cast<QDeclarativeMouseArea *>(grabber->toGraphicsObject());
            if (area && area->preventStealing()) {
                // Lasts until the next new press: move() refuses to drag while it is set.
                stealingBlocked = true;
                return false;
            }
        }
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (!move(m_item->mapFromScene(mouse->scenePos())))
            return false;
        // The drag is ours from now on: the child loses the mouse (and cancels its press).
        if (grabber != m_item)
            m_item->grabMouse();
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease:
        // When the item holds the mouse, its own release handler ends the gesture.
        if (pressed && scene->mouseGrabberItem() != m_item)
            release();
        return false;
    default:
        break;
    }
    return std::nullopt;
}

void QDeclarativeDragGesture::itemEvent(QEvent *event)
{
    // The grab went elsewhere mid-drag: end the gesture without a flick.
    if (event->type() == QEvent::UngrabMouse && pressed) {
        // Has to come before release(), whose endGesture() reads the velocity.
        dropVelocity();
        release();
    }
}
