/*
 * Starts the qmlhost program as a separate process and judges it from outside: by exit status,
 * output, the image it writes and the port it opens. Tests of a finished run go through one
 * helper, which waits for the end and hands back the status and both outputs; the table rows feed
 * it argument lists. The debug server tests need a host that keeps running, so they start one
 * themselves and look at it while it is alive. The helper needs the program's path, which is set
 * before the first test.
 */
#include "common/listeningports.h"
#include "common/qmlhostprocess.h"
#include "common/testfixture.h"
#include "testmain.h"

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtNetwork/qtcpsocket.h>

// qmlhost as a user runs it: its options, its errors and what it leaves behind.
class tst_QmlHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void withoutDisplay_data();
    void withoutDisplay();
    void qtOptionsPassOn();
    void blockSaysItWaitsBeforeWaiting();
    void screenshot();
    void debugServerListensOnLoopbackOnly();

private:
    struct Result
    {
        // Stays -1 when the run was cut off; a crash gives -2. Neither equals a status that a row
        // expects.
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs qmlhost offscreen, or with the default platform and no display at all.
    Result run(const QStringList &args, int timeoutMs = 30000, bool display = true);
    static QString fixture(const char *name)
    {
        return testFixture(QStringLiteral("apps/") + QLatin1String(name));
    }

    QString m_qmlhost;
};

void tst_QmlHost::initTestCase()
{
    // OBSERVER_BINARY_DIR must be a string literal, as the compiler joins it to the rest. If
    // initTestCase() fails, QTest skips the test functions, so a missing program is reported once
    // and not row by row.
    m_qmlhost = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    QVERIFY2(QFile::exists(m_qmlhost), qPrintable(m_qmlhost));
}

// Blocks until the program ends or timeoutMs has passed. QProcess buffers both outputs during the
// wait, so reading them afterwards is enough.
tst_QmlHost::Result tst_QmlHost::run(const QStringList &args, int timeoutMs, bool display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // The environment is a copy of the caller's, so these have to be taken out; otherwise a
        // run on a desktop would find the user's display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    p.setProcessEnvironment(env);
    p.start(m_qmlhost, args);
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
        // kill() returns at once; the second wait lets the process really end before p is
        // destroyed.
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("<timed out>");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// An empty stdoutHas or stderrHas means that this output is not looked at. Status 2 stands for
// arguments that cannot be used, 1 for a QML file that cannot be shown, 0 for a normal end; the 3
// in the last row is the script's own.
void tst_QmlHost::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help") << QStringList {QStringLiteral("--help")} << 0
                          << QStringLiteral("Usage: qmlhost") << QString();
    QTest::newRow("help-mentions-exposure") << QStringList {QStringLiteral("-h")} << 0
                                            << QStringLiteral("never expose it") << QString();
    QTest::newRow("no-file") << QStringList {} << 2 << QString()
                             << QStringLiteral("no QML file given");
    QTest::newRow("missing-file") << QStringList {QStringLiteral("/nonexistent/scene.qml")} << 1
                                  << QString()
                                  << QStringLiteral(
                                         "cannot open /nonexistent/scene.qml: no such file");
    // The text sought is the path followed by ":7:", so the line must be 7 while the column after
    // it is left open.
    QTest::newRow("qml-error-has-file-line-column")
        << QStringList {fixture("broken.qml")} << 1 << QString()
        << fixture("broken.qml") + QStringLiteral(":7:");
    QTest::newRow("non-visual-root") << QStringList {fixture("nonvisual.qml")} << 1 << QString()
                                     << QStringLiteral("nonvisual.qml");
    // The scene file is the one that loads in "quits-after", so the refusal comes from the option.
    QTest::newRow("unknown-option")
        << QStringList {QStringLiteral("--frobnicate"), fixture("redsquare.qml")} << 2 << QString()
        << QStringLiteral("unknown option '--frobnicate'");
    QTest::newRow("bad-quit-after")
        << QStringList {QStringLiteral("--quit-after"), QStringLiteral("soon"),
                        fixture("redsquare.qml")}
        << 2 << QString() << QStringLiteral("--quit-after needs a number");
    QTest::newRow("screenshot-without-quit")
        << QStringList {QStringLiteral("--screenshot"), QStringLiteral("x.png"),
                        fixture("redsquare.qml")}
        << 2 << QString() << QStringLiteral("--screenshot needs --quit-after");
    QTest::newRow("debugger-without-port")
        << QStringList {QStringLiteral("-qmljsdebugger=block"), fixture("redsquare.qml")} << 2
        << QString() << QStringLiteral("bad -qmljsdebugger value 'block'");
    // 99999 is a number, but above 65535, the highest TCP port.
    QTest::newRow("debugger-bad-port")
        << QStringList {QStringLiteral("-qmljsdebugger=port:99999"), fixture("redsquare.qml")} << 2
        << QString() << QStringLiteral("bad -qmljsdebugger value 'port:99999'");
    QTest::newRow("quit-on-disconnect-without-debugger")
        << QStringList {QStringLiteral("--quit-on-disconnect"), fixture("redsquare.qml")} << 2
        << QString() << QStringLiteral("--quit-on-disconnect needs -qmljsdebugger");
    QTest::newRow("quits-after") << QStringList {QStringLiteral("--quit-after"),
                                                 QStringLiteral("50"), fixture("redsquare.qml")}
                                 << 0 << QString() << QString();
    // There is no --quit-after here: if the script's quit got lost, the host would run into the 30
    // s limit and the status would be -1.
    QTest::newRow("script-quits-while-loading")
        << QStringList {fixture("quitswhileloading.qml")} << 0 << QString() << QString();
    QTest::newRow("script-exits-with-status")
        << QStringList {fixture("exitslater.qml")} << 3 << QString() << QString();
}

