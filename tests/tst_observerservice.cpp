/*
 * Runs the observer service against a real debug server that initTestCase starts in this process
 * on a free loopback port, with clients connecting to it over TCP. Messages from a client surface
 * as gotMessage on the GUI thread, and answers leave through sendMessage and the server's thread,
 * so the tests watch both ends and the hand-over between them. The tests share one service
 * instance, so each must end with its client gone and its views destroyed, which cleanup checks.
 * Plugin tests read activation counters from the loaded plugin and compare them relative to
 * earlier values, since the counts may carry over from test to test.
 */
#include "common/debugtestclient.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qdir.h>
#include <QtCore/qendian.h>
#include <QtCore/qmutex.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qthread.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>
#include <private/qqmldebugconnector_p.h>
#include <private/qqmldebugservice_p.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

struct CapturedMessage
{
    QtMsgType type;
    QString text;
};

// Points into the living MessageCapture and is null otherwise. A Qt message handler is a plain
// function without an object, so it finds its list through this pointer.
QList<CapturedMessage> *s_captured = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (s_captured)
        s_captured->append({type, text});
}

// Keeps every message written while it exists, and lets none through to the test log.
class MessageCapture
{
public:
    // Between installing the handler and setting the pointer, a message would be dropped by the
    // null check in captureMessage. Only one capture may exist at a time, as a second would
    // redirect the shared pointer to its own list.
    MessageCapture() : m_previous(qInstallMessageHandler(captureMessage))
    {
        s_captured = &messages;
    }
    ~MessageCapture()
    {
        // The old handler comes back first, and the pointer is cleared before the messages member
        // is destroyed, which happens after this body.
        qInstallMessageHandler(m_previous);
        s_captured = nullptr;
    }
    QList<CapturedMessage> messages;

private:
    QtMessageHandler m_previous;
};

// A client that reads the packets itself. Its hello is as old IDEs speak it, without the flag
// that asks for several messages per packet, unless multiPacket is set (as Qt 5's client does).
// Keeps every packet for the observer's service as the list of messages in it.
class RawPacketClient
{
public:
    // Returns true once the hello is written, not once it is answered. Callers wait for
    // helloAnswered, which needs the event loop to run so that readyRead is delivered.
    bool connectTo(quint16 port, bool multiPacket = false)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(10000))
            return false;
        QByteArray hello;
        QDataStream stream(&hello, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_7);
        stream << QStringLiteral("QDeclarativeDebugServer") << qint32(0) << qint32(1)
               << QStringList {QDeclarativeObserverService::serviceName()};
        // These two fields are optional at the end of the hello: the client's stream version, then
        // the flag for several messages per packet. Leaving them out is what makes the hello look
        // like an older client's.
        if (multiPacket)
            stream << qint32(QDataStream::Qt_DefaultCompiledVersion) << true;
        writePacket(hello);
        // The lambda captures this, so the client must stay where it was created. With the socket
        // as context, the connection ends when the socket is destroyed.
        QObject::connect(&socket, &QIODevice::readyRead, &socket, [this] { readPackets(); });
        return true;
    }

    // The payload is the service name followed by the message as a length-prefixed byte array, the
    // same layout that readPackets takes apart in the other direction.
    void send(const QByteArray &message)
    {
        QByteArray packet;
        QDataStream stream(&packet, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_7);
        stream << QDeclarativeObserverService::serviceName() << message;
        writePacket(packet);
    }

    QTcpSocket socket;
    bool helloAnswered = false;
    QList<QList<QByteArray>> packets;

private:
    // For 10 bytes of data the size field holds 14, and 14 bytes go to the socket in all.
    void writePacket(const QByteArray &data)
    {
        // The packet size comes first, little-endian, counting itself.
        const qint32 size = qToLittleEndian(qint32(data.size() + 4));
        socket.write(reinterpret_cast<const char *>(&size), sizeof size);
        socket.write(data);
    }

    // TCP keeps no packet borders, so one call may bring half a packet or several. Bytes collect
    // in buffer, and the loop takes out each complete packet. With 20 bytes waiting and a size
    // field of 14, one packet is read and 6 bytes stay for the next round.
    void readPackets()
    {
        buffer += socket.readAll();
        while (buffer.size() >= 4) {
            const qint32 size = qFromLittleEndian<qint32>(buffer.constData());
            // An incomplete packet stays in the buffer until more data arrives. A size below 4
            // could not even count itself, and a size of 0 would remove nothing and loop forever.
            if (size < 4 || buffer.size() < size)
                return;
            // The stream holds its own copy of the payload, so the packet can be cut from the
            // buffer before it is parsed.
            QDataStream stream(buffer.mid(4, size - 4));
            stream.setVersion(QDataStream::Qt_4_7);
            buffer.remove(0, size);
            QString name;
            stream >> name;
            if (name == QLatin1String("QDeclarativeDebugClient")) {
                helloAnswered = true;
            } else if (name == QDeclarativeObserverService::serviceName()) {
                QList<QByteArray> messages;
                // Reading to the end keeps the packing visible: two messages in one packet give
                // one list of two entries, while two packets give two lists of one.
                while (!stream.atEnd()) {
                    QByteArray message;
                    stream >> message;
                    messages.append(message);
                }
                packets.append(messages);
            }
        }
    }

    QByteArray buffer;
};

