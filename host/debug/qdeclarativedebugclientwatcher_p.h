#ifndef QDECLARATIVEDEBUGCLIENTWATCHER_P_H
#define QDECLARATIVEDEBUGCLIENTWATCHER_P_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// Tells when a client's connection to Qt's debug server ends.
//
// The server keeps its services enabled after a client has closed its socket, and offers no
// signal for it. Each client connection gets a packet protocol object, a child of the server,
// reading from the connection's socket; the watcher lives on the server's thread, notices those
// children, finds the socket that feeds each of them and reports when it disconnects.
//
// It also switches TCP connections to low delay. The observer answers a request with several
// messages, each a packet of its own; with Nagle's algorithm the second waits on the socket
// until the client acknowledges the first, which a client with nothing to send delays by some
// 40 ms. A debugging session is interactive: every message goes out when it is written.
class QDeclarativeDebugClientWatcher : public QObject
{
    Q_OBJECT
public:
    // Call on any thread; the watcher moves itself to the server's thread and starts there.
    explicit QDeclarativeDebugClientWatcher(QObject *server);
    ~QDeclarativeDebugClientWatcher() override;

Q_SIGNALS:
    // Emitted on the server's thread, once for each client connection that ends.
    void connectionClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void scan();
    void watch(QIODevice *device);
    void deviceGone(QObject *device);

    QPointer<QObject> m_server;
    QList<QPointer<QObject>> m_protocols;
    QList<QObject *> m_devices; // open connections; only compared, never dereferenced
};

#endif // QDECLARATIVEDEBUGCLIENTWATCHER_P_H
