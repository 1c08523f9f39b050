/*
 * Runs the built observerctl binary in a pseudo-terminal, or over plain pipes in one test, against
 * a qmlhost process. Before each test init() starts a new host and stores its port, which
 * startSession() passes on to observerctl; cleanup() drops the host again. The terminal tests type
 * raw bytes, wait for a numbered prompt or an expected line, and only then compare what the screen
 * holds, because the answers arrive asynchronously. The temporary home directory is shared by all
 * tests of a run, so history saved by one session is still there for the next.
 */
#include "common/ptyterminal.h"
#include "common/qmlhostprocess.h"
#include "common/testfixture.h"
#include "testmain.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>

namespace {

const QByteArray leftKey = "\x1b[D";
const QByteArray upKey = "\x1b[A";

} // namespace

// The interactive session as a person uses it: observerctl at a terminal, keys typed, what the
// screen shows read back.
class tst_ObserverSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readmeWalkThrough();
    void editingKeys_data();
    void editingKeys();
    void sessionGoesOnAfterErrors();
    void historyIsKeptBetweenSessions();
    void sessionFromAPipe();

private:
    void startHost(const QString &file);
    bool startSession(PtyTerminal &terminal);

    QString m_qmlhost;
    QString m_observerctl;
    std::unique_ptr<QmlHostProcess> m_host;
    // Holds -1 until startHost() has run, then the port of the host now in m_host; it has to be
    // read again whenever the host is replaced.
    int m_port = -1;
    // Stands in for the user's home in each terminal session. It lives as long as the test object,
    // not as long as one test function.
    QTemporaryDir m_home;
};

void tst_ObserverSession::initTestCase()
{
    m_qmlhost = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    m_observerctl = QStringLiteral(OBSERVER_BINARY_DIR "/bin/observerctl");
    QVERIFY(QFile::exists(m_qmlhost));
    QVERIFY(QFile::exists(m_observerctl));
    QVERIFY(m_home.isValid());
}

void tst_ObserverSession::startHost(const QString &file)
{
    // Assigning the new process object destroys the one held before, so at most one host belongs
    // to the test at a time.
    m_host = std::make_unique<QmlHostProcess>();
    QVERIFY(m_host->start(file));
    m_port = m_host->port();
}

void tst_ObserverSession::init()
{
    // The README transcript is compared with what the demo program gives, so that test needs its
    // own scene. The choice hangs on the slot's name: renaming the slot without changing this
    // string would start it with scene.qml.
    if (QByteArray(QTest::currentTestFunction()) == "readmeWalkThrough")
        startHost(QStringLiteral(OBSERVER_SOURCE_DIR "/examples/demo.qml"));
    else
        startHost(testFixture(QStringLiteral("apps/scene.qml")));
}

void tst_ObserverSession::cleanup()
{
    // Resetting an empty pointer does nothing, so a test may call cleanup() itself and Qt Test can
    // still call it afterwards.
    m_host.reset();
}

bool tst_ObserverSession::startSession(PtyTerminal &terminal)
{
    // Only PATH and the locale settings pass through: "LC_ALL=C" is kept, "HOME=..." is dropped
    // and set anew below. The user's own history and terminal type therefore cannot change the
    // result.
    QStringList env = QProcess::systemEnvironment().filter(
        QRegularExpression(QStringLiteral("^(PATH|LANG|LC_[A-Z]+)=")));
    env << QStringLiteral("TERM=xterm") << QStringLiteral("XDG_DATA_HOME=") + m_home.path()
        << QStringLiteral("HOME=") + m_home.path();
    if (!terminal.start(m_observerctl, {QStringLiteral("--port"), QString::number(m_port)}, env))
        return false;
    // Prompts are counted from 0, the one shown before anything is typed; after n entered lines
    // the tests wait for prompt n.
    return terminal.waitForPrompt(0);
}

