#include "hostoptions.h"
#include "loadfailure.h"
#include "observerhook.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qtimer.h>
#include <QtGui/qpixmap.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

namespace {

void printError(const QString &text)
{
    std::fprintf(stderr, "qmlhost: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    const QString debuggerOption = HostOptions::takeDebuggerOption(argc, argv);

    // Read before the application object exists, which needs a display: help and usage errors
    // must not.
    HostOptions options;
    QString error;
    if (!options.parse(HostOptions::arguments(argc, argv), debuggerOption, &error)) {
        printError(error);
        std::fprintf(stderr, "Try 'qmlhost --help'.\n");
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(HostOptions::usage()), stdout);
        return 0;
    }

    const QFileInfo file(options.file);
    if (!file.exists()) {
        printError(QStringLiteral("cannot open %1: no such file").arg(options.file));
        return 1;
    }
    if (!file.isFile() || !file.isReadable()) {
        printError(QStringLiteral("cannot read %1").arg(options.file));
        return 1;
    }

    QDeclarativeHostEnvironment::prepareApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qmlhost"));

    if (options.debugging) {
        // Told before the server starts: in block mode it returns only once a client came.
        const auto listening = [&options] {
            std::fprintf(stderr, "qmlhost: debug server on %s:%d%s\n",
                         qPrintable(options.debugger.host), options.debugger.port,
                         options.debugger.block ? ", waiting for a client" : "");
        };
        if (!QDeclarativeHostEnvironment::startDebugServer(options.debugger, &error, listening)) {
            printError(error);
            return 1;
        }
    }

    // The service must exist before the first engine: in block mode the engine waits for the
    // client, and the client must find the service offered.
    QDeclarativeObserverService::instance();

    QDeclarativeView view;
    view.setWindowTitle(QStringLiteral("%1 - qmlhost").arg(file.fileName()));

    int status = 0;
    auto quit = [&] {
        if (!options.screenshot.isEmpty() && !view.grab().save(options.screenshot, "PNG")) {
            printError(QStringLiteral("cannot write screenshot %1").arg(options.screenshot));
            status = 1;
        }
        QApplication::quit();
    };
    // Qt.quit() and Qt.exit() end the program. Queued, because a script may call them while the
    // file is still loading, before the event loop that they end has started.
    QObject::connect(view.engine(), &QQmlEngine::quit, &app, quit, Qt::QueuedConnection);
    QObject::connect(
        view.engine(), &QQmlEngine::exit, &app,
        [&](int code) {
            quit();
            if (!status)
                status = code;
        },
        Qt::QueuedConnection);

    view.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (printLoadFailure(view, options.file))
        return 1;
    view.show();
    new ObserverHook(&view, options.toolBox);

    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, &app, quit);
    if (options.quitOnDisconnect) {
        // Told before the observer is taken down, so the picture still shows what the client
        // left behind (design mode, selection frames).
        QObject::connect(QDeclarativeObserverService::instance(),
                         &QDeclarativeObserverService::enabledChanged, &app, [&](bool enabled) {
                             if (!enabled)
                                 quit();
                         });
    }
    const int rc = QApplication::exec();
    return status ? status : rc;
}
