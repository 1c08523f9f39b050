/*
 * Runs the observerctl client as a child process against a live QML program and checks its exit
 * code, its printed lines and its error text. init() starts a fresh host for each test, and each
 * data row, that does not start its own, and startHost() leaves the port in m_port. ctl() then
 * passes that port to the client and returns a Run, which the tests compare directly or filter
 * through received(). Each ctl() call is a new connection, so whatever must happen within one
 * connection goes into a single script fed through standard input. cleanup() drops the host, so no
 * test sees a scene that another one changed.
 */
#include "common/qmlhostprocess.h"
#include "common/testfixture.h"
#include "testmain.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>

#include <signal.h>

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
    void commandsOneAfterAnother();
    void jsonOutput();
    void errors_data();
    void errors();
    void serviceNotOffered();
    void helpListsTheMessageKinds();
    void connectionErrorsInWords_data();
    void connectionErrorsInWords();
    void noObserverAnswers_data();
    void noObserverAnswers();
    void treeHidesTheRuntimesHelpers();
    void properties_data();
    void properties();
    void propertiesAsJson();
    void qmlIdOfSeveralObjects();
    void reloadOfAFileThatNoLongerCompiles();
    void scriptFromAPipeRunsAsLinesArrive();
    void treeOfAStoppedProgramSaysItDidNotAnswer();
    void screenshotWhenTheClientLeaves();

private:
    // What one client run left behind. The exit code stays -1 if the client had to be killed for
    // taking too long and becomes -2 if it crashed, so neither case can pass for an exit status
    // that a test expects.
    struct Run
    {
        int exitCode = -1;
        // Standard output split into lines with the empty ones dropped, so an index counts printed
        // lines only. Leading spaces are kept, since the tree and the property list use them for
        // indentation.
        QStringList out;
        QString err;
    };
    // A negative port means the current host's, m_port; tests that need a port nobody listens on
    // pass their own.
    Run ctl(const QStringList &args, const QByteArray &input = QByteArray(), int port = -1);
    Run script(const QString &lines)
    {
        return ctl({QStringLiteral("script"), QStringLiteral("-")}, lines.toUtf8());
    }
    static QStringList received(const QStringList &out);
    void startHost(const QStringList &extraDebuggerOptions = QStringList(),
                   const QStringList &extraHostArguments = QStringList(),
                   const QString &program = QString(),
                   const QString &fixture = QStringLiteral("scene.qml"));
    // Debug ids keyed by QML id, read from the tree that the client prints. Objects without a QML
    // id are left out, and where several share one the last in the tree wins.
    QMap<QString, int> idsByName();

    QString m_qmlhost;
    QString m_observerctl;
    // At most one host at a time: assigning a new one destroys the one before it.
    std::unique_ptr<QmlHostProcess> m_host;
    // Set by startHost(), or by a test that starts its host by hand, and not reset by cleanup().
    // It is meaningful only while m_host holds a started program.
    int m_port = -1;
};

void tst_ObserverCtl::initTestCase()
{
    m_qmlhost = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    m_observerctl = QStringLiteral(OBSERVER_BINARY_DIR "/bin/observerctl");
    QVERIFY(QFile::exists(m_qmlhost));
    QVERIFY(QFile::exists(m_observerctl));
}

// A failing QVERIFY in here returns from this helper only, not from the test that called it. Tests
// that call it themselves therefore look at QTest::currentTestFailed() before they go on; after a
// failure in init() Qt Test skips the test function by itself.
void tst_ObserverCtl::startHost(const QStringList &extraDebuggerOptions,
                                const QStringList &extraHostArguments, const QString &program,
                                const QString &fixture)
{
    m_host = std::make_unique<QmlHostProcess>();
    // Without a program of the caller's, the one that QmlHostProcess picks by itself is kept.
    if (!program.isEmpty())
        m_host->setProgram(program);
    // "block" goes first and holds the program back until a debug client connects; a test's own
    // debugger options, such as "services:QmlDebugger", follow it.
    QVERIFY(m_host->start(testFixture(QStringLiteral("apps/") + fixture),
                          QStringList {QStringLiteral("block")} + extraDebuggerOptions,
                          extraHostArguments));
    m_port = m_host->port();
}

void tst_ObserverCtl::init()
{
    // These start a host of their own.
    const QByteArray name = QTest::currentTestFunction();
    // Tests are matched by function name, so a renamed or new test that needs twins.qml or a host
    // of its own has to be listed here. One that is missing from the lists gets the default
    // scene.qml.
    if (name == "properties" || name == "propertiesAsJson" || name == "qmlIdOfSeveralObjects")
        startHost({}, {}, {}, QStringLiteral("twins.qml"));
    else if (name != "serviceNotOffered" && name != "screenshotWhenTheClientLeaves"
             && name != "noObserverAnswers" && name != "connectionErrorsInWords"
             && name != "helpListsTheMessageKinds" && name != "reloadOfAFileThatNoLongerCompiles")
        startHost();
}

void tst_ObserverCtl::cleanup()
{
    // Runs after each data row as well, so design mode, a changed speed or a destroyed object
    // cannot leak into the next row.
    m_host.reset();
}

