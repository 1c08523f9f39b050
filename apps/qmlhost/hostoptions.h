#ifndef HOSTOPTIONS_H
#define HOSTOPTIONS_H

#include "qdeclarativehostenvironment.h"

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// What qmlhost was asked to do, read from its command line.
struct HostOptions
{
    QString file;
    QString screenshot;
    int quitAfterMs = -1;
    bool debugging = false;
    QDeclarativeHostEnvironment::DebuggerOptions debugger;
    bool toolBox = false;
    bool quitOnDisconnect = false;
    bool help = false;

    // Takes the -qmljsdebugger option out of argv before the application object sees it: Qt
    // would otherwise start its own server, listening on every interface.
    static QString takeDebuggerOption(int &argc, char **argv);

    // Parses the remaining arguments (after QApplication took its own) and the debugger option.
    // False with a one-line reason for bad input.
    bool parse(const QStringList &arguments, const QString &debuggerOption, QString *error);

    static QString usage();
};

#endif // HOSTOPTIONS_H