// The README's hand-driven walk-through, typed as it is written there: every line after the
// prompt is typed, and what the README shows after it must be on the screen, in that order
// ("..." stands for lines left out; debug ids may differ).
void tst_ObserverSession::readmeWalkThrough()
{
    QFile readme(QStringLiteral(OBSERVER_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const int section = text.indexOf(QLatin1String("## Observing a program by hand"));
    QVERIFY(section >= 0);
    const int begin = text.indexOf(QLatin1String("```text\n$ build/bin/observerctl\n"), section);
    QVERIFY(begin >= 0);
    // The 8 characters skipped are the opening fence "```text" and its newline, so the search is
    // for the closing fence. mid(2) then drops the fence line and the shell line that starts
    // observerctl.
    const int end = text.indexOf(QLatin1String("```\n"), begin + 8);
    const QStringList transcript = text.mid(begin, end - begin).split(QLatin1Char('\n')).mid(2, -1);

    struct Step
    {
        QString typed;
        QStringList shown;
    };
    // The first step has no typed text and collects what is shown before the first prompt. That
    // makes steps.at(i) the i-th typed line, the same number waitForPrompt() takes.
    QList<Step> steps {Step()};
    for (const QString &line : transcript) {
        if (line.startsWith(QLatin1String("observerctl> ")))
            steps << Step {line.mid(13), {}};
        else if (!line.isEmpty())
            steps.last().shown << line;
    }
    // Guards against a README whose layout no longer parses: with too few steps the loop below
    // would pass while checking next to nothing.
    QVERIFY(steps.size() > 10);

    PtyTerminal terminal;
    QVERIFY(startSession(terminal));
    auto matches = [](const QString &screen, const QString &expected) {
        // Debug ids at the start of a tree or object line, and in "created N", may differ.
        static const QRegularExpression id(QStringLiteral("^( *)\\d+ |^created \\d+$"));
        QRegularExpressionMatch m = id.match(expected);
        if (!m.hasMatch())
            return screen == expected;
        // Escaping comes first, so brackets and dots in the README line stand for themselves and
        // the \d+ put in afterwards keeps its meaning. "created 7" thus accepts "created 12" on
        // the screen.
        const QString pattern =
            QRegularExpression::escape(expected)
                .replace(QRegularExpression(QStringLiteral("^(( )*)\\d+")),
                         QStringLiteral("\\1\\d+"))
                .replace(QRegularExpression(QStringLiteral("\\d+$")), QStringLiteral("\\d+"));
        return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"))
            .match(screen)
            .hasMatch();
    };
    // Returns an empty string when the screen from index "from" on fits the README, else the
    // reason it does not. For shown a, ..., c and a screen of a, b, b, c, "at" goes from 0 to 1,
    // skips to 3 and ends at 4, the screen's size.
    auto check = [&](const QStringList &screen, int from, const QStringList &shown) {
        int at = from;
        bool skipping = false;
        for (const QString &expected : shown) {
            if (expected == QLatin1String("...")) {
                skipping = true;
                continue;
            }
            // After "..." the first line that matches is taken, with no second try: a, c, x, c
            // does not fit a, ..., c, since x is then left over.
            if (skipping) {
                while (at < screen.size() && !matches(screen.at(at), expected))
                    ++at;
            }
            if (at >= screen.size() || !matches(screen.at(at), expected))
                return QStringLiteral("'%1' not where the README shows it").arg(expected);
            ++at;
            skipping = false;
        }
        // Lines left over are an error unless the transcript ends with "...".
        if (!skipping && at != screen.size())
            return QStringLiteral("'%1' is more than the README shows").arg(screen.at(at));
        return QString();
    };

    QString why = check(terminal.lines(), 0, steps.first().shown);
    QVERIFY2(why.isEmpty(), qPrintable(why + QLatin1Char('\n') + terminal.screen()));
    for (int i = 1; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        // Taken before typing. lines() leaves out the prompt still being edited, so with one line
        // on the screen the typed command becomes index 1 and its answer starts at index 2.
        const int from = terminal.lines().size() + 1;
        terminal.type(step.typed.toUtf8() + '\r');
        // No prompt follows quit, so waiting for one would fail; the exit code is checked instead.
        if (step.typed == QLatin1String("quit")) {
            QCOMPARE(terminal.finish(), 0);
            break;
        }
        QVERIFY2(terminal.waitForPrompt(i), qPrintable(terminal.screen()));
        QCOMPARE(terminal.lines().value(from - 1), QStringLiteral("observerctl> ") + step.typed);
        why = check(terminal.lines(), from, step.shown);
        QVERIFY2(why.isEmpty(),
                 qPrintable(QStringLiteral("after '%1': ").arg(step.typed) + why + QLatin1Char('\n')
                            + terminal.screen()));
    }
}

void tst_ObserverSession::editingKeys_data()
{
    // "keys" is sent as raw bytes and a final Return is added by the test; "entered" is what the
    // last command line must then read.
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("entered");

    // Five steps left from the end of "desgn on" put the cursor between s and g, where the i is
    // missing.
    QTest::newRow("Left, then a key inserts")
        << "desgn on" + leftKey + leftKey + leftKey + leftKey + leftKey + "i"
        << "design on";
    QTest::newRow("Home and End") << QByteArray("esign o\x1b[Hd\x1b[Fn") << "design on";
    // The literal is split because a hex escape takes every hex digit that follows: "\x01d" would
    // be read as one character, not as Ctrl+A and a d.
    QTest::newRow("Ctrl+A and Ctrl+E") << QByteArray("esign o\x01"
                                                     "d\x05n")
                                       << "design on";
    QTest::newRow("Backspace") << QByteArray("design onn\x7f") << "design on";
    QTest::newRow("Delete") << QByteArray("ddesign on\x1b[H\x1b[3~") << "design on";
    QTest::newRow("Ctrl+W drops a word") << QByteArray("design off\x17on") << "design on";
    QTest::newRow("Ctrl+U drops the line") << QByteArray("tool zoom\x15"
                                                         "design on")
                                           << "design on";
    // Ctrl+A goes to the start, Ctrl+K cuts the whole line, # is typed and Ctrl+Y puts the cut
    // text back behind it.
    QTest::newRow("Ctrl+K and Ctrl+Y") << QByteArray("design on\x01\x0b"
                                                     "#\x19")
                                       << "#design on";
    // Ctrl+Left stops before the n, so the o goes in there; Alt+B and Ctrl+Right then move over
    // "on" without changing it.
    QTest::newRow("Ctrl+Left and Alt+B move a word") << QByteArray("design n\x1b[1;5Do\x1b"
                                                                   "b\x1b[1;5C")
                                                     << "design on";
    // The typed text has no space after "desi", so the completion has to supply it along with the
    // rest of the word.
    QTest::newRow("Tab completes the command") << QByteArray("desi\ton") << "design on";
    QTest::newRow("Up brings the last line back")
        << QByteArray("design on\r") + upKey << "design on";
    // The first Up gives "design off", the second "design on", and Down returns to "design off".
    QTest::newRow("Up twice, Down once")
        << QByteArray("design on\rdesign off\r") + upKey + upKey + "\x1b[B"
        << "design off";
    QTest::newRow("pasted lines run one after the other")
        << QByteArray("design off\rdesign on") << "design on";
}

void tst_ObserverSession::editingKeys()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, entered);

    PtyTerminal terminal;
    QVERIFY(startSession(terminal));
    terminal.type(keys);
    terminal.type("\r");
    // Each Return inside the keys runs a line of its own, and the one typed above runs the last:
    // "design off\rdesign on" gives 2.
    const int lines = keys.count('\r') + 1;
    QVERIFY2(terminal.waitForPrompt(lines), qPrintable(terminal.screen()));
    QCOMPARE(terminal.enteredLines().last(), QStringLiteral("observerctl> ") + entered);
    // The Ctrl+K row leaves a line starting with #, for which no SetDesignMode answer is looked
    // for.
    if (!entered.startsWith(QLatin1Char('#'))) {
        // What was entered ran: the observer's answer is right below it.
        const int at = terminal.lines().lastIndexOf(QStringLiteral("observerctl> ") + entered);
        QCOMPARE(terminal.lines().value(at + 1),
                 QStringLiteral("<- SetDesignMode ")
                     + (entered.endsWith(QLatin1String("on")) ? QStringLiteral("true")
                                                              : QStringLiteral("false")));
    }
    terminal.type("\x04");
    QCOMPARE(terminal.finish(), 0);
}

