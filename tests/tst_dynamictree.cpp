// The engine debugger's object tree, as observerctl prints it, follows the objects that the
// program makes and destroys while it runs: a Loader's new item appears and the old one leaves,
// a script's objects and a view's delegates appear and leave, and what a client creates and
// destroys does the same.

#include "common/httpfixtureserver.h"
#include "common/qmlhostprocess.h"
#include "common/testfixture.h"
#include "testmain.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtimer.h>
#include <QtTest/qsignalspy.h>

class tst_DynamicTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void treeFollowsTheProgram();
    void createWithARemoteImport();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run ctl(const QStringList &args);
    // The tree's lines for objects named `name`.
    int countNamed(const QString &name);

    QmlHostProcess m_host;
    int m_port = -1;
};

void tst_DynamicTree::initTestCase()
{
    QVERIFY(m_host.start(testFixture(QStringLiteral("dynamic/tree.qml")), {}));
    m_port = m_host.port();
}

void tst_DynamicTree::cleanupTestCase()
{
    m_host.stop();
}

tst_DynamicTree::Run tst_DynamicTree::ctl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(OBSERVER_BINARY_DIR "/bin/observerctl"),
            QStringList {QStringLiteral("--port"), QString::number(m_port),
                         QStringLiteral("--timeout"), QStringLiteral("10")}
                + args);
    Run r;
    // In an event loop: the HTTP server some commands fetch from lives in this process.
    QSignalSpy finished(&p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    if (!finished.wait(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("<observerctl did not finish>");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

int tst_DynamicTree::countNamed(const QString &name)
{
    const Run r = ctl({QStringLiteral("tree")});
    if (r.exitCode != 0)
        return -1;
    const QRegularExpression line(
        QStringLiteral("^\\s*\\d+ \\S+ name=\"%1\"$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    int count = 0;
    for (auto it = line.globalMatch(r.out); it.hasNext(); it.next())
        ++count;
    return count;
}

void tst_DynamicTree::treeFollowsTheProgram()
{
    QTRY_COMPARE_WITH_TIMEOUT(countNamed(QStringLiteral("first")), 1, 15000);
    QCOMPARE(countNamed(QStringLiteral("second")), 0);
    QCOMPARE(countNamed(QStringLiteral("extra")), 0);

    // The Loader switches; the script makes three objects.
    Run r = ctl({QStringLiteral("set"), QStringLiteral("@root"), QStringLiteral("page"),
                 QStringLiteral("1")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = ctl({QStringLiteral("set"), QStringLiteral("@root"), QStringLiteral("extras"),
             QStringLiteral("3")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QTRY_COMPARE(countNamed(QStringLiteral("second")), 1);
    QTRY_COMPARE(countNamed(QStringLiteral("first")), 0);
    QCOMPARE(countNamed(QStringLiteral("extra")), 3);

    // The script destroys two of them.
    r = ctl({QStringLiteral("set"), QStringLiteral("@root"), QStringLiteral("extras"),
             QStringLiteral("1")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QTRY_COMPARE(countNamed(QStringLiteral("extra")), 1);

    // Delegates come and go with their rows, under their view.
    QCOMPARE(countNamed(QStringLiteral("repeated")), 2);
    QCOMPARE(countNamed(QStringLiteral("listed")), 2);
    r = ctl({QStringLiteral("set"), QStringLiteral("@root"), QStringLiteral("rows"),
             QStringLiteral("4")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QTRY_COMPARE(countNamed(QStringLiteral("repeated")), 4);
    QTRY_COMPARE(countNamed(QStringLiteral("listed")), 4);
    r = ctl({QStringLiteral("set"), QStringLiteral("@root"), QStringLiteral("rows"),
             QStringLiteral("1")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QTRY_COMPARE(countNamed(QStringLiteral("repeated")), 1);
    QTRY_COMPARE(countNamed(QStringLiteral("listed")), 1);

    // A client's object, created and destroyed.
    r = ctl({QStringLiteral("create"), QStringLiteral("@holder"),
             QStringLiteral("Rectangle { objectName: \"client\" }")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    static const QRegularExpression created(QStringLiteral("^created (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = created.match(r.out);
    QVERIFY2(m.hasMatch(), qPrintable(r.out));
    QCOMPARE(countNamed(QStringLiteral("client")), 1);
    r = ctl({QStringLiteral("destroy"), m.captured(1)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QTRY_COMPARE(countNamed(QStringLiteral("client")), 0);
}

// create waits for an object whose imports come over the network and names it once it is made.
void tst_DynamicTree::createWithARemoteImport()
{
    HttpFixtureServer server(testFixture(QStringLiteral("reliability/remote")));
    QVERIFY(server.listen());
    // The library comes half a second after it is asked for, long after the observer has
    // handled the message: a slow server.
    server.hold();
    QElapsedTimer heldFor;
    QTimer releaser;
    releaser.setInterval(50);
    connect(&releaser, &QTimer::timeout, this, [&] {
        if (server.waiting() == 0)
            return;
        if (!heldFor.isValid())
            heldFor.start();
        else if (heldFor.elapsed() > 500)
            server.release();
    });
    releaser.start();
    const Run r =
        ctl({QStringLiteral("create"), QStringLiteral("@holder"), QStringLiteral("Remote { }"),
             QStringLiteral("--import"), QStringLiteral("import QtQuick 1.1"),
             QStringLiteral("--import"),
             QStringLiteral("import \"%1\"").arg(server.url(QStringLiteral("lib")).toString())});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^created \\d+$"), QRegularExpression::MultilineOption)
            .match(r.out)
            .hasMatch(),
        qPrintable(r.out));
    QCOMPARE(countNamed(QStringLiteral("remote")), 1);
    QVERIFY(server.requested.contains(QStringLiteral("/lib/qmldir")));
}

OBSERVER_TEST_MAIN(tst_DynamicTree)
#include "tst_dynamictree.moc"
