/*
 * Turns typed or scripted text into checked ClientCommand values, without needing a connection.
 * splitLine cuts a line into words, and parse looks at the first word, checks the number and form
 * of the rest and fills in the fields that the session reads later. Whether an id or a property
 * exists is not known here, just whether it is well formed. parseScript runs both steps on each
 * line and stamps the result with its place in the script. On bad input these functions return
 * false and write a one-line reason through the error pointer, which must not be null.
 */
#include "clientcommand.h"

#include "observerprotocol.h"

#include <QtCore/qmetaobject.h>

#include <cmath>

namespace {

// Checks the form of an id: "@" with at least one character after it, or a decimal number that
// fits an int. So "@box" and "17" pass, while "@" and "0x11" do not.
bool isId(const QString &word)
{
    if (word.startsWith(QLatin1Char('@')))
        return word.size() > 1;
    bool ok = false;
    word.toInt(&ok);
    return ok;
}

// The words joined by ", " in lines of at most width characters, indented after the first.
QString wrapped(const QStringList &words, int indent, int width)
{
    // With indent 2 and width 80, a line filled to column 70 takes a word of 9 characters, comma
    // included (70 + 1 + 9 = 80), but one of 10 starts a new line. A word wider than the line is
    // not broken: the column > indent test lets it stand alone instead of adding an empty line
    // before it. The first line gets no indent, so the caller's text must supply it.
    QString text;
    int column = indent;
    for (int i = 0; i < words.size(); ++i) {
        const QString word = words.at(i) + (i + 1 < words.size() ? QStringLiteral(",") : QString());
        if (column > indent && column + 1 + word.size() > width) {
            text += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            text += QLatin1Char(' ');
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text;
}

bool isOnOff(const QString &word)
{
    return word == QLatin1String("on") || word == QLatin1String("off");
}

} // namespace

// Walks the line once, with quote holding the open quote character, or null outside quotes. A
// quote may open in the middle of a word: a"b c"d is the one word ab cd.
bool ClientCommand::splitLine(const QString &line, QStringList *words, QString *error)
{
    words->clear();
    QString word;
    // Kept apart from the text in word, so that a quoted empty string still counts: set 5 text ""
    // gives four words, the last one empty.
    bool inWord = false;
    QChar quote;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            } else if (c == QLatin1Char('\\') && quote == QLatin1Char('"') && i + 1 < line.size()) {
                // In double quotes a backslash takes the next character as it stands, so \" does
                // not close the quote and \n gives a plain n. In single quotes the backslash is
                // ordinary text.
                word += line.at(++i);
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line.at(++i);
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                *words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A quote still open at the end is an error, not an implied close. The words finished before
    // it stay in the list, so callers must go by the return value.
    if (!quote.isNull()) {
        *error = QStringLiteral("unterminated %1 quote").arg(quote);
        return false;
    }
    // The loop stores a word when it meets the space after it; the last word may have none.
    if (inWord)
        *words << word;
    return true;
}

// A chain of branches, one for each command word or group of alike words. Branches that leave kind
// alone produce a Send command, whose message the session builds later from name and args.
bool ClientCommand::parse(const QStringList &words, ClientCommand *out, QString *error)
{
    if (words.isEmpty()) {
        *error = QStringLiteral("no command");
        return false;
    }
    // Filled in aside and copied to out at the very end, so a command that fails its check leaves
    // out untouched.
    ClientCommand c;
    c.name = words.first();
    c.args = words.mid(1);
    // References into c, not copies: a branch that replaces c.args changes a as well, and must be
    // done reading it by then.
    const QString &n = c.name;
    const QStringList &a = c.args;
    // Returns false so that a branch can report and leave in one statement.
    auto fail = [&](const QString &why) {
        *error = QStringLiteral("%1: %2").arg(n, why);
        return false;
    };
    // The form text goes into the message: "speed" without a number gives "speed: expected 'speed
    // FACTOR'".
    auto needArgs = [&](int count, const char *form) {
        if (a.size() == count)
            return true;
        *error = QStringLiteral("%1: expected '%1 %2'").arg(n, QLatin1String(form));
        return false;
    };
    auto checkIds = [&](const QStringList &ids) {
        for (const QString &id : ids) {
            if (!isId(id)) {
                *error =
                    QStringLiteral("%1: '%2' is not a debug id (a number, or @qmlId)").arg(n, id);
                return false;
            }
        }
        return true;
    };

    if (n == QLatin1String("design") || n == QLatin1String("pause")
        || n == QLatin1String("ontop")) {
        if (!needArgs(1, "on|off"))
            return false;
        if (!isOnOff(a.at(0)))
            return fail(QStringLiteral("'%1' is neither on nor off").arg(a.at(0)));
    } else if (n == QLatin1String("tool")) {
        if (!needArgs(1, "select|marquee|zoom|picker"))
            return false;
        const QStringList tools {QStringLiteral("select"), QStringLiteral("marquee"),
                                 QStringLiteral("zoom"), QStringLiteral("picker")};
        if (!tools.contains(a.at(0)))
            return fail(
                QStringLiteral("unknown tool '%1' (select, marquee, zoom or picker)").arg(a.at(0)));
    } else if (n == QLatin1String("select")) {
        // No count check: select without ids is valid and clears the selection.
        if (!checkIds(a))
            return false;
    } else if (n == QLatin1String("speed")) {
        if (!needArgs(1, "FACTOR"))
            return false;
        bool ok = false;
        const double f = a.at(0).toDouble(&ok);
        if (!ok || !std::isfinite(f) || f < 0)
            return fail(
                QStringLiteral("'%1' is not a speed factor (a number, 0 or more)").arg(a.at(0)));
    } else if (n == QLatin1String("reload") || n == QLatin1String("clear-cache")) {
        if (!needArgs(0, ""))
            return false;
    } else if (n == QLatin1String("tree")) {
        c.kind = Tree;
        if (a.size() > 1 || (a.size() == 1 && a.at(0) != QLatin1String("--all")))
            return fail(QStringLiteral("expected 'tree' or 'tree --all'"));
        c.all = !a.isEmpty();
    } else if (n == QLatin1String("props")) {
        c.kind = Props;
        if (!needArgs(1, "ID") || !checkIds(a))
            return false;
    } else if (n == QLatin1String("set")) {
        c.kind = Set;
        // value(0) gives an empty string when there are no arguments, so a bare "set" reaches the
        // count check below instead of reading past the list.
        c.binding = a.value(0) == QLatin1String("--binding");
        // The operands without the option, a list of their own: for "set --binding 5 width
        // parent.width" they are 5, width and parent.width.
        const QStringList operands = c.binding ? a.mid(1) : QStringList(a);
        if (operands.size() != 3)
            return fail(QStringLiteral("expected 'set [--binding] ID PROPERTY VALUE'"));
        if (!checkIds({operands.at(0)}))
            return false;
        if (operands.at(1).isEmpty())
            return fail(QStringLiteral("no property name given"));
        // An empty literal is a legitimate value, for instance to clear a text, so emptiness is
        // refused for bindings alone.
        if (c.binding && operands.at(2).trimmed().isEmpty())
            return fail(QStringLiteral("an empty expression binds nothing"));
        // From here on args holds ID, PROPERTY, VALUE at 0, 1 and 2 with or without --binding,
        // which is how the session reads them.
        c.args = operands;
    } else if (n == QLatin1String("help")) {
        c.kind = Help;
    } else if (n == QLatin1String("quit") || n == QLatin1String("exit")) {
        c.kind = Quit;
        if (!needArgs(0, ""))
            return false;
    } else if (n == QLatin1String("create")) {
        if (a.size() < 2)
            return fail(QStringLiteral("expected 'create PARENT QML [--import LINE]... "
                                       "[--file NAME]'"));
        if (!checkIds({a.at(0)}))
            return false;
        // After PARENT and QML the rest is option and value pairs, so i steps by two from index 2.
        // The value itself is not looked at. "create 5 TEXT --import" passes the first test at i =
        // 2 and fails the second, since index 3 does not exist.
        for (int i = 2; i < a.size(); i += 2) {
            if (a.at(i) != QLatin1String("--import") && a.at(i) != QLatin1String("--file"))
                return fail(
                    QStringLiteral("unexpected '%1' (--import LINE or --file NAME)").arg(a.at(i)));
            if (i + 1 >= a.size())
                return fail(QStringLiteral("%1 needs a value").arg(a.at(i)));
        }
    } else if (n == QLatin1String("move")) {
        if (!needArgs(2, "ID PARENT") || !checkIds(a))
            return false;
    } else if (n == QLatin1String("destroy")) {
        if (!needArgs(1, "ID") || !checkIds(a))
            return false;
    } else if (n == QLatin1String("context")) {
        if (!needArgs(1, "INDEX"))
            return false;
        bool ok = false;
        a.at(0).toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("'%1' is not a context index").arg(a.at(0)));
    } else if (n == QLatin1String("ids")) {
        for (const QString &pair : a) {
            // The first "=" divides the pair, so "12=a=b" means id 12 with the name a=b. A missing
            // "=" (-1) and an empty id (0) both fail eq <= 0. The "@" form is refused because
            // sendCommand turns the left side straight into a number.
            const int eq = pair.indexOf(QLatin1Char('='));
            if (eq <= 0 || !isId(pair.left(eq)) || pair.left(eq).startsWith(QLatin1Char('@')))
                return fail(QStringLiteral("'%1' is not ID=NAME").arg(pair));
        }
    } else if (n == QLatin1String("echo")) {
        c.kind = Echo;
    } else if (n == QLatin1String("watch")) {
        c.kind = Watch;
        if (a.size() > 1)
            return fail(QStringLiteral("expected 'watch [SECONDS]'"));
        // Without an argument seconds keeps its default of -1, which the session takes as "until
        // interrupted". Negative input is refused, so it cannot be mistaken for that mark.
        if (a.size() == 1) {
            bool ok = false;
            c.seconds = a.at(0).toDouble(&ok);
            if (!ok || !std::isfinite(c.seconds) || c.seconds < 0)
                return fail(QStringLiteral("'%1' is not a number of seconds").arg(a.at(0)));
        }
    } else if (n == QLatin1String("wait")) {
        c.kind = Wait;
        // Named in each of the messages below, so the user sees the valid choices whichever way
        // the kind was wrong.
        const QString kinds = incomingKinds().join(QLatin1String(", "));
        if (a.isEmpty() || a.size() > 2)
            return fail(
                QStringLiteral("expected 'wait KIND [SECONDS]'; KIND is one of %1").arg(kinds));
        const QMetaObject &mo = ObserverProtocol::staticMetaObject;
        const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator("Message"));
        bool ok = false;
        // The lookup goes through the enum's meta-object, so the spelling must match the
        // enumerator exactly. The number found is what waitFor compares with the kind of incoming
        // messages.
        c.waitKind = e.keyToValue(a.at(0).toLatin1().constData(), &ok);
        if (!ok)
            return fail(QStringLiteral("unknown message kind '%1' (the observer sends %2)")
                            .arg(a.at(0), kinds));
        // A real message name can still be one that a client sends and does not receive. Waiting
        // for it could only time out, so it is refused here with a message of its own.
        if (!incomingKinds().contains(a.at(0)))
            return fail(
                QStringLiteral("the observer never sends %1 (it sends %2)").arg(a.at(0), kinds));
        if (a.size() == 2) {
            c.seconds = a.at(1).toDouble(&ok);
            if (!ok || !std::isfinite(c.seconds) || c.seconds < 0)
                return fail(QStringLiteral("'%1' is not a number of seconds").arg(a.at(1)));
        }
    } else {
        *error = QStringLiteral("unknown command '%1' (see observerctl --help)").arg(n);
        return false;
    }
    *out = c;
    return true;
}

