#include "enginedebugclient.h"

#include <private/qqmldebugconnection_p.h>
#include <private/qqmlenginedebugclient_p_p.h>

#include <QtCore/qdatastream.h>

EngineDebugClient::EngineDebugClient(QQmlDebugConnection *connection, Handler handler)
    : QQmlEngineDebugClient(connection), m_handler(std::move(handler))
{
}

qint32 EngineDebugClient::queryObjectTree(qint32 debugId, bool *success)
{
    *success = false;
    const QQmlDebugConnection *c = connection();
    if (state() != QQmlDebugClient::Enabled || debugId < 0 || !c)
        return -1;
    const qint32 id = getId();
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(c->currentDataStreamVersion());
    // The engine debugger's request for an object: the id, then "recursive", then "with
    // properties".
    stream << QByteArray("FETCH_OBJECT") << id << debugId << true << false;
    sendMessage(message);
    *success = true;
    return id;
}

void EngineDebugClient::messageReceived(const QByteArray &message)
{
    // Every message of the service starts with its type and the id of the query it answers
    // (of the watch, for a change of a watched value).
    QDataStream stream(message);
    if (const QQmlDebugConnection *c = connection())
        stream.setVersion(c->currentDataStreamVersion());
    QByteArray type;
    qint32 queryId = -1;
    stream >> type >> queryId;
    m_current = stream.status() == QDataStream::Ok ? queryId : -1;
    if (type == "FETCH_OBJECT_R") {
        // Qt's client decodes an answer into the object it kept from the one before, adding
        // the new children to the old ones when the properties are left out: start afresh.
        static_cast<QQmlEngineDebugClientPrivate *>(QObject::d_ptr.data())->object =
            QQmlEngineDebugObjectReference();
    }
    QQmlEngineDebugClient::messageReceived(message);
    const qint32 id = m_current;
    m_current = -1;
    if (type.endsWith("_R") && m_handler)
        m_handler(type, id);
}
