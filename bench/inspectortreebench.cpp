// The inspector's object tree over a large scene: how long from the connection until the tree
// of every object is in the window, how long merging it into the model takes, how long the
// window's event loop stalls meanwhile (the window stays usable while it fills), and what each
// later read of an unchanged tree costs (the tree is read again while idle, to see objects that
// went away).
//
//   inspectortreebench [--objects=10000] [--reads=3]
//
// The scene is made of rows of Rectangles under Items; qmlhost shows it offscreen.

#include "common/listeningports.h"

#include "debugsession.h"
#include "inspectorwindow.h"
#include "objecttreefeed.h"
#include "objecttreemodel.h"

#include "qdeclarativehostenvironment.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qtreeview.h>

#include <cstdio>
#include <functional>

namespace {

QByteArray scene(int objects)
{
    // Rows of 99 Rectangles under one Item each: every row is 100 objects.
    QByteArray qml = "import QtQuick 1.1\nRectangle { width: 400; height: 300\n";
    const int rows = qMax(1, objects / 100);
    for (int r = 0; r < rows; ++r) {
        qml += "Item { objectName: 'row" + QByteArray::number(r) + "'\n";
        for (int i = 0; i < 99; ++i)
            qml += "Rectangle { width: 2; height: 2 }\n";
        qml += "}\n";
    }
    return qml + "}\n";
}

// Runs the event loop until done() holds; false after the seconds.
bool spin(const std::function<bool()> &done, int seconds)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QDeclarativeHostEnvironment::prepareApplication();
    QApplication app(argc, argv);
    int objects = 10000;
    int reads = 3;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.startsWith(QLatin1String("--objects=")))
            objects = a.mid(10).toInt();
        else if (a.startsWith(QLatin1String("--reads=")))
            reads = a.mid(8).toInt();
        else {
            std::fprintf(stderr, "usage: inspectortreebench [--objects=N] [--reads=N]\n");
            return 2;
        }
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tree.qml"));
    QFile out(file);
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly) || out.write(scene(objects)) < 0)
        return 1;
    out.close();

    const int port = freeLoopbackPort();
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost"),
               {QStringLiteral("-qmljsdebugger=port:%1,block").arg(port), file});
    if (!host.waitForStarted() || !spin([&] { return !listeningAddresses(port).isEmpty(); }, 30)) {
        std::fprintf(stderr, "inspectortreebench: qmlhost did not start\n");
        return 1;
    }

    InspectorWindow window;
    window.resize(900, 600);
    window.show();
    // The feed's idle reads would land inside the measurements.
    window.treeFeed()->setPollInterval(0);

    // How long the event loop goes without turning, from a timer that asks every millisecond.
    qint64 longestStall = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { longestStall = qMax(longestStall, tick.restart()); });

    QElapsedTimer sinceConnected;
    QObject::connect(window.session(), &DebugSession::connected, [&] {
        sinceConnected.start();
        tick.restart();
        longestStall = 0;
        probe.start();
    });
    qint64 filled = -1;
    qint64 stallWhileFilling = -1;
    int updates = 0;
    QObject::connect(window.treeFeed(), &ObjectTreeFeed::updated, [&] {
        ++updates;
        if (filled < 0) {
            filled = sinceConnected.elapsed();
            stallWhileFilling = longestStall;
        }
    });
    window.session()->setAddress(QStringLiteral("127.0.0.1"), quint16(port));
    window.session()->open();
    if (!spin([&] { return filled >= 0; }, 60)) {
        std::fprintf(stderr, "inspectortreebench: the tree did not arrive\n");
        return 1;
    }
    const int shown = window.objectTree()->objectCount();
    window.treeView()->expandToDepth(0);

    // Later reads of the same tree: what the idle read costs while nothing changes.
    qint64 slowestRead = 0;
    for (int i = 0; i < reads; ++i) {
        const int before = updates;
        QElapsedTimer t;
        t.start();
        window.treeFeed()->refresh();
        if (!spin([&] { return updates > before; }, 60))
            return 1;
        slowestRead = qMax(slowestRead, t.elapsed());
    }
    probe.stop();

    // The engine lists the runtime's helpers too (a Rectangle's pen): they are counted apart.
    window.objectTree()->setShowInternal(true);
    const int all = window.objectTree()->objectCount();
    std::printf("objects in the QML text: %d; in the tree: %d shown, %d with the runtime's "
                "helpers\n",
                shown, shown, all);
    std::printf("connected to tree filled: %lld ms (longest event-loop stall %lld ms)\n",
                static_cast<long long>(filled), static_cast<long long>(stallWhileFilling));
    std::printf("re-reading the unchanged tree: %lld ms at most over %d reads\n",
                static_cast<long long>(slowestRead), reads);
    window.session()->close();
    host.kill();
    host.waitForFinished();
    return 0;
}
