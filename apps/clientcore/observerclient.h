#ifndef OBSERVERCLIENT_H
#define OBSERVERCLIENT_H

#include <private/qqmldebugclient_p.h>

// The client end of the observer's debug service: the messages it receives, as they come; what
// it sends goes out through sendMessage().
class ObserverClient : public QQmlDebugClient
{
    Q_OBJECT
public:
    explicit ObserverClient(QQmlDebugConnection *connection);

Q_SIGNALS:
    void received(const QByteArray &message);

private:
    void messageReceived(const QByteArray &message) override;
};

#endif // OBSERVERCLIENT_H