void tst_ObserverSession::sessionGoesOnAfterErrors()
{
    PtyTerminal terminal;
    QVERIFY(startSession(terminal));
    QCOMPARE(terminal.lines(), QStringList {QStringLiteral("<- ToolChanged 1 (SingleSelect)")});

    // A bad command, an id that names nothing, Ctrl+C at the prompt and in a watch: each says
    // so and the prompt comes back, on the same connection (the tool stays as it was set).
    terminal.type("tool zoom\r");
    QVERIFY(terminal.waitForLine(QStringLiteral("<- ToolChanged 6 (Zoom)")));
    terminal.type("tool hammer\r");
    // Each entered or interrupted line brings one prompt, so this number covers "tool zoom" and
    // "tool hammer" together. A step added in between shifts all the numbers after it.
    QVERIFY2(terminal.waitForPrompt(2), qPrintable(terminal.screen()));
    QVERIFY2(terminal.lines().contains(QStringLiteral(
                 "observerctl: tool: unknown tool 'hammer' (select, marquee, zoom or picker)")),
             qPrintable(terminal.screen()));
    terminal.type("select 987654\r");
    QVERIFY2(terminal.waitForLine(QStringLiteral("observerctl: no object with debug id 987654")),
             qPrintable(terminal.screen()));
    QVERIFY(terminal.waitForPrompt(3));
    terminal.type("design o\x03");
    QVERIFY2(terminal.waitForLine(QStringLiteral("observerctl> design o^C")),
             qPrintable(terminal.screen()));
    QVERIFY(terminal.waitForPrompt(4));
    terminal.type("watch\r");
    // Ctrl+C must not be sent before the watch line has been entered; at the prompt it would
    // cancel the line, as above, and not interrupt a watch.
    QVERIFY(terminal.waitFor(
        [&] { return terminal.lines().contains(QStringLiteral("observerctl> watch")); }));
    terminal.type("\x03");
    QVERIFY2(terminal.waitForLine(QStringLiteral("(interrupted)")), qPrintable(terminal.screen()));
    QVERIFY(terminal.waitForPrompt(5));
    terminal.type("tool select\r");
    QVERIFY2(terminal.waitForLine(QStringLiteral("<- ToolChanged 1 (SingleSelect)")),
             qPrintable(terminal.screen()));
    QVERIFY(terminal.waitForPrompt(6));
    terminal.type("quit\r");
    QCOMPARE(terminal.finish(), 0);
}

