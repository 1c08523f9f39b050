#include "enginedebugclient.h"

#include <private/qqmldebugconnection_p.h>

#include <QtCore/qdatastream.h>

EngineDebugClient::EngineDebugClient(QQmlDebugConnection *connection, Handler handler)
    : QQmlEngineDebugClient(connection), m_handler(std::move(handler))
{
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
    QQmlEngineDebugClient::messageReceived(message);
    const qint32 id = m_current;
    m_current = -1;
    if (type.endsWith("_R") && m_handler)
        m_handler(type, id);
}
