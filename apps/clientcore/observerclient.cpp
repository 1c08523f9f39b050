/*
 * Passes each message of the observer's debug service on, unchanged, as a received() signal.
 */
#include "observerclient.h"

#include "observerprotocol.h"

ObserverClient::ObserverClient(QQmlDebugConnection *connection)
    : QQmlDebugClient(QLatin1String(ObserverProtocol::serviceName()), connection)
{
}

void ObserverClient::messageReceived(const QByteArray &message)
{
    Q_EMIT received(message);
}
