#include "listeningports.h"
#include "testmain.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>

// observerctl against a real qmlhost over loopback TCP: every command, what comes back, and the
// ways it can fail.
class tst_ObserverCtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void treeIdsAreSelectionIds();
    void createMoveDestroyChangeTheTree();
    void reconnectingActivatesAgain();
    void jsonOutput();
    void errors_data();
    void errors();
    void serviceNotOffered();
    void scriptFromAPipeRunsAsLinesArrive();
    void screenshotWhenTheClientLeaves();

private:
    struct Run
    {
        int exitCode = -1;
        QStringList out;
        QString err;
    };
    Run ctl(const QStringList &args, const QByteArray &input = QByteArray(), int port = -1);
    Run script(const QString &lines)
    {
        return ctl({QStringLiteral("script"), QStringLiteral("-")}, lines.toUtf8());
    }
    static QStringList received(const QStringList &out);
    void startHost(const QStringList &extraDebuggerOptions = QStringList(),
                   const QStringList &extraHostArguments = QStringList());
    QMap<QString, int> idsByName();

    QString m_qmlhost;
    QString m_observerctl;
    QProcess *m_host = nullptr;
    int m_port = -1;
};

void tst_ObserverCtl::initTestCase()
{
    m_qmlhost = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    m_observerctl = QStringLiteral(OBSERVER_BINARY_DIR "/bin/observerctl");
    QVERIFY(QFile::exists(m_qmlhost));
    QVERIFY(QFile::exists(m_observerctl));
}

void tst_ObserverCtl::startHost(const QStringList &extraDebuggerOptions,
                                const QStringList &extraHostArguments)
{
    m_port = freeLoopbackPort();
    m_host = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_host->setProcessEnvironment(env);
    m_host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList debugger {QStringLiteral("port:%1").arg(m_port), QStringLiteral("block")};
    debugger << extraDebuggerOptions;
    m_host->start(m_qmlhost,
                  QStringList {QStringLiteral("-qmljsdebugger=") + debugger.join(QLatin1Char(','))}
                          + extraHostArguments
                      << QStringLiteral(OBSERVER_TEST_FIXTURES "/apps/scene.qml"));
    QVERIFY(m_host->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!listeningAddresses(m_port).isEmpty(), 15000);
}

void tst_ObserverCtl::init()
{
    // These start a host of their own.
    const QByteArray name = QTest::currentTestFunction();
    if (name != "serviceNotOffered" && name != "screenshotWhenTheClientLeaves")
        startHost();
}

void tst_ObserverCtl::cleanup()
{
    if (m_host) {
        m_host->kill();
        m_host->waitForFinished();
        delete m_host;
        m_host = nullptr;
    }
}

tst_ObserverCtl::Run tst_ObserverCtl::ctl(const QStringList &args, const QByteArray &input,
                                          int port)
{
    QProcess p;
    QStringList all {QStringLiteral("--port"), QString::number(port < 0 ? m_port : port),
                     QStringLiteral("--timeout"), QStringLiteral("10")};
    all << args;
    p.start(m_observerctl, all);
    p.write(input);
    p.closeWriteChannel();
    Run r;
    // In block mode the host only starts listening once it is up; give it the client's own
    // timeout, not ours.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("<observerctl did not finish>");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList tst_ObserverCtl::received(const QStringList &out)
{
    QStringList r;
    for (const QString &line : out) {
        if (line.startsWith(QLatin1String("<- ")))
            r << line.mid(3);
    }
    return r;
}

QMap<QString, int> tst_ObserverCtl::idsByName()
{
    QMap<QString, int> ids;
    const Run r = ctl({QStringLiteral("tree")});
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+) (\\S+)(?: id=(\\S+))?"));
    for (const QString &l : r.out) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch() && !m.captured(3).isEmpty())
            ids.insert(m.captured(3), m.captured(1).toInt());
    }
    return ids;
}

