#ifndef QDECLARATIVEDRAGGESTURE_P_H
#define QDECLARATIVEDRAGGESTURE_P_H

#include <QtCore/qpoint.h>

#include <optional>

class QEvent;
class QGraphicsSceneMouseEvent;
class QDeclarativeItem;

// The mouse gesture of an item that the user drags and flicks (Flickable, PathView): a press,
// moves that drag once they leave the threshold, and a release that may flick. The item also
// filters its children's mouse events: a press goes on to the child first, and the drag takes
// the mouse from it once it starts, unless the child is a MouseArea that keeps its mouse. The
// item's private object derives from this and says what each step does to it.
class QDeclarativeDragGesture
{
public:
    explicit QDeclarativeDragGesture(QDeclarativeItem *item) : m_item(item) { }
    virtual ~QDeclarativeDragGesture();

    // The item's own mouse handlers hand their events here.
    void mousePressEvent(QGraphicsSceneMouseEvent *event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event);
    void mouseReleaseEvent();
    // What the item's sceneEventFilter returns for a child's event; nothing for an event that is
    // not the gesture's, which the item's base class then sees.
    std::optional<bool> filterChildEvent(QEvent *event);
    // After the item's own sceneEvent: a grab lost mid-drag ends the gesture without a flick.
    void itemEvent(QEvent *event);

    bool interactive = true;
    bool pressed = false;
    // The press went to a MouseArea that keeps its mouse: this gesture never drags.
    bool stealingBlocked = false;
    QPointF pressPos;

protected:
    // The item's part of each step, positions in item coordinates. Whether a press at `pos`
    // starts a gesture at all; a gesture starting; a move of it, true once the mouse drags (the
    // item then takes the mouse from a child); its end, which may flick.
    virtual bool acceptsPress(const QPointF &) const { return interactive; }
    virtual void startGesture(const QPointF &pos) = 0;
    virtual bool dragTo(const QPointF &pos) = 0;
    virtual void endGesture() = 0;
    // The end that follows is no flick, however fast the drag was.
    virtual void dropVelocity() = 0;

private:
    void press(const QPointF &pos);
    bool move(const QPointF &pos);
    void release();

    QDeclarativeItem *m_item;
};

#endif // QDECLARATIVEDRAGGESTURE_P_H
