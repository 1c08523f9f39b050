/*
 * Builds the event object from one mouse state, which stays fixed afterwards except for
 * `accepted`.
 */
#include "qdeclarativemouseevent.h"

// Button, buttons and modifiers become plain ints to match the int properties.
QDeclarativeMouseEvent::QDeclarativeMouseEvent(qreal x, qreal y, Qt::MouseButton button,
                                               Qt::MouseButtons buttons,
                                               Qt::KeyboardModifiers modifiers, bool isClick,
                                               bool wasHeld)
    : m_x(x),
      m_y(y),
      m_button(int(button)),
      m_buttons(int(buttons)),
      m_modifiers(int(modifiers)),
      m_isClick(isClick),
      m_wasHeld(wasHeld)
{
}