// Reads a counter by property name, so the tests need no declaration of the plugin's class. A null
// plugin gives -1, which no real count equals, whereas a property that does not exist would read
// as 0.
int counter(QObject *plugin, const char *name)
{
    return plugin ? plugin->property(name).toInt() : -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, initTestCase once before
// them and cleanup after each test function or data row.
class tst_ObserverService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void injectedMessageArrivesAsGotMessage();
    void sentMessageIsCaptured();
    void viewsAreListedWhileTheyLive();

    void clientMessageArrivesOnGuiThread();
    void clientReceivesWhatIsSent();
    void reconnectingClientWorksAgain();
    void answersGoOutTogetherOnceHandled_data();
    void answersGoOutTogetherOnceHandled();
    void answersLeaveOnePerPacket_data();
    void answersLeaveOnePerPacket();
    void clientSocketSendsWithoutDelay();

    void refusedPluginWarnsOnceAndRunsOn();
    void pluginActivatesWhenClientAndViewMeet_data();
    void pluginActivatesWhenClientAndViewMeet();
    void pluginFollowsClientAcrossReconnects();
    void pluginDeactivatesWhenLastViewGoes();

private:
    bool connectClient(DebugTestConnection *connection);

    QDeclarativeObserverService *m_service = nullptr;
    quint16 m_port = 0;
};

// The server must be up before any client connects, and all later tests rely on the port and
// service stored here. A failed check in this function makes Qt Test skip the remaining tests.
void tst_ObserverService::initTestCase()
{
    m_port = freeLoopbackPort();
    QVERIFY(m_port != 0);
    QDeclarativeHostEnvironment::DebuggerOptions options;
    options.port = m_port;
    QString error;
    QVERIFY2(QDeclarativeHostEnvironment::startDebugServer(options, &error), qPrintable(error));
    m_service = QDeclarativeObserverService::instance();
    QVERIFY(m_service);
    QCOMPARE(QDeclarativeObserverService::instance(), m_service);
    QVERIFY(!m_service->isEnabled());
}

void tst_ObserverService::cleanup()
{
    // Every test leaves without a client and without views.
    QTRY_VERIFY(!m_service->isEnabled());
    QVERIFY(m_service->views().isEmpty());
}

// Succeeds only when both ends know of each other. Waiting with qWaitFor keeps the GUI thread's
// event loop running, without which the host's side would not be told.
bool tst_ObserverService::connectClient(DebugTestConnection *connection)
{
    if (!connection->connectTo(m_port))
        return false;
    // The client knows the service from the server's hello; the host learns of the client a
    // moment later, on the GUI thread.
    return connection->client()->state() == QQmlDebugClient::Enabled
        && QTest::qWaitFor([this] { return m_service->isEnabled(); }, 10000);
}

void tst_ObserverService::injectedMessageArrivesAsGotMessage()
{
    QSignalSpy got(m_service, &QDeclarativeObserverService::gotMessage);
    QSignalSpy sent(m_service, &QDeclarativeObserverService::messageSent);
    // The explicit length is needed because the data starts with zero bytes; without it the
    // constructor would stop at the first one and yield an empty array.
    const QByteArray message("\x00\x00\x00\x0a", 4);
    m_service->injectMessage(message);
    QCOMPARE(got.count(), 1); // at once, not queued
    QCOMPARE(got.at(0).at(0).toByteArray(), message);
    QCOMPARE(sent.count(), 0);
}

