// qmlhost with the observer plugin, driven over TCP by a client built on Qt's debug client library.

#include "common/listeningports.h"
#include "testmain.h"

#include "common/debugtestsession.h"
#include "common/testfixture.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtQmlDebug/private/qqmldebugclient_p.h>
#include <QtQmlDebug/private/qqmldebugconnection_p.h>
#include <QtQmlDebug/private/qqmlenginedebugclient_p.h>
#include <QtTest/qsignalspy.h>

// The hex of everything the client heard from index on.
QStringList receivedHex(const DebugTestClient &client, int from = 0)
{
    QStringList list;
    for (int i = from; i < client.received.size(); ++i)
        list.append(QString::fromLatin1(client.received.at(i).toHex()));
    return list;
}

class tst_EndToEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void designModeRoundTrip();
    void newClientActivatesAgain();
    void engineDebuggerIdsReachTheObserver();
    void reloadOfAFileThatNoLongerLoads();

private:
    // Starts qmlhost on the file, its stderr passed on or, with readErrors, kept in errors.
    bool startHost(const QString &file = testFixture(QStringLiteral("plugin/scene.qml")),
                   bool readErrors = false);
    // One attempt: the host may not listen yet. Leaves session set when it worked.
    bool tryConnect();
    void stopHost();

    QProcess host;
    QString errors;
    quint16 port = 0;
    QScopedPointer<DebugTestSession> session;
};

static const QString hostBinary = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");

void tst_EndToEnd::initTestCase()
{
    QVERIFY2(QFileInfo(hostBinary).isExecutable(), qPrintable(hostBinary));
    // QVariant needs QtGui in the process to decode colours the server sends; make sure it is.
    QCOMPARE(QVariant(QColor(Qt::red)).value<QColor>(), QColor(Qt::red));
}

void tst_EndToEnd::cleanup()
{
    session.reset();
    stopHost();
}

void tst_EndToEnd::stopHost()
{
    if (host.state() != QProcess::NotRunning) {
        host.kill();
        host.waitForFinished(10000);
    }
}

bool tst_EndToEnd::startHost(const QString &file, bool readErrors)
{
    // Reserved for this process; the host binds it right away.
    port = freeLoopbackPort();
    if (!port)
        return false;
    host.setProgram(hostBinary);
    host.setArguments({QStringLiteral("-qmljsdebugger=port:%1,block").arg(port), file});
    errors.clear();
    host.setProcessChannelMode(readErrors ? QProcess::ForwardedOutputChannel
                                          : QProcess::ForwardedChannels);
    if (readErrors)
        connect(
            &host, &QProcess::readyReadStandardError, this,
            [this] { errors += QString::fromLocal8Bit(host.readAllStandardError()); },
            Qt::UniqueConnection);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start();
    return host.waitForStarted(10000);
}

bool tst_EndToEnd::tryConnect()
{
    // QTRY_* evaluates its condition once more after success: keep the session that worked.
    if (session && session->connection.isConnected())
        return true;
    session.reset(new DebugTestSession);
    // A refused connection fails at once; one that got through gets the time its hello takes
    // on a busy machine (given up halfway, it would leave the host a gone client).
    if (session->connectTo(port))
        return true;
    session.reset();
    return false;
}

static const QByteArray toolChangedSingleSelect = QByteArray::fromHex("0000001100000001");
// Connects, retrying while the host starts up; gives up early when it died.
#define CONNECT_SESSION()                                                                          \
    do {                                                                                           \
        QTRY_VERIFY_WITH_TIMEOUT(tryConnect() || host.state() != QProcess::Running, 30000);        \
        QVERIFY2(session, "no debug server came up on the host's port");                           \
    } while (false)

// "Rectangle", the title of the fixture's root item.
static const QString rootPath = QStringLiteral("0000000400000001000000120052006500630074"
                                               "0061006e0067006c0065");

void tst_EndToEnd::designModeRoundTrip()
{
    QVERIFY(startHost());
    CONNECT_SESSION();
    DebugTestClient &client = session->observer;
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QQmlDebugClient::Enabled, 10000);

    // The plugin is activated for this client; its observer announces the single-select tool
    // before anything else.
    QTRY_VERIFY_WITH_TIMEOUT(!client.received.isEmpty(), 10000);
    QCOMPARE(client.received.first(), toolChangedSingleSelect);

    const int before = client.received.size();
    client.sendMessage(QByteArray::fromHex("0000000f01"));
    QTRY_VERIFY_WITH_TIMEOUT(client.received.size() >= before + 3, 10000);
    QCOMPARE(
        receivedHex(client, before).mid(0, 3),
        QStringList({QStringLiteral("0000000f01"), QStringLiteral("0000000400000000"), rootPath}));
}

