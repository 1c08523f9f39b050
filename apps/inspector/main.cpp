#include "debugsession.h"
#include "inspectoroptions.h"
#include "inspectorwindow.h"
#include "programlauncher.h"

#include <QtCore/qsettings.h>
#include <QtWidgets/qapplication.h>

#include <QtCore/qsocketnotifier.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    if (::write(signalSockets[1], &byte, 1) < 0) { }
}

// SIGTERM, SIGINT and SIGHUP close the window as a person would, so that the settings are
// saved and a program the inspector started is ended too, not left running.
void closeOnTerminationSignals(QWidget *window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        if (::read(signalSockets[0], &byte, 1) < 0) { }
        window->close();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    // Read before the application object exists: help and usage errors need no display, and
    // Qt would take options meant for the program (-qmljsdebugger=...) off the command line.
    QStringList arguments;
    int ownArguments = argc;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        if (ownArguments == argc && qstrcmp(argv[i], "--") == 0)
            ownArguments = i;
    }
    InspectorOptions options;
    QString error;
    if (!options.parse(arguments, &error)) {
        std::fprintf(stderr, "inspector: %s\nTry 'inspector --help'.\n", qPrintable(error));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(InspectorOptions::usage()), stdout);
        return 0;
    }

    // Qt sees only the inspector's own part of the command line.
    std::vector<char *> qtArgv(argv, argv + ownArguments);
    qtArgv.push_back(nullptr);
    int qtArgc = ownArguments;
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationName(QStringLiteral("inspector"));

    QSettings settings;
    const QString host = options.host.isEmpty()
        ? settings.value(QStringLiteral("connection/host"), QStringLiteral("127.0.0.1")).toString()
        : options.host;
    int port = options.port;
    if (port < 0) {
        port = settings.value(QStringLiteral("connection/port"), 3768).toInt();
        if (port < 1 || port > 65535)
            port = 3768;
    }

    DebugSession session;
    session.setAddress(host, quint16(port));
    InspectorWindow window(&session);
    window.restoreSettings();
    closeOnTerminationSignals(&window);

    ProgramLauncher *launcher = nullptr;
    if (!options.program.isEmpty()) {
        launcher = new ProgramLauncher(options.program, &app);
        QObject::connect(launcher, &ProgramLauncher::finished, &window,
                         &InspectorWindow::setProgramNote);
        QObject::connect(launcher, &ProgramLauncher::started, &window,
                         [&window] { window.setProgramNote(QString()); });
        launcher->start();
    }
    session.open();
    window.show();
    const int status = app.exec();
    session.close();
    delete launcher;
    return status;
}
