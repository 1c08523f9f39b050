// A long conversation over TCP with a qmlhost that keeps creating and destroying items: a mix of
// every client message, selections by ids from the engine debugger's object tree (often of items
// that are gone by then), contexts entered by double clicks through the window system (when there
// is one) and left again by the client, design mode and tools switched back and forth.
//
// Every reply the observer owes arrives, in the order of the messages that asked for it; nothing
// else arrives but what the application side reports by itself (selection and context path); the
// host's memory does not grow after warm-up; the host shuts down cleanly when the client leaves.
//
// SOAK_MESSAGES sets the number of messages (default 10000; scripts/soak runs 100000).

#include "common/listeningports.h"
#include "testmain.h"

#include "common/xdotool.h"

#include "common/debugtestsession.h"
#include "common/testfixture.h"

#include "observermessage.h"
#include "observerprotocol.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtGui/qguiapplication.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtQmlDebug/private/qqmldebugclient_p.h>
#include <QtQmlDebug/private/qqmldebugconnection_p.h>
#include <QtQmlDebug/private/qqmlenginedebugclient_p.h>
#include <QtTest/qsignalspy.h>

#include <cstdio>

namespace {

using P = ObserverProtocol;

using W = ObserverMessageWriter;

// The tool mode that ToolChanged reports for a ChangeTool value.
qint32 modeFor(qint32 tool)
{
    switch (tool) {
    case P::ColorPickerTool:
        return P::PickColorMode;
    case P::SelectMarqueeTool:
        return P::MarqueeSelectMode;
    case P::SelectTool:
        return P::SingleSelectMode;
    default:
        return P::ZoomMode;
    }
}

// Resident memory of a process, in kB, or -1.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void mixedConversationWhileTheSceneChurns();

private:
    bool startHost();
    bool connectSession();
    // Debug ids of the scene as the engine debugger sees it now: all objects, and the items the
    // timer made in the pool.
    bool refreshTree();
    // Takes every message heard so far: solicited replies must be the next ones expected.
    bool drain(QString *error);
    // Double clicks and clicks into the window through the X server, as a user would.
    void userInput();
    // How the host ended, and the end of what it wrote.
    QString hostDied(int sent);

    QProcess host;
    QTemporaryDir dir;
    quint16 port = 0;
    QScopedPointer<DebugTestSession> session;
    QString xdotool;

    QVector<qint32> allIds;
    QVector<qint32> poolItemIds;
    qint32 poolId = -1;
    qint32 panelId = -1;
    QList<QByteArray> expected; // replies owed, in order
    int repliesMatched = 0;
    int unsolicited = 0;
    int userGestures = 0;
    int deepestContext = 0;
};

static const QString hostBinary = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");

void tst_Soak::initTestCase()
{
    QVERIFY2(QFileInfo(hostBinary).isExecutable(), qPrintable(hostBinary));
    QVERIFY(dir.isValid());
    // The client library decodes colours only with QtGui really in the process.
    QCOMPARE(QVariant(QColor(Qt::red)).value<QColor>(), QColor(Qt::red));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        xdotool = XdoTool::program();
}

void tst_Soak::cleanup()
{
    session.reset();
    if (host.state() != QProcess::NotRunning) {
        host.kill();
        host.waitForFinished(10000);
    }
}

bool tst_Soak::startHost()
{
    // Reserved for this process; the host binds it right away.
    port = freeLoopbackPort();
    if (!port)
        return false;
    host.setProgram(hostBinary);
    // The host leaves when the client does, so that its own exit (and, in the sanitizer build,
    // its leak check) is part of the test.
    host.setArguments({QStringLiteral("-qmljsdebugger=port:%1,block").arg(port),
                       QStringLiteral("--quit-on-disconnect"),
                       testFixture(QStringLiteral("reliability/soak.qml"))});
    host.setStandardOutputFile(dir.filePath(QStringLiteral("host.out")));
    host.setStandardErrorFile(dir.filePath(QStringLiteral("host.err")));
    host.start();
    return host.waitForStarted(10000);
}

