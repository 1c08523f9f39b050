// A host that starts the debug server before its first engine, the way qmlhost does with
// "-qmljsdebugger=OPTIONS" (tests pass "port:N,block[,services:...]"). It echoes each observer
// message back with the prefix "echo:" and quits on "quit".
//
//   debugblockhost OPTIONS

#include "qdeclarativeengine.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"

#include <QtCore/qtextstream.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QDeclarativeHostEnvironment::prepareApplication();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: debugblockhost OPTIONS\n";
        return 2;
    }

    QDeclarativeHostEnvironment::DebuggerOptions options;
    QString error;
    if (!options.parse(QString::fromLocal8Bit(argv[1]), &error)
        || !QDeclarativeHostEnvironment::startDebugServer(options, &error)) {
        out << "error: " << error << '\n';
        return 1;
    }
    // In block mode the server returns only once a client has said hello.
    out << "server started\n" << Qt::flush;

    QDeclarativeEngine engine;
    out << "engine created\n" << Qt::flush;

    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
    QObject::connect(service, &QDeclarativeObserverService::gotMessage, &app,
                     [service](const QByteArray &message) {
                         if (message == "quit")
                             QCoreApplication::quit();
                         else
                             service->sendMessage("echo:" + message);
                     });
    return app.exec();
}
