/*
 * Checks where a debug host finds its plugins, how the text of its debugger option is parsed, and
 * what happens when the debug server starts. Parsing fills a DebuggerOptions, which is then passed
 * to startDebugServer; failures come back as a false result with an error text. The plugins that a
 * start loads are read from the process's own memory map. A server started in the test process
 * stays there for the tests that follow, so blocking and service selection are tried in a separate
 * host process, reached by a debug client over loopback and watched through its standard output.
 */
#include "common/debugtestclient.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "testmain.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qpluginloader.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtTest/qtest.h>

using QDeclarativeHostEnvironment::DebuggerOptions;

namespace {

// The Qt plugins the process has mapped from any qmltooling folder.
QStringList mappedQmlToolingPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The placeholder matches neither an empty list nor the expected plugin names, so an
    // unreadable map fails the calling test instead of passing as "nothing loaded".
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/self/maps>")};
    // A library is usually mapped in several segments with a line for each, and the set reduces
    // them to one name.
    QSet<QString> names;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The path is the last field and starts at the first slash. Anonymous mappings have no
        // slash and are skipped.
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (path.contains(QLatin1String("/qmltooling/")))
            names.insert(QFileInfo(path).fileName());
    }
    QStringList sorted = names.values();
    // A set has no fixed order, and callers compare the whole list.
    sorted.sort();
    return sorted;
}

} // namespace

class tst_HostEnvironment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pluginRootIsBesideTheLibrary();
    void qtScansOnlyThePluginRoot();
    void defaultServicesAreOffered();

    void parseAcceptsQtSyntax_data();
    void parseAcceptsQtSyntax();
    void parseRejectsBadInput_data();
    void parseRejectsBadInput();

    // Qt Test runs the slots in the order declared here. The tests that expect a failed start and
    // no mapped plugin have to stay ahead of startedServerLoadsOnlyTheDebugPlugins, which leaves a
    // server running in this process.
    void portInUseIsReported();
    void networkHostIsWarnedAbout_data();
    void networkHostIsWarnedAbout();
    void networkHostIsWarnedAtStart();
    void startedServerLoadsOnlyTheDebugPlugins();
    void blockModeWaitsForClientWithServiceReady();
    void listedServicesAreTheOnlyOnes_data();
    void listedServicesAreTheOnlyOnes();
};

void tst_HostEnvironment::pluginRootIsBesideTheLibrary()
{
    const QString root = QDeclarativeHostEnvironment::pluginRoot();
    // Canonical paths make links and ".." irrelevant to the comparison. They are empty for a
    // folder that does not exist, so the existence check at the end also rules out two empty
    // strings comparing equal.
    QCOMPARE(QDir(root).canonicalPath(),
             QDir(QStringLiteral(OBSERVER_BINARY_DIR "/lib/tarnwick/plugins")).canonicalPath());
    QCOMPARE(QDeclarativeHostEnvironment::observerPluginPath(),
             root + QLatin1String("/qmltooling/libobserverplugin.so"));
    QVERIFY(QFileInfo::exists(root + QLatin1String("/qmltooling/libqmldbg_server.so")));
}

void tst_HostEnvironment::qtScansOnlyThePluginRoot()
{
    // Set before the application object existed, and kept by it.
    QCOMPARE(QCoreApplication::libraryPaths(),
             QStringList {QDeclarativeHostEnvironment::pluginRoot()});
}

void tst_HostEnvironment::defaultServicesAreOffered()
{
    const QStringList services = QDeclarativeHostEnvironment::defaultServices();
    QCOMPARE(
        services,
        (QStringList {QStringLiteral("QDeclarativeObserverMode"), QStringLiteral("QmlDebugger")}));

    // The engine debugger's name is one of the keys its plugin offers.
    QPluginLoader debugger(QDeclarativeHostEnvironment::pluginRoot()
                           + QLatin1String("/qmltooling/libqmldbg_debugger.so"));
    // Reading the metadata does not load the plugin, so the later checks that no qmltooling plugin
    // is mapped still hold.
    const QJsonArray keys = debugger.metaData()
                                .value(QLatin1String("MetaData"))
                                .toObject()
                                .value(QLatin1String("Keys"))
                                .toArray();
    QVERIFY(keys.contains(QStringLiteral("QmlDebugger")));
}

