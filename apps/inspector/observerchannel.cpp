/*
 * Passes each message of the debug service on as a signal, unopened and unchanged.
 */
#include "observerchannel.h"

#include "observerprotocol.h"

ObserverChannel::ObserverChannel(QQmlDebugConnection *connection)
    : QQmlDebugClient(QLatin1String(ObserverProtocol::serviceName()), connection)
{
}

void ObserverChannel::messageReceived(const QByteArray &message)
{
    Q_EMIT received(message);
}