void tst_EndToEnd::newClientActivatesAgain()
{
    QVERIFY(startHost());
    CONNECT_SESSION();
    QTRY_VERIFY_WITH_TIMEOUT(!session->observer.received.isEmpty(), 10000);
    QCOMPARE(session->observer.received.first(), toolChangedSingleSelect);

    // The client goes away: the plugin is deactivated and the host runs on.
    session->connection.close();
    session.reset();
    QVERIFY(host.state() == QProcess::Running);

    CONNECT_SESSION();
    QTRY_COMPARE_WITH_TIMEOUT(session->observer.state(), QQmlDebugClient::Enabled, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!session->observer.received.isEmpty(), 10000);
    QCOMPARE(session->observer.received.first(), toolChangedSingleSelect);
}

void tst_EndToEnd::engineDebuggerIdsReachTheObserver()
{
    QVERIFY(startHost());
    CONNECT_SESSION();
    QQmlEngineDebugClient &engine = session->engine;
    DebugTestClient &observer = session->observer;
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), QQmlDebugClient::Enabled, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!observer.received.isEmpty(), 10000);

    // The object tree as the engine debugger shows it; "box" is a child of the root item.
    const QQmlEngineDebugObjectReference root = session->objectTree(10000);
    QVERIFY(root.debugId != -1);
    qint32 boxId = -1;
    const QList<QQmlEngineDebugObjectReference> children = root.children;
    for (const QQmlEngineDebugObjectReference &child : children) {
        if (child.name == QLatin1String("box"))
            boxId = child.debugId;
    }
    QVERIFY(boxId != -1);
    const QByteArray boxHex = QByteArray::number(quint32(boxId), 16).rightJustified(8, '0');

    // Selected by that id from the client (no echo), then destroyed by it: the observer reports
    // the selection that remains, which proves it found the same object.
    int before = observer.received.size();
    observer.sendMessage(QByteArray::fromHex("0000000f01"));
    QTRY_VERIFY_WITH_TIMEOUT(receivedHex(observer, before).contains(rootPath), 10000);
    observer.sendMessage(QByteArray::fromHex(QByteArray("0000000e00000001") + boxHex));
    before = observer.received.size();
    observer.sendMessage(QByteArray::fromHex(QByteArray("00000007") + boxHex));
    QTRY_VERIFY_WITH_TIMEOUT(
        receivedHex(observer, before).contains(QStringLiteral("0000000600000000")), 10000);
}

// The file changed on disk and no longer loads: the reload says why on stderr, as at startup, and
// no Reloaded comes, since there is no new scene. Fixed, the next reload brings the scene back.
void tst_EndToEnd::reloadOfAFileThatNoLongerLoads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("scene.qml"));
    QVERIFY(QFile::copy(testFixture(QStringLiteral("plugin/scene.qml")), file));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(startHost(file, true));
    CONNECT_SESSION();
    DebugTestClient &client = session->observer;
    QTRY_VERIFY_WITH_TIMEOUT(!client.received.isEmpty(), 10000);

    const QByteArray reload = QByteArray::fromHex("0000000a");
    const QByteArray reloaded = QByteArray::fromHex("0000000b");
    {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("import QtQuick 1.1\nRectangle {\n    width: 100\n    Nowhere { }\n}\n");
    }
    int before = client.received.size();
    client.sendMessage(reload);
    QTRY_VERIFY2_WITH_TIMEOUT(errors.contains(file + QStringLiteral(":4:5: Nowhere is not a type")),
                              qPrintable(errors), 10000);
    QCOMPARE(host.state(), QProcess::Running);
    QVERIFY(!client.received.mid(before).contains(reloaded));

    QFile::remove(file);
    QVERIFY(QFile::copy(testFixture(QStringLiteral("plugin/scene.qml")), file));
    errors.clear();
    before = client.received.size();
    client.sendMessage(reload);
    QTRY_VERIFY_WITH_TIMEOUT(client.received.mid(before).contains(reloaded), 10000);
    // The root's context comes back before Reloaded.
    QVERIFY(receivedHex(client, before).contains(rootPath));
    QCOMPARE(errors, QString());
}

OBSERVER_TEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