// Each row gives the option text and all four values expected from it, so parts left out are
// checked too: the host falls back to loopback, block to false and the services to an empty list.
// The ports 1 and 65535 are the two ends of the accepted range.
void tst_HostEnvironment::parseAcceptsQtSyntax_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("block");
    QTest::addColumn<QStringList>("services");

    const QString loopback = QStringLiteral("127.0.0.1");
    QTest::newRow("port alone, on loopback")
        << QStringLiteral("port:3768") << 3768 << loopback << false << QStringList();
    QTest::newRow("host and block") << QStringLiteral("port:1,host:0.0.0.0,block") << 1
                                    << QStringLiteral("0.0.0.0") << true << QStringList();
    // Only the first colon separates key from value: "host:::1" is the key "host" with the address
    // "::1".
    QTest::newRow("any order") << QStringLiteral("block,host:::1,port:65535") << 65535
                               << QStringLiteral("::1") << true << QStringList();
    QTest::newRow("localhost") << QStringLiteral("port:40,host:localhost") << 40
                               << QStringLiteral("localhost") << false << QStringList();
    // Everything after "services:" is a service name. Here "block" ends up in the list and the
    // block flag stays false.
    QTest::newRow("services take the rest")
        << QStringLiteral("port:5,services:QmlDebugger,block,Other") << 5 << loopback << false
        << QStringList {QStringLiteral("QmlDebugger"), QStringLiteral("block"),
                        QStringLiteral("Other")};
}

void tst_HostEnvironment::parseAcceptsQtSyntax()
{
    QFETCH(QString, value);
    QFETCH(int, port);
    QFETCH(QString, host);
    QFETCH(bool, block);
    QFETCH(QStringList, services);

    DebuggerOptions options;
    QString error;
    QVERIFY2(options.parse(value, &error), qPrintable(error));
    QCOMPARE(options.port, port);
    QCOMPARE(options.host, host);
    QCOMPARE(options.block, block);
    QCOMPARE(options.services, services);
}

// The reason is a fragment that the error text must contain, not the whole message.
void tst_HostEnvironment::parseRejectsBadInput_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("missing port");
    QTest::newRow("block alone") << QStringLiteral("block") << QStringLiteral("missing port");
    QTest::newRow("port not a number")
        << QStringLiteral("port:abc") << QStringLiteral("port 'abc' is not a number");
    QTest::newRow("port range form")
        << QStringLiteral("port:3768-3770") << QStringLiteral("is not a number");
    QTest::newRow("port empty") << QStringLiteral("port:") << QStringLiteral("is not a number");
    // 0 and 65536 lie just outside the range on either side. Port 0, which in a listen call means
    // any free port, is refused as well.
    QTest::newRow("port zero") << QStringLiteral("port:0") << QStringLiteral("outside 1..65535");
    QTest::newRow("port too large")
        << QStringLiteral("port:65536") << QStringLiteral("outside 1..65535");
    QTest::newRow("negative port")
        << QStringLiteral("port:-1") << QStringLiteral("outside 1..65535");
    QTest::newRow("unknown key") << QStringLiteral("port:80,speed:3")
                                 << QStringLiteral("unknown key 'speed'");
    QTest::newRow("unknown flag") << QStringLiteral("port:80,wait")
                                  << QStringLiteral("unknown key 'wait'");
    QTest::newRow("host not an address")
        << QStringLiteral("port:80,host:example") << QStringLiteral("not an IP address");
    // The other side of the rule that services take the rest: "port:7" is read as a service name,
    // so no port has been given.
    QTest::newRow("services swallow a later port")
        << QStringLiteral("services:QmlDebugger,port:7") << QStringLiteral("missing port");
    QTest::newRow("no service named")
        << QStringLiteral("port:80,services:") << QStringLiteral("names no service");
}

