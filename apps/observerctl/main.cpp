/*
 * Reads the command line and hands it to a ControlSession in one of three ways. Options come
 * first; the first other word and everything after it form the command. No words or 'shell' starts
 * the interactive session, 'script -' streams commands from standard input, and a script file or a
 * single command is parsed completely and then run. The session's result becomes the exit status,
 * and a usage error gives 2.
 */
#include "clientcommand.h"
#include "controlsession.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtGui/qcolor.h>

#include <cmath>
#include <cstdio>

namespace {

// Returns the same number as ControlSession::BadInput, so callers of the program see one status
// for both.
int usageError(const QString &why)
{
    std::fprintf(stderr, "observerctl: %s\nTry 'observerctl --help'.\n", qPrintable(why));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("observerctl"));
    // QtGui must really be loaded, not only linked: the messages and the object tree carry
    // colours, and QVariant cannot read a QColor before QtGui has registered its types.
    (void)QColor(Qt::red).name();

    ControlSession::Options options;
    QStringList words;
    const QStringList args = QCoreApplication::arguments();
    int i = 1;
    for (; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the option's operand and moves i onto it, so that the loop goes on with the word
        // after; false when the option is the last word.
        auto value = [&](QString *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::fputs(qPrintable(ClientCommand::help()), stdout);
            return 0;
        } else if (a == QLatin1String("--json")) {
            options.json = true;
        } else if (a == QLatin1String("--verbose") || a == QLatin1String("-v")) {
            options.verbose = true;
        } else if (a == QLatin1String("--all")) {
            options.all = true;
        } else if (a == QLatin1String("--host")) {
            if (!value(&options.host) || options.host.isEmpty())
                return usageError(QStringLiteral("--host needs a host name or address"));
        } else if (a == QLatin1String("--port")) {
            bool ok = false;
            const int port = value(&v) ? v.toInt(&ok) : 0;
            // A missing or non-numeric operand leaves ok false. 70000 parses but is out of range,
            // so the cast to quint16 below cannot wrap.
            if (!ok || port < 1 || port > 65535)
                return usageError(
                    QStringLiteral("--port needs a number from 1 to 65535, not '%1'").arg(v));
            options.port = quint16(port);
        } else if (a == QLatin1String("--timeout")) {
            bool ok = false;
            const double s = value(&v) ? v.toDouble(&ok) : 0;
            if (!ok || !std::isfinite(s) || s <= 0 || s > 86400)
                return usageError(
                    QStringLiteral("--timeout needs a number of seconds, not '%1'").arg(v));
            options.timeoutSeconds = s;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option '%1'").arg(a));
        } else {
            // Words from here on belong to the command: in '--json CMD --all' the --all is not
            // read as an option.
            break;
        }
    }
    words = args.mid(i);
    if (words.isEmpty() || words.first() == QLatin1String("shell")) {
        if (words.size() > 1)
            return usageError(QStringLiteral("'shell' takes no arguments"));
        ControlSession session(options);
        return session.runInteractive();
    }

    QList<ClientCommand> commands;
    QString error;
    if (words.first() == QLatin1String("script")) {
        if (words.size() != 2)
            return usageError(QStringLiteral("expected 'script FILE' or 'script -'"));
        const QString name = words.at(1);
        if (name == QLatin1String("-")) {
            // Standard input cannot be checked whole first, as another program may still be
            // writing it, so its lines run as they arrive.
            ControlSession session(options);
            return session.runStream(0, QStringLiteral("stdin"));
        }
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        // A file is checked whole before anything is sent.
        if (!ClientCommand::parseScript(QString::fromUtf8(file.readAll()), name, &commands, &error))
            return usageError(error);
    } else {
        ClientCommand c;
        if (!ClientCommand::parse(words, &c, &error))
            return usageError(error);
        // Help is answered before a session exists, so it needs no observer.
        if (c.kind == ClientCommand::Help) {
            std::fputs(qPrintable(ClientCommand::help()), stdout);
            return 0;
        }
        commands << c;
    }

    ControlSession session(options);
    return session.run(commands);
}
