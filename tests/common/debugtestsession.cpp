#include "debugtestsession.h"

#include "observerprotocol.h"

#include <QtGui/qcolor.h>

DebugTestSession::DebugTestSession()
    : observer(QLatin1String(ObserverProtocol::serviceName()), &connection), engine(&connection)
{
    // The client library decodes QColor and friends only when QtGui is really linked in.
    QColor anchor(Qt::red);
    Q_UNUSED(anchor);
}

bool DebugTestSession::connectTo(quint16 port, int timeout)
{
    connection.connectToHost(QStringLiteral("127.0.0.1"), port);
    return connection.waitForConnected(timeout);
}
