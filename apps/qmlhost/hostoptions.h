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

    // Parses the command line (argv[0] first) and the debugger option. Qt's own options are
    // skipped with their values: the arguments are read before the application object exists
    // (so that help and usage errors need no display), and it takes those out itself. False with
    // a one-line reason for bad input.
    bool parse(const QStringList &arguments, const QString &debuggerOption, QString *error);

    // argv as text.
    static QStringList arguments(int argc, char **argv);

    static QString usage();
};

#endif // HOSTOPTIONS_H
