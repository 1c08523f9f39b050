// The observer plugin file is missing, cut short, not a library at all, or built for another
// build key: qmlhost runs on without the observer (its engine debugger still answers a client),
// and says so once, in one line that names the file and the reason.
//
// Each row lays out a tree like the installed one in a temporary folder: a copy of qmlhost, the
// host library beside it, and a plugin root whose qmltooling/ holds the three Qt debug plugins
// and, in place of the observer plugin, whatever the row puts there.

#include "common/listeningports.h"
#include "testmain.h"

#include "common/debugtestsession.h"
#include "common/testfixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtQmlDebug/private/qqmldebugclient_p.h>
#include <QtQmlDebug/private/qqmldebugconnection_p.h>
#include <QtQmlDebug/private/qqmlenginedebugclient_p.h>
#include <QtTest/qsignalspy.h>

namespace {

const QString buildDir = QStringLiteral(OBSERVER_BINARY_DIR);
const QString pluginName = QStringLiteral("libobserverplugin.so");

bool link(const QString &target, const QString &name)
{
    return QFile::link(target, name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_FaultsPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hostRunsOnWithoutObserver_data();
    void hostRunsOnWithoutObserver();

private:
    // bin/qmlhost, lib/ and the plugin root without the observer plugin; its qmltooling folder.
    QString layOutTree(const QString &top);
    bool connectSession(QScopedPointer<DebugTestSession> &session, quint16 port, QProcess &host);
    bool engineAnswers(DebugTestSession *session);
};

void tst_FaultsPlugin::initTestCase()
{
    QVERIFY(QFileInfo(buildDir + QLatin1String("/bin/qmlhost")).isExecutable());
    QVERIFY(QFileInfo::exists(buildDir + QLatin1String("/lib/tarnwick/plugins/qmltooling/")
                              + pluginName));
    QVERIFY(QFileInfo::exists(QStringLiteral(OBSERVER_OTHER_KEY_PLUGIN)));
    QCOMPARE(QVariant(QColor(Qt::red)).value<QColor>(), QColor(Qt::red));
}

QString tst_FaultsPlugin::layOutTree(const QString &top)
{
    const QDir dir(top);
    if (!dir.mkpath(QStringLiteral("bin")) || !dir.mkpath(QStringLiteral("lib/tarnwick/plugins")))
        return QString();
    // A copy, not a link: the host finds its library and plugin root from where it really is.
    if (!QFile::copy(buildDir + QLatin1String("/bin/qmlhost"), top + QLatin1String("/bin/qmlhost")))
        return QString();
    const QString lib = buildDir + QLatin1String("/lib/libdeclarativehost.so.0");
    if (!link(QFileInfo(lib).canonicalFilePath(),
              top + QLatin1String("/lib/libdeclarativehost.so.0")))
        return QString();
    const QString root = buildDir + QLatin1String("/lib/tarnwick/plugins");
    const QString ownRoot = top + QLatin1String("/lib/tarnwick/plugins");
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (folder == QLatin1String("qmltooling"))
            continue;
        if (!link(QFileInfo(root + QLatin1Char('/') + folder).canonicalFilePath(),
                  ownRoot + QLatin1Char('/') + folder))
            return QString();
    }
    const QString tooling = ownRoot + QLatin1String("/qmltooling");
    if (!dir.mkpath(QStringLiteral("lib/tarnwick/plugins/qmltooling")))
        return QString();
    for (const char *qt : {"libqmldbg_server.so", "libqmldbg_tcp.so", "libqmldbg_debugger.so"}) {
        const QString name = QLatin1String(qt);
        if (!link(QFileInfo(root + QLatin1String("/qmltooling/") + name).canonicalFilePath(),
                  tooling + QLatin1Char('/') + name))
            return QString();
    }
    return tooling;
}

bool tst_FaultsPlugin::connectSession(QScopedPointer<DebugTestSession> &session, quint16 port,
                                      QProcess &host)
{
    for (int attempt = 0; attempt < 300 && host.state() == QProcess::Running; ++attempt) {
        session.reset(new DebugTestSession);
        // A refused connection fails at once; one that got through gets the time its hello
        // takes on a busy machine (given up halfway, it would leave the host a gone client).
        if (session->connectTo(port))
            return true;
        session.reset();
        QTest::qWait(100);
    }
    return false;
}

bool tst_FaultsPlugin::engineAnswers(DebugTestSession *session)
{
    QSignalSpy result(&session->engine, &QQmlEngineDebugClient::result);
    bool ok = false;
    session->engine.queryAvailableEngines(&ok);
    return ok && result.wait(30000) && !session->engine.engines().isEmpty();
}

void tst_FaultsPlugin::hostRunsOnWithoutObserver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing"
                             << "the file does not exist";
    QTest::newRow("empty") << "empty"
                           << "not a shared library";
    QTest::newRow("truncated to its ELF header") << "header"
                                                 << "not a shared library";
    QTest::newRow("truncated to half") << "half"
                                       << "shared library";
    QTest::newRow("text, not a library") << "text"
                                         << "not a shared library";
    QTest::newRow("a folder of that name") << "folder"
                                           << "not a regular file";
    QTest::newRow("built for another build key") << "otherkey"
                                                 << "build key";
}

