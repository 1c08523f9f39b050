#ifndef CLIENTCOMMAND_H
#define CLIENTCOMMAND_H

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// One command of observerctl, checked for its form before any connection is made.
struct ClientCommand
{
    enum Kind {
        Send, // a message to the observer (message holds it; ids may still need resolving)
        Tree, // print the object tree
        Watch, // print incoming messages for seconds (forever when negative)
        Wait, // wait for an incoming message of waitKind
        Echo, // print the words (a marker another program can wait for)
        Props, // print an object's properties through the engine debugger
        Set, // set a property's value or binding through the engine debugger
        Help, // (session) print the commands
        Quit // (session) end the session
    };

    Kind kind = Send;
    QString name; // the command word, for messages
    QStringList args; // the words after it
    QString origin; // "script.txt:3" or empty for the command line
    int waitKind = -1;
    double seconds = -1;
    bool all = false; // tree: also the runtime's internal helper objects
    bool binding = false; // set: the value is an expression to bind, not a value to write

    // Splits a line the way a shell would: words, "double" or 'single' quotes, backslash escapes.
    static bool splitLine(const QString &line, QStringList *words, QString *error);

    // Checks one command's form; false with a one-line reason.
    static bool parse(const QStringList &words, ClientCommand *out, QString *error);

    // Parses a whole script: one command a line, blank lines and # comments skipped.
    static bool parseScript(const QString &text, const QString &fileName, QList<ClientCommand> *out,
                            QString *error);

    // The kinds of message the observer sends, which 'wait' takes: "AnimationSpeedChanged, ...".
    static QStringList incomingKinds();

    // The command words, for completion in the session.
    static QStringList commandNames();

    static QString help();
};

#endif // CLIENTCOMMAND_H
