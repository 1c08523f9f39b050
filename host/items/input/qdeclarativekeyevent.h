#ifndef QDECLARATIVEKEYEVENT_H
#define QDECLARATIVEKEYEVENT_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtGui/qevent.h>

// The `event` argument of the Keys handlers. A handler sets `accepted` to false to let the key
// go on (to the item itself, then to its parent items).
class DECLARATIVEHOST_EXPORT QDeclarativeKeyEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int modifiers READ modifiers CONSTANT)
    Q_PROPERTY(bool isAutoRepeat READ isAutoRepeat CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(bool accepted READ isAccepted WRITE setAccepted)
public:
    explicit QDeclarativeKeyEvent(const QKeyEvent &event);
    ~QDeclarativeKeyEvent() override;

    int key() const { return m_event.key(); }
    QString text() const { return m_event.text(); }
    int modifiers() const { return int(m_event.modifiers()); }
    bool isAutoRepeat() const { return m_event.isAutoRepeat(); }
    int count() const { return m_event.count(); }
    bool isAccepted() const { return m_event.isAccepted(); }
    void setAccepted(bool accepted) { m_event.setAccepted(accepted); }

private:
    Q_DISABLE_COPY(QDeclarativeKeyEvent)
    QKeyEvent m_event;
};

#endif // QDECLARATIVEKEYEVENT_H
