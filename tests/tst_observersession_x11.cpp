#include "common/ptyterminal.h"
#include "common/qmlhostprocess.h"
#include "testmain.h"

#include "common/testfixture.h"
#include "common/xdotool.h"

#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>

// A person at two windows: typing in a session at a terminal while clicking in the program's
// window. What the observer reports is printed above the prompt as it arrives, and the line
// being typed stays as it was.
class tst_ObserverSessionX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void clicksSelectWhileALineIsTyped();

private:
    bool click(int x, int y, const QStringList &modifiers = QStringList());

    QString m_window;
    std::unique_ptr<QmlHostProcess> m_host;
    QTemporaryDir m_home;
};

void tst_ObserverSessionX11::initTestCase()
{
    QVERIFY2(!XdoTool::program().isEmpty(), "xdotool is needed");
    QVERIFY(m_home.isValid());
}

void tst_ObserverSessionX11::cleanup()
{
    m_host.reset();
}

bool tst_ObserverSessionX11::click(int x, int y, const QStringList &modifiers)
{
    QStringList args {QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
                      QString::number(x), QString::number(y)};
    for (const QString &m : modifiers)
        args << QStringLiteral("keydown") << m;
    args << QStringLiteral("click") << QStringLiteral("1");
    for (const QString &m : modifiers)
        args << QStringLiteral("keyup") << m;
    return XdoTool::run(args);
}

void tst_ObserverSessionX11::clicksSelectWhileALineIsTyped()
{
    // On the suite's own X server, as the window it clicks into.
    m_host = std::make_unique<QmlHostProcess>(QString());
    QVERIFY(m_host->start(testFixture(QStringLiteral("apps/scene.qml"))));
    const int port = m_host->port();

    PtyTerminal terminal;
    QStringList env = QProcess::systemEnvironment().filter(
        QRegularExpression(QStringLiteral("^(PATH|LANG|LC_[A-Z]+)=")));
    env << QStringLiteral("TERM=xterm") << QStringLiteral("XDG_DATA_HOME=") + m_home.path()
        << QStringLiteral("HOME=") + m_home.path();
    QVERIFY(terminal.start(QStringLiteral(OBSERVER_BINARY_DIR "/bin/observerctl"),
                           {QStringLiteral("--port"), QString::number(port)}, env));
    QVERIFY2(terminal.waitForPrompt(0), qPrintable(terminal.screen()));

    // The window shows once the client is there.
    QProcess search;
    search.start(XdoTool::program(),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^scene.qml - qmlhost$")});
    QVERIFY(search.waitForFinished(15000));
    m_window = QString::fromLatin1(search.readAllStandardOutput())
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .value(0);
    QVERIFY(!m_window.isEmpty());

    terminal.type("tree\r");
    QVERIFY2(terminal.waitForPrompt(1), qPrintable(terminal.screen()));
    QString red;
    QString blue;
    static const QRegularExpression item(QStringLiteral("^\\s+(\\d+) Rectangle id=(red|blue)$"));
    for (const QString &line : terminal.lines()) {
        const QRegularExpressionMatch m = item.match(line);
        if (m.hasMatch())
            (m.captured(2) == QLatin1String("red") ? red : blue) = m.captured(1);
    }
    QVERIFY2(!red.isEmpty() && !blue.isEmpty(), qPrintable(terminal.screen()));

    terminal.type("design on\r");
    QVERIFY(terminal.waitForLine(QStringLiteral("<- SetDesignMode true")));
    QVERIFY(terminal.waitForPrompt(2));

    // Half a command typed, then a click on red and a Shift+click on blue in the window.
    terminal.type("tool zo");
    QVERIFY(terminal.waitFor(
        [&] { return terminal.current() == QLatin1String("observerctl> tool zo"); }));
    QVERIFY(click(30, 30));
    QVERIFY2(terminal.waitForLine(QStringLiteral("<- CurrentObjectsChanged [%1]").arg(red)),
             qPrintable(terminal.screen()));
    QVERIFY(click(100, 30, {QStringLiteral("shift")}));
    QVERIFY2(
        terminal.waitForLine(QStringLiteral("<- CurrentObjectsChanged [%1 %2]").arg(red, blue)),
        qPrintable(terminal.screen()));
    // The typed half is still there, at the prompt below the messages, and goes on.
    QVERIFY2(terminal.waitFor(
                 [&] { return terminal.current() == QLatin1String("observerctl> tool zo"); }),
             qPrintable(terminal.screen()));
    QCOMPARE(terminal.lines().last(),
             QStringLiteral("<- CurrentObjectsChanged [%1 %2]").arg(red, blue));
    terminal.type("om\r");
    QVERIFY2(terminal.waitForLine(QStringLiteral("<- ToolChanged 6 (Zoom)")),
             qPrintable(terminal.screen()));
    QVERIFY(terminal.lines().contains(QStringLiteral("observerctl> tool zoom")));
    terminal.type("\x04");
    QCOMPARE(terminal.finish(), 0);
}

OBSERVER_TEST_MAIN(tst_ObserverSessionX11)
#include "tst_observersession_x11.moc"
