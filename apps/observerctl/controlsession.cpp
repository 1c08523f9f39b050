/*
 * Carries out commands against a running QML program over one debug connection and reports each
 * outcome as printed lines and a status. run, runStream and runInteractive differ in where the
 * commands come from; they connect first and then hand one command at a time to runOne. Waiting is
 * done in spinUntil, which keeps the event loop going, so onMessage goes on recording messages
 * while a command is in progress. m_received and m_printed are parallel lists that commands
 * address by index. The ids of the object tree are cached and read again once m_treeValid is
 * false.
 */
#include "controlsession.h"

#include "lineeditor.h"
#include "observerclient.h"
#include "propertyvalue.h"

#include <private/qqmldebugconnection_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsocketnotifier.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qabstractsocket.h>
#include <QtNetwork/qtcpsocket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using P = ObserverProtocol;
using W = ObserverMessageWriter;
using Node = EngineInspector::Node;

const int historySize = 500;

// Empty when the platform names no writable folder; loading and saving then do nothing.
QString historyFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/history");
}

// A file that is missing or cannot be read gives an empty history without a message, as on a first
// run.
QStringList loadHistory()
{
    QFile file(historyFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Works on its own copy of the list, so cutting it does not touch the caller's. Failures are
// silent: losing the history does not change how the session ends.
void saveHistory(QStringList lines)
{
    const QString name = historyFile();
    if (name.isEmpty() || !QDir().mkpath(QFileInfo(name).absolutePath()))
        return;
    // Drops lines from the front: of 620 lines, mid(120) keeps the last 500.
    if (lines.size() > historySize)
        lines = lines.mid(lines.size() - historySize);
    QFile file(name);
    // The commands may hold QML text: the file is the user's alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Done while the file is still empty, before the first command text is written to it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// A node without the runtime's internal helpers; what they hold that the QML text made moves up
// to the node.
QList<Node> withoutInternals(const QList<Node> &nodes)
{
    QList<Node> kept;
    for (const Node &n : nodes) {
        // The children are filtered first, so the result can either be attached to the node or
        // lifted in its place. For A holding an internal B that holds C, the result is A holding
        // C, at the position where B was.
        const QList<Node> children = withoutInternals(n.children);
        if (n.internal) {
            kept << children;
        } else {
            Node copy = n;
            copy.children = children;
            kept << copy;
        }
    }
    return kept;
}

// Gives for instance: 12 Rectangle id=box name="main". An empty QML id or name is left out.
QString objectTitle(const EngineInspector::Object &o)
{
    QString title = QString::number(o.id) + QLatin1Char(' ') + o.type;
    if (!o.qmlId.isEmpty())
        title += QStringLiteral(" id=") + o.qmlId;
    if (!o.objectName.isEmpty())
        title += QStringLiteral(" name=\"%1\"").arg(o.objectName);
    return title;
}

// The pointer leads into o's own list, so o has to outlive it and stay unchanged. Null when the
// object has no property by that name.
const EngineInspector::Property *findProperty(const EngineInspector::Object &o, const QString &name)
{
    for (const EngineInspector::Property &p : o.properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QJsonObject propertyJson(const EngineInspector::Property &p)
{
    QJsonObject o {{QStringLiteral("name"), p.name},
                   {QStringLiteral("type"), p.typeName},
                   {QStringLiteral("value"), PropertyValue::toJson(p.value)}};
    // "bound" is set for a binding of whatever kind, "binding" just when its text can be shown, so
    // a reader of the JSON can tell an unreadable binding from none.
    if (!p.binding.isEmpty()) {
        o.insert(QStringLiteral("bound"), true);
        if (!EngineDebugger::isOpaqueCode(p.binding))
            o.insert(QStringLiteral("binding"), p.binding);
    }
    return o;
}

QString propertyLine(const EngineInspector::Property &p)
{
    // Gives "width: 40  (bound to: parent.width)" for a readable binding and "width: 40  (bound)"
    // for an opaque one.
    QString line = p.name + QStringLiteral(": ") + PropertyValue::toText(p.value, p.typeName);
    if (EngineDebugger::isOpaqueCode(p.binding))
        line += QStringLiteral("  (bound)");
    else if (!p.binding.isEmpty())
        line += QStringLiteral("  (bound to: %1)").arg(p.binding);
    return line;
}

} // namespace

ControlSession::ControlSession(const Options &options, QObject *parent)
    : QObject(parent), m_options(options), m_connection(new QQmlDebugConnection)
{
    m_printAll = options.verbose;
    m_observer = new ObserverClient(m_connection.data());
    // The inspector waits through this session's spinUntil, so during its queries messages still
    // arrive and an interrupt still takes effect.
    m_engine = new EngineInspector(
        m_connection.data(),
        [this](const std::function<bool()> &done, double seconds) {
            return spinUntil(done, seconds);
        },
        options.timeoutSeconds, this);
    connect(m_observer, &ObserverClient::received, this, &ControlSession::onMessage);
    // Ids are kept in order of arrival. sendCommand compares the length of the list before and
    // after a create to find the new object. The cached tree does not know the new id, so it is
    // marked stale.
    connect(m_engine, &EngineInspector::objectCreated, this, [this](qint32 id) {
        m_created << id;
        m_treeValid = false;
    });
    // Just a flag: the waits test it in their conditions, and the code after them decides what to
    // report. Nothing here resets it, so a session serves one connection.
    connect(m_connection.data(), &QQmlDebugConnection::disconnected, this,
            [this] { m_disconnected = true; });
}

ControlSession::~ControlSession()
{
    // Needs the connection and its socket alive, as it runs the event loop to finish the exchange;
    // so it comes before the deletes.
    closeConnection();
    // The clients are deleted before the connection they belong to.
    delete m_observer;
    delete m_engine;
}

// Qt's debug server takes one client at a time and lets it go only once it has read the end of
// its connection; a client that simply exits leaves the program turning the next one away for a
// moment ("another client is already connected"), which breaks commands run one after another.
// So the session says it has finished (it closes its sending side) and waits, within the
// timeout, until the program has closed its end too.
void ControlSession::closeConnection()
{
    // The event loop runs below and may delete the socket. The QPointer then turns null, which is
    // why the conditions test it again before each use.
    const QPointer<QTcpSocket> socket = m_connection->findChild<QTcpSocket *>();
    if (m_disconnected || !socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // What comes meanwhile is no longer the user's, and the program's close is no error.
    disconnect(m_observer, nullptr, this, nullptr);
    // The handler for the disconnected signal stays connected on purpose: both waits below rely on
    // the flag it sets.
    disconnect(m_engine, nullptr, this, nullptr);
    disconnect(m_connection.data(), &QQmlDebugConnection::socketError, this, nullptr);
    const double seconds = m_options.timeoutSeconds;
    // Bytes still in Qt's buffer must go out before the sending side is shut, or the last command
    // would be cut off. This wait and the one below each get the full timeout, so closing can take
    // up to twice that.
    if (!spinUntil([&] { return m_disconnected || !socket || socket->bytesToWrite() == 0; },
                   seconds)
        || m_disconnected || !socket)
        return;
    // Shuts the sending direction alone. The program reads the end of the stream, while this side
    // can still notice when the program closes its own end.
    if (::shutdown(int(socket->socketDescriptor()), SHUT_WR) != 0)
        return;
    spinUntil(
        [&] {
            return m_disconnected || !socket
                || socket->state() == QAbstractSocket::UnconnectedState;
        },
        seconds);
}

// Takes the prompt off the screen while printing and puts it back, so output arriving while the
// user types does not mix with the line being edited. The flush lets a program reading through a
// pipe see the line at once.
void ControlSession::writeLine(const QString &line)
{
    if (m_editor)
        m_editor->hide();
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
    if (m_editor)
        m_editor->show();
}

// The compact form has no line breaks, which keeps --json output at one document a line.
void ControlSession::writeJson(const QJsonObject &object)
{
    writeLine(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ControlSession::writeError(const QString &line)
{
    if (m_editor)
        m_editor->hide();
    // Standard output is buffered separately; flushing it first keeps the error after the lines
    // printed before it when both go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "observerctl: %s\n", qPrintable(line));
    std::fflush(stderr);
    if (m_editor)
        m_editor->show();
}

// Runs the event loop until done() holds, and returns false when the time is up or the user
// interrupts. A lost connection is not noticed here: a wait that should end then must test
// m_disconnected in done() and check it again afterwards. done() is tested before the deadline, so
// with 0 seconds a condition that already holds still gives true.
bool ControlSession::spinUntil(const std::function<bool()> &done, double seconds)
{
    // Callers pass 1e9 seconds for "no limit". The cap keeps the product at 1e12 milliseconds,
    // which fits a qint64.
    const QDeadlineTimer deadline(qint64(qMin(seconds, 1e9) * 1000));
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired() || m_interrupted)
            return false;
        // Re-armed every turn: a timer may fire a little early, and an event that is not ours
        // may wake us long before the deadline.
        wake.start(int(qBound<qint64>(1, deadline.remainingTime(), 24 * 3600 * 1000)));
        // Sleeps until some event comes; without the timer a quiet connection would never wake it
        // at the deadline. The timer takes an int, so its time is cut to one day (86,400,000 ms)
        // and a longer wait simply goes round again.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ControlSession::failConnection(const QString &why)
{
    writeError(QStringLiteral("%1:%2: %3").arg(m_options.host).arg(m_options.port).arg(why));
}

// A scripted command is reported with its place, such as "script.txt:3: ...". One from the prompt
// has an empty origin and gets the bare reason.
void ControlSession::fail(const ClientCommand &command, const QString &why)
{
    if (command.origin.isEmpty())
        writeError(why);
    else
        writeError(command.origin + QStringLiteral(": ") + why);
}

// Depends on m_connected as well as on the code: the same remote close means something different
// before and after the connection was set up.
QString ControlSession::socketErrorText(int error) const
{
    switch (QAbstractSocket::SocketError(error)) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("connection refused (is the program running with "
                              "-qmljsdebugger=port:%1?)")
            .arg(m_options.port);
    case QAbstractSocket::RemoteHostClosedError:
        // Qt's debug server takes one client and closes every further connection at once.
        return m_connected ? QStringLiteral("the program closed the connection")
                           : QStringLiteral("another client is already connected");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("host not found");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("not allowed to connect (permission denied)");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("out of sockets or memory");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("no answer within %1 s").arg(m_options.timeoutSeconds);
    case QAbstractSocket::NetworkError:
        return QStringLiteral("the network is unreachable");
    case QAbstractSocket::UnsupportedSocketOperationError:
        return QStringLiteral("this address family is not supported here");
    default:
        break;
    }
    // Errors without a text of their own show the enumerator's name, or the bare number if the
    // enum has no such value.
    const QMetaEnum e = QMetaEnum::fromType<QAbstractSocket::SocketError>();
    const char *key = e.valueToKey(error);
    return QStringLiteral("the connection failed (%1)")
        .arg(key ? QString::fromLatin1(key) : QString::number(error));
}

// Goes through three stages: the connection itself, the handshake that lists the services, and the
// observer's greeting. A failure in the first two is reported here, so callers just return Failed.
bool ControlSession::connectToObserver()
{
    int socketError = -1;
    // Records the first error, which is the cause; later ones tend to be consequences. It writes
    // to a local variable, so it must be disconnected before this function returns.
    const auto c = connect(m_connection.data(), &QQmlDebugConnection::socketError, this,
                           [&](QAbstractSocket::SocketError e) {
                               if (socketError < 0)
                                   socketError = int(e);
                           });
    m_connection->connectToHost(m_options.host, m_options.port);
    const bool ok =
        spinUntil([&] { return m_connection->isConnected() || socketError >= 0 || m_disconnected; },
                  m_options.timeoutSeconds);
    disconnect(c);
    // A close without a reported error is treated as a remote close. m_connected is still false
    // here, so that reads as another client being connected.
    if (socketError >= 0 || m_disconnected) {
        failConnection(socketErrorText(
            socketError >= 0 ? socketError : int(QAbstractSocket::RemoteHostClosedError)));
        return false;
    }
    if (!ok || !m_connection->isConnected()) {
        failConnection(QStringLiteral("no answer within %1 s").arg(m_options.timeoutSeconds));
        return false;
    }
    // From now on a remote close is described as the program closing the connection.
    m_connected = true;
    // Lasting handler for errors during the session. After the disconnected signal it stays quiet,
    // as the code running the commands reports the closed connection.
    connect(m_connection.data(), &QQmlDebugConnection::socketError, this,
            [this](QAbstractSocket::SocketError e) {
                if (!m_disconnected)
                    failConnection(socketErrorText(int(e)));
            });
    // The handshake tells which services the program offers.
    spinUntil(
        [&] { return m_observer->state() != QQmlDebugClient::NotConnected && m_engine->isKnown(); },
        m_options.timeoutSeconds);
    // The wait above may have run out, so the state is what decides. Just the observer is
    // required: without the engine debugger the session goes on, and the commands that need it say
    // so.
    if (m_observer->state() != QQmlDebugClient::Enabled) {
        failConnection(QStringLiteral("the program does not offer the %1 service")
                           .arg(QLatin1String(P::serviceName())));
        return false;
    }
    // The observer greets a new client with the current tool; let that arrive first.
    sync();
    return true;
}

// Called from the event loop, so it can run in the middle of a command that is waiting.
void ControlSession::onMessage(const QByteArray &bytes)
{
    const ObserverMessage m = ObserverMessage::decode(bytes);
    // The last mode is kept for two uses: a value of 0 or more proves that an observer answered,
    // and sendCommand needs it to know when choosing the picker gets no reply.
    if (m.kind == P::ToolChanged && m.complete)
        m_toolMode = m.value;
    m_received << m;
    // Prints when everything is to be shown or while a command is waiting for its answer. Other
    // messages are stored with a false mark, so a later watch or wait can still show them.
    const bool print = m_printAll || m_answering;
    // Must grow together with m_received, since entry i of both describes the same message.
    m_printed << print;
    if (print)
        printMessage(m, false);
}

// The direction is a field in JSON and an arrow in text: "-> " for sent, "<- " for received.
void ControlSession::printMessage(const ObserverMessage &message, bool outgoing)
{
    if (m_options.json) {
        QJsonObject o = message.toJson();
        o.insert(QStringLiteral("direction"),
                 outgoing ? QStringLiteral("sent") : QStringLiteral("received"));
        writeJson(o);
    } else {
        writeLine((outgoing ? QStringLiteral("-> ") : QStringLiteral("<- ")) + message.toText());
    }
}

// Waits until the program has handled everything sent so far and its answers are here. The
// engine debugger answers on the same connection after the observer's messages sent before
// its query, so its answer is the barrier; without it, a short quiet period has to do.
void ControlSession::sync()
{
    if (m_disconnected)
        return;
    if (m_engine->isEnabled()) {
        m_engine->barrier();
        return;
    }
    // Starting at -1 forces a first round. If 2 messages are there and a third comes, the next
    // round sets seen to 3; when 0.3 s then pass without another, the sizes agree and the loop
    // ends.
    int seen = -1;
    while (seen != m_received.size() && !m_disconnected && !m_interrupted) {
        seen = m_received.size();
        spinUntil([&] { return m_received.size() != seen || m_disconnected; }, 0.3);
    }
}

// Besides returning the tree it rebuilds the index used by resolveId. If the read fails, the old
// index and its valid mark stay as they were.
bool ControlSession::fetchTree(QList<Node> *roots)
{
    if (!m_engine->fetchTree(roots))
        return false;
    m_idsByName.clear();
    m_knownIds.clear();
    // A std::function held by reference, so that the lambda can call itself for the children.
    // Internal nodes are indexed too; hiding them is left to showTree.
    std::function<void(const QList<Node> &)> index = [&](const QList<Node> &nodes) {
        for (const Node &n : nodes) {
            m_knownIds.insert(n.id);
            // A name maps to a list, as the same QML id can occur on several objects, for instance
            // one in each instance of a component.
            if (!n.qmlId.isEmpty())
                m_idsByName[n.qmlId] << n.id;
            index(n.children);
        }
    };
    index(*roots);
    m_treeValid = true;
    return true;
}

// Turns "@name" or a number into a debug id. It reports a failure itself, so callers pass the
// status on without a further message. id is set reliably just when the result is Ok.
int ControlSession::resolveId(const ClientCommand &command, const QString &word, qint32 *id)
{
    // Without the engine debugger ids cannot be checked, only passed on.
    const bool canCheck = m_engine->isEnabled();
    // The tree is read when the cached index is stale, not for each id: "select 4 5 6" costs at
    // most one read.
    if (canCheck && !m_treeValid) {
        QList<Node> roots;
        if (!fetchTree(&roots)) {
            fail(command, QStringLiteral("could not read the object tree"));
            return Failed;
        }
    }
    if (word.startsWith(QLatin1Char('@'))) {
        const QString name = word.mid(1);
        if (!canCheck) {
            fail(command,
                 QStringLiteral("%1: QML ids need the engine debugger (QmlDebugger "
                                "service), which the program does not offer")
                     .arg(word));
            return Failed;
        }
        const QList<qint32> ids = m_idsByName.value(name);
        if (ids.isEmpty()) {
            fail(command, QStringLiteral("no object with QML id '%1'").arg(name));
            return NoSuchObject;
        }
        // An ambiguous name is refused instead of taking the first match, since the command might
        // then change the wrong object. The message lists the numbers to choose from.
        if (ids.size() > 1) {
            QStringList numbers;
            for (qint32 i : ids)
                numbers << QString::number(i);
            fail(command,
                 QStringLiteral("QML id '%1' names %2 objects (debug ids %3): give one of "
                                "the debug ids")
                     .arg(name)
                     .arg(ids.size())
                     .arg(numbers.join(QLatin1String(", "))));
            return BadInput;
        }
        *id = ids.first();
        return Ok;
    }
    *id = word.toInt();
    // The form was checked by parse. Here the number must also belong to an object in the tree, if
    // there is an engine debugger to ask.
    if (canCheck && !m_knownIds.contains(*id)) {
        fail(command, QStringLiteral("no object with debug id %1").arg(*id));
        return NoSuchObject;
    }
    return Ok;
}

int ControlSession::ensureObserver(const ClientCommand &command)
{
    // The observer greets every client it is made for; a program without one never does.
    // Commands whose answer the protocol leaves open would otherwise vanish without a word.
    if (m_toolMode < 0 && !m_observerMissing) {
        spinUntil([&] { return m_toolMode >= 0 || m_disconnected; }, m_options.timeoutSeconds);
        // Remembers the failed wait, so that later commands fail at once instead of each spending
        // the full timeout. An interrupted wait proves nothing and is not remembered.
        m_observerMissing = m_toolMode < 0 && !m_interrupted;
    }
    // A lost connection also counts as Ok here, because runOne tests for it after each command and
    // reports it.
    if (m_toolMode >= 0 || m_disconnected)
        return Ok;
    fail(command, QStringLiteral("the program offers no observer: is its plugin loaded?"));
    return Failed;
}

// Works in fixed stages: build the message and resolve its ids, make sure an observer is there,
// send, wait for the defined answer, sync, then do what reload and create need on top. Until the
// send, a failure returns with nothing sent.
int ControlSession::sendCommand(const ClientCommand &command)
{
    const QString &n = command.name;
    const QStringList &a = command.args;
    auto onOff = [&] { return a.value(0) == QLatin1String("on"); };
    QByteArray message;
    // Set for commands that add, remove or move objects, after which the cached ids can no longer
    // be relied on.
    bool changesTree = false;
    int answer = -1; // the kind the protocol defines as the answer, if any
    int status = Ok;

    if (n == QLatin1String("design")) {
        message = W::setDesignMode(onOff());
        answer = P::SetDesignMode;
    } else if (n == QLatin1String("pause")) {
        message = W::setAnimationPaused(onOff());
    } else if (n == QLatin1String("ontop")) {
        message = W::showAppOnTop(onOff());
        answer = P::ShowAppOnTop;
    } else if (n == QLatin1String("tool")) {
        const QString t = a.value(0);
        // parse let through just four tool words, so whatever is left at the end of the chain is
        // "picker".
        const P::Tool tool = t == QLatin1String("select") ? P::SelectTool
            : t == QLatin1String("marquee")               ? P::SelectMarqueeTool
            : t == QLatin1String("zoom")                  ? P::ZoomTool
                                                          : P::ColorPickerTool;
        message = W::changeTool(tool);
        // Choosing the colour picker again is the one tool change that is not answered.
        if (!(tool == P::ColorPickerTool && m_toolMode == P::PickColorMode))
            answer = P::ToolChanged;
    } else if (n == QLatin1String("select")) {
        QVector<qint32> ids;
        // Each id is resolved before anything is sent, so one bad id leaves the selection as it
        // was. No ids give an empty list, which clears the selection.
        for (const QString &w : a) {
            qint32 id = 0;
            if ((status = resolveId(command, w, &id)) != Ok)
                return status;
            ids << id;
        }
        message = W::setCurrentObjects(ids);
    } else if (n == QLatin1String("speed")) {
        message = W::setAnimationSpeed(a.value(0).toDouble());
    } else if (n == QLatin1String("reload")) {
        message = W::reload();
        changesTree = true;
        // The first of two replies: this one shows that the request was taken, and the wait for
        // Reloaded further down shows that the scene is back.
        answer = P::ContextPathUpdated;
    } else if (n == QLatin1String("clear-cache")) {
        message = W::clearComponentCache();
    } else if (n == QLatin1String("create")) {
        qint32 parent = 0;
        if ((status = resolveId(command, a.value(0), &parent)) != Ok)
            return status;
        QStringList imports;
        QString file;
        // Option pairs follow PARENT and QML, and parse made sure each has its value. Repeated
        // --import lines add up, while a later --file replaces an earlier one.
        for (int i = 2; i + 1 < a.size(); i += 2) {
            if (a.at(i) == QLatin1String("--import"))
                imports << a.at(i + 1);
            else
                file = a.at(i + 1);
        }
        if (imports.isEmpty())
            imports << QStringLiteral("import QtQuick 1.1");
        message = W::createObject(a.value(1), parent, imports, file);
        changesTree = true;
    } else if (n == QLatin1String("move")) {
        qint32 id = 0;
        qint32 parent = 0;
        if ((status = resolveId(command, a.value(0), &id)) != Ok
            || (status = resolveId(command, a.value(1), &parent)) != Ok)
            return status;
        message = W::moveObject(id, parent);
        changesTree = true;
    } else if (n == QLatin1String("destroy")) {
        qint32 id = 0;
        if ((status = resolveId(command, a.value(0), &id)) != Ok)
            return status;
        message = W::destroyObject(id);
        changesTree = true;
    } else if (n == QLatin1String("context")) {
        message = W::setContextPathIndex(a.value(0).toInt());
    } else if (n == QLatin1String("ids")) {
        // Two parallel lists: ids[i] belongs to names[i], so both loops append to the two
        // together.
        QVector<qint32> ids;
        QStringList names;
        if (a.isEmpty()) {
            QList<Node> roots;
            if (!fetchTree(&roots)) {
                fail(command, QStringLiteral("could not read the object tree for its QML ids"));
                return Failed;
            }
            // Visits the whole tree, a node before its children, and skips objects without a QML
            // id while still looking below them.
            std::function<void(const QList<Node> &)> collect = [&](const QList<Node> &nodes) {
                for (const Node &node : nodes) {
                    if (!node.qmlId.isEmpty()) {
                        ids << node.id;
                        names << node.qmlId;
                    }
                    collect(node.children);
                }
            };
            collect(roots);
        }
        for (const QString &pair : a) {
            // "12=box" adds 12 and box. These numbers go out without being looked up in the tree.
            const int eq = pair.indexOf(QLatin1Char('='));
            ids << pair.left(eq).toInt();
            names << pair.mid(eq + 1);
        }
        message = W::objectIdList(ids, names);
    }

    // Needed just for commands without a defined answer. For the others a missing observer shows
    // when the answer does not come.
    if (answer < 0 && (status = ensureObserver(command)) != Ok)
        return status;

    // Taken after resolveId and ensureObserver, which both let messages arrive, and before the
    // send, so an earlier message of the same kind is not taken for the answer.
    const int from = m_received.size();
    const int createdFrom = m_created.size();
    // A following 'wait' starts here too. With 7 messages stored before a reload, it looks from
    // index 7 and finds a Reloaded that came while the reload was still running.
    m_waitFrom = from;
    auto answered = [&](int kind) {
        for (int i = from; i < m_received.size(); ++i) {
            if (m_received.at(i).kind == kind)
                return true;
        }
        return false;
    };
    // Makes onMessage print what arrives from now on. Each way out below has to clear it again, or
    // later unrelated messages would be printed as well.
    m_answering = true;
    if (m_options.verbose)
        printMessage(ObserverMessage::decode(message), true);
    m_observer->sendMessage(message);
    // A timeout is an error. An interrupt or a lost connection is not reported here: both fall
    // through the steps below, and runOne deals with the connection.
    if (answer >= 0
        && !spinUntil([&] { return answered(answer) || m_disconnected; }, m_options.timeoutSeconds)
        && !m_interrupted) {
        m_answering = false;
        ObserverMessage expected;
        expected.kind = answer;
        const QString kind = expected.kindName();
        // Without a greeting the likely cause is that no observer is loaded, so the message says
        // that instead of naming the kind that failed to come.
        if (m_toolMode < 0)
            fail(command, QStringLiteral("the program offers no observer: is its plugin loaded?"));
        else
            fail(command,
                 QStringLiteral("the observer did not answer (no %1 within %2 s)")
                     .arg(kind)
                     .arg(m_options.timeoutSeconds));
        return Failed;
    }
    // Collects what else the command caused, such as further messages or the announcement of a
    // created object, before the results are looked at.
    sync();
    if (changesTree)
        m_treeValid = false;

    if (n == QLatin1String("reload") && !m_disconnected && !m_interrupted) {
        // The scene is loaded again when the observer says Reloaded; a file that no longer
        // compiles never gets there, and the program prints why.
        if (!spinUntil([&] { return answered(P::Reloaded) || m_disconnected; },
                       m_options.timeoutSeconds)
            && !m_interrupted) {
            m_answering = false;
            fail(command,
                 QStringLiteral("the scene was not loaded again within %1 s (the program "
                                "prints why on its error output)")
                     .arg(m_options.timeoutSeconds));
            return BadInput;
        }
    }
    m_answering = false;

    if (n == QLatin1String("create") && m_engine->isEnabled() && !m_disconnected) {
        // The engine debugger announces every object a component creates. One whose imports
        // come over the network is made once they are in: wait for it as for an answer.
        const bool remote =
            std::any_of(command.args.cbegin(), command.args.cend(), [](const QString &a) {
                return a.contains(QLatin1String("http://"))
                    || a.contains(QLatin1String("https://"));
            });
        // Local objects have been announced by the end of sync, so the extra wait is made just for
        // remote imports that have not delivered yet.
        if (m_created.size() == createdFrom && remote && !m_interrupted)
            spinUntil([&] { return m_created.size() > createdFrom || m_disconnected; },
                      m_options.timeoutSeconds);
        if (m_created.size() == createdFrom) {
            fail(command,
                 QStringLiteral("no object was created (the program prints why on its error "
                                "output)"));
            return BadInput;
        }
        // The first id announced since the send. With 3 ids known before, createdFrom is 3 and the
        // new object is entry 3.
        const qint32 id = m_created.at(createdFrom);
        if (m_options.json)
            writeJson(QJsonObject {{QStringLiteral("created"), id}});
        else
            writeLine(QStringLiteral("created %1").arg(id));
    }
    return Ok;
}

// Indents by two spaces a level, so a grandchild of a root starts at column 4. Children follow
// their parent directly.
void ControlSession::printTree(const QList<Node> &nodes, int depth)
{
    for (const Node &n : nodes) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + QString::number(n.id)
            + QLatin1Char(' ') + n.type;
        if (!n.qmlId.isEmpty())
            line += QStringLiteral(" id=") + n.qmlId;
        if (!n.objectName.isEmpty())
            line += QStringLiteral(" name=\"%1\"").arg(n.objectName);
        writeLine(line);
        printTree(n.children, depth + 1);
    }
}

// Reads the tree afresh instead of using the cache, and thereby renews the id index for the
// commands that follow.
int ControlSession::showTree(const ClientCommand &command)
{
    QList<Node> roots;
    if (!fetchTree(&roots)) {
        // A program that offers the engine debugger but does not answer (stopped, or busy for
        // longer than --timeout) must not be told it lacks the service.
        fail(command,
             m_engine->isEnabled()
                 ? QStringLiteral("could not read the object tree: the engine debugger did not "
                                  "answer within %1 s")
                       .arg(m_options.timeoutSeconds)
                 : QStringLiteral("could not read the object tree (the program must "
                                  "offer the QmlDebugger service)"));
        return Failed;
    }
    // Filters this local copy after the index was built, so the id of a hidden helper can still be
    // used in other commands.
    if (!command.all && !m_options.all)
        roots = withoutInternals(roots);
    if (m_options.json) {
        std::function<QJsonArray(const QList<Node> &)> toJson = [&](const QList<Node> &nodes) {
            QJsonArray a;
            for (const Node &n : nodes) {
                QJsonObject o {{QStringLiteral("id"), n.id},
                               {QStringLiteral("type"), n.type},
                               {QStringLiteral("qmlId"), n.qmlId},
                               {QStringLiteral("objectName"), n.objectName}};
                // The key is left out for ordinary objects. It can appear just when --all keeps
                // the helpers in the list.
                if (n.internal)
                    o.insert(QStringLiteral("internal"), true);
                o.insert(QStringLiteral("children"), toJson(n.children));
                a.append(o);
            }
            return a;
        };
        writeJson(QJsonObject {{QStringLiteral("tree"), toJson(roots)}});
    } else {
        printTree(roots, 0);
    }
    return Ok;
}

// Shared first half of props and set: checks the service, resolves the id in args[0] and reads the
// object. need opens the error sentence, as in "properties need the engine debugger ...".
int ControlSession::fetchObject(const ClientCommand &command, const QString &need, qint32 *id,
                                EngineInspector::Object *object)
{
    if (!m_engine->isEnabled()) {
        fail(command,
             need
                 + QStringLiteral(" the engine debugger (QmlDebugger service), which the program "
                                  "does not offer"));
        return Failed;
    }
    const int status = resolveId(command, command.args.value(0), id);
    if (status != Ok)
        return status;
    if (!m_engine->fetchObject(*id, object)) {
        fail(command, QStringLiteral("the engine debugger did not answer"));
        return Failed;
    }
    // Here the query was answered but brought no object, as can happen when it vanished after the
    // index was read. That is a different status from getting no answer.
    if (object->id < 0) {
        fail(command, QStringLiteral("no object with debug id %1").arg(*id));
        return NoSuchObject;
    }
    return Ok;
}

int ControlSession::showProperties(const ClientCommand &command)
{
    qint32 id = 0;
    EngineInspector::Object object;
    const int status = fetchObject(command, QStringLiteral("properties need"), &id, &object);
    if (status != Ok)
        return status;
    // A sorted copy, so the listing has the same order from one call to the next and two outputs
    // can be compared line by line.
    QList<EngineInspector::Property> properties = object.properties;
    std::sort(properties.begin(), properties.end(),
              [](const EngineInspector::Property &a, const EngineInspector::Property &b) {
                  return a.name < b.name;
              });
    if (m_options.json) {
        QJsonArray list;
        for (const EngineInspector::Property &p : qAsConst(properties))
            list.append(propertyJson(p));
        writeJson(QJsonObject {{QStringLiteral("id"), object.id},
                               {QStringLiteral("type"), object.type},
                               {QStringLiteral("qmlId"), object.qmlId},
                               {QStringLiteral("objectName"), object.objectName},
                               {QStringLiteral("properties"), list}});
        return Ok;
    }
    writeLine(objectTitle(object));
    for (const EngineInspector::Property &p : qAsConst(properties))
        writeLine(QStringLiteral("  ") + propertyLine(p));
    return Ok;
}

// Reads the object, writes, then reads it again, because the difference between the two readings
// is what shows whether a literal value was taken.
int ControlSession::setProperty(const ClientCommand &command)
{
    const QString name = command.args.value(1);
    const QString value = command.args.value(2);
    qint32 id = 0;
    EngineInspector::Object before;
    const int status =
        fetchObject(command, QStringLiteral("setting properties needs"), &id, &before);
    if (status != Ok)
        return status;
    // Points into before, which therefore has to stay alive and unchanged until the comparison at
    // the end.
    const EngineInspector::Property *old = findProperty(before, name);
    if (!old) {
        fail(command, QStringLiteral("%1 has no property '%2'").arg(objectTitle(before), name));
        return NoSuchObject;
    }
    if (command.binding) {
        // The engine debugger takes any text as a binding and only the program sees it fail:
        // try it in the object's context first.
        QVariant result;
        if (!m_engine->evaluate(id, value, &result)) {
            fail(command, QStringLiteral("the engine debugger did not answer"));
            return Failed;
        }
        // A failing expression comes back as this text and not as an error, so it is what tells a
        // bad binding from a good one. Nothing has been written yet at this point.
        if (result.toString() == QLatin1String("<undefined>")) {
            fail(command,
                 QStringLiteral("the expression '%1' fails or gives undefined in the context "
                                "of %2")
                     .arg(value, objectTitle(before)));
            return BadInput;
        }
    }
    // Two separate outcomes: the return value tells whether an answer came, accepted what the
    // answer was.
    bool accepted = false;
    if (!m_engine->setProperty(id, name, value, command.binding, &accepted)) {
        fail(command, QStringLiteral("the engine debugger did not answer"));
        return Failed;
    }
    if (!accepted) {
        fail(command, QStringLiteral("the program refused to set %1").arg(name));
        return BadInput;
    }
    EngineInspector::Object after;
    if (!m_engine->fetchObject(id, &after) || after.id < 0) {
        fail(command, QStringLiteral("the object is gone"));
        return NoSuchObject;
    }
    const EngineInspector::Property *now = findProperty(after, name);
    if (!now) {
        fail(command, QStringLiteral("the property is gone"));
        return NoSuchObject;
    }
    // The engine debugger says yes to every write of a property that exists: whether the value
    // was taken shows in the value.
    if (!command.binding && now->value == old->value
        && !PropertyValue::sameValue(old->value, value, old->typeName)) {
        // Reached when the value stayed the same though a different one was asked for. With width
        // at 40, setting 40 passes as already equal. Setting abc fails as not a value, since it
        // does not convert. Setting 50 on a property that stays at 40 is reported as read-only.
        const QString why = PropertyValue::converts(value, old->value, old->typeName)
            ? QStringLiteral("%1 is read-only").arg(name)
            : QStringLiteral("'%1' is not a value for %2 (%3)").arg(value, name, old->typeName);
        fail(command, why);
        return BadInput;
    }
    // Prints the value read back, not the text typed, so a value that the program adjusted shows
    // as it ended up.
    if (m_options.json) {
        QJsonObject o = propertyJson(*now);
        o.insert(QStringLiteral("id"), id);
        writeJson(o);
    } else {
        writeLine(propertyLine(*now));
    }
    return Ok;
}

// Messages that arrived since the last command was sent count as well, so a wait can succeed at
// once. Without SECONDS the general timeout applies, and with 0 just the messages already stored
// are considered.
int ControlSession::waitFor(const ClientCommand &command)
{
    const double seconds = command.seconds < 0 ? m_options.timeoutSeconds : command.seconds;
    int found = -1;
    m_answering = true;
    spinUntil(
        [&] {
            for (int i = m_waitFrom; i < m_received.size(); ++i) {
                if (m_received.at(i).kind == command.waitKind) {
                    found = i;
                    return true;
                }
            }
            return m_disconnected;
        },
        seconds);
    m_answering = false;
    if (found < 0) {
        // Stopping a wait by hand is not a failure, so it gives no message and no error status.
        if (m_interrupted)
            return Ok;
        fail(command,
             QStringLiteral("no %1 message within %2 s").arg(command.args.value(0)).arg(seconds));
        return TimedOut;
    }
    // What came before the wait began is shown now: it is what was waited for.
    for (int i = m_waitFrom; i <= found; ++i) {
        // The mark keeps a message that onMessage has already printed from appearing twice.
        if (!m_printed.at(i)) {
            m_printed[i] = true;
            printMessage(m_received.at(i), false);
        }
    }
    // The found message is used up: two waits for the same kind in a row need two messages. Found
    // at index 9, the next search starts at 10.
    m_waitFrom = found + 1;
    return Ok;
}

// Runs one command of whatever kind and returns its status. The callers deal with Quit themselves,
// so that case has nothing to do.
int ControlSession::runOne(const ClientCommand &command)
{
    int status = Ok;
    // An interrupt left from before would make the first spinUntil of this command give up at
    // once.
    m_interrupted = false;
    switch (command.kind) {
    case ClientCommand::Send:
        status = sendCommand(command);
        break;
    case ClientCommand::Tree:
        status = showTree(command);
        break;
    case ClientCommand::Props:
        status = showProperties(command);
        break;
    case ClientCommand::Set:
        status = setProperty(command);
        break;
    case ClientCommand::Echo:
        if (m_options.json)
            writeJson(QJsonObject {{QStringLiteral("echo"), command.args.join(QLatin1Char(' '))}});
        else
            writeLine(command.args.join(QLatin1Char(' ')));
        break;
    case ClientCommand::Help:
        std::fputs(qPrintable(ClientCommand::help()), stdout);
        std::fflush(stdout);
        break;
    case ClientCommand::Quit:
        break;
    case ClientCommand::Watch: {
        // From the start of the connection: the observer's greeting is part of what it said.
        for (int i = 0; i < m_received.size(); ++i) {
            if (!m_printed.at(i)) {
                m_printed[i] = true;
                printMessage(m_received.at(i), false);
            }
        }
        // Put back afterwards instead of being set to false, because the interactive session and
        // --verbose have it on already.
        const bool printAll = m_printAll;
        m_printAll = true;
        // Running out of time is the normal end of a watch, so the result is not looked at and the
        // status stays Ok.
        spinUntil([&] { return m_disconnected; }, command.seconds < 0 ? 1e9 : command.seconds);
        m_printAll = printAll;
        break;
    }
    case ClientCommand::Wait:
        status = waitFor(command);
        break;
    }
    // Outranks the command's own status, including Ok: after a lost connection there is nothing
    // left to run commands on.
    if (m_disconnected) {
        failConnection(QStringLiteral("the connection closed"));
        return Failed;
    }
    return status;
}

// Takes a list that was parsed beforehand and stops at the first command that fails, returning its
// status.
int ControlSession::run(const QList<ClientCommand> &commands)
{
    if (!connectToObserver())
        return Failed;
    for (const ClientCommand &c : commands) {
        if (c.kind == ClientCommand::Quit)
            break;
        const int status = runOne(c);
        if (status != Ok)
            return status;
    }
    return Ok;
}

// Returns the next line without its newline, or false at the end of the input or when the
// connection is lost with nothing buffered.
bool ControlSession::readLine(int fd, QString *line)
{
    // Messages keep arriving and are printed while we wait for the next line.
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    connect(&notifier, &QSocketNotifier::activated, this, [&] {
        // One read can bring several lines or part of one. The raw bytes gather in m_input and are
        // decoded a line at a time, so a UTF-8 character split between two reads stays whole.
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            m_input.append(buffer, int(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_inputEnded = true;
    });
    // If an earlier read already brought a full line, the condition holds at once and no new input
    // is awaited.
    spinUntil([&] { return m_input.contains('\n') || m_inputEnded || m_disconnected; }, 1e9);
    int end = m_input.indexOf('\n');
    if (end < 0) {
        if (m_input.isEmpty())
            return false;
        end = m_input.size(); // a last line without its newline
    }
    *line = QString::fromUtf8(m_input.left(end));
    // Removes the line and its newline and keeps the rest for the next call: from "a\nb", end is
    // 1, two bytes go and "b" remains.
    m_input.remove(0, end + 1);
    return true;
}

int ControlSession::runStream(int fd, const QString &origin)
{
    if (!connectToObserver())
        return Failed;
    QString line;
    // Counts blank and comment lines too, for which parseScript returns an empty list, so the
    // numbers match the input.
    for (int number = 1; !m_disconnected && readLine(fd, &line); ++number) {
        QList<ClientCommand> commands;
        QString error;
        if (!ClientCommand::parseScript(line, origin, &commands, &error)) {
            // parseScript numbers the lines of its own text: put ours in.
            writeError(error.replace(origin + QStringLiteral(":1:"),
                                     QStringLiteral("%1:%2:").arg(origin).arg(number)));
            return BadInput;
        }
        for (ClientCommand &c : commands) {
            if (c.kind == ClientCommand::Quit)
                return Ok;
            // Replaces the origin from parseScript, which saw a text of a single line and numbered
            // it 1.
            c.origin = QStringLiteral("%1:%2").arg(origin).arg(number);
            const int status = runOne(c);
            if (status != Ok)
                return status;
        }
    }
    // Covers a connection lost while waiting for input. If it is lost during a command, runOne
    // reports it and the loop has already returned.
    if (m_disconnected) {
        failConnection(QStringLiteral("the connection closed"));
        return Failed;
    }
    return Ok;
}

// Serves both a person at a terminal and a program writing to standard input. Unlike the other two
// ways of running, a failing command does not end it.
int ControlSession::runInteractive()
{
    // Set before connecting, so that the observer's greeting is printed as well.
    m_printAll = true;
    if (!connectToObserver())
        return Failed;
    if (m_toolMode < 0)
        writeError(QStringLiteral("the program's observer has not greeted us: is its plugin "
                                  "loaded? (tree, props and set work without it)"));

    // One command a line; a command that fails says why and the session goes on.
    bool quit = false;
    // Handles one line for both loops below. Commands run here keep an empty origin, so their
    // errors carry no file and line.
    auto runLine = [&](const QString &text) {
        QStringList words;
        QString error;
        ClientCommand c;
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(QLatin1Char('#')))
            return;
        if (!ClientCommand::splitLine(text, &words, &error)
            || !ClientCommand::parse(words, &c, &error)) {
            writeError(error);
            return;
        }
        if (c.kind == ClientCommand::Quit) {
            // A lambda cannot leave the caller's loop, so it sets a flag that both loops test.
            quit = true;
            return;
        }
        runOne(c);
        if (m_interrupted && m_editor)
            writeLine(QStringLiteral("(interrupted)"));
        // Cleared so that the interrupt ends one command and not the next wait as well.
        m_interrupted = false;
    };

    // Without a terminal the lines are read plainly, with no prompt, completion or history file.
    if (!LineEditor::isTerminal(0, 1)) {
        QString line;
        while (!quit && !m_disconnected && readLine(0, &line))
            runLine(line);
        if (m_disconnected) {
            failConnection(QStringLiteral("the connection closed"));
            return Failed;
        }
        return Ok;
    }

    LineEditor editor(0, 1);
    if (!editor.start()) {
        writeError(QStringLiteral("cannot set up the terminal"));
        return Failed;
    }
    editor.setPrompt(QStringLiteral("observerctl> "));
    editor.setCompletions(ClientCommand::commandNames());
    editor.setHistory(loadHistory());
    // From here on writeLine and writeError work around the prompt. The editor is a local object,
    // so the pointer must be cleared before this function returns.
    m_editor = &editor;

    QString entered;
    bool haveLine = false;
    bool ended = false;
    // The handlers just record what happened. The command is run by the loop below and not inside
    // the signal, since runOne runs the event loop itself.
    connect(&editor, &LineEditor::lineEntered, this, [&](const QString &line) {
        entered = line;
        haveLine = true;
    });
    connect(&editor, &LineEditor::endOfInput, this, [&] { ended = true; });
    // Sets the flag that spinUntil tests, which is how Ctrl+C gets a running command out of its
    // wait.
    connect(&editor, &LineEditor::interrupted, this, [&] { m_interrupted = true; });

    while (!quit && !ended && !m_disconnected) {
        haveLine = false;
        editor.readLine();
        m_interrupted = false;
        spinUntil([&] { return haveLine || ended || m_disconnected; }, 1e9);
        if (!haveLine)
            break;
        runLine(entered);
    }
    // From here on no more lines are edited. The pointer is cleared next, so the closing messages
    // are printed without touching the prompt.
    editor.finish();
    m_editor = nullptr;
    // Saved before the connection is checked, so the commands typed are kept even when the session
    // ends with an error.
    saveHistory(editor.history());
    if (m_disconnected) {
        failConnection(QStringLiteral("the connection closed"));
        return Failed;
    }
    return Ok;
}