void tst_QmlHost::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const Result r = run(args);
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.exitCode).arg(r.err)));
    if (!stdoutHas.isEmpty())
        QVERIFY2(r.out.contains(stdoutHas), qPrintable(r.out));
    if (!stderrHas.isEmpty())
        QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
}

void tst_QmlHost::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help") << QStringList {QStringLiteral("--help")} << 0
                          << QStringLiteral("Usage: qmlhost") << QString();
    QTest::newRow("no argument") << QStringList() << 2 << QString()
                                 << QStringLiteral("no QML file given");
    QTest::newRow("bad option") << QStringList {QStringLiteral("--frobnicate"),
                                                fixture("redsquare.qml")}
                                << 2 << QString()
                                << QStringLiteral("unknown option '--frobnicate'");
    QTest::newRow("bad debugger option")
        << QStringList {QStringLiteral("-qmljsdebugger=port:x"), fixture("redsquare.qml")} << 2
        << QString() << QStringLiteral("bad -qmljsdebugger value");
    QTest::newRow("missing file") << QStringList {QStringLiteral("/nonexistent/scene.qml")} << 1
                                  << QString() << QStringLiteral("no such file");
}

// What needs no window is answered without one: a machine without a display (a shell over ssh,
// a build job) still gets the help and the usage errors, with their statuses.
void tst_QmlHost::withoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const Result r = run(args, 30000, false);
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.exitCode).arg(r.err)));
    if (!stdoutHas.isEmpty())
        QVERIFY2(r.out.contains(stdoutHas), qPrintable(r.out));
    // Needs no guard for an empty stderrHas, since a string contains the empty one.
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
    // Qt's platform plugins mention the display when they cannot connect to one, so the word would
    // point to an attempt to reach a window system.
    QVERIFY2(!r.err.contains(QLatin1String("display")), qPrintable(r.err));
}

// The options are read before the application object exists, but Qt's own still reach it and
// are no unknown options of ours.
void tst_QmlHost::qtOptionsPassOn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    // Without a display and without QT_QPA_PLATFORM the run depends on "-platform offscreen"
    // getting through to Qt. The value "offscreen" must not be taken for the QML file either.
    const Result r =
        run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
             QStringLiteral("--quit-after"), QStringLiteral("50"), QStringLiteral("--screenshot"),
             png, fixture("redsquare.qml")},
            30000, false);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(QFile::exists(png));
}

// Told before the wait, not once a client has come: a user who sees nothing thinks it hangs.
void tst_QmlHost::blockSaysItWaitsBeforeWaiting()
{
    const int port = freeLoopbackPort();
    QVERIFY(port > 0);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(m_qmlhost,
            {QStringLiteral("-qmljsdebugger=port:%1,block").arg(port), fixture("redsquare.qml")});
    QVERIFY(p.waitForStarted());
    // A failing check returns from the function at once, and the guard ends the waiting host on
    // that path too. It is declared after p, so it runs while p still exists.
    auto cleanup = qScopeGuard([&] {
        p.kill();
        p.waitForFinished();
    });

    QString err;
    const QString expected =
        QStringLiteral("qmlhost: debug server on 127.0.0.1:%1, waiting for a client\n").arg(port);
    // The macro evaluates this expression repeatedly, and each read returns only what has come
    // since the last one. Adding to err keeps a line that arrives in two pieces, and text once
    // found stays found.
    QTRY_VERIFY_WITH_TIMEOUT(
        (err += QString::fromLocal8Bit(p.readAllStandardError())).contains(expected), 15000);
    // It does wait: the server listens, and the program is still there.
    QVERIFY(waitUntilListening(p, port));
    QCOMPARE(p.state(), QProcess::Running);
}

void tst_QmlHost::screenshot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    // Here --screenshot comes before --quit-after, in qtOptionsPassOn() after it: that one needs
    // the other must not depend on their order.
    const Result r = run({QStringLiteral("--screenshot"), png, QStringLiteral("--quit-after"),
                          QStringLiteral("100"), fixture("redsquare.qml")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    const QImage image(png);
    QVERIFY2(!image.isNull(), "no screenshot written");
    QCOMPARE(image.size(), QSize(100, 80)); // the view takes the root item's size
    QCOMPARE(QColor(image.pixel(40, 25)), QColor(Qt::red)); // inside the inner rectangle
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white)); // outside it
    QCOMPARE(QColor(image.pixel(61, 25)), QColor(Qt::white)); // just right of its edge
}

void tst_QmlHost::debugServerListensOnLoopbackOnly()
{
    QmlHostProcess host;
    // 20 s is well beyond the 5 s allowed for connecting below, and still puts an end to the
    // host's run.
    QVERIFY(host.start(fixture("redsquare.qml"), {},
                       {QStringLiteral("--quit-after"), QStringLiteral("20000")}));
    const int port = host.port();

    // The listening socket shows up in /proc/net/tcp (or tcp6) with its local address.
    const QString portHex = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(listeningAddresses(port), QStringList {QStringLiteral("0100007F:") + portHex});

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(socket.waitForConnected(5000));
}

OBSERVER_TEST_MAIN(tst_QmlHost)
#include "tst_qmlhost.moc"