// Stops at the first bad line. The commands of the lines before it have by then been appended to
// out, so a caller that gets false should not run them as a whole script.
bool ClientCommand::parseScript(const QString &text, const QString &fileName,
                                QList<ClientCommand> *out, QString *error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Counts from 1 and includes blank and comment lines, so the number matches what an editor
        // shows: the second element of lines is "script.txt:2".
        const QString where = QStringLiteral("%1:%2").arg(fileName).arg(i + 1);
        QStringList words;
        QString why;
        ClientCommand c;
        if (!splitLine(line, &words, &why) || !parse(words, &c, &why)) {
            *error = QStringLiteral("%1: %2").arg(where, why);
            return false;
        }
        // Set after parse, which overwrites the whole command with an origin that is empty.
        c.origin = where;
        *out << c;
    }
    return true;
}

// The one list behind the check in parse and the text in help. Names are read from the enum
// itself, so what help prints is what 'wait' accepts; a new incoming message has to be added to
// the loop.
QStringList ClientCommand::incomingKinds()
{
    using P = ObserverProtocol;
    QStringList kinds;
    const QMetaObject &mo = P::staticMetaObject;
    const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator("Message"));
    for (const P::Message m : {P::AnimationSpeedChanged, P::ColorChanged, P::ContextPathUpdated,
                               P::CurrentObjectsChanged, P::Reloaded, P::SetDesignMode,
                               P::ShowAppOnTop, P::ToolChanged, P::AnimationPausedChanged})
        kinds << QString::fromLatin1(e.valueToKey(m));
    return kinds;
}

