#ifndef QDECLARATIVECURSORBLINK_P_H
#define QDECLARATIVECURSORBLINK_P_H

#include <QtCore/qbasictimer.h>

class QObject;
class QTimerEvent;

// The blinking of an editor's cursor (TextEdit, TextInput): it shows at once after each edit
// or move, then turns off and on at the platform's flash rate while the editor shows a cursor.
// The timer's events go to the editor, which hands them here.
class QDeclarativeCursorBlink
{
public:
    // Whether the cursor shows at this moment of its blinking.
    bool isOn() const { return m_on; }
    // Shows the cursor, and blinks it by timer events to `receiver` while `blinking`.
    void restart(bool blinking, QObject *receiver);
    // For the receiver's timerEvent(): true where the event was the blink's, which turned the
    // cursor off or on.
    bool toggle(const QTimerEvent *event);

private:
    QBasicTimer m_timer;
    bool m_on = true;
};

#endif // QDECLARATIVECURSORBLINK_P_H
