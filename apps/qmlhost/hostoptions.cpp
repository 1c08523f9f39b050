/*
 * Reads the command line before an application object exists. takeDebuggerOption() runs first and
 * removes its option from argv in place, arguments() copies what is left as text, and parse()
 * fills the fields from both. An empty debugger string means that the option was not given. Qt's
 * own options are only stepped over by parse() and stay in argv for the application object.
 */
#include "hostoptions.h"

#include <QtCore/qcoreapplication.h>

#include <cstring>

namespace {

// An array, not a pointer, so that sizeof gives its length; the uses subtract 1 for the closing
// null.
const char debuggerPrefix[] = "-qmljsdebugger=";

// The options QGuiApplication, QApplication and the X11 platform take for themselves, with one
// dash or two, as "-name value" or (for some) "-name=value". -qmljsdebugger is ours.
const char *const qtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "icon",   "name",
    "visual"};
const char *const qtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// QtWithValue has its value in the next argument, which parse() must skip too. QtWithValueAttached
// is a single argument.
enum QtOption { NotQt, QtFlag, QtWithValue, QtWithValueAttached };

// -platform gives QtWithValue and --platform=xcb QtWithValueAttached. A flag with a value, such as
// -sync=1, is NotQt, and parse() then reports it as unknown.
QtOption qtOption(const QString &arg)
{
    if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")
        || arg == QLatin1String("--"))
        return NotQt;
    const QString body = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = body.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? body : body.left(equals);
    for (const char *option : qtOptionsWithValue) {
        if (name == QLatin1String(option))
            return equals < 0 ? QtWithValue : QtWithValueAttached;
    }
    for (const char *flag : qtFlags) {
        if (equals < 0 && name == QLatin1String(flag))
            return QtFlag;
    }
    return NotQt;
}

} // namespace

QStringList HostOptions::arguments(int argc, char **argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

// Closes the gaps in argv while walking it: out never runs ahead of in, so no unread entry is
// overwritten. The arguments qmlhost -qmljsdebugger=port:5000 a.qml become qmlhost a.qml with argc
// 2. If the option is repeated, the last one counts.
QString HostOptions::takeDebuggerOption(int &argc, char **argv)
{
    QString value;
    int out = 1;
    for (int in = 1; in < argc; ++in) {
        const char *arg = argv[in];
        // Qt accepts the option with one dash or two; so do we.
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strncmp(arg, debuggerPrefix, sizeof(debuggerPrefix) - 1) == 0) {
            value = QString::fromLocal8Bit(arg + sizeof(debuggerPrefix) - 1);
            if (value.isEmpty())
                value = QStringLiteral(" "); // present but empty: parse() reports it
            continue;
        }
        argv[out++] = argv[in];
    }
    argc = out;
    // Keeps argv ended by a null pointer, as C and C++ code expects.
    argv[argc] = nullptr;
    return value;
}

bool HostOptions::parse(const QStringList &arguments, const QString &debuggerOption, QString *error)
{
    // Tested before trimming: the single space that stands for an empty value would otherwise look
    // like no option at all.
    if (!debuggerOption.isEmpty()) {
        debugging = true;
        QString reason;
        if (!debugger.parse(debuggerOption.trimmed(), &reason)) {
            *error = QStringLiteral("bad -qmljsdebugger value '%1': %2")
                         .arg(debuggerOption.trimmed(), reason);
            return false;
        }
    }

    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Advances i, so the loop does not meet the value again as an argument. The next argument
        // is taken whatever it looks like: --screenshot --toolbox names a file called --toolbox.
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("option %1 needs a value").arg(arg);
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        const QtOption qt = qtOption(arg);
        if (qt == QtWithValue) {
            QString ignored;
            if (!value(&ignored))
                return false;
        } else if (qt != NotQt) {
            // The application object reads it.
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            help = true;
        } else if (arg == QLatin1String("--quit-on-disconnect")) {
            quitOnDisconnect = true;
        } else if (arg == QLatin1String("--toolbox")) {
            toolBox = true;
        } else if (arg == QLatin1String("--screenshot")) {
            if (!value(&screenshot))
                return false;
        } else if (arg == QLatin1String("--quit-after")) {
            QString ms;
            if (!value(&ms))
                return false;
            bool ok = false;
            quitAfterMs = ms.toInt(&ok);
            // toInt() returns 0 for unreadable text, which would mean quitting at once, so ok is
            // needed. Negative numbers are refused because -1 stands for not given.
            if (!ok || quitAfterMs < 0) {
                *error =
                    QStringLiteral("--quit-after needs a number of milliseconds, not '%1'").arg(ms);
                return false;
            }
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            *error = QStringLiteral("unknown option '%1'").arg(arg);
            return false;
        } else if (file.isEmpty()) {
            // A lone dash also lands here as a file name, since the option test above asks for
            // more than one character.
            file = arg;
        } else {
            *error = QStringLiteral("more than one QML file given ('%1', '%2')").arg(file, arg);
            return false;
        }
    }
    // Comes before the checks below so that --help works without a QML file. A bad argument
    // anywhere in the list still fails first.
    if (help)
        return true;
    if (file.isEmpty()) {
        *error = QStringLiteral("no QML file given");
        return false;
    }
    // The picture is taken on quitting, so one of the two quit options must be there; --quit-after
    // 0 is enough.
    if (!screenshot.isEmpty() && quitAfterMs < 0 && !quitOnDisconnect) {
        *error = QStringLiteral("--screenshot needs --quit-after MS or --quit-on-disconnect "
                                "(when to take it)");
        return false;
    }
    // Without a debug server there is no client whose leaving could end the program.
    if (quitOnDisconnect && !debugging) {
        *error = QStringLiteral("--quit-on-disconnect needs -qmljsdebugger");
        return false;
    }
    return true;
}

// Written by hand, so a change to the options in parse() has to be repeated here.
QString HostOptions::usage()
{
    return QStringLiteral(
        "Usage: qmlhost [options] FILE.qml\n"
        "\n"
        "Shows a QML scene and lets a debug client observe it.\n"
        "\n"
        "Options:\n"
        "  -qmljsdebugger=port:N[,host:H][,block][,services:A,B...]\n"
        "                       start the debug server on port N. It listens on 127.0.0.1\n"
        "                       unless a host is given. With block, the scene waits until a\n"
        "                       client connects. Anyone who can reach the port can run QML code\n"
        "                       in this program: never expose it to a network you do not trust.\n"
        "  --toolbox            show the observer's toolbox while a debug client is\n"
        "                       connected\n"
        "  --screenshot FILE    save a picture of the window to FILE (PNG) when the program\n"
        "                       quits through --quit-after or --quit-on-disconnect\n"
        "  --quit-after MS      quit after MS milliseconds\n"
        "  --quit-on-disconnect quit when the debug client disconnects\n"
        "  -h, --help           show this text\n");
}