void tst_HostEnvironment::parseRejectsBadInput()
{
    QFETCH(QString, value);
    QFETCH(QString, reason);

    DebuggerOptions options;
    // A value that no row uses, to show whether parse wrote to the options before it failed. For
    // "port:80,wait" the port is good and the flag is not, and the port must still be 99
    // afterwards, not 80.
    options.port = 99;
    QString error;
    QVERIFY(!options.parse(value, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Bad input changes nothing.
    QCOMPARE(options.port, 99);
    QCOMPARE(options.host, QStringLiteral("127.0.0.1"));
    QVERIFY(options.services.isEmpty());
}

void tst_HostEnvironment::portInUseIsReported()
{
    QTcpServer occupant;
    // Port 0 lets the system pick a free port, which the occupant then holds until the test ends,
    // so the start below is sure to meet a port in use.
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    DebuggerOptions options;
    options.port = occupant.serverPort();
    QString error;
    QVERIFY(!QDeclarativeHostEnvironment::startDebugServer(options, &error));
    QVERIFY2(error.contains(QString::number(options.port)), qPrintable(error));
    // Nothing half-started: the server can still be started elsewhere (next test).
    QVERIFY(mappedQmlToolingPlugins().isEmpty());
}

void tst_HostEnvironment::networkHostIsWarnedAbout_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("warned");

    QTest::newRow("default host") << QString() << false;
    QTest::newRow("localhost") << "localhost" << false;
    QTest::newRow("IPv4 loopback") << "127.0.0.1" << false;
    QTest::newRow("another IPv4 loopback address") << "127.0.0.2" << false;
    QTest::newRow("IPv6 loopback") << "::1" << false;
    QTest::newRow("every IPv4 interface") << "0.0.0.0" << true;
    QTest::newRow("every interface") << "::" << true;
    QTest::newRow("a LAN address") << "192.168.1.20" << true;
    QTest::newRow("a global IPv6 address") << "2001:db8::1" << true;
}

void tst_HostEnvironment::networkHostIsWarnedAbout()
{
    QFETCH(QString, host);
    QFETCH(bool, warned);

    DebuggerOptions options;
    QString error;
    // An empty host leaves the key out altogether, giving "port:4000", so that row covers the
    // default host and not an empty address.
    const QString value =
        QStringLiteral("port:4000") + (host.isEmpty() ? QString() : QLatin1String(",host:") + host);
    QVERIFY2(options.parse(value, &error), qPrintable(error));
    const QString warning = options.networkWarning();
    QCOMPARE(!warning.isEmpty(), warned);
    if (warned) {
        QVERIFY2(warning.contains(QHostAddress(host).toString() + QLatin1String(":4000")),
                 qPrintable(warning));
        QVERIFY2(warning.contains(QLatin1String("can run code")), qPrintable(warning));
    }
}

void tst_HostEnvironment::networkHostIsWarnedAtStart()
{
    // An address of the documentation range that this machine does not have: the warning comes
    // before the server tries to listen, which then fails without opening anything.
    DebuggerOptions options;
    options.host = QStringLiteral("192.0.2.1");
    options.port = freeLoopbackPort();
    // Has to be set up before the start. It also makes the warning compulsory, because Qt Test
    // fails a test whose expected message never arrives. The dots are escaped so that they match
    // only dots.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("debug port 192\\.0\\.2\\.1:%1 .*can run code").arg(options.port)));
    QString error;
    QVERIFY(!QDeclarativeHostEnvironment::startDebugServer(options, &error));
    QVERIFY2(error.contains(QLatin1String("cannot listen")), qPrintable(error));
    QVERIFY(mappedQmlToolingPlugins().isEmpty());
}

// The one test that starts a server in this process. The list is compared as a whole, so a further
// plugin, such as the observer's own from the same folder, would fail it.
void tst_HostEnvironment::startedServerLoadsOnlyTheDebugPlugins()
{
    DebuggerOptions options;
    options.port = freeLoopbackPort();
    QString error;
    QVERIFY2(QDeclarativeHostEnvironment::startDebugServer(options, &error), qPrintable(error));
    QCOMPARE(
        mappedQmlToolingPlugins(),
        (QStringList {QStringLiteral("libqmldbg_debugger.so"),
                      QStringLiteral("libqmldbg_server.so"), QStringLiteral("libqmldbg_tcp.so")}));

    // Once running, a second start says so instead of starting another server.
    DebuggerOptions again;
    // Another free port, so that the refusal can only come from the server already running and not
    // from a port in use.
    again.port = freeLoopbackPort();
    QVERIFY(!QDeclarativeHostEnvironment::startDebugServer(again, &error));
    QVERIFY(!error.isEmpty());
}

// Runs the host with "block" and follows it from the handshake to its exit. Connecting shows that
// the server listens, the client state that the service was announced in time, and the host's
// output that it went on to create its engine.
void tst_HostEnvironment::blockModeWaitsForClientWithServiceReady()
{
    const quint16 port = freeLoopbackPort();
    QProcess host;
    // Errors go straight to the test's own error output, while standard output stays with the
    // QProcess, where the lines are read below.
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(OBSERVER_DEBUG_BLOCK_HOST),
               {QStringLiteral("port:%1,block").arg(port)});
    QVERIFY(host.waitForStarted());

    // Keep trying until the server listens.
    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    // The host needs time to start, so connecting is retried for up to 20 seconds. If it fails,
    // what the host printed is the best clue to the reason.
    if (!connection.connectTo(port, 20000))
        QFAIL(qPrintable(QLatin1String("no connection; the host said: ")
                         + QString::fromLocal8Bit(host.readAllStandardOutput())));
    // The service was registered before the client's hello, not after the server had started.
    QCOMPARE(connection.client()->state(), QQmlDebugClient::Enabled);

    // The wait also ends when the host has died. readLine then returns nothing and the comparison
    // fails at once, instead of after a timeout.
    QTRY_VERIFY(host.canReadLine() || host.state() != QProcess::Running);
    QCOMPARE(host.readLine(), QByteArray("server started\n"));
    QTRY_VERIFY(host.canReadLine() || host.state() != QProcess::Running);
    QCOMPARE(host.readLine(), QByteArray("engine created\n"));

    // A full round trip: the host's service receives the bytes and its reply comes back through
    // the same client.
    connection.client()->sendMessage(QByteArray("ping"));
    QTRY_COMPARE(connection.client()->received.count(), 1);
    QCOMPARE(connection.client()->received.first(), QByteArray("echo:ping"));
    // The host is asked to leave by itself, so that a normal exit with code 0 can be checked. A
    // kill would hide a crash on the way out.
    connection.client()->sendMessage(QByteArray("quit"));
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
}