// Runs the client once to its end: starts it, hands over the whole input, closes the input and
// collects both output channels. Nothing is asserted here, so a timeout or crash reaches the test
// as an exit code and an error text.
tst_ObserverCtl::Run tst_ObserverCtl::ctl(const QStringList &args, const QByteArray &input,
                                          int port)
{
    QProcess p;
    // These options come before the caller's arguments, so a test can give --port or --timeout
    // again and have the later value count. The reload test does that with "--timeout 1" and
    // expects the message to say "within 1 s", not 10.
    QStringList all {QStringLiteral("--port"), QString::number(port < 0 ? m_port : port),
                     QStringLiteral("--timeout"), QStringLiteral("10")};
    all << args;
    p.start(m_observerctl, all);
    // QProcess buffers what is written before the child is up, and closes the channel only once
    // the buffer has been written. A script read from "-" thus sees all its lines and then the end
    // of input; with empty input it sees the end at once.
    p.write(input);
    p.closeWriteChannel();
    Run r;
    // In block mode the host only starts listening once it is up; give it the client's own
    // timeout, not ours.
    if (!p.waitForFinished(60000)) {
        // kill() only asks for the end; the second wait makes sure the process is gone before p is
        // destroyed, which QProcess would otherwise complain about. exitCode keeps its -1.
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("<observerctl did not finish>");
        return r;
    }
    // exitCode() means nothing after a crash, hence the separate value.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Keeps only the messages that came from the observer, in order and without their "<- " marker:
// "<- Reloaded" becomes "Reloaded". Sent messages ("-> ") and plain answers such as "created 12"
// are dropped.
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
    // Takes a line such as "    12 Rectangle id=red" apart into 12, Rectangle and red. The id part
    // is optional, so a line without one still matches but leaves the third capture empty, and the
    // loop skips it.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+) (\\S+)(?: id=(\\S+))?"));
    for (const QString &l : r.out) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch() && !m.captured(3).isEmpty())
            ids.insert(m.captured(3), m.captured(1).toInt());
    }
    return ids;
}

