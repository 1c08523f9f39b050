#ifndef INSPECTOROPTIONS_H
#define INSPECTOROPTIONS_H

#include <QtCore/qstringlist.h>

// The command line: inspector [--host H] [--port P] [-- PROGRAM ARGS...]
struct InspectorOptions
{
    QString host;
    int port = -1; // -1: not given
    QStringList program; // the program to start, then its arguments
    bool help = false;

    // False with a reason for bad input. A program started here without a debugger option of
    // its own gets one for the port; one with it tells the port when --port is not given.
    bool parse(const QStringList &arguments, QString *error);

    static QString usage();
};

#endif // INSPECTOROPTIONS_H
