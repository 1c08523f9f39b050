#ifndef DEBUGTESTCLIENT_H
#define DEBUGTESTCLIENT_H

#include "listeningports.h" // freeLoopbackPort()

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qscopedpointer.h>
#include <private/qqmldebugclient_p.h>
#include <private/qqmldebugconnection_p.h>

// A debug client on Qt's own client library, as an IDE would run one: it speaks to one service
// and keeps what that service sends.
class DebugTestClient : public QQmlDebugClient
{
    Q_OBJECT
public:
    DebugTestClient(const QString &service, QQmlDebugConnection *connection);

    QList<QByteArray> received;

Q_SIGNALS:
    void messageArrived(const QByteArray &message);

private:
    void messageReceived(const QByteArray &message) override;
};

// A loopback connection to the debug server with one client on it.
class DebugTestConnection
{
public:
    explicit DebugTestConnection(const QString &service);
    ~DebugTestConnection();

    // Connects to 127.0.0.1:port and waits until the server has answered the hello, trying
    // again while nothing listens there yet.
    bool connectTo(quint16 port, int timeout = 10000);
    void close();

    QQmlDebugConnection *connection() const { return m_connection.data(); }
    DebugTestClient *client() const { return m_client; }

private:
    QScopedPointer<QQmlDebugConnection> m_connection;
    DebugTestClient *m_client; // a child of the connection
};

#endif // DEBUGTESTCLIENT_H
