#ifndef QDECLARATIVEOBSERVERSERVICEBACKEND_P_H
#define QDECLARATIVEOBSERVERSERVICEBACKEND_P_H

#include <QtCore/qpointer.h>
#include <private/qqmldebugservice_p.h>

class QDeclarativeObserverService;
class QDeclarativeDebugClientWatcher;
class QDeclarativeDebugOutbox;

// The observer's service on Qt's debug server.
//
// Qt calls stateChanged() and messageReceived() on the server's thread; both are passed on,
// queued, to the public service on the GUI thread. Qt's server does not notice a client that
// simply closes its connection (the service stays enabled, and the next client's hello changes
// nothing), so a watcher on the server's thread reports the end of each connection and the
// backend then takes the service back to Unavailable, as if the client had said goodbye.
class QDeclarativeObserverServiceBackend : public QQmlDebugService
{
    Q_OBJECT
public:
    explicit QDeclarativeObserverServiceBackend(QDeclarativeObserverService *service);
    ~QDeclarativeObserverServiceBackend() override;

    // Whether the constructor found a debug connector and registered with it.
    bool isRegistered() const { return m_registered; }

    // Any thread: the messages go to the server's thread in one hand-over and leave there one
    // packet each, in order.
    void sendToClient(const QList<QByteArray> &messages);

    void stateChanged(State newState) override;
    void messageReceived(const QByteArray &message) override;

private:
    // Server thread: the connection of the client that enabled us has ended.
    void clientConnectionClosed();

    QPointer<QDeclarativeObserverService> m_service;
    QDeclarativeDebugClientWatcher *m_watcher = nullptr;
    QDeclarativeDebugOutbox *m_outbox = nullptr;
    bool m_registered = false;
};

#endif // QDECLARATIVEOBSERVERSERVICEBACKEND_P_H
