#ifndef BENCHDEBUGCLIENT_H
#define BENCHDEBUGCLIENT_H

#include <QtCore/qbytearray.h>
#include <private/qqmldebugclient_p.h>

// One service's end on the client side, as an IDE holds it: it tells of every message.
class BenchDebugClient : public QQmlDebugClient
{
    Q_OBJECT
public:
    BenchDebugClient(const QString &service, QQmlDebugConnection *connection);

Q_SIGNALS:
    void messageArrived(const QByteArray &message);

private:
    void messageReceived(const QByteArray &message) override;
};

#endif // BENCHDEBUGCLIENT_H