void tst_ObserverService::sentMessageIsCaptured()
{
    QSignalSpy got(m_service, &QDeclarativeObserverService::gotMessage);
    QSignalSpy sent(m_service, &QDeclarativeObserverService::messageSent);
    // messageSent reports the call itself, so it fires at once even though no client is there to
    // receive anything.
    m_service->sendMessage(QByteArray("no client listens"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray(), QByteArray("no client listens"));
    QCOMPARE(got.count(), 0);
}

// Views enter the list by being constructed and leave it by being destroyed, in construction
// order. No addView call is needed, and an extra one must not duplicate the entry.
void tst_ObserverService::viewsAreListedWhileTheyLive()
{
    QSignalSpy changed(m_service, &QDeclarativeObserverService::viewsChanged);
    auto *first = new QDeclarativeView;
    auto *second = new QDeclarativeView;
    QCOMPARE(m_service->views(), (QList<QDeclarativeView *> {first, second}));
    m_service->addView(first); // a view is listed once
    QCOMPARE(m_service->views().count(), 2);

    // Only a rise in the count is required, so the test does not depend on how many signals one
    // removal emits.
    const int before = changed.count();
    delete first;
    QCOMPARE(m_service->views(), QList<QDeclarativeView *> {second});
    QVERIFY(changed.count() > before);

    // Removing a view by hand does not delete it. Its later destruction must cope with no longer
    // being listed.
    m_service->removeView(second);
    QVERIFY(m_service->views().isEmpty());
    delete second;
    QVERIFY(m_service->views().isEmpty());
}

void tst_ObserverService::clientMessageArrivesOnGuiThread()
{
    QList<QThread *> threads;
    QList<QByteArray> messages;
    // A direct connection runs the lambda in whichever thread emits the signal. A queued or
    // automatic one could move the call to the GUI thread and hide an emission from the wrong one.
    QMetaObject::Connection recorder = connect(
        m_service, &QDeclarativeObserverService::gotMessage, this,
        [&](const QByteArray &message) {
            threads.append(QThread::currentThread());
            messages.append(message);
        },
        Qt::DirectConnection);

    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    connection.client()->sendMessage(QByteArray("from the client"));
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0), QByteArray("from the client"));
    QCOMPARE(threads.at(0), qApp->thread());
    // The context object outlives this function, so the connection has to be cut while the
    // captured lists still exist.
    disconnect(recorder);
}

void tst_ObserverService::clientReceivesWhatIsSent()
{
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    QSignalSpy sent(m_service, &QDeclarativeObserverService::messageSent);
    m_service->sendMessage(QByteArray("first"));
    m_service->sendMessage(QByteArray("second"));
    // Both signals are counted immediately, while the client's copies need the event loop and are
    // waited for below.
    QCOMPARE(sent.count(), 2);
    QTRY_COMPARE(connection.client()->received.count(), 2);
    QCOMPARE(connection.client()->received,
             (QList<QByteArray> {QByteArray("first"), QByteArray("second")}));
}

// What a request sets off goes to the server's thread in one hand-over once its handler is
// done, not message by message while the handler still works; a flushed answer goes ahead of the
// handler's remaining work, and what follows it still waits for the handler.
void tst_ObserverService::answersGoOutTogetherOnceHandled_data()
{
    QTest::addColumn<bool>("flushFirst");
    // One entry per answer, in sending order: whether "a" and then "b" reached the server's thread
    // before the handler finished.
    QTest::addColumn<QList<bool>>("handedWhileHandling");
    QTest::newRow("collected until the handler returns") << false << QList<bool> {false, false};
    QTest::newRow("flushed answer goes while the handler works")
        << true << QList<bool> {true, false};
}