void tst_ObserverSession::historyIsKeptBetweenSessions()
{
    const QString file = m_home.filePath(QStringLiteral("observerctl/history"));
    // Earlier tests share the home directory, and their lines would break the exact comparison of
    // the file below.
    QFile::remove(file);
    {
        PtyTerminal terminal;
        QVERIFY(startSession(terminal));
        terminal.type("tool zoom\rdesign on\r");
        QVERIFY(terminal.waitForPrompt(2));
        terminal.type("\x04");
        QCOMPARE(terminal.finish(), 0);
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("tool zoom\ndesign on\n"));
    // What was typed may hold QML text: nobody else reads it.
    QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());

    // A new host takes over on its own port, so only the saved file links the two sessions.
    cleanup();
    startHost(testFixture(QStringLiteral("apps/scene.qml")));
    PtyTerminal terminal;
    QVERIFY(startSession(terminal));
    // The newest line comes first: one Up gives "design on", the second "tool zoom".
    terminal.type(upKey + upKey);
    QVERIFY2(terminal.waitFor(
                 [&] { return terminal.current() == QLatin1String("observerctl> tool zoom"); }),
             qPrintable(terminal.screen()));
    terminal.type("\r");
    QVERIFY(terminal.waitForLine(QStringLiteral("<- ToolChanged 6 (Zoom)")));
    terminal.type("\x04");
    QCOMPARE(terminal.finish(), 0);
}

void tst_ObserverSession::sessionFromAPipe()
{
    // Without a terminal the session reads lines as they come and still prints everything the
    // observer says; an error does not end it.
    QProcess p;
    p.start(m_observerctl, {QStringLiteral("--port"), QString::number(m_port)});
    QVERIFY(p.waitForStarted());
    p.write("tool hammer\ntool zoom\n");
    // End of input is what ends this session, as no quit is sent.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(15000));
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // The exact comparison also shows that neither prompt nor echo is written to a pipe, and that
    // the error for "hammer" goes to standard error alone.
    QCOMPARE(out, QStringLiteral("<- ToolChanged 1 (SingleSelect)\n<- ToolChanged 6 (Zoom)\n"));
    QVERIFY(QString::fromUtf8(p.readAllStandardError())
                .contains(QLatin1String("unknown tool 'hammer'")));
}

OBSERVER_TEST_MAIN(tst_ObserverSession)
#include "tst_observersession.moc"
