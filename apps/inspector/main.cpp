#include "debugsession.h"
#include "inspectoroptions.h"
#include "inspectorwindow.h"
#include "programlauncher.h"

#include <QtCore/qsettings.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <vector>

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