// Each row is a script and the exact list of messages that must come back, in order. An empty list
// is a claim too: the command succeeds and the observer sends nothing.
void tst_ObserverCtl::commands_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("replies");

    // The observer's greeting (ToolChanged 1) is not an answer: only --verbose, watch and the
    // session show it.
    const QString root = QStringLiteral("ContextPathUpdated [\"Rectangle\"]");
    // In the rows below, the empty path precedes the path of the root whenever the context is set
    // anew, so the two appear as a pair.
    const QString cleared = QStringLiteral("ContextPathUpdated []");

    QTest::newRow("design on") << QStringLiteral("design on")
                               << QStringList {QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("design off") << QStringLiteral(
        "design off") << QStringList {QStringLiteral("SetDesignMode false"), cleared, root};
    // Six commands but five answers: the second "tool zoom" is answered again with 6, while the
    // second "tool picker" brings nothing new. The expected list pins down both behaviours.
    QTest::newRow("tools") << QStringLiteral("tool marquee\ntool zoom\ntool zoom\ntool picker\n"
                                             "tool picker\ntool select")
                           << QStringList {QStringLiteral("ToolChanged 2 (MarqueeSelect)"),
                                           QStringLiteral("ToolChanged 6 (Zoom)"),
                                           QStringLiteral("ToolChanged 6 (Zoom)"),
                                           QStringLiteral("ToolChanged 5 (PickColor)"),
                                           QStringLiteral("ToolChanged 1 (SingleSelect)")};
    // Covers a selection by QML id as well as a select without arguments; neither adds a message
    // to the three that "design on" causes.
    QTest::newRow("select is not echoed")
        << QStringLiteral("design on\nselect @red @blue\nselect")
        << QStringList {QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("speed and pause are not echoed")
        << QStringLiteral("speed 4\npause on\npause off\nspeed 1") << QStringList();
    QTest::newRow("on top") << QStringLiteral("ontop on\nontop off")
                            << QStringList {QStringLiteral("ShowAppOnTop true"),
                                            QStringLiteral("ShowAppOnTop false")};
    QTest::newRow("clear cache") << QStringLiteral("clear-cache") << QStringList();
    // Naming a debug id that the scene does not have must do no harm: the root still appears under
    // its type name in the path.
    QTest::newRow("ids name the contexts")
        << QStringLiteral("ids 99999=nothing\ndesign on")
        << QStringList {QStringLiteral("SetDesignMode true"), cleared, root};
    // Index 0 is the context already in force, so nothing follows the three messages of "design
    // on".
    QTest::newRow("context index of the only context")
        << QStringLiteral("design on\ncontext 0")
        << QStringList {QStringLiteral("SetDesignMode true"), cleared, root};
    QTest::newRow("reload waits for Reloaded")
        << QStringLiteral("reload") << QStringList {cleared, root, QStringLiteral("Reloaded")};
    // Reloaded is expected once only. reload has already waited for that message, and the wait
    // after it must be satisfied by the same one, not sit there until it times out.
    QTest::newRow("a wait after reload finds its Reloaded")
        << QStringLiteral("reload\nwait Reloaded")
        << QStringList {cleared, root, QStringLiteral("Reloaded")};
    // The path is cleared and set twice, once by each command, and the second pair comes before
    // Reloaded.
    QTest::newRow("reload in design mode")
        << QStringLiteral("design on\nreload") << QStringList {QStringLiteral("SetDesignMode true"),
                                                               cleared,
                                                               root,
                                                               cleared,
                                                               root,
                                                               QStringLiteral("Reloaded")};
    // The first line is not a script command: commands() takes it off and turns it into the
    // client's --verbose option.
    QTest::newRow("verbose shows the greeting and what is sent")
        << QStringLiteral("--verbose\ntool zoom")
        << QStringList {QStringLiteral("ToolChanged 1 (SingleSelect)"),
                        QStringLiteral("ToolChanged 6 (Zoom)")};
}

void tst_ObserverCtl::commands()
{
    QFETCH(QString, script);
    QFETCH(QStringList, replies);
    const bool verbose = script.startsWith(QLatin1String("--verbose\n"));
    // 10 is the length of "--verbose" plus its newline, so the script starts at its first real
    // command.
    if (verbose)
        script = script.mid(10);
    QStringList args {QStringLiteral("script"), QStringLiteral("-")};
    if (verbose)
        args.prepend(QStringLiteral("--verbose"));
    const Run r = ctl(args, script.toUtf8());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(received(r.out), replies);
    if (!verbose) {
        for (const QString &line : r.out)
            QVERIFY2(!line.startsWith(QLatin1String("-> ")), qPrintable(line));
    } else {
        // The two directions number the tools differently: zoom goes out as ChangeTool 3 and comes
        // back as ToolChanged 6. A mix-up of the two numberings would show here.
        QVERIFY(r.out.contains(QStringLiteral("-> ChangeTool 3 (ZoomTool)")));
    }
}

// The ids are read over one connection and used over another, so the test also relies on the
// program keeping an object's id when a client leaves. With red as 5 and blue as 7, the script
// selects 5 and 7 and destroys 5, and the report must be "CurrentObjectsChanged [7]".
void tst_ObserverCtl::treeIdsAreSelectionIds()
{
    const QMap<QString, int> ids = idsByName();
    // Checked first because value() gives 0 for a missing key, and the script would then select
    // and destroy by that id.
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
    // All four commands share one connection, and the tree comes last so that it shows the result
    // of the other three. Design mode stays off, and no observer message is expected.
    Run r = script(
        QStringLiteral("create @box \"Rectangle { objectName: 'made'; width: 5; height: 5 }\"\n"
                       "move @blue @box\n"
                       "destroy @red\n"
                       "tree"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(received(r.out), QStringList());

    // create says what it made; the tree, indented two spaces a level: box now holds blue and
    // the new rectangle, and red is gone.
    static const QRegularExpression created(QStringLiteral("^created (\\d+)$"));
    // value(0) gives an empty string when nothing was printed, so that case ends in a readable
    // failure and not in an out-of-range access.
    const QRegularExpressionMatch m = created.match(r.out.value(0));
    QVERIFY2(m.hasMatch(), qPrintable(r.out.join(QLatin1Char('\n'))));
    // Every line gets its newline back, the last one too, because the patterns below use newlines
    // to fix both ends of a line.
    QString tree;
    for (const QString &l : r.out.mid(1))
        tree += l + QLatin1Char('\n');
    QVERIFY2(!tree.contains(QLatin1String("id=red")), qPrintable(tree));
    // Two spaces place box directly under the root. The repeated group steps over lines indented
    // by four or more, which all belong to box, so blue has to turn up before box's part of the
    // tree ends; a blue under the root would not match.
    static const QRegularExpression boxHoldsBoth(
        QStringLiteral("\n  (\\d+) Item id=box\n(    .*\n)*    \\d+ Rectangle id=blue\n"));
    QVERIFY2(boxHoldsBoth.match(tree).hasMatch(), qPrintable(tree));
    QVERIFY2(tree.contains(QStringLiteral("\n    %1 Rectangle name=\"made\"\n").arg(m.captured(1))),
             qPrintable(tree));
}

void tst_ObserverCtl::reconnectingActivatesAgain()
{
    // Every client gets an observer of its own, greeted with the current tool, and finds design
    // mode off again.
    for (int i = 0; i < 3; ++i) {
        // Each pass leaves the program with the zoom tool and design mode on. If that outlived the
        // client, the second pass would be greeted with ToolChanged 6 and not with 1.
        const Run r =
            ctl({QStringLiteral("--verbose"), QStringLiteral("script"), QStringLiteral("-")},
                "tool zoom\ndesign on");
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(received(r.out).value(0), QStringLiteral("ToolChanged 1 (SingleSelect)"));
        QCOMPARE(received(r.out).value(1), QStringLiteral("ToolChanged 6 (Zoom)"));
    }
}

// The debug server takes one client at a time: each command has to leave the program free for the
// next before it exits, or a script's next command finds it taken.
void tst_ObserverCtl::commandsOneAfterAnother()
{
    // The program's own ends of connections on its port that it has not closed yet.
    const auto held = [this] {
        // Both states count as held: a live connection, and one that the client has left but the
        // program has not closed. The listening socket is in neither, so a free program gives 0.
        return tcpSocketsOnPort(m_port, {"01" /* established */, "08" /* closing */}).size();
    };
    for (int i = 0; i < 10; ++i) {
        const Run r = ctl({QStringLiteral("tree")});
        QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("run %1: %2").arg(i).arg(r.err)));
        // Looked at straight after the client's exit, with no grace period, because a shell script
        // would start its next command just as quickly.
        QCOMPARE(held(), 0);
    }
}

void tst_ObserverCtl::jsonOutput()
{
    // With --verbose the output is a stream, one JSON object to a line, so each line is parsed by
    // itself. "direction" and "kind" are joined into strings such as "sent SetDesignMode", which
    // lets one comparison check both the content and the order.
    Run r = ctl({QStringLiteral("--json"), QStringLiteral("--verbose"), QStringLiteral("design"),
                 QStringLiteral("on")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QStringList kinds;
    for (const QString &line : r.out) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(line.toUtf8(), &e);
        QVERIFY2(e.error == QJsonParseError::NoError && d.isObject(), qPrintable(line));
        kinds << d.object().value(QStringLiteral("direction")).toString() + QLatin1Char(' ')
                + d.object().value(QStringLiteral("kind")).toString();
        // Applies to the sent message and to the received one, since both carry the same kind.
        if (d.object().value(QStringLiteral("kind")) == QLatin1String("SetDesignMode"))
            QCOMPARE(d.object().value(QStringLiteral("designMode")).toBool(), true);
    }
    QCOMPARE(
        kinds,
        (QStringList {QStringLiteral("received ToolChanged"), QStringLiteral("sent SetDesignMode"),
                      QStringLiteral("received SetDesignMode"),
                      QStringLiteral("received ContextPathUpdated"),
                      QStringLiteral("received ContextPathUpdated")}));

    // Without --verbose: the answer and nothing else, one JSON document.
    r = ctl({QStringLiteral("--json"), QStringLiteral("tree")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QJsonParseError e;
    // Here the whole output is one document that may span several lines, so the lines are joined
    // again before parsing.
    const QJsonObject tree =
        QJsonDocument::fromJson(r.out.join(QLatin1Char('\n')).toUtf8(), &e).object();
    QVERIFY2(e.error == QJsonParseError::NoError, qPrintable(r.out.join(QLatin1Char('\n'))));
    const QJsonArray roots = tree.value(QStringLiteral("tree")).toArray();
    QCOMPARE(roots.size(), 1);
    const QJsonObject root = roots.at(0).toObject();
    QCOMPARE(root.value(QStringLiteral("qmlId")).toString(), QStringLiteral("root"));
    QStringList childIds;
    // Only the root's direct children are collected; the order among them does not matter.
    for (const QJsonValue &c : root.value(QStringLiteral("children")).toArray())
        childIds << c.toObject().value(QStringLiteral("qmlId")).toString();
    QVERIFY2(childIds.contains(QStringLiteral("red")) && childIds.contains(QStringLiteral("box")),
             qPrintable(childIds.join(QLatin1Char(' '))));
}

// The exit codes follow the sort of failure: 1 when the program or its service cannot be reached,
// 2 for a request that is malformed or cannot be carried out, 3 when an id names no object, and 4
// when a wait runs out.
void tst_ObserverCtl::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // "--port free" is a marker for errors(), which removes both words and picks an unused port
    // when the test runs. The client never sees them.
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
    // The wait carries its own limit of half a second, which takes the place of the 10 s that
    // ctl() sets for the client.
    QTest::newRow("wait times out") << QStringList {QStringLiteral("script"), QStringLiteral("-")}
                                    << QByteArray("wait Reloaded 0.5\n") << 4
                                    << QStringLiteral("no Reloaded message within 0.5 s");
    QTest::newRow("wait names the kinds")
        << QStringList {QStringLiteral("wait")} << QByteArray() << 2
        << QStringLiteral("KIND is one of AnimationSpeedChanged, ColorChanged, ");
    QTest::newRow("wait for a kind the observer never sends")
        << QStringList {QStringLiteral("wait"), QStringLiteral("ChangeTool")} << QByteArray() << 2
        << QStringLiteral("the observer never sends ChangeTool (it sends AnimationSpeedChanged");
    QTest::newRow("create with QML that does not compile")
        << QStringList {QStringLiteral("create"), QStringLiteral("@box"),
                        QStringLiteral("Rectangle { width: }")}
        << QByteArray() << 2 << QStringLiteral("no object was created");
    // Port numbers end at 65535, so 70000 has to be refused as an argument, before any attempt to
    // connect.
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
    // value(1) is an empty string for the rows with a single argument, where at(1) would be out of
    // range. In the other rows port stays -1 and the host from init() is used.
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
    // The services option limits the program to the engine debugger. The connection itself works,
    // and the client has to notice the missing service and exit with 1.
    startHost({QStringLiteral("services:QmlDebugger")});
    if (QTest::currentTestFailed())
        return;
    const Run r = ctl({QStringLiteral("design"), QStringLiteral("on")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("does not offer the QDeclarativeObserverMode service")),
             qPrintable(r.err));
}

void tst_ObserverCtl::helpListsTheMessageKinds()
{
    QProcess p;
    // Started directly and not through ctl(), which would put --port and --timeout in front;
    // --help has to work alone and with no program running.
    p.start(m_observerctl, {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    const int kinds = help.indexOf(QLatin1String("Message kinds the observer sends"));
    QVERIFY2(kinds > 0, qPrintable(help));
    // Takes the text from the heading to the next blank line and folds the wrapped lines into one.
    // The check that ChangeTool is absent thus looks at this list only, and "ToolChanged" does not
    // contain that word.
    const QString list = help.mid(kinds).section(QStringLiteral("\n\n"), 0, 0).simplified();
    for (const char *kind :
         {"AnimationSpeedChanged", "ColorChanged", "ContextPathUpdated", "CurrentObjectsChanged",
          "Reloaded", "SetDesignMode", "ShowAppOnTop", "ToolChanged", "AnimationPausedChanged"})
        QVERIFY2(list.contains(QLatin1String(kind)), qPrintable(list));
    // Only what the observer sends: a client's own kinds are never waited for.
    QVERIFY2(!list.contains(QLatin1String("ChangeTool")), qPrintable(list));
    QVERIFY(help.contains(QLatin1String("observerctl [OPTIONS]  ")));
    QVERIFY(help.contains(QLatin1String("Exit status: 0 done; 1 ")));
}

// A %1 in the message stands for the port, which is known only when the test runs.
void tst_ObserverCtl::connectionErrorsInWords_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("message");

    QTest::newRow("nobody listens")
        << QStringLiteral("127.0.0.1") << false << QStringLiteral("connection refused");
    QTest::newRow("another client is connected")
        << QStringLiteral("127.0.0.1") << true
        << QStringLiteral("127.0.0.1:%1: another client is already connected");
    // A name that cannot be a host name fails before any lookup: the test needs no resolver.
    QTest::newRow("unknown host") << QStringLiteral("nosuchhost..invalid") << false
                                  << QStringLiteral("nosuchhost..invalid:%1: host not found");
}

void tst_ObserverCtl::connectionErrorsInWords()
{
    QFETCH(QString, host);
    QFETCH(bool, busy);
    QFETCH(QString, message);

    // Nobody listens on this port. The busy row replaces it with the port of a host it starts
    // itself.
    int port = freeLoopbackPort();
    QProcess first;
    if (busy) {
        startHost();
        port = m_port;
        // watch keeps its connection open and so occupies the program's only place for a client.
        first.start(m_observerctl,
                    {QStringLiteral("--port"), QString::number(port), QStringLiteral("watch")});
        QVERIFY(first.waitForStarted());
        QByteArray out;
        // A started process is not yet a connected one. Waiting for the greeting makes sure that
        // watch holds the place; otherwise the client under test might get in first and succeed.
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += first.readAllStandardOutput();
                return out.contains("<- ToolChanged 1");
            },
            15000));
    }
    const Run r =
        ctl({QStringLiteral("--host"), host, QStringLiteral("design"), QStringLiteral("on")},
            QByteArray(), port);
    // Ended before the checks, because a failing check returns from the function at once and would
    // leave watch running.
    if (busy) {
        first.kill();
        first.waitForFinished();
    }
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message.arg(port)), qPrintable(r.err));
    // The general wording for a socket failure must not appear, alone or next to the specific
    // message.
    QVERIFY2(!r.err.contains(QLatin1String("socket error")), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1String("observerctl: ")), 1);
}