bool tst_Soak::connectSession()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && host.state() == QProcess::Running) {
        session.reset(new DebugTestSession);
        // A refused connection fails at once; one that got through gets the time its hello
        // takes on a busy machine (given up halfway, it would leave the host a gone client).
        if (session->connectTo(port))
            return true;
        session.reset();
        QTest::qWait(50);
    }
    return false;
}

bool tst_Soak::refreshTree()
{
    const QQmlEngineDebugObjectReference root = session->objectTree();
    if (root.debugId == -1)
        return false;

    allIds.clear();
    poolItemIds.clear();
    QList<QQmlEngineDebugObjectReference> pending {root};
    while (!pending.isEmpty()) {
        const QQmlEngineDebugObjectReference object = pending.takeFirst();
        allIds.append(object.debugId);
        if (object.name == QLatin1String("pool")) {
            poolId = object.debugId;
            for (const QQmlEngineDebugObjectReference &child : object.children)
                poolItemIds.append(child.debugId);
        } else if (object.name == QLatin1String("panel")) {
            panelId = object.debugId;
        }
        pending.append(object.children);
    }
    return poolId != -1 && panelId != -1;
}

bool tst_Soak::drain(QString *error)
{
    QList<QByteArray> &received = session->observer.received;
    while (!received.isEmpty()) {
        const QByteArray bytes = received.takeFirst();
        switch (P::kindOf(bytes)) {
        case P::ContextPathUpdated: {
            const QStringList path = ObserverMessage::decode(bytes).strings;
            deepestContext = qMax(deepestContext, int(path.size()));
            ++unsolicited;
            break;
        }
        case P::CurrentObjectsChanged:
            // The application side reports these by itself: clicks, destroyed items, contexts.
            ++unsolicited;
            break;
        case P::ToolChanged:
        case P::SetDesignMode:
        case P::ShowAppOnTop:
        case P::Reloaded:
            if (expected.isEmpty() || expected.first() != bytes) {
                *error =
                    QStringLiteral("reply %1 arrived, %2 was due (after %3 matched replies)")
                        .arg(QString::fromLatin1(bytes.toHex()),
                             expected.isEmpty() ? QStringLiteral("none")
                                                : QString::fromLatin1(expected.first().toHex()))
                        .arg(repliesMatched);
                return false;
            }
            expected.removeFirst();
            ++repliesMatched;
            break;
        default:
            *error =
                QStringLiteral("unexpected message %1").arg(QString::fromLatin1(bytes.toHex()));
            return false;
        }
    }
    return true;
}

void tst_Soak::userInput()
{
    if (xdotool.isEmpty())
        return;
    QProcess search;
    search.start(xdotool,
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("soak.qml - qmlhost")});
    if (!search.waitForFinished(10000))
        return;
    const QString window = QString::fromLatin1(search.readAllStandardOutput())
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                               .value(0);
    if (window.isEmpty())
        return;
    // Into the panel, then the card inside it (face has no children to enter); then a click on
    // whatever the pool holds there at the moment.
    const QStringList doubleClick = {
        QStringLiteral("mousemove"), QStringLiteral("--window"), window,
        QStringLiteral("40"),        QStringLiteral("40"),       QStringLiteral("click"),
        QStringLiteral("--repeat"),  QStringLiteral("2"),        QStringLiteral("--delay"),
        QStringLiteral("50"),        QStringLiteral("1")};
    QProcess::execute(xdotool, doubleClick);
    QProcess::execute(xdotool, doubleClick);
    QProcess::execute(xdotool,
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                       QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("click"),
                       QStringLiteral("1")});
    userGestures += 3;
}

QString tst_Soak::hostDied(int sent)
{
    host.waitForFinished(5000);
    QFile errors(dir.filePath(QStringLiteral("host.err")));
    const QByteArray text = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
    return QStringLiteral("the host died after %1 messages (%2, status %3):\n%4")
        .arg(sent)
        .arg(host.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                      : QStringLiteral("exited"))
        .arg(host.exitCode())
        .arg(QString::fromLocal8Bit(text.right(6000)));
}

