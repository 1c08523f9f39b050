#ifndef QDECLARATIVEMOUSEEVENT_H
#define QDECLARATIVEMOUSEEVENT_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>

// The `mouse` argument of MouseArea's signals: where (in the area's coordinates) and with which
// buttons. A handler of `pressed` may set `accepted` to false to let the press through to the
// items below.
class DECLARATIVEHOST_EXPORT QDeclarativeMouseEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal x READ x CONSTANT)
    Q_PROPERTY(qreal y READ y CONSTANT)
    Q_PROPERTY(int button READ button CONSTANT)
    Q_PROPERTY(int buttons READ buttons CONSTANT)
    Q_PROPERTY(int modifiers READ modifiers CONSTANT)
    Q_PROPERTY(bool wasHeld READ wasHeld CONSTANT)
    Q_PROPERTY(bool isClick READ isClick CONSTANT)
    Q_PROPERTY(bool accepted READ isAccepted WRITE setAccepted)
public:
    QDeclarativeMouseEvent(qreal x, qreal y, Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers, bool isClick, bool wasHeld);

    qreal x() const { return m_x; }
    qreal y() const { return m_y; }
    int button() const { return m_button; }
    int buttons() const { return m_buttons; }
    int modifiers() const { return m_modifiers; }
    bool wasHeld() const { return m_wasHeld; }
    bool isClick() const { return m_isClick; }
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

private:
    qreal m_x;
    qreal m_y;
    int m_button;
    int m_buttons;
    int m_modifiers;
    bool m_isClick;
    bool m_wasHeld;
    bool m_accepted = true;
};

#endif // QDECLARATIVEMOUSEEVENT_H