void tst_HostEnvironment::listedServicesAreTheOnlyOnes_data()
{
    QTest::addColumn<QString>("services");
    QTest::addColumn<bool>("observerOffered");
    QTest::addColumn<bool>("debuggerOffered");

    // The texts begin with a comma because they are appended to "port:N,block". They have to come
    // last, since services take everything after them.
    QTest::newRow("default list") << QString() << true << true;
    QTest::newRow("engine debugger only")
        << QStringLiteral(",services:QmlDebugger") << false << true;
    QTest::newRow("observer only")
        << QStringLiteral(",services:QDeclarativeObserverMode") << true << false;
}

void tst_HostEnvironment::listedServicesAreTheOnlyOnes()
{
    QFETCH(QString, services);
    QFETCH(bool, observerOffered);
    QFETCH(bool, debuggerOffered);

    const quint16 port = freeLoopbackPort();
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(OBSERVER_DEBUG_BLOCK_HOST),
               {QStringLiteral("port:%1,block").arg(port) + services});
    QVERIFY(host.waitForStarted());

    DebugTestConnection connection(QDeclarativeObserverService::serviceName());
    // Shares the connection with the observer's client and is made before connecting, so both
    // names are known when the handshake takes place.
    DebugTestClient debugger(QStringLiteral("QmlDebugger"), connection.connection());
    if (!connection.connectTo(port, 20000))
        QFAIL(qPrintable(QLatin1String("no connection; the host said: ")
                         + QString::fromLocal8Bit(host.readAllStandardOutput())));
    // Compared with the expected flag in both directions: a listed service must be enabled, and
    // one left out of the list must not be.
    QCOMPARE(connection.client()->state() == QQmlDebugClient::Enabled, observerOffered);
    QCOMPARE(debugger.state() == QQmlDebugClient::Enabled, debuggerOffered);

    // Killed and not asked to quit, because in the row without the observer service there is no
    // channel to send the request on. The exit code is therefore not checked.
    host.kill();
    QVERIFY(host.waitForFinished(10000));
}

OBSERVER_TEST_MAIN(tst_HostEnvironment)

#include "tst_hostenvironment.moc"
