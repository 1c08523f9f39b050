#ifndef QDECLARATIVEMOUSEAREA_H
#define QDECLARATIVEMOUSEAREA_H

#include "qdeclarativeitem.h"

#include <QtCore/qbasictimer.h>

class QDeclarativeDrag;
class QDeclarativeMouseEvent;

// An invisible item that handles the mouse over its rectangle.
//
// A press with one of the accepted buttons makes the area `pressed` until the release; a release
// inside the area is a click. With hoverEnabled the area also follows the pointer without a
// button held. A disabled area lets every event through to the items below it (unlike a
// disabled graphics item, which would swallow them). A press held still for a while is a press
// and hold; with a drag target, moving the mouse past the drag distance drags the target instead
// of clicking.
class DECLARATIVEHOST_EXPORT QDeclarativeMouseArea : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(qreal mouseX READ mouseX NOTIFY mousePositionChanged)
    Q_PROPERTY(qreal mouseY READ mouseY NOTIFY mousePositionChanged)
    Q_PROPERTY(bool containsMouse READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Qt::MouseButtons pressedButtons READ pressedButtons NOTIFY pressedChanged)
    Q_PROPERTY(Qt::MouseButtons acceptedButtons READ acceptedButtons WRITE setAcceptedButtons NOTIFY
                   acceptedButtonsChanged)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(QDeclarativeDrag *drag READ drag CONSTANT)
    Q_PROPERTY(bool preventStealing READ preventStealing WRITE setPreventStealing NOTIFY
                   preventStealingChanged)
public:
    explicit QDeclarativeMouseArea(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeMouseArea() override;

    qreal mouseX() const { return m_lastPos.x(); }
    qreal mouseY() const { return m_lastPos.y(); }
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    Qt::MouseButtons pressedButtons() const { return m_pressedButtons; }

    // The area's own enabled state; it hides QGraphicsItem's on purpose (see the class comment).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Qt::MouseButtons acceptedButtons() const { return m_acceptedButtons; }
    void setAcceptedButtons(Qt::MouseButtons buttons);
    bool hoverEnabled() const { return m_hoverEnabled; }
    void setHoverEnabled(bool enabled);
    QDeclarativeDrag *drag();
    // Kept for items that take the mouse from their children (flickables): they must leave a
    // press on this area alone.
    bool preventStealing() const { return m_preventStealing; }
    void setPreventStealing(bool prevent);

Q_SIGNALS:
    void hoveredChanged();
    void pressedChanged();
    void acceptedButtonsChanged();
    void hoverEnabledChanged();
    void mousePositionChanged();
    void positionChanged(QDeclarativeMouseEvent *mouse);
    void pressed(QDeclarativeMouseEvent *mouse);
    void released(QDeclarativeMouseEvent *mouse);
    void clicked(QDeclarativeMouseEvent *mouse);
    void doubleClicked(QDeclarativeMouseEvent *mouse);
    void entered();
    void exited();
    void canceled();
    void pressAndHold(QDeclarativeMouseEvent *mouse);
    void preventStealingChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    bool sceneEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void setHovered(bool hovered);
    void setLastPos(const QPointF &pos);
    void updateAcceptance();
    // Ends a press without a release (the grab was lost, the area was disabled).
    void cancelPress();
    // Moves the drag target after the mouse, once it has gone the drag distance.
    void dragTo(const QPointF &scenePos);

    Q_DISABLE_COPY(QDeclarativeMouseArea)
    QPointF m_lastPos;
    QDeclarativeDrag *m_drag = nullptr;
    QBasicTimer m_pressAndHoldTimer;
    QPointF m_pressScenePos;
    QPointF m_dragTargetStart;
    Qt::KeyboardModifiers m_lastModifiers;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    Qt::MouseButtons m_acceptedButtons = Qt::LeftButton;
    Qt::MouseButtons m_pressedButtons;
    bool m_enabled = true;
    bool m_hoverEnabled = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_held = false;
    bool m_preventStealing = false;
};

#endif // QDECLARATIVEMOUSEAREA_H