void tst_FaultsPlugin::hostRunsOnWithoutObserver()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString tooling = layOutTree(top.path());
    QVERIFY(!tooling.isEmpty());
    const QString plugin = tooling + QLatin1Char('/') + pluginName;
    const QByteArray real =
        readFile(buildDir + QLatin1String("/lib/tarnwick/plugins/qmltooling/") + pluginName);
    QVERIFY(real.size() > 4096);
    if (kind == QLatin1String("empty"))
        QVERIFY(writeFile(plugin, QByteArray()));
    else if (kind == QLatin1String("header"))
        QVERIFY(writeFile(plugin, real.left(64)));
    else if (kind == QLatin1String("half"))
        QVERIFY(writeFile(plugin, real.left(real.size() / 2)));
    else if (kind == QLatin1String("text"))
        QVERIFY(writeFile(plugin, "pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=5.15.8\n"));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(tooling).mkdir(pluginName));
    else if (kind == QLatin1String("otherkey"))
        QVERIFY(QFile::copy(QStringLiteral(OBSERVER_OTHER_KEY_PLUGIN), plugin));

    const quint16 port = freeLoopbackPort();
    QVERIFY(port);
    QProcess host;
    host.setProgram(top.path() + QLatin1String("/bin/qmlhost"));
    host.setArguments({QStringLiteral("-qmljsdebugger=port:%1").arg(port),
                       testFixture(QStringLiteral("apps/scene.qml"))});
    host.setStandardErrorFile(top.filePath(QStringLiteral("host.err")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    host.setProcessEnvironment(env);
    host.start();
    QVERIFY(host.waitForStarted(10000));

    // Twice: the host tries once and says so once, however many clients come.
    for (int round = 0; round < 2; ++round) {
        QScopedPointer<DebugTestSession> session;
        QVERIFY2(connectSession(session, port, host),
                 readFile(top.filePath(QStringLiteral("host.err"))).constData());
        QTRY_COMPARE_WITH_TIMEOUT(session->observer.state(), QQmlDebugClient::Enabled, 30000);
        session->observer.sendMessage(QByteArray::fromHex("0000000f01")); // SetDesignMode true
        // The engine debugger answers: the application runs on. Its answer comes after whatever
        // the observer would have said.
        QVERIFY(engineAnswers(session.data()));
        QVERIFY(engineAnswers(session.data()));
        QCOMPARE(session->observer.received, QList<QByteArray>());
        QCOMPARE(host.state(), QProcess::Running);
    }

    host.kill();
    host.waitForFinished(10000);
    const QString text = QString::fromLocal8Bit(readFile(top.filePath(QStringLiteral("host.err"))));
    QStringList about;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("bserver")) || line.contains(pluginName))
            about.append(line);
    }
    QVERIFY2(about.size() == 1, qPrintable(text));
    QVERIFY2(about.first().contains(plugin), qPrintable(about.first()));
    QVERIFY2(about.first().contains(reason), qPrintable(about.first()));
}

OBSERVER_TEST_MAIN(tst_FaultsPlugin)

#include "tst_faults_plugin.moc"
