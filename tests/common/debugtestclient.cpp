#include "debugtestclient.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

DebugTestClient::DebugTestClient(const QString &service, QQmlDebugConnection *connection)
    : QQmlDebugClient(service, connection)
{
}

void DebugTestClient::messageReceived(const QByteArray &message)
{
    received.append(message);
    Q_EMIT messageArrived(message);
}

DebugTestConnection::DebugTestConnection(const QString &service)
    : m_connection(new QQmlDebugConnection),
      m_client(new DebugTestClient(service, m_connection.data()))
{
    // The client library decodes QColor and friends only when QtGui is really linked in.
    QColor anchor(Qt::red);
    Q_UNUSED(anchor);
}

// The client goes with its connection, without telling the server it is leaving: a client that
// goes away usually just closes its socket.
DebugTestConnection::~DebugTestConnection() = default;

bool DebugTestConnection::connectTo(quint16 port, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        QSignalSpy connected(m_connection.data(), &QQmlDebugConnection::connected);
        QSignalSpy failed(m_connection.data(), &QQmlDebugConnection::socketError);
        m_connection->connectToHost(QStringLiteral("127.0.0.1"), port);
        // connected() comes with the server's hello; a refused connection fails at once.
        const bool answered =
            QTest::qWaitFor([&] { return !connected.isEmpty() || !failed.isEmpty(); },
                            int(deadline.remainingTime()));
        if (answered && !connected.isEmpty())
            return m_connection->isConnected();
        // The server thread starts listening a moment after the server has been started: try
        // again, as an IDE does.
    }
    return false;
}

void DebugTestConnection::close()
{
    m_connection->close();
}