// The handler sends "a" and "b" while a direct connection on the backend's messageToClient records
// when, and on which thread, each is emitted. With flushFirst, "a" is recorded while handling is 1
// and "b" after it has returned to 0, giving true, false. Without it both are recorded at 0.
void tst_ObserverService::answersGoOutTogetherOnceHandled()
{
    QFETCH(bool, flushFirst);
    QFETCH(QList<bool>, handedWhileHandling);
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    QQmlDebugService *backend =
        QQmlDebugConnector::instance()->service(QDeclarativeObserverService::serviceName());
    QVERIFY(backend);
    // Set on the GUI thread and read on the server's thread, hence atomic.
    QAtomicInt handling;
    struct Handed
    {
        QByteArray message;
        QThread *thread;
        bool whileHandling;
    };
    QList<Handed> handed; // written on the server's thread, read once the client has all
    QMutex handedLock;
    QSemaphore firstHanded;
    // The direct connection makes the recording happen on the emitting thread at the moment of
    // emission, which is what both the thread and the whileHandling value depend on.
    QMetaObject::Connection watching = connect(
        backend, &QQmlDebugService::messageToClient, backend,
        [&](const QString &, const QByteArray &message) {
            QMutexLocker locker(&handedLock);
            handed.append({message, QThread::currentThread(), handling.loadAcquire() != 0});
            firstHanded.release();
        },
        Qt::DirectConnection);
    // Starts out true so that the row without a flush passes the check below. The result is kept
    // in a variable because a failing QVERIFY inside the lambda would return only from the lambda.
    bool flushedInTime = true;
    QMetaObject::Connection answering =
        connect(m_service, &QDeclarativeObserverService::gotMessage, this, [&] {
            handling.storeRelease(1);
            m_service->sendMessage(QByteArray("a"));
            if (flushFirst) {
                m_service->flush();
                // The handler goes on only once the server's thread has taken the answer.
                flushedInTime = firstHanded.tryAcquire(1, 10000);
            }
            m_service->sendMessage(QByteArray("b"));
            // The server's thread takes queued calls in order: had the messages been handed
            // over already, they would be emitted there before this probe runs.
            QObject probe;
            // An object can be pushed to another thread only from the thread it lives in, so this
            // happens here on the GUI thread.
            probe.moveToThread(QQmlDebugConnector::instance()->thread());
            QSemaphore probed;
            QMetaObject::invokeMethod(
                &probe,
                [&] {
                    // Now the probe lives on the server's thread, and only that thread may move it
                    // back. It has to return because it is destroyed on the GUI thread when the
                    // handler's scope ends.
                    probe.moveToThread(qApp->thread());
                    probed.release();
                },
                Qt::QueuedConnection);
            // Blocks the GUI thread until the probe has run, so the handler is still active while
            // the server's thread works through what was queued before. It also keeps probe and
            // probed alive for the queued lambda.
            probed.acquire();
            handling.storeRelease(0);
        });
    connection.client()->sendMessage(QByteArray("ask"));
    QTRY_COMPARE(connection.client()->received.count(), 2);
    disconnect(answering);
    disconnect(watching);
    QVERIFY(flushedInTime);
    QCOMPARE(connection.client()->received, (QList<QByteArray> {"a", "b"}));
    QMutexLocker locker(&handedLock);
    QCOMPARE(handed.size(), 2);
    for (int i = 0; i < handed.size(); ++i) {
        QCOMPARE(handed.at(i).whileHandling, handedWhileHandling.at(i));
        // Emission must happen off the GUI thread; otherwise the hand-over would not have taken
        // place at all.
        QVERIFY(handed.at(i).thread != qApp->thread());
    }
    locker.unlock();
    connection.close();
}

// Several messages sent at once still come as packets of their own, in order: older clients
// read one message per packet, and those that could take more see the same.
void tst_ObserverService::answersLeaveOnePerPacket_data()
{
    QTest::addColumn<bool>("multiPacket");
    QTest::addColumn<bool>("flushFirst");
    QTest::newRow("client reading one message a packet") << false << false;
    QTest::newRow("client asking for several a packet") << true << false;
    QTest::newRow("one a packet, first answer flushed") << false << true;
    QTest::newRow("several a packet, first answer flushed") << true << true;
}

void tst_ObserverService::answersLeaveOnePerPacket()
{
    QFETCH(bool, multiPacket);
    QFETCH(bool, flushFirst);
    RawPacketClient client;
    QVERIFY(client.connectTo(m_port, multiPacket));
    QTRY_VERIFY(client.helloAnswered);
    // The answered hello and the service being enabled are separate events, the latter reaching
    // the GUI thread on its own, so both are awaited before asking.
    QTRY_VERIFY(m_service->isEnabled());
    QMetaObject::Connection answering =
        connect(m_service, &QDeclarativeObserverService::gotMessage, this, [&] {
            m_service->sendMessage(QByteArray("a"));
            if (flushFirst)
                m_service->flush();
            m_service->sendMessage(QByteArray("b"));
            m_service->sendMessage(QByteArray("c"));
        });
    client.send(QByteArray("ask"));
    // Counts packets, not messages. Had the three answers been packed together, the count would
    // stay at 1 and this wait would time out.
    QTRY_COMPARE(client.packets.count(), 3);
    disconnect(answering);
    QCOMPARE(client.packets, (QList<QList<QByteArray>> {{"a"}, {"b"}, {"c"}}));
    // Sent outside a handler, a message goes out on its own as before.
    m_service->sendMessage(QByteArray("d"));
    QTRY_COMPARE(client.packets.count(), 4);
    QCOMPARE(client.packets.last(), QList<QByteArray> {"d"});
    client.socket.disconnectFromHost();
}

