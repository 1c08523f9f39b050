#ifndef QDECLARATIVEDEBUGOUTBOX_P_H
#define QDECLARATIVEDEBUGOUTBOX_P_H

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// Takes the messages a service sends to its client over to Qt's debug server in one go.
//
// The server works on a thread of its own and takes each message a service emits as a queued
// call: three messages from the application's thread are three hand-overs, each waking the
// server's thread again while the application's thread goes on with the next. The outbox lives
// on the server's thread and takes a whole batch in one queued call; there it emits the messages
// one by one, so that the server, now called directly, writes each as a packet of its own. Qt's
// server would take a batch too, but puts it into one packet for clients whose hello asked for
// several messages per packet: with the outbox every client sees on the wire what it saw before,
// one message a packet, as clients that did not ask must.
class QDeclarativeDebugOutbox : public QObject
{
    Q_OBJECT
public:
    // Call on any thread; the outbox moves itself to the server's thread.
    explicit QDeclarativeDebugOutbox(QObject *server);

    // Any thread: the messages go out in this order, after every batch handed over before.
    void post(const QString &service, const QList<QByteArray> &messages);

Q_SIGNALS:
    // Emitted on the server's thread, once for each message.
    void messageToClient(const QString &service, const QByteArray &message);
};

#endif // QDECLARATIVEDEBUGOUTBOX_P_H
