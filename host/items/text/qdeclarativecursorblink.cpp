/*
 * Tracks whether a blinking text cursor is currently on.
 */
#include "qdeclarativecursorblink_p.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>

void QDeclarativeCursorBlink::restart(bool blinking, QObject *receiver)
{
    m_on = true;
    // The flash time spans on and off, so 1000 ms gives a toggle every 500; without one, the
    // cursor stays on.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (blinking && flashTime > 0)
        m_timer.start(flashTime / 2, receiver);
    else
        m_timer.stop();
}

bool QDeclarativeCursorBlink::toggle(const QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return false;
    m_on = !m_on;
    return true;
}
