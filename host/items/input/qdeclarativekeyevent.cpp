/*
 * Copies a key event into an object that QML handlers can read and answer.
 */
#include "qdeclarativekeyevent.h"

QDeclarativeKeyEvent::QDeclarativeKeyEvent(const QKeyEvent &event)
    : m_event(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
              ushort(event.count()))
{
    // A new QEvent starts out accepted; clearing that lets a key no handler takes go on.
    m_event.setAccepted(false);
}

QDeclarativeKeyEvent::~QDeclarativeKeyEvent() = default;