void tst_ObserverCtl::noObserverAnswers_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");

    // An answer the protocol defines, one it leaves open, and a command of the engine
    // debugger, which needs no observer.
    QTest::newRow("design on waits for its answer")
        << QStringList {QStringLiteral("design"), QStringLiteral("on")} << 1;
    // A speed change brings no reply even from a working observer, so the client cannot conclude
    // anything from silence about the command itself. It still has to find out that no observer is
    // there and fail.
    QTest::newRow("speed, which is never answered")
        << QStringList {QStringLiteral("speed"), QStringLiteral("2")} << 1;
    QTest::newRow("the tree needs no observer") << QStringList {QStringLiteral("tree")} << 0;
}

void tst_ObserverCtl::noObserverAnswers()
{
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);

    // A copy of qmlhost beside a plugin root whose qmltooling folder has Qt's three debug
    // plugins and no observer.
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString build = QStringLiteral(OBSERVER_BINARY_DIR);
    const QString root = build + QStringLiteral("/lib/tarnwick/plugins");
    QDir dir(top.path());
    QVERIFY(dir.mkpath(QStringLiteral("bin")));
    QVERIFY(dir.mkpath(QStringLiteral("lib/tarnwick/plugins/qmltooling")));
    // Copied and not linked: on Linux a program started through a link sees the target's path as
    // its own, and that would lead back to the build tree and its complete plugin folder.
    QVERIFY(QFile::copy(m_qmlhost, top.filePath(QStringLiteral("bin/qmlhost"))));
    QVERIFY(QFile::link(
        QFileInfo(build + QStringLiteral("/lib/libdeclarativehost.so.0")).canonicalFilePath(),
        top.filePath(QStringLiteral("lib/libdeclarativehost.so.0"))));
    // The other plugin folders can be linked whole. qmltooling is a real folder, filled file by
    // file below, since a link to it would bring the observer along.
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (folder != QLatin1String("qmltooling"))
            QVERIFY(QFile::link(QFileInfo(root + QLatin1Char('/') + folder).canonicalFilePath(),
                                top.filePath(QStringLiteral("lib/tarnwick/plugins/") + folder)));
    }
    for (const char *qt : {"libqmldbg_server.so", "libqmldbg_tcp.so", "libqmldbg_debugger.so"}) {
        const QString name = QLatin1String(qt);
        QVERIFY(
            QFile::link(QFileInfo(root + QStringLiteral("/qmltooling/") + name).canonicalFilePath(),
                        top.filePath(QStringLiteral("lib/tarnwick/plugins/qmltooling/") + name)));
    }
    startHost({}, {}, top.filePath(QStringLiteral("bin/qmlhost")));
    if (QTest::currentTestFailed())
        return;

    // This --timeout comes after the one from ctl() and replaces it, so the rows wait about one
    // second for an observer that will not answer, not ten.
    const Run r = ctl(QStringList {QStringLiteral("--timeout"), QStringLiteral("1")} + command);
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    if (exitCode == 0) {
        QVERIFY2(r.out.value(0).contains(QLatin1String("Rectangle id=root")),
                 qPrintable(r.out.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(r.err.trimmed(),
                 QStringLiteral("observerctl: the program offers no observer: is its plugin "
                                "loaded?"));
        // No half result either: the failure must leave standard output empty.
        QVERIFY(r.out.isEmpty());
    }
}

void tst_ObserverCtl::treeHidesTheRuntimesHelpers()
{
    // A Rectangle's pen is the runtime's, not the QML text's.
    const Run plain = ctl({QStringLiteral("tree")});
    QVERIFY2(plain.exitCode == 0, qPrintable(plain.err));
    // Guards the loop that follows, which would pass without checking anything if the tree came
    // back empty.
    QVERIFY2(plain.out.size() >= 4, qPrintable(plain.out.join(QLatin1Char('\n'))));
    for (const QString &line : plain.out)
        QVERIFY2(!line.contains(QLatin1String("QDeclarativePen")), qPrintable(line));
    // The option must work before the command word as well as after it.
    for (const QStringList &args :
         {QStringList {QStringLiteral("tree"), QStringLiteral("--all")},
          QStringList {QStringLiteral("--all"), QStringLiteral("tree")}}) {
        const Run all = ctl(args);
        QVERIFY2(all.exitCode == 0, qPrintable(all.err));
        QVERIFY2(all.out.filter(QStringLiteral("QDeclarativePen")).size() >= 3,
                 qPrintable(all.out.join(QLatin1Char('\n'))));
        // Without its pens the full tree must be as long as the plain one, which shows that pens
        // are all that is hidden. If the plain tree had 6 lines and --all gave 9 with 3 pens, 9 -
        // 3 = 6 would hold.
        QCOMPARE(all.out.size() - all.out.filter(QStringLiteral("QDeclarativePen")).size(),
                 plain.out.size());
    }
}

// The "out" texts are compared with the ends of lines, so a debug id in front does not matter, but
// a trailing "(bound)" does. An empty "err" means that standard error must be empty.
void tst_ObserverCtl::properties_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out"); // lines expected in this order
    QTest::addColumn<QString>("err");

    QTest::newRow("props lists values")
        << "props @swatch" << 0
        << QStringList {QStringLiteral("Rectangle id=swatch"), QStringLiteral("  color: #ff0000"),
                        QStringLiteral("  height: 30"), QStringLiteral("  width: 40"),
                        QStringLiteral("  x: 10")}
        << QString();
    // set prints the new value without indentation and props prints it indented by two spaces, so
    // the pair checks that the value was reported and also that it stuck.
    QTest::newRow("set a number") << "set @swatch width 70\nprops @swatch" << 0
                                  << QStringList {QStringLiteral("width: 70"),
                                                  QStringLiteral("  width: 70")}
                                  << QString();
    // The name is resolved on the way in: what is printed is the colour's hex form, not the word.
    QTest::newRow("set a colour by name")
        << "set @swatch color gold" << 0 << QStringList {QStringLiteral("color: #ffd700")}
        << QString();
    // The parent is 200 wide, so width / 4 gives 50. The mark after the value tells a binding from
    // a plain number.
    QTest::newRow("set a binding")
        << "set --binding @swatch width 'parent.width / 4'\nprops @swatch" << 0
        << QStringList {QStringLiteral("width: 50  (bound)"),
                        QStringLiteral("  width: 50  (bound)")}
        << QString();
    // The second line must end in "width: 12". If the binding were still in place, "(bound)" would
    // follow and the comparison would fail.
    QTest::newRow("a value replaces a binding")
        << "set --binding @swatch width 'parent.width / 4'\nset @swatch width 12" << 0
        << QStringList {QStringLiteral("width: 50  (bound)"), QStringLiteral("width: 12")}
        << QString();
    // A property that does not exist counts as something not found and exits with 3, like an
    // unknown object. A value that does not fit an existing property exits with 2.
    QTest::newRow("no such property")
        << "set @swatch widht 70" << 3 << QStringList()
        << QStringLiteral("Rectangle id=swatch has no property 'widht'");
    QTest::newRow("not a value of the type")
        << "set @swatch width wide" << 2 << QStringList()
        << QStringLiteral("'wide' is not a value for width (double)");
    QTest::newRow("not a colour") << "set @swatch color nocolour" << 2 << QStringList()
                                  << QStringLiteral("'nocolour' is not a value for color");
    QTest::newRow("read-only") << "set @area pressed true" << 2 << QStringList()
                               << QStringLiteral("pressed is read-only");
    QTest::newRow("a bad expression")
        << "set --binding @swatch width 'nothing.width'" << 2 << QStringList()
        << QStringLiteral("the expression 'nothing.width' fails or gives undefined");
    QTest::newRow("an object that is not there")
        << "props 987654" << 3 << QStringList() << QStringLiteral("no object with debug id 987654");
    QTest::newRow("set needs its three words")
        << "set @swatch width" << 2 << QStringList()
        << QStringLiteral("expected 'set [--binding] ID PROPERTY VALUE'");
}