// The observer answers with several packets in a row; Nagle's algorithm would hold the later
// ones until the client acknowledges, which a quiet client delays. The server's end of the
// connection lives in this process: find it by its port and read its option.
void tst_ObserverService::clientSocketSendsWithoutDelay()
{
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    // Returns the TCP_NODELAY value of the server's end, or -1 if it is not found or cannot be
    // read. Entries in /proc/self/fd are named after open descriptors, which ties the test to
    // systems with that directory.
    auto serverEndNoDelay = [this]() -> int {
        const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
        for (const QString &name : fds) {
            const int fd = name.toInt();
            sockaddr_in local = {};
            sockaddr_in peer = {};
            socklen_t length = sizeof local;
            // Descriptors that are not sockets fail here and are skipped. Matching the local port
            // selects the server's side: the client's end, also in this process, has m_port as its
            // peer port instead. Ports are stored in network byte order, hence ntohs.
            if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0
                || local.sin_family != AF_INET || ntohs(local.sin_port) != m_port)
                continue;
            // The calls overwrite length with the size they filled in, so it is set anew before
            // each one.
            length = sizeof peer;
            if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
                continue; // the listening socket
            int noDelay = -1;
            length = sizeof noDelay;
            if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length) != 0)
                return -1;
            return noDelay;
        }
        return -1;
    };
    // The server's thread sets it once it has seen the connection.
    QTRY_COMPARE(serverEndNoDelay(), 1);
    connection.close();
}

// The spies live across both rounds, so their counts add up, while each round's connection is new
// and expects exactly one answer.
void tst_ObserverService::reconnectingClientWorksAgain()
{
    QSignalSpy got(m_service, &QDeclarativeObserverService::gotMessage);
    QSignalSpy enabled(m_service, &QDeclarativeObserverService::enabledChanged);
    for (int round = 0; round < 2; ++round) {
        DebugTestConnection connection(QDeclarativeObserverService::serviceName());
        QVERIFY(connectClient(&connection));
        connection.client()->sendMessage(QByteArray::number(round));
        QTRY_COMPARE(got.count(), round + 1);
        QCOMPARE(got.last().at(0).toByteArray(), QByteArray::number(round));
        m_service->sendMessage(QByteArray("answer ") + QByteArray::number(round));
        QTRY_COMPARE(connection.client()->received.count(), 1);

        // A client that only closes its socket has gone all the same.
        connection.close();
        QTRY_VERIFY(!m_service->isEnabled());
    }
    // Two rounds, each switching the service on and off again: true, false, true, false.
    QCOMPARE(enabled.count(), 4);
    QCOMPARE(enabled.at(0).at(0).toBool(), true);
    QCOMPARE(enabled.at(1).at(0).toBool(), false);
}

void tst_ObserverService::refusedPluginWarnsOnceAndRunsOn()
{
    const QString missing = QStringLiteral(OBSERVER_BINARY_DIR "/tests/plugins/libnothere.so");
    m_service->setObserverPluginPath(missing);
    QCOMPARE(m_service->observerPluginPath(), missing);

    // Held by pointer so that capturing can end before the comparisons, letting their output and
    // later warnings reach the log as usual.
    std::unique_ptr<MessageCapture> capture(new MessageCapture);
    // A plugin is wanted only when a client and a view are both present, so without this view the
    // missing file would not be tried.
    QDeclarativeView view;
    {
        DebugTestConnection connection(QDeclarativeObserverService::serviceName());
        QVERIFY(connectClient(&connection));
        // The client is still served.
        QSignalSpy got(m_service, &QDeclarativeObserverService::gotMessage);
        connection.client()->sendMessage(QByteArray("still here"));
        QVERIFY(got.wait());
    }
    // The first client must be seen to leave; otherwise the second would not switch the service on
    // anew and would prove nothing about a retry.
    QTRY_VERIFY(!m_service->isEnabled());
    {
        // A second client does not try the file again.
        DebugTestConnection connection(QDeclarativeObserverService::serviceName());
        QVERIFY(connectClient(&connection));
    }
    QTRY_VERIFY(!m_service->isEnabled());
    // Copied out because the list is destroyed together with the capture on the next line.
    const QList<CapturedMessage> messages = capture->messages;
    capture.reset();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).type, QtWarningMsg);
    QVERIFY2(messages.at(0).text.contains(missing), qPrintable(messages.at(0).text));
    QVERIFY(!m_service->pluginInstance());
}

