#include "roundtripserver.h"

#include "benchscene.h"
#include "echoservice.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"

#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

namespace RoundTripServer {

int run(int port, int itemCount)
{
    QDeclarativeHostEnvironment::DebuggerOptions options;
    options.port = port;
    QString error;
    if (!QDeclarativeHostEnvironment::startDebugServer(options, &error)) {
        std::fprintf(stderr, "observerbench: %s\n", qPrintable(error));
        return 1;
    }
    // Offered in the server's hello, so they must exist before the client connects.
    EchoService serverThreadEcho(EchoService::ServerThread);
    EchoService guiThreadEcho(EchoService::GuiThread);

    // The observer comes through the service, loaded from the plugin root, once the client has
    // enabled it: the path a real session takes.
    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
    QObject::connect(service, &QDeclarativeObserverService::enabledChanged, qApp, [](bool enabled) {
        if (!enabled)
            QApplication::quit();
    });
    BenchScene::scene(itemCount);

    // Never outlive a client that vanished without closing its connection.
    QTimer::singleShot(30 * 60 * 1000, qApp, &QApplication::quit);

    std::printf("ready\n");
    std::fflush(stdout);
    const int status = QApplication::exec();
    BenchScene::releaseAll();
    return status;
}

} // namespace RoundTripServer
