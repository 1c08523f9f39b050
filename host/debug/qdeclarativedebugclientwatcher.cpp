#include "qdeclarativedebugclientwatcher_p.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qthread.h>
#include <QtNetwork/qabstractsocket.h>
#include <QtNetwork/qlocalsocket.h>
#include <private/qobject_p.h>

namespace {

bool isPacketProtocol(const QObject *object)
{
    return qstrcmp(object->metaObject()->className(), "QPacketProtocol") == 0;
}

// The device a packet protocol reads from: it is connected to the protocol's slots, so it is
// among the protocol's senders. Run on the thread both live on, which is the only one that
// changes their connections.
QIODevice *deviceOf(QObject *protocol)
{
    QObjectPrivate::ConnectionData *connections =
        QObjectPrivate::get(protocol)->connections.loadAcquire();
    if (!connections)
        return nullptr;
    for (QObjectPrivate::Connection *c = connections->senders; c; c = c->next) {
        if (auto *device = qobject_cast<QIODevice *>(c->sender))
            return device;
    }
    return nullptr;
}

} // namespace

QDeclarativeDebugClientWatcher::QDeclarativeDebugClientWatcher(QObject *server) : m_server(server)
{
    // Stays with the server's thread data to the end of the process (the backend owns it): when
    // Qt stops the server thread on shutdown, the exiting thread drops its own hold on that data
    // so late that a leak check at exit can find nothing else pointing to it.
    moveToThread(server->thread());
    QMetaObject::invokeMethod(this, &QDeclarativeDebugClientWatcher::start, Qt::QueuedConnection);
}

QDeclarativeDebugClientWatcher::~QDeclarativeDebugClientWatcher()
{
    if (m_server && m_server->thread() == thread())
        m_server->removeEventFilter(this);
}

void QDeclarativeDebugClientWatcher::start()
{
    if (!m_server)
        return;
    m_server->installEventFilter(this);
    // In block mode the first client is already connected by now.
    scan();
}

bool QDeclarativeDebugClientWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // A child is announced from its base constructor, before it is a packet protocol or has a
    // device: look once the server is back in its event loop.
    if (watched == m_server && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &QDeclarativeDebugClientWatcher::scan,
                                  Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void QDeclarativeDebugClientWatcher::scan()
{
    if (!m_server)
        return;
    m_protocols.removeAll(nullptr);
    const QObjectList children = m_server->children();
    for (QObject *child : children) {
        if (!isPacketProtocol(child) || m_protocols.contains(child))
            continue;
        m_protocols.append(child);
        if (QIODevice *device = deviceOf(child))
            watch(device);
    }
}

void QDeclarativeDebugClientWatcher::watch(QIODevice *device)
{
    if (m_devices.contains(device))
        return;
    m_devices.append(device);
    connect(device, &QObject::destroyed, this, &QDeclarativeDebugClientWatcher::deviceGone);
    connect(device, &QIODevice::aboutToClose, this, [this, device] { deviceGone(device); });
    if (auto *socket = qobject_cast<QAbstractSocket *>(device)) {
        if (socket->socketType() == QAbstractSocket::TcpSocket)
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QAbstractSocket::disconnected, this,
                [this, socket] { deviceGone(socket); });
        if (socket->state() != QAbstractSocket::ConnectedState)
            deviceGone(socket);
    } else if (auto *socket = qobject_cast<QLocalSocket *>(device)) {
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { deviceGone(socket); });
        if (socket->state() != QLocalSocket::ConnectedState)
            deviceGone(socket);
    }
}

void QDeclarativeDebugClientWatcher::deviceGone(QObject *device)
{
    // disconnected(), aboutToClose() and destroyed() may all come for one connection.
    if (!m_devices.removeOne(device))
        return;
    disconnect(device, nullptr, this, nullptr);
    Q_EMIT connectionClosed();
}