void tst_Soak::mixedConversationWhileTheSceneChurns()
{
    const int total = qEnvironmentVariableIsSet("SOAK_MESSAGES")
        ? qEnvironmentVariableIntValue("SOAK_MESSAGES")
        : 10000;
    QVERIFY(total >= 100);
    const int batch = 50;
    const int warmUp = qMax(1000, total / 10);
    // The same sequence of kinds in every run; the ids depend on what the scene holds.
    QRandomGenerator random(20261220);

    QVERIFY(startHost());
    QVERIFY2(connectSession(), "no debug server came up on the host's port");
    DebugTestClient &observer = session->observer;
    QTRY_COMPARE_WITH_TIMEOUT(observer.state(), QQmlDebugClient::Enabled, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(session->engine.state(), QQmlDebugClient::Enabled, 30000);
    expected.append(W::toolChanged(P::SingleSelectMode));
    QVERIFY(refreshTree());

    bool designMode = false;
    qint32 mode = P::SingleSelectMode;
    int sent = 0;
    int unhandled = 0;
    int reloads = 0;
    int batches = 0;
    qint64 rssBefore = -1;
    qint64 rssPeak = 0;
    QString error;
    auto send = [&](const QByteArray &bytes) {
        observer.sendMessage(bytes);
        ++sent;
    };
    // Always one draw, so that the mix of kinds stays the same whatever the tree holds.
    auto pick = [&random](const QVector<qint32> &ids) {
        const quint32 draw = random.generate();
        return ids.isEmpty() ? qint32(-1) : ids.at(int(draw % quint32(ids.size())));
    };
    QElapsedTimer clock;
    clock.start();

    while (sent < total) {
        for (int i = 0; i < batch - 1 && sent < total - 1; ++i) {
            const quint32 roll = random.bounded(100u);
            if (roll < 20) {
                QVector<qint32> ids;
                for (quint32 n = random.bounded(1u, 4u); n > 0; --n)
                    ids.append(n == 3 ? pick(poolItemIds) : pick(allIds));
                send(W::setCurrentObjects(ids));
            } else if (roll < 30) {
                const qint32 tool = qint32(random.bounded(4u));
                send(W::changeTool(P::Tool(tool)));
                if (!(tool == P::ColorPickerTool && mode == P::PickColorMode))
                    expected.append(W::toolChanged(modeFor(tool)));
                mode = modeFor(tool);
            } else if (roll < 35) {
                designMode = random.bounded(3u) != 0;
                send(W::setDesignMode(designMode));
                expected.append(W::setDesignMode(designMode));
            } else if (roll < 43) {
                static const double speeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
                send(W::setAnimationSpeed(speeds[random.bounded(5u)]));
            } else if (roll < 48) {
                send(W::setAnimationPaused(random.bounded(2u) == 0));
            } else if (roll < 54) {
                // Braces: the two draws are made in this order.
                const QVector<qint32> ids {pick(allIds), pick(poolItemIds)};
                send(W::objectIdList(ids, {QStringLiteral("first"), QStringLiteral("second")}));
            } else if (roll < 62) {
                send(W::setContextPathIndex(qint32(random.bounded(-1, 3))));
            } else if (roll < 70) {
                send(W::createObject(
                    QStringLiteral("Rectangle { width: 6; height: 6; color: \"red\" }"), poolId,
                    QStringList {QStringLiteral("import QtQuick 1.1")}, QString()));
            } else if (roll < 80) {
                send(W::destroyObject(pick(poolItemIds)));
            } else if (roll < 86) {
                // A pool item under the panel and back, or one pool item under another.
                const qint32 item = pick(poolItemIds);
                const quint32 where = random.bounded(3u);
                send(W::moveObject(item,
                                   where == 0       ? panelId
                                       : where == 1 ? poolId
                                                    : pick(poolItemIds)));
            } else if (roll < 88) {
                send(W::clearComponentCache());
            } else if (roll < 89) {
                const bool onTop = random.bounded(2u) == 0;
                send(W::showAppOnTop(onTop));
                expected.append(W::showAppOnTop(onTop));
            } else if (roll < 90) {
                // Kinds the observer only sends: they are refused with a warning.
                send(P::message(roll % 2 ? P::ToolChanged : P::AnimationPausedChanged, true));
                ++unhandled;
            } else {
                send(W::setCurrentObjects({pick(poolItemIds)}));
            }
        }
        ++batches;
        const bool reload = batches % 50 == 0 && sent + 1 < total;
        if (reload) {
            // qmlhost loads the scene again: the reply comes once it is ready.
            send(W::reload());
            expected.append(W::reloaded());
            ++reloads;
        } else {
            // The barrier: its reply comes after every reply the batch asked for.
            send(W::changeTool(P::SelectTool));
            expected.append(W::toolChanged(P::SingleSelectMode));
            mode = P::SingleSelectMode;
        }

        QElapsedTimer wait;
        wait.start();
        while (!expected.isEmpty() && wait.elapsed() < 60000) {
            QVERIFY2(drain(&error), qPrintable(error));
            if (!expected.isEmpty())
                QSignalSpy(&observer, &DebugTestClient::messageArrived).wait(1000);
            if (host.state() != QProcess::Running)
                QFAIL(qPrintable(hostDied(sent)));
        }
        QVERIFY2(drain(&error), qPrintable(error));
        QVERIFY2(expected.isEmpty(),
                 qPrintable(QStringLiteral("%1 replies still missing after %2 messages")
                                .arg(expected.size())
                                .arg(sent)));

        const qint64 rss = residentKb(host.processId());
        if (sent >= warmUp && rssBefore < 0)
            rssBefore = rss;
        rssPeak = qMax(rssPeak, rss);
        // New ids now and then: the pool has moved on, and a reload renumbers everything.
        if (reload || batches % 10 == 0)
            QVERIFY(refreshTree());
        if (designMode && batches % 10 == 5)
            userInput();
    }
    const qint64 rssAfter = residentKb(host.processId());

    std::printf(
        "soak: %d messages in %.1f s, %d replies in order, %d reports of the application's "
        "own, %d user gestures (contexts %d deep), %d reloads; host RSS %lld kB after warm-up, "
        "%lld kB at the end, "
        "peak %lld kB\n",
        sent, clock.elapsed() / 1000.0, repliesMatched, unsolicited, userGestures, deepestContext,
        reloads, static_cast<long long>(rssBefore), static_cast<long long>(rssAfter),
        static_cast<long long>(rssPeak));
    std::fflush(stdout);

    // The double clicks entered the panel and the card inside it.
    if (userGestures > 0)
        QVERIFY2(deepestContext >= 3, qPrintable(QString::number(deepestContext)));

    // The client leaves: the host takes its observer down and exits by itself.
    session.reset();
    QVERIFY2(host.waitForFinished(60000), "the host did not leave after its client");
    QFile errors(dir.filePath(QStringLiteral("host.err")));
    QVERIFY(errors.open(QIODevice::ReadOnly));
    const QByteArray stderrText = errors.readAll();
    if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
        // The refused kinds' warnings say nothing here: leave them out of the report.
        QByteArray rest;
        const QList<QByteArray> lines = stderrText.split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith("Warning: Not handling message:"))
                rest += line + '\n';
        }
        QFAIL(
            qPrintable(QStringLiteral("the host ended badly (%1, code %2):\n%3")
                           .arg(host.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                         : QStringLiteral("exited"))
                           .arg(host.exitCode())
                           .arg(QString::fromLocal8Bit(rest.right(6000)))));
    }
    QCOMPARE(stderrText.count("Warning: Not handling message:"), unhandled);

#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers hold freed memory back for a while: growth means nothing there.
    QVERIFY(rssBefore > 0 && rssAfter > 0);
    QVERIFY2(rssAfter - rssBefore < 5 * 1024,
             qPrintable(
                 QStringLiteral("host RSS grew from %1 kB to %2 kB").arg(rssBefore).arg(rssAfter)));
#endif
}

OBSERVER_TEST_MAIN(tst_Soak)

#include "tst_soak.moc"
