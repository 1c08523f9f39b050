/*
 * Re-emits each message handed to this client as a signal others can connect to.
 */
#include "benchdebugclient.h"

BenchDebugClient::BenchDebugClient(const QString &service, QQmlDebugConnection *connection)
    : QQmlDebugClient(service, connection)
{
}

void BenchDebugClient::messageReceived(const QByteArray &message)
{
    Q_EMIT messageArrived(message);
}
