#include "qdeclarativemousearea.h"
#include "qdeclarativemouseevent.h"

#include <QtWidgets/qgraphicssceneevent.h>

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
    if (!enabled && !m_pressed)
        setHovered(false);
    Q_EMIT hoverEnabledChanged();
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
    if (!m_pressed)
        return;
    m_pressed = false;
    m_pressedButtons = Qt::NoButton;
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
    setHovered(true);
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), event->button(),
                                 event->buttons(), event->modifiers(), false, false);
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
    m_pressedButtons = event->buttons() & m_acceptedButtons;
    Q_EMIT pressedChanged();
}

void QDeclarativeMouseArea::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setLastPos(event->pos());
    setHovered(boundingRect().contains(event->pos()));
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), Qt::NoButton, event->buttons(),
                                 event->modifiers(), false, false);
    Q_EMIT positionChanged(&mouse);
}

void QDeclarativeMouseArea::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    setLastPos(event->pos());
    const bool isClick = boundingRect().contains(event->pos());
    m_pressed = false;
    m_pressedButtons = Qt::NoButton;
    QDeclarativeMouseEvent mouse(event->pos().x(), event->pos().y(), event->button(),
                                 event->buttons(), event->modifiers(), isClick, false);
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
