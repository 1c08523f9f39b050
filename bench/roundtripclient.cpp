#include "roundtripclient.h"

#include "common/debugtestclient.h" // the test suites' client and port reservation
#include "echoservice.h"
#include "observerprotocol.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <private/qqmldebugconnection_p.h>

namespace {

const int AnswerTimeoutMs = 10000;

} // namespace

RoundTripClient::RoundTripClient() : m_connection(new QQmlDebugConnection)
{
    // Every client must exist before the hello, which lists the services it wants.
    m_observer =
        new DebugTestClient(QLatin1String(ObserverProtocol::serviceName()), m_connection.data());
    m_echo = new DebugTestClient(EchoService::serviceName(EchoService::ServerThread),
                                 m_connection.data());
    m_echoViaGui =
        new DebugTestClient(EchoService::serviceName(EchoService::GuiThread), m_connection.data());
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

RoundTripClient::~RoundTripClient()
{
    finish();
}

int RoundTripClient::itemCount() const
{
    return m_itemCount;
}

bool RoundTripClient::start(int itemCount, QString *error)
{
    m_itemCount = itemCount;
    const quint16 port = freeLoopbackPort();
    if (!port) {
        *error = QStringLiteral("no free loopback port");
        return false;
    }
    m_server.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--serve=%1").arg(port), QStringLiteral("--items=%1").arg(itemCount)});
    // Building 100,000 items takes a while, more so in a sanitizer build.
    const QDeadlineTimer deadline(300000);
    while (!m_server.canReadLine()) {
        if (deadline.hasExpired() || !m_server.waitForReadyRead(int(deadline.remainingTime()))) {
            *error = QStringLiteral("the server did not get ready: %1").arg(m_server.errorString());
            return false;
        }
    }
    if (m_server.readLine().trimmed() != "ready") {
        *error = QStringLiteral("the server did not say it was ready");
        return false;
    }
    // Activation ends with the observer announcing its first tool, which may come in the same
    // read as the server's hello, before connectTo() returns: listen from the start.
    bool activated = false;
    const QMetaObject::Connection announcement = QObject::connect(
        m_observer, &DebugTestClient::messageArrived, [&activated](const QByteArray &m) {
            if (ObserverProtocol::kindOf(m) == ObserverProtocol::ToolChanged)
                activated = true;
        });
    const bool connected = connectTo(port, error);
    if (connected && !activated) {
        QEventLoop loop;
        QObject::connect(m_observer, &DebugTestClient::messageArrived, &loop, [&loop, &activated] {
            if (activated)
                loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(announcement);
    if (!connected)
        return false;
    if (!activated) {
        *error = QStringLiteral("the observer was not activated");
        return false;
    }
    return true;
}

bool RoundTripClient::connectTo(quint16 port, QString *error)
{
    // The server thread starts listening a moment after the server was started: a refused
    // connection is tried again, as an IDE does. One that got through is waited for however long
    // its hello takes on a busy machine: given up halfway, it would leave the server with the
    // handshake of a client that is gone.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        bool refused = false;
        QObject::connect(m_connection.data(), &QQmlDebugConnection::connected, &loop,
                         &QEventLoop::quit);
        QObject::connect(m_connection.data(), &QQmlDebugConnection::socketError, &loop, [&] {
            refused = true;
            loop.quit();
        });
        QTimer::singleShot(int(deadline.remainingTime()), &loop, &QEventLoop::quit);
        m_connection->connectToHost(QStringLiteral("127.0.0.1"), port);
        loop.exec();
        if (m_connection->isConnected())
            return true;
        m_connection->close();
        if (!refused)
            break;
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec();
    }
    *error = QStringLiteral("cannot connect to the debug server on port %1").arg(port);
    return false;
}

bool RoundTripClient::waitFor(DebugTestClient *client,
                              const std::function<bool(const QByteArray &)> &answer, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(client, &DebugTestClient::messageArrived, &loop,
                     [&](const QByteArray &message) {
                         if (answer(message))
                             loop.exit(0);
                     });
    QTimer::singleShot(timeoutMs, &loop, [&] { loop.exit(1); });
    return loop.exec() == 0;
}

qint64 RoundTripClient::roundTrip(Target target)
{
    DebugTestClient *client = m_observer;
    QByteArray request;
    std::function<bool(const QByteArray &)> answer;
    if (target == Observer) {
        m_designMode = !m_designMode;
        request = ObserverMessageWriter::setDesignMode(m_designMode);
        answer = [](const QByteArray &m) {
            return ObserverProtocol::kindOf(m) == ObserverProtocol::SetDesignMode;
        };
    } else {
        client = target == Echo ? m_echo : m_echoViaGui;
        request = ObserverMessageWriter::setDesignMode(true);
        answer = [request](const QByteArray &m) { return m == request; };
    }

    if (m_lastRequest.isValid()) {
        const qint64 wait = PaceMs - m_lastRequest.elapsed();
        if (wait > 0) {
            QEventLoop loop;
            QTimer::singleShot(int(wait), Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    m_lastRequest.start();

    QElapsedTimer clock;
    clock.start();
    client->sendMessage(request);
    const bool answered = waitFor(client, answer, AnswerTimeoutMs);
    const qint64 elapsed = clock.nsecsElapsed();

    // The observer may send more after its answer (the editing context starts over). The echo
    // through the application's thread comes back behind all of it.
    const QByteArray marker("end of round");
    m_echoViaGui->sendMessage(marker);
    const bool drained = waitFor(
        m_echoViaGui, [marker](const QByteArray &m) { return m == marker; }, AnswerTimeoutMs);
    m_lastSettle = clock.nsecsElapsed();
    return answered && drained ? elapsed : -1;
}

bool RoundTripClient::finish()
{
    if (m_server.state() == QProcess::NotRunning)
        return m_server.exitStatus() == QProcess::NormalExit && m_server.exitCode() == 0;
    m_connection->close();
    if (m_server.waitForFinished(30000))
        return m_server.exitStatus() == QProcess::NormalExit && m_server.exitCode() == 0;
    m_server.kill();
    m_server.waitForFinished(5000);
    return false;
}