void tst_ObserverCtl::properties()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    // The fetched variable hides the method of the same name, hence this->.
    const Run r = this->script(script);
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    int at = 0;
    // Searches forwards only and steps past each match, so the expected lines may have others
    // between them but must come in order, and one line cannot serve twice. With "width: 70" and
    // then "  width: 70", the first matches what set printed, and the search for the second starts
    // on the line after it.
    for (const QString &expected : qAsConst(out)) {
        while (at < r.out.size() && !r.out.at(at).endsWith(expected))
            ++at;
        QVERIFY2(
            at < r.out.size(),
            qPrintable(expected + QStringLiteral(" not in:\n") + r.out.join(QLatin1Char('\n'))));
        ++at;
    }
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1String("observerctl: ")), 1);
    }
}

void tst_ObserverCtl::propertiesAsJson()
{
    Run r = ctl({QStringLiteral("--json"), QStringLiteral("props"), QStringLiteral("@swatch")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QJsonParseError e;
    const QJsonObject o =
        QJsonDocument::fromJson(r.out.join(QLatin1Char('\n')).toUtf8(), &e).object();
    QVERIFY2(e.error == QJsonParseError::NoError, qPrintable(r.out.join(QLatin1Char('\n'))));
    QCOMPARE(o.value(QStringLiteral("qmlId")).toString(), QStringLiteral("swatch"));
    // Stays empty if no property is called width; its value then reads as 0, and the comparison
    // with 40 fails.
    QJsonObject width;
    for (const QJsonValue &p : o.value(QStringLiteral("properties")).toArray()) {
        if (p.toObject().value(QStringLiteral("name")) == QLatin1String("width"))
            width = p.toObject();
    }
    QCOMPARE(width.value(QStringLiteral("value")).toDouble(), 40.0);

    // The parent is 100 high, so the binding gives 50. A single set answers with one object on one
    // line that holds the new value and whether it is bound.
    r = ctl({QStringLiteral("--json"), QStringLiteral("set"), QStringLiteral("--binding"),
             QStringLiteral("@swatch"), QStringLiteral("height"),
             QStringLiteral("parent.height / 2")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.size(), 1);
    const QJsonObject set = QJsonDocument::fromJson(r.out.first().toUtf8()).object();
    QCOMPARE(set.value(QStringLiteral("name")).toString(), QStringLiteral("height"));
    QCOMPARE(set.value(QStringLiteral("value")).toDouble(), 50.0);
    QCOMPARE(set.value(QStringLiteral("bound")).toBool(), true);

    r = ctl({QStringLiteral("--json"), QStringLiteral("create"), QStringLiteral("@swatch"),
             QStringLiteral("Rectangle { width: 5; height: 5 }")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.size(), 1);
    // A missing or non-numeric "created" reads as 0, so the comparison catches it along with an
    // invalid id.
    QVERIFY(QJsonDocument::fromJson(r.out.first().toUtf8())
                .object()
                .value(QStringLiteral("created"))
                .toInt()
            > 0);
}

void tst_ObserverCtl::qmlIdOfSeveralObjects()
{
    // Each Twin has its own 'face': the client does not pick one of them.
    const Run tree = ctl({QStringLiteral("tree")});
    QVERIFY2(tree.exitCode == 0, qPrintable(tree.err));
    QStringList faces;
    // Anchored at both ends, so only a Rectangle whose line stops right after id=face counts.
    static const QRegularExpression face(QStringLiteral("^\\s*(\\d+) Rectangle id=face$"));
    for (const QString &line : tree.out) {
        const QRegularExpressionMatch m = face.match(line);
        if (m.hasMatch())
            faces << m.captured(1);
    }
    QCOMPARE(faces.size(), 2);

    Run r = ctl({QStringLiteral("select"), QStringLiteral("@face")});
    QCOMPARE(r.exitCode, 2);
    // The message must list the ids in the same order as the tree, for example "(debug ids 7,
    // 11)", so that the user can choose one and repeat the command with it.
    QVERIFY2(r.err.contains(QStringLiteral("QML id 'face' names 2 objects (debug ids %1)")
                                .arg(faces.join(QLatin1String(", ")))),
             qPrintable(r.err));
    // The way out of the ambiguity: a debug id names one face exactly, and it may stand beside a
    // QML id in the same command.
    r = ctl({QStringLiteral("select"), QStringLiteral("@left"), faces.first()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
}

void tst_ObserverCtl::reloadOfAFileThatNoLongerCompiles()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edited.qml"));
    // The file is closed when the lambda returns, so the complete text is on disk before the host
    // or the client is asked to do anything with it. A failed open or a short write gives false.
    auto write = [&](const QByteArray &text) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    };
    QVERIFY(write("import QtQuick 1.1\nRectangle { width: 50; height: 50 }\n"));
    m_host = std::make_unique<QmlHostProcess>();
    QVERIFY(m_host->start(file, {}));
    m_port = m_host->port();
    // Shows that the first version was loaded before it is overwritten. The line ends in the bare
    // type name because this root has no id.
    const Run loaded = ctl({QStringLiteral("tree")});
    QVERIFY2(loaded.out.value(0).endsWith(QLatin1String(" Rectangle")), qPrintable(loaded.err));

    // The observer answers the reload; the scene never gets back, and the client says so
    // instead of calling it done.
    QVERIFY(write("import QtQuick 1.1\nRectangle { width: }\n"));
    // The shorter --timeout replaces the one from ctl() and also appears in the message. The
    // client must exit with 2 even though the observer did react.
    const Run r = ctl({QStringLiteral("--timeout"), QStringLiteral("1"), QStringLiteral("reload")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QLatin1String("the scene was not loaded again within 1 s")),
             qPrintable(r.err));
    QCOMPARE(received(r.out).value(0), QStringLiteral("ContextPathUpdated []"));
    QVERIFY(!received(r.out).contains(QStringLiteral("Reloaded")));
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
    // Output is added up across calls, so a text that arrived early is not lost, but one already
    // seen would match again at once. Each step therefore waits for a text that has not occurred
    // before. qWaitFor() keeps the event loop running, which QProcess needs to take in new output.
    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor(
            [&] {
                out += p.readAllStandardOutput();
                return out.contains(text);
            },
            15000);
    };
    p.write("echo ready\n");
    QVERIFY2(waitFor("ready\n"), out.constData());
    p.write("design on\n");
    QVERIFY2(waitFor("<- SetDesignMode true"), out.constData());
    // The zoom command has not been written yet, so its answer cannot be there; this shows that
    // the next step waits for a new message.
    QVERIFY(!out.contains("ToolChanged 6"));
    p.write("tool zoom\n");
    QVERIFY2(waitFor("<- ToolChanged 6 (Zoom)"), out.constData());
    // The end of input is what ends the script, and the client then exits normally.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitCode(), 0);
}

void tst_ObserverCtl::treeOfAStoppedProgramSaysItDidNotAnswer()
{
    // The program offers the engine debugger but stops answering: the user is told it did not
    // answer, not that it lacks the service.
    QProcess p;
    p.start(m_observerctl,
            {QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--timeout"),
             QStringLiteral("1"), QStringLiteral("script"), QStringLiteral("-")});
    QVERIFY(p.waitForStarted());
    QByteArray out;
    // The echoed line shows that the client is already working through its script before the
    // program is stopped, so what fails later is the tree command and not the start.
    p.write("echo ready\n");
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     out += p.readAllStandardOutput();
                     return out.contains("ready\n");
                 },
                 15000),
             out.constData());
    const qint64 host = m_host->process()->processId();
    // A stopped process keeps its sockets open, so the client sees silence and not a closed
    // connection.
    QVERIFY(::kill(pid_t(host), SIGSTOP) == 0);
    p.write("tree\n");
    p.closeWriteChannel();
    // The result is only stored here. The program must be resumed before the check, since a
    // failing QVERIFY returns at once and cleanup() would be left with a stopped process.
    const bool finished = p.waitForFinished(15000);
    ::kill(pid_t(host), SIGCONT);
    QVERIFY(finished);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QLatin1String("the engine debugger did not answer within 1 s")),
             qPrintable(err));
    // This is the wording for a service that is missing, which would send the user looking in the
    // wrong place.
    QVERIFY2(!err.contains(QLatin1String("must offer")), qPrintable(err));
}

void tst_ObserverCtl::screenshotWhenTheClientLeaves()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("left.png"));
    // The host is to leave by itself when its client does, with the picture written by then. The
    // test depends on the ctl() call below being its only client.
    startHost({}, {QStringLiteral("--screenshot"), png, QStringLiteral("--quit-on-disconnect")});
    if (QTest::currentTestFailed())
        return;
    const Run r = ctl({QStringLiteral("design"), QStringLiteral("on")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The image is read only after the program has exited, so the file is no longer being written.
    QVERIFY(m_host->process()->waitForFinished(15000));
    QCOMPARE(m_host->process()->exitCode(), 0);
    const QImage image(png);
    // A missing or unreadable file gives a null image of size 0 x 0, which fails here before a
    // pixel is read.
    QCOMPARE(image.size(), QSize(200, 150));
    QCOMPARE(QColor(image.pixel(30, 30)), QColor(Qt::red));
}

// The class with Q_OBJECT is declared in a .cpp, so the code that moc generates for it has to be
// included here, after the declaration.
OBSERVER_TEST_MAIN(tst_ObserverCtl)
#include "tst_observerctl.moc"
