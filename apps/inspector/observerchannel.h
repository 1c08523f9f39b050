#ifndef OBSERVERCHANNEL_H
#define OBSERVERCHANNEL_H

#include <private/qqmldebugclient_p.h>

// The window's end of the observer's debug service: bytes in, bytes out.
class ObserverChannel : public QQmlDebugClient
{
    Q_OBJECT
public:
    explicit ObserverChannel(QQmlDebugConnection *connection);

Q_SIGNALS:
    void received(const QByteArray &message);

protected:
    void messageReceived(const QByteArray &message) override;
};

#endif // OBSERVERCHANNEL_H
