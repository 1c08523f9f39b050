#ifndef ECHOSERVICE_H
#define ECHOSERVICE_H

#include <private/qqmldebugservice_p.h>

// A debug service that sends every message straight back: the floor of a round trip through the
// debug server. Messages arrive on the server's thread; ServerThread answers there, GuiThread
// first hops to the application's thread, as any service that touches the scene must.
class EchoService : public QQmlDebugService
{
    Q_OBJECT
public:
    enum Route { ServerThread, GuiThread };

    // Create it after the debug server exists and before a client says hello; it leaves the
    // server when destroyed.
    explicit EchoService(Route route);

    static QString serviceName(Route route);

    void messageReceived(const QByteArray &message) override;

private Q_SLOTS:
    void echo(const QByteArray &message);

private:
    Route m_route;
};

#endif // ECHOSERVICE_H