void tst_ObserverCtl::commands_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("replies");

    const QString greeting = QStringLiteral("ToolChanged 1 (SingleSelect)");
    const QString root = QStringLiteral("ContextPathUpdated [\"Rectangle\"]");
    const QString cleared = QStringLiteral("ContextPathUpdated []");

    QTest::newRow("design on") << QStringLiteral(
        "design on") << QStringList {greeting, QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("design off") << QStringLiteral("design off")
                                << QStringList {greeting, QStringLiteral("SetDesignMode false"),
                                                cleared, root};
    QTest::newRow("tools") << QStringLiteral("tool marquee\ntool zoom\ntool zoom\ntool picker\n"
                                             "tool picker\ntool select")
                           << QStringList {greeting,
                                           QStringLiteral("ToolChanged 2 (MarqueeSelect)"),
                                           QStringLiteral("ToolChanged 6 (Zoom)"),
                                           QStringLiteral("ToolChanged 6 (Zoom)"),
                                           QStringLiteral("ToolChanged 5 (PickColor)"),
                                           QStringLiteral("ToolChanged 1 (SingleSelect)")};
    QTest::newRow("select is not echoed")
        << QStringLiteral("design on\nselect @red @blue\nselect")
        << QStringList {greeting, QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("speed and pause are not echoed")
        << QStringLiteral("speed 4\npause on\npause off\nspeed 1") << QStringList {greeting};
    QTest::newRow("on top") << QStringLiteral("ontop on\nontop off")
                            << QStringList {greeting, QStringLiteral("ShowAppOnTop true"),
                                            QStringLiteral("ShowAppOnTop false")};
    QTest::newRow("clear cache") << QStringLiteral("clear-cache") << QStringList {greeting};
    QTest::newRow("ids name the contexts")
        << QStringLiteral("ids 99999=nothing\ndesign on")
        << QStringList {greeting, QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("context index of the only context")
        << QStringLiteral("design on\ncontext 0")
        << QStringList {greeting, QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("reload ends with Reloaded")
        << QStringLiteral("reload\nwait Reloaded")
        << QStringList {greeting, cleared, root, QStringLiteral("Reloaded")};
    QTest::newRow("reload in design mode")
        << QStringLiteral("design on\nreload\nwait Reloaded")
        << QStringList {greeting, QStringLiteral("SetDesignMode true"),
                        cleared,  root,
                        cleared,  cleared,
                        root,     QStringLiteral("Reloaded")};
}

void tst_ObserverCtl::commands()
{
    QFETCH(QString, script);
    QFETCH(QStringList, replies);
    const Run r = this->script(script);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(received(r.out), replies);
}

void tst_ObserverCtl::treeIdsAreSelectionIds()
{
    const QMap<QString, int> ids = idsByName();
    QVERIFY2(ids.contains(QStringLiteral("red")) && ids.contains(QStringLiteral("blue")),
             qPrintable(QStringList(ids.keys()).join(QLatin1Char(' '))));

    // Selecting from the client is not echoed, but losing a selected object is reported with
    // the ids of what remains.
    const Run r = script(QStringLiteral("design on\nselect %1 %2\ndestroy %1\n"
                                        "wait CurrentObjectsChanged")
                             .arg(ids.value(QStringLiteral("red")))
                             .arg(ids.value(QStringLiteral("blue"))));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(
        received(r.out).contains(
            QStringLiteral("CurrentObjectsChanged [%1]").arg(ids.value(QStringLiteral("blue")))),
        qPrintable(r.out.join(QLatin1Char('\n'))));
}

void tst_ObserverCtl::createMoveDestroyChangeTheTree()
{
    Run r = script(
        QStringLiteral("create @box \"Rectangle { objectName: 'made'; width: 5; height: 5 }\"\n"
                       "move @blue @box\n"
                       "destroy @red\n"
                       "tree"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(received(r.out), QStringList {QStringLiteral("ToolChanged 1 (SingleSelect)")});

    // The tree, indented two spaces a level: box now holds blue and the new rectangle, and red
    // is gone.
    QString tree;
    for (const QString &l : r.out) {
        if (!l.startsWith(QLatin1String("<- ")) && !l.startsWith(QLatin1String("-> ")))
            tree += l + QLatin1Char('\n');
    }
    QVERIFY2(!tree.contains(QLatin1String("id=red")), qPrintable(tree));
    static const QRegularExpression boxHoldsBoth(
        QStringLiteral("\n  (\\d+) Item id=box\n(    .*\n)*    \\d+ Rectangle id=blue\n"));
    QVERIFY2(boxHoldsBoth.match(tree).hasMatch(), qPrintable(tree));
    static const QRegularExpression made(QStringLiteral("\n    \\d+ Rectangle name=\"made\"\n"));
    QVERIFY2(made.match(tree).hasMatch(), qPrintable(tree));
}

void tst_ObserverCtl::reconnectingActivatesAgain()
{
    // Every client gets an observer of its own, greeted with the current tool, and finds design
    // mode off again.
    for (int i = 0; i < 3; ++i) {
        const Run r = script(QStringLiteral("tool zoom\ndesign on"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(received(r.out).value(0), QStringLiteral("ToolChanged 1 (SingleSelect)"));
        QCOMPARE(received(r.out).value(1), QStringLiteral("ToolChanged 6 (Zoom)"));
    }
}

void tst_ObserverCtl::jsonOutput()
{
    Run r = ctl({QStringLiteral("--json"), QStringLiteral("design"), QStringLiteral("on")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QStringList kinds;
    for (const QString &line : r.out) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(line.toUtf8(), &e);
        QVERIFY2(e.error == QJsonParseError::NoError && d.isObject(), qPrintable(line));
        kinds << d.object().value(QStringLiteral("direction")).toString() + QLatin1Char(' ')
                + d.object().value(QStringLiteral("kind")).toString();
        if (d.object().value(QStringLiteral("kind")) == QLatin1String("SetDesignMode"))
            QCOMPARE(d.object().value(QStringLiteral("designMode")).toBool(), true);
    }
    QCOMPARE(
        kinds,
        (QStringList {QStringLiteral("received ToolChanged"), QStringLiteral("sent SetDesignMode"),
                      QStringLiteral("received SetDesignMode"),
                      QStringLiteral("received ContextPathUpdated"),
                      QStringLiteral("received ContextPathUpdated")}));

    r = ctl({QStringLiteral("--json"), QStringLiteral("tree")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject tree = QJsonDocument::fromJson(r.out.last().toUtf8()).object();
    const QJsonArray roots = tree.value(QStringLiteral("tree")).toArray();
    QCOMPARE(roots.size(), 1);
    const QJsonObject root = roots.at(0).toObject();
    QCOMPARE(root.value(QStringLiteral("qmlId")).toString(), QStringLiteral("root"));
    QStringList childIds;
    for (const QJsonValue &c : root.value(QStringLiteral("children")).toArray())
        childIds << c.toObject().value(QStringLiteral("qmlId")).toString();
    QVERIFY2(childIds.contains(QStringLiteral("red")) && childIds.contains(QStringLiteral("box")),
             qPrintable(childIds.join(QLatin1Char(' '))));
}

void tst_ObserverCtl::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("no server") << QStringList {QStringLiteral("--port"), QStringLiteral("free"),
                                               QStringLiteral("design"), QStringLiteral("on")}
                               << QByteArray() << 1 << QStringLiteral("connection refused");
    QTest::newRow("unknown command") << QStringList {QStringLiteral("frobnicate")} << QByteArray()
                                     << 2 << QStringLiteral("unknown command 'frobnicate'");
    QTest::newRow("bad number") << QStringList {QStringLiteral("speed"), QStringLiteral("fast")}
                                << QByteArray() << 2
                                << QStringLiteral("'fast' is not a speed factor");
    QTest::newRow("bad id") << QStringList {QStringLiteral("destroy"), QStringLiteral("x1")}
                            << QByteArray() << 2 << QStringLiteral("'x1' is not a debug id");
    QTest::newRow("id that names nothing")
        << QStringList {QStringLiteral("destroy"), QStringLiteral("987654")} << QByteArray() << 3
        << QStringLiteral("no object with debug id 987654");
    QTest::newRow("qml id that names nothing")
        << QStringList {QStringLiteral("select"), QStringLiteral("@nobody")} << QByteArray() << 3
        << QStringLiteral("no object with QML id 'nobody'");
    QTest::newRow("script line") << QStringList {QStringLiteral("script"), QStringLiteral("-")}
                                 << QByteArray("design on\n\n# fine\ntool hammer\n") << 2
                                 << QStringLiteral("stdin:4: tool: unknown tool 'hammer'");
    QTest::newRow("wait times out") << QStringList {QStringLiteral("script"), QStringLiteral("-")}
                                    << QByteArray("wait Reloaded 0.5\n") << 4
                                    << QStringLiteral("no Reloaded message within 0.5 s");
    QTest::newRow("bad port") << QStringList {QStringLiteral("--port"), QStringLiteral("70000"),
                                              QStringLiteral("tree")}
                              << QByteArray() << 2 << QStringLiteral("--port needs a number");
}

void tst_ObserverCtl::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    int port = -1;
    if (args.value(1) == QLatin1String("free")) {
        port = freeLoopbackPort();
        args = args.mid(2);
    }
    const Run r = ctl(args, input, port);
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // One clear line, not a cascade.
    QVERIFY2(r.err.count(QLatin1String("observerctl: ")) == 1, qPrintable(r.err));
}

void tst_ObserverCtl::serviceNotOffered()
{
    startHost({QStringLiteral("services:QmlDebugger")});
    if (QTest::currentTestFailed())
        return;
    const Run r = ctl({QStringLiteral("design"), QStringLiteral("on")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("does not offer the QDeclarativeObserverMode service")),
             qPrintable(r.err));
}

void tst_ObserverCtl::scriptFromAPipeRunsAsLinesArrive()
{
    // Each line is run as soon as it arrives, and what comes back is printed before the next
    // line is there: a program (or a person) can answer what it sees.
    QProcess p;
    p.start(m_observerctl,
            {QStringLiteral("--port"), QString::number(m_port), QStringLiteral("script"),
             QStringLiteral("-")});
    QVERIFY(p.waitForStarted());
    QByteArray out;
    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor(
            [&] {
                out += p.readAllStandardOutput();
                return out.contains(text);
            },
            15000);
    };
    QVERIFY2(waitFor("<- ToolChanged 1"), out.constData());
    p.write("design on\n");
    QVERIFY2(waitFor("<- SetDesignMode true"), out.constData());
    QVERIFY(!out.contains("ToolChanged 6"));
    p.write("tool zoom\n");
    QVERIFY2(waitFor("<- ToolChanged 6 (Zoom)"), out.constData());
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitCode(), 0);
}

void tst_ObserverCtl::screenshotWhenTheClientLeaves()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("left.png"));
    startHost({}, {QStringLiteral("--screenshot"), png, QStringLiteral("--quit-on-disconnect")});
    if (QTest::currentTestFailed())
        return;
    const Run r = ctl({QStringLiteral("design"), QStringLiteral("on")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(m_host->waitForFinished(15000));
    QCOMPARE(m_host->exitCode(), 0);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(200, 150));
    QCOMPARE(QColor(image.pixel(30, 30)), QColor(Qt::red));
}

OBSERVER_TEST_MAIN(tst_ObserverCtl)
#include "tst_observerctl.moc"
