#include "qdeclarativeobserverservicebackend_p.h"

#include "qdeclarativedebugclientwatcher_p.h"
#include "qdeclarativedebugoutbox_p.h"
#include "qdeclarativeobserverservice.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qthread.h>
#include <private/qqmldebugconnector_p.h>

QDeclarativeObserverServiceBackend::QDeclarativeObserverServiceBackend(
    QDeclarativeObserverService *service)
    : QQmlDebugService(QDeclarativeObserverService::serviceName(), 1), m_service(service)
{
    // The base constructor registers the service when a connector exists (and warns when the
    // name is taken already).
    QQmlDebugConnector *connector = QQmlDebugConnector::instance();
    m_registered = connector && connector->service(name()) == this;
    if (m_registered) {
        m_watcher = new QDeclarativeDebugClientWatcher(connector);
        connect(m_watcher, &QDeclarativeDebugClientWatcher::connectionClosed, this,
                &QDeclarativeObserverServiceBackend::clientConnectionClosed, Qt::DirectConnection);
        // Emitted on the server's thread, our signal reaches the server there directly.
        m_outbox = new QDeclarativeDebugOutbox(connector);
        connect(m_outbox, &QDeclarativeDebugOutbox::messageToClient, this,
                &QQmlDebugService::messageToClient, Qt::DirectConnection);
    }
}

QDeclarativeObserverServiceBackend::~QDeclarativeObserverServiceBackend()
{
    // A server thread that is not running serves no deferred deletion.
    auto dispose = [](QObject *object) {
        if (!object->thread()->isRunning() || object->thread() == QThread::currentThread())
            delete object;
        else
            object->deleteLater();
    };
    if (m_watcher) {
        disconnect(m_watcher, nullptr, this, nullptr);
        dispose(m_watcher);
    }
    if (m_outbox) {
        // Batches still on their way are dropped with it.
        disconnect(m_outbox, nullptr, this, nullptr);
        dispose(m_outbox);
    }
    if (m_registered) {
        if (QQmlDebugConnector *connector = QQmlDebugConnector::instance())
            connector->removeService(name());
    }
}

void QDeclarativeObserverServiceBackend::sendToClient(const QList<QByteArray> &messages)
{
    if (m_outbox && !messages.isEmpty())
        m_outbox->post(name(), messages);
}

void QDeclarativeObserverServiceBackend::stateChanged(State newState)
{
    // Server thread. Nothing is delivered once the application is going away.
    if (!m_service || QCoreApplication::closingDown())
        return;
    QMetaObject::invokeMethod(m_service, "_q_clientStateChanged", Qt::QueuedConnection,
                              Q_ARG(bool, newState == Enabled));
}

void QDeclarativeObserverServiceBackend::messageReceived(const QByteArray &message)
{
    if (!m_service || QCoreApplication::closingDown())
        return;
    QMetaObject::invokeMethod(m_service, "_q_messageFromClient", Qt::QueuedConnection,
                              Q_ARG(QByteArray, message));
}

void QDeclarativeObserverServiceBackend::clientConnectionClosed()
{
    // The same steps the server takes when a client stops listing the service; the next
    // client's hello then enables it again.
    if (state() != Enabled)
        return;
    stateAboutToBeChanged(Unavailable);
    setState(Unavailable);
    stateChanged(Unavailable);
}
