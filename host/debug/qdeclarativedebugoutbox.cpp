#include "qdeclarativedebugoutbox_p.h"

#include <QtCore/qthread.h>

QDeclarativeDebugOutbox::QDeclarativeDebugOutbox(QObject *server)
{
    moveToThread(server->thread());
}

void QDeclarativeDebugOutbox::post(const QString &service, const QList<QByteArray> &messages)
{
    // Queued even on the server's own thread, so that the order with other queued sends holds.
    QMetaObject::invokeMethod(
        this,
        [this, service, messages] {
            for (const QByteArray &message : messages)
                Q_EMIT messageToClient(service, message);
        },
        Qt::QueuedConnection);
}