// Has to be kept in step with the branches of parse: a word added there alone works but is not
// offered for completion.
QStringList ClientCommand::commandNames()
{
    return {QStringLiteral("clear-cache"), QStringLiteral("context"), QStringLiteral("create"),
            QStringLiteral("design"),      QStringLiteral("destroy"), QStringLiteral("echo"),
            QStringLiteral("exit"),        QStringLiteral("help"),    QStringLiteral("ids"),
            QStringLiteral("move"),        QStringLiteral("ontop"),   QStringLiteral("pause"),
            QStringLiteral("props"),       QStringLiteral("quit"),    QStringLiteral("reload"),
            QStringLiteral("select"),      QStringLiteral("set"),     QStringLiteral("speed"),
            QStringLiteral("tool"),        QStringLiteral("tree"),    QStringLiteral("wait"),
            QStringLiteral("watch")};
}

// The single %1 near the end is filled with the message kinds. It stands after two spaces, which
// matches the indent of 2 given to wrapped, so continuation lines align with the first.
QString ClientCommand::help()
{
    return QStringLiteral(
               "Usage: observerctl [OPTIONS]                      a session: one connection, "
               "commands\n"
               "                                                  typed at a prompt\n"
               "       observerctl [OPTIONS] COMMAND [ARGS...]    one command\n"
               "       observerctl [OPTIONS] script FILE|-        commands from a file or a pipe\n"
               "\n"
               "Talks to the observer of a QML program started with -qmljsdebugger=port:P. A\n"
               "command prints its answer: what the observer sends back ('<- ' lines), the tree,\n"
               "the properties. The session (no command, or 'shell') prints everything the\n"
               "observer reports as it arrives, with line editing and history (Up and Down, Tab\n"
               "completes a command word); Ctrl+C cancels the line or a wait, Ctrl+D or 'quit'\n"
               "ends it.\n"
               "\n"
               "Options:\n"
               "  --host H       host of the debug server (default 127.0.0.1)\n"
               "  --port P       port of the debug server (default 3768)\n"
               "  --json         print messages, the tree and properties as JSON, one document a\n"
               "                 line\n"
               "  --verbose      print the whole conversation: what is sent ('-> ') and every\n"
               "                 message that arrives, also the observer's greeting\n"
               "  --all          'tree' lists the runtime's internal helper objects too\n"
               "  --timeout S    give up on connecting and on each answer after S seconds\n"
               "                 (default 10)\n"
               "  -h, --help     show this text\n"
               "\n"
               "Commands (ID is a debug id from 'tree', or @qmlId):\n"
               "  design on|off              switch design mode\n"
               "  tool select|marquee|zoom|picker\n"
               "                             choose the tool\n"
               "  select ID...               select objects (nothing: clear the selection)\n"
               "  speed F                    animation slow-down factor (1 normal, 4 four times "
               "slower)\n"
               "  pause on|off               pause animations\n"
               "  ontop on|off               keep the application window on top\n"
               "  reload                     reload the scene; waits until it is loaded again\n"
               "  clear-cache                clear the engine's component cache\n"
               "  create PARENT QML [--import LINE]... [--file NAME]\n"
               "                             create an object from QML text under PARENT (without\n"
               "                             --import, 'import QtQuick 1.1' is used); prints the\n"
               "                             debug id of the new object\n"
               "  move ID PARENT             give an object a new parent\n"
               "  destroy ID                 destroy an object\n"
               "  context INDEX              step back to that entry of the context path\n"
               "  ids [ID=NAME...]           tell the observer the QML ids of objects (none "
               "given:\n"
               "                             every QML id of the object tree)\n"
               "  tree [--all]               print the object tree: debug id, type, QML id, name\n"
               "  props ID                   print an object's properties, values and bindings\n"
               "  set ID PROPERTY VALUE      write a value (converted as QML converts text: 40,\n"
               "                             true, gold, #80ff0000, 10,20 ...)\n"
               "  set --binding ID PROPERTY EXPRESSION\n"
               "                             bind the property to a QML expression\n"
               "  watch [SECONDS]            print incoming messages (until interrupted)\n"
               "  wait KIND [SECONDS]        wait for a message of that kind (default: --timeout)\n"
               "  echo WORDS...              print the words (a marker for a program reading us)\n"
               "  help, quit                 (session) this text; end the session\n"
               "  script FILE|-              run commands from a file or standard input, one a "
               "line;\n"
               "                             blank lines and lines starting with # are skipped\n"
               "\n"
               "Message kinds the observer sends (for 'wait'):\n"
               "  %1\n"
               "\n"
               "Exit status: 0 done; 1 no connection, the connection closed, or the program "
               "offers\n"
               "no observer; 2 bad input (a command, a value, an expression, QML that does not\n"
               "compile, a property that is read-only); 3 an id or property that names nothing;\n"
               "4 a wait that timed out.\n"
               "\n"
               "The debug port lets a client run QML code in the application: never expose it.\n")
        .arg(wrapped(incomingKinds(), 2, 80));
}