void tst_ObserverService::pluginActivatesWhenClientAndViewMeet_data()
{
    QTest::addColumn<bool>("viewFirst");
    QTest::newRow("view, then client") << true;
    QTest::newRow("client, then view (block mode)") << false;
}

// The plugin is active when activations exceed deactivations by one and idle when they are equal.
// These relations hold whatever an earlier row or test has already counted.
void tst_ObserverService::pluginActivatesWhenClientAndViewMeet()
{
    QFETCH(bool, viewFirst);
    m_service->setObserverPluginPath(QStringLiteral(OBSERVER_GOOD_PLUGIN));

    std::unique_ptr<QDeclarativeView> view;
    if (viewFirst)
        view.reset(new QDeclarativeView);
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    if (!viewFirst) {
        // A client alone must not activate anything: either no plugin is loaded yet, or one left
        // from an earlier test is idle.
        QVERIFY(!m_service->pluginInstance()
                || counter(m_service->pluginInstance(), "activations")
                    == counter(m_service->pluginInstance(), "deactivations"));
        view.reset(new QDeclarativeView);
    }
    QObject *plugin = m_service->pluginInstance();
    QVERIFY(plugin);
    // Compared without waiting, so activation must be complete by the time connectClient or the
    // view's constructor has returned.
    QCOMPARE(counter(plugin, "activations"), counter(plugin, "deactivations") + 1);

    const int deactivations = counter(plugin, "deactivations");
    connection.close();
    // The client's departure is noticed through the event loop, so this one needs waiting.
    QTRY_COMPARE(counter(plugin, "deactivations"), deactivations + 1);
    QCOMPARE(counter(plugin, "activations"), counter(plugin, "deactivations"));
}

void tst_ObserverService::pluginFollowsClientAcrossReconnects()
{
    m_service->setObserverPluginPath(QStringLiteral(OBSERVER_GOOD_PLUGIN));
    QDeclarativeView view;
    QPointer<QObject> plugin;
    int activations = -1;
    for (int round = 0; round < 3; ++round) {
        DebugTestConnection connection(QDeclarativeObserverService::serviceName());
        QVERIFY(connectClient(&connection));
        if (!plugin) {
            plugin = m_service->pluginInstance();
            QVERIFY(plugin);
            // The baseline is the count before the first round's activation. If the plugin reports
            // 3 in round 0, the baseline is 2, and round 1 then expects 4 activations and 3
            // deactivations.
            activations = counter(plugin, "activations") - 1;
        }
        // Loaded once: the same instance every time.
        QCOMPARE(m_service->pluginInstance(), plugin.data());
        QCOMPARE(counter(plugin, "activations"), activations + round + 1);
        QCOMPARE(counter(plugin, "deactivations"), activations + round);
        connection.close();
        QTRY_COMPARE(counter(plugin, "deactivations"), activations + round + 1);
    }
}

void tst_ObserverService::pluginDeactivatesWhenLastViewGoes()
{
    m_service->setObserverPluginPath(QStringLiteral(OBSERVER_GOOD_PLUGIN));
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    QVERIFY(connectClient(&connection));
    auto *first = new QDeclarativeView;
    auto *second = new QDeclarativeView;
    QObject *plugin = m_service->pluginInstance();
    QVERIFY(plugin);
    const int activations = counter(plugin, "activations");
    // Two views still make one activation: the second joins an already active plugin.
    QCOMPARE(counter(plugin, "deactivations"), activations - 1);

    delete first; // one view is left
    QCOMPARE(counter(plugin, "deactivations"), activations - 1);
    delete second;
    // Deactivation happens within the destructor call of the last view, although the client is
    // still connected.
    QCOMPARE(counter(plugin, "deactivations"), activations);

    // A new view with the client still there activates again.
    QDeclarativeView third;
    QCOMPARE(counter(plugin, "activations"), activations + 1);
    connection.close();
    // The third view is still alive here, so this deactivation comes from the client leaving.
    QTRY_COMPARE(counter(plugin, "deactivations"), activations + 1);
}

OBSERVER_TEST_MAIN(tst_ObserverService)

#include "tst_observerservice.moc"
