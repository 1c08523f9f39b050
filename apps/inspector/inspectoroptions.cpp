/*
 * Turns the command line into a host, a port and a program to start. parse() reads the inspector's
 * own options up to '--', takes the rest as the program, and then makes both sides agree on the
 * port: the program's debugger option supplies it, has to match it, or is added. Reasons for
 * refusal go into *error as translated text, so the caller must pass a valid pointer.
 */
#include "inspectoroptions.h"

#include <qdeclarativehostenvironment.h>

#include <QtCore/qcoreapplication.h>

namespace {
QString text(const char *s)
{
    return QCoreApplication::translate("InspectorOptions", s);
}
} // namespace

QString InspectorOptions::usage()
{
    return text("Usage: inspector [--host H] [--port P] [-- PROGRAM ARGS...]\n"
                "\n"
                "A window onto a running QML program: its live objects, their properties, and\n"
                "the observer's tools. It connects to the program's debug server (default\n"
                "127.0.0.1:3768), waits while the program starts, and reconnects when it is\n"
                "restarted.\n"
                "\n"
                "  --host H    the debug server's address (default: the last one used)\n"
                "  --port P    the debug server's port (default: the last one used)\n"
                "  -- PROGRAM  start the program too, e.g.\n"
                "              inspector -- qmlhost -qmljsdebugger=port:3768 scene.qml\n"
                "              (without -qmljsdebugger=... it is given the port)\n"
                "  -h, --help  show this text\n");
}

bool InspectorOptions::parse(const QStringList &arguments, QString *error)
{
    // The first argument is the inspector's own name.
    int i = 1;
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--")) {
            program = arguments.mid(i + 1);
            if (program.isEmpty()) {
                *error = text("'--' must be followed by the program to start");
                return false;
            }
            break;
        }
        QString value;
        bool hasValue = false;
        QString name = a;
        // '--port=3768' splits at index 6 into '--port' and '3768'; '--port 3768' leaves hasValue
        // false and takes the next argument below.
        const int eq = a.indexOf(QLatin1Char('='));
        if (a.startsWith(QLatin1String("--")) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            hasValue = true;
        }
        if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
            // Help ends parsing at once, so mistakes later on the line are not reported.
            help = true;
            return true;
        }
        if (name == QLatin1String("--host") || name == QLatin1String("--port")) {
            if (!hasValue) {
                if (i + 1 >= arguments.size()) {
                    *error = text("%1 needs a value").arg(name);
                    return false;
                }
                value = arguments.at(++i);
            }
            if (name == QLatin1String("--host")) {
                if (value.trimmed().isEmpty()) {
                    *error = text("--host needs a host name or address");
                    return false;
                }
                host = value.trimmed();
            } else {
                bool ok = false;
                const int p = value.toInt(&ok);
                if (!ok || p < 1 || p > 65535) {
                    *error = text("--port: '%1' is not a port number (1 to 65535)").arg(value);
                    return false;
                }
                port = p;
            }
            continue;
        }
        *error = a.startsWith(QLatin1Char('-'))
            ? text("unknown option '%1'").arg(a)
            : text("'%1': put the program to start after '--'").arg(a);
        return false;
    }

    // With no program there is nothing to match: port may still be -1 and host empty, which tells
    // the caller they were not given.
    if (program.isEmpty())
        return true;
    const QString prefix = QStringLiteral("-qmljsdebugger=");
    // mid(1) skips the program's name. The first debugger option found decides the result; later
    // ones are not looked at.
    for (const QString &a : qAsConst(program).mid(1)) {
        if (!a.startsWith(prefix))
            continue;
        QDeclarativeHostEnvironment::DebuggerOptions debugger;
        QString why;
        if (!debugger.parse(a.mid(prefix.size()), &why)) {
            *error = text("the program's %1: %2").arg(a, why);
            return false;
        }
        // With '-qmljsdebugger=port:4000' and no --port, the port becomes 4000; with --port 3768
        // as well, the two differ and parsing fails.
        if (port < 0)
            port = debugger.port;
        else if (port != debugger.port) {
            *error = text("--port %1 and the program's %2 name different ports").arg(port).arg(a);
            return false;
        }
        return true;
    }
    // The option goes right after the program's name, before its own arguments: 'qmlhost
    // scene.qml' becomes 'qmlhost -qmljsdebugger=port:3768 scene.qml' when no port was given.
    program.insert(1, prefix + QStringLiteral("port:%1").arg(port < 0 ? 3768 : port));
    if (port < 0)
        port = 3768;
    return true;
}
