#include "controlsession.h"

#include "observerclient.h"

#include <private/qqmldebugconnection_p.h>
#include <private/qqmlenginedebugclient_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qsocketnotifier.h>
#include <QtCore/qtimer.h>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

using P = ObserverProtocol;

void writeLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void writeJson(const QJsonObject &o)
{
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    std::fflush(stdout);
}

void writeError(const QString &line)
{
    std::fprintf(stderr, "observerctl: %s\n", qPrintable(line));
}

} // namespace

// Exit statuses: 1 for a connection that failed or went away, 2 for bad input, 3 for an id that
// names nothing, 4 for a wait that timed out.
enum ExitStatus { Ok = 0, ConnectionFailed = 1, BadInput = 2, NoSuchObject = 3, TimedOut = 4 };

ControlSession::ControlSession(const Options &options, QObject *parent)
    : QObject(parent), m_options(options), m_connection(new QQmlDebugConnection)
{
    m_observer = new ObserverClient(m_connection.data());
    m_engine = new QQmlEngineDebugClient(m_connection.data());
    connect(m_observer, &ObserverClient::received, this, &ControlSession::onMessage);
    connect(m_connection.data(), &QQmlDebugConnection::disconnected, this,
            [this] { m_disconnected = true; });
}

ControlSession::~ControlSession()
{
    // The clients are deleted before the connection they belong to.
    delete m_observer;
    delete m_engine;
}

bool ControlSession::spinUntil(const std::function<bool()> &done, double seconds)
{
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Re-armed every turn: a timer may fire a little early, and an event that is not ours
        // may wake us long before the deadline.
        wake.start(int(qBound<qint64>(1, deadline.remainingTime(), 24 * 3600 * 1000)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ControlSession::failConnection(const QString &why)
{
    writeError(QStringLiteral("%1:%2: %3").arg(m_options.host).arg(m_options.port).arg(why));
}

void ControlSession::fail(const ClientCommand &command, const QString &why)
{
    if (command.origin.isEmpty())
        writeError(why);
    else
        writeError(command.origin + QStringLiteral(": ") + why);
}

bool ControlSession::connectToObserver()
{
    QString socketError;
    connect(m_connection.data(), &QQmlDebugConnection::socketError, this,
            [&](QAbstractSocket::SocketError e) {
                socketError = e == QAbstractSocket::ConnectionRefusedError
                    ? QStringLiteral("connection refused (is the program running with "
                                     "-qmljsdebugger=port:%1?)")
                          .arg(m_options.port)
                    : QStringLiteral("socket error %1").arg(int(e));
            });
    m_connection->connectToHost(m_options.host, m_options.port);
    const bool ok = spinUntil(
        [&] { return m_connection->isConnected() || !socketError.isEmpty() || m_disconnected; },
        m_options.timeoutSeconds);
    if (!socketError.isEmpty()) {
        failConnection(socketError);
        return false;
    }
    if (!ok || !m_connection->isConnected()) {
        failConnection(m_disconnected
                           ? QStringLiteral("the server closed the connection "
                                            "(is another client connected?)")
                           : QStringLiteral("no answer within %1 s").arg(m_options.timeoutSeconds));
        return false;
    }
    // The handshake tells which services the program offers.
    spinUntil([&] { return m_observer->state() != QQmlDebugClient::NotConnected; },
              m_options.timeoutSeconds);
    if (m_observer->state() != QQmlDebugClient::Enabled) {
        failConnection(QStringLiteral("the program does not offer the %1 service")
                           .arg(QLatin1String(P::serviceName())));
        return false;
    }
    // The observer greets a new client with the current tool; let that arrive first.
    sync();
    return true;
}

void ControlSession::onMessage(const QByteArray &bytes)
{
    const ObserverMessage m = ObserverMessage::decode(bytes);
    m_received << m;
    printMessage(m, false);
}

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
    if (m_engine->state() == QQmlDebugClient::Enabled) {
        bool ok = false;
        bool answered = false;
        auto c = connect(m_engine, &QQmlEngineDebugClient::result, this, [&] { answered = true; });
        m_engine->queryAvailableEngines(&ok);
        if (ok)
            spinUntil([&] { return answered || m_disconnected; }, m_options.timeoutSeconds);
        disconnect(c);
        return;
    }
    int seen = -1;
    while (seen != m_received.size() && !m_disconnected) {
        seen = m_received.size();
        spinUntil([&] { return m_received.size() != seen || m_disconnected; }, 0.3);
    }
}

bool ControlSession::fetchTree(QList<TreeNode> *roots)
{
    if (m_engine->state() != QQmlDebugClient::Enabled)
        return false;
    auto query = [&](const std::function<qint32(bool *)> &ask) {
        bool ok = false;
        bool answered = false;
        auto c = connect(m_engine, &QQmlEngineDebugClient::result, this, [&] { answered = true; });
        ask(&ok);
        const bool done = ok
            && spinUntil([&] { return answered || m_disconnected; }, m_options.timeoutSeconds)
            && answered;
        disconnect(c);
        return done;
    };

    if (!query([&](bool *ok) { return m_engine->queryAvailableEngines(ok); }))
        return false;
    const QList<QQmlEngineDebugEngineReference> engines = m_engine->engines();

    QSet<qint32> seen;
    std::function<TreeNode(const QQmlEngineDebugObjectReference &)> toNode =
        [&](const QQmlEngineDebugObjectReference &o) {
            TreeNode n;
            n.id = o.debugId;
            n.type = o.className;
            n.qmlId = o.idString;
            n.objectName = o.name;
            seen.insert(o.debugId);
            for (const QQmlEngineDebugObjectReference &c : o.children)
                n.children << toNode(c);
            return n;
        };
    // Objects are listed per context; each object's query brings its whole subtree, so an
    // object already met inside another's subtree is not listed again.
    std::function<bool(const QQmlEngineDebugContextReference &)> walk =
        [&](const QQmlEngineDebugContextReference &context) {
            for (const QQmlEngineDebugObjectReference &o : context.objects) {
                if (seen.contains(o.debugId))
                    continue;
                if (!query([&](bool *ok) { return m_engine->queryObjectRecursive(o, ok); }))
                    return false;
                *roots << toNode(m_engine->object());
            }
            for (const QQmlEngineDebugContextReference &child : context.contexts) {
                if (!walk(child))
                    return false;
            }
            return true;
        };
    for (const QQmlEngineDebugEngineReference &engine : engines) {
        if (!query([&](bool *ok) { return m_engine->queryRootContexts(engine, ok); }))
            return false;
        if (!walk(m_engine->rootContext()))
            return false;
    }

    m_idsByName.clear();
    m_knownIds = seen;
    std::function<void(const QList<TreeNode> &)> index = [&](const QList<TreeNode> &nodes) {
        for (const TreeNode &n : nodes) {
            if (!n.qmlId.isEmpty() && !m_idsByName.contains(n.qmlId))
                m_idsByName.insert(n.qmlId, n.id);
            index(n.children);
        }
    };
    index(*roots);
    m_treeValid = true;
    return true;
}

bool ControlSession::resolveId(const ClientCommand &command, const QString &word, qint32 *id)
{
    // Without the engine debugger ids cannot be checked, only passed on.
    const bool canCheck = m_engine->state() == QQmlDebugClient::Enabled;
    if (canCheck && !m_treeValid) {
        QList<TreeNode> roots;
        if (!fetchTree(&roots)) {
            fail(command, QStringLiteral("could not read the object tree"));
            return false;
        }
    }
    if (word.startsWith(QLatin1Char('@'))) {
        const QString name = word.mid(1);
        if (!canCheck) {
            fail(command,
                 QStringLiteral("%1: QML ids need the engine debugger (QmlDebugger "
                                "service), which the program does not offer")
                     .arg(word));
            return false;
        }
        if (!m_idsByName.contains(name)) {
            fail(command, QStringLiteral("no object with QML id '%1'").arg(name));
            return false;
        }
        *id = m_idsByName.value(name);
        return true;
    }
    *id = word.toInt();
    if (canCheck && !m_knownIds.contains(*id)) {
        fail(command, QStringLiteral("no object with debug id %1").arg(*id));
        return false;
    }
    return true;
}

bool ControlSession::sendCommand(const ClientCommand &command)
{
    const QString &n = command.name;
    const QStringList &a = command.args;
    auto onOff = [&] { return a.value(0) == QLatin1String("on"); };
    QByteArray message;
    bool changesTree = false;

    if (n == QLatin1String("design")) {
        message = ObserverMessage::withFlag(P::SetDesignMode, onOff());
    } else if (n == QLatin1String("pause")) {
        message = ObserverMessage::withFlag(P::SetAnimationPaused, onOff());
    } else if (n == QLatin1String("ontop")) {
        message = ObserverMessage::withFlag(P::ShowAppOnTop, onOff());
    } else if (n == QLatin1String("tool")) {
        const QString t = a.value(0);
        message =
            ObserverMessage::changeTool(t == QLatin1String("select")        ? P::SelectTool
                                            : t == QLatin1String("marquee") ? P::SelectMarqueeTool
                                            : t == QLatin1String("zoom")    ? P::ZoomTool
                                                                            : P::ColorPickerTool);
    } else if (n == QLatin1String("select")) {
        QVector<qint32> ids;
        for (const QString &w : a) {
            qint32 id = 0;
            if (!resolveId(command, w, &id))
                return false;
            ids << id;
        }
        message = ObserverMessage::setCurrentObjects(ids);
    } else if (n == QLatin1String("speed")) {
        message = ObserverMessage::withNumber(P::SetAnimationSpeed, a.value(0).toDouble());
    } else if (n == QLatin1String("reload")) {
        message = ObserverMessage::withoutFields(P::Reload);
        changesTree = true;
    } else if (n == QLatin1String("clear-cache")) {
        message = ObserverMessage::withoutFields(P::ClearComponentCache);
    } else if (n == QLatin1String("create")) {
        qint32 parent = 0;
        if (!resolveId(command, a.value(0), &parent))
            return false;
        QStringList imports;
        QString file;
        for (int i = 2; i + 1 < a.size(); i += 2) {
            if (a.at(i) == QLatin1String("--import"))
                imports << a.at(i + 1);
            else
                file = a.at(i + 1);
        }
        if (imports.isEmpty())
            imports << QStringLiteral("import QtQuick 1.1");
        message = ObserverMessage::createObject(a.value(1), parent, imports, file);
        changesTree = true;
    } else if (n == QLatin1String("move")) {
        qint32 id = 0;
        qint32 parent = 0;
        if (!resolveId(command, a.value(0), &id) || !resolveId(command, a.value(1), &parent))
            return false;
        message = ObserverMessage::moveObject(id, parent);
        changesTree = true;
    } else if (n == QLatin1String("destroy")) {
        qint32 id = 0;
        if (!resolveId(command, a.value(0), &id))
            return false;
        message = ObserverMessage::withInt(P::DestroyObject, id);
        changesTree = true;
    } else if (n == QLatin1String("context")) {
        message = ObserverMessage::withInt(P::SetContextPathIdx, a.value(0).toInt());
    } else if (n == QLatin1String("ids")) {
        QVector<qint32> ids;
        QStringList names;
        if (a.isEmpty()) {
            QList<TreeNode> roots;
            if (!fetchTree(&roots)) {
                fail(command, QStringLiteral("could not read the object tree for its QML ids"));
                return false;
            }
            std::function<void(const QList<TreeNode> &)> collect =
                [&](const QList<TreeNode> &nodes) {
                    for (const TreeNode &node : nodes) {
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
            const int eq = pair.indexOf(QLatin1Char('='));
            ids << pair.left(eq).toInt();
            names << pair.mid(eq + 1);
        }
        message = ObserverMessage::objectIdList(ids, names);
    }

    m_waitFrom = m_received.size();
    printMessage(ObserverMessage::decode(message), true);
    m_observer->sendMessage(message);
    sync();
    if (changesTree)
        m_treeValid = false;
    return true;
}

void ControlSession::printTree(const QList<TreeNode> &nodes, int depth)
{
    for (const TreeNode &n : nodes) {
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

int ControlSession::runOne(const ClientCommand &command)
{
    switch (command.kind) {
    case ClientCommand::Send:
        if (!sendCommand(command))
            return NoSuchObject;
        break;
    case ClientCommand::Tree: {
        QList<TreeNode> roots;
        if (!fetchTree(&roots)) {
            fail(command,
                 QStringLiteral("could not read the object tree (the program must "
                                "offer the QmlDebugger service)"));
            return ConnectionFailed;
        }
        if (m_options.json) {
            std::function<QJsonArray(const QList<TreeNode> &)> toJson =
                [&](const QList<TreeNode> &nodes) {
                    QJsonArray a;
                    for (const TreeNode &n : nodes) {
                        QJsonObject o {{QStringLiteral("id"), n.id},
                                       {QStringLiteral("type"), n.type},
                                       {QStringLiteral("qmlId"), n.qmlId},
                                       {QStringLiteral("objectName"), n.objectName}};
                        o.insert(QStringLiteral("children"), toJson(n.children));
                        a.append(o);
                    }
                    return a;
                };
            writeJson(QJsonObject {{QStringLiteral("tree"), toJson(roots)}});
        } else {
            printTree(roots, 0);
        }
        break;
    }
    case ClientCommand::Echo:
        if (m_options.json)
            writeJson(QJsonObject {{QStringLiteral("echo"), command.args.join(QLatin1Char(' '))}});
        else
            writeLine(command.args.join(QLatin1Char(' ')));
        break;
    case ClientCommand::Watch:
        spinUntil([&] { return m_disconnected; }, command.seconds < 0 ? 1e9 : command.seconds);
        break;
    case ClientCommand::Wait: {
        const double seconds = command.seconds < 0 ? m_options.timeoutSeconds : command.seconds;
        int found = -1;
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
        if (found < 0) {
            fail(command,
                 QStringLiteral("no %1 message within %2 s")
                     .arg(command.args.value(0))
                     .arg(seconds));
            return TimedOut;
        }
        m_waitFrom = found + 1;
        break;
    }
    }
    if (m_disconnected) {
        failConnection(QStringLiteral("the connection closed"));
        return ConnectionFailed;
    }
    return Ok;
}

int ControlSession::run(const QList<ClientCommand> &commands)
{
    if (!connectToObserver())
        return ConnectionFailed;
    for (const ClientCommand &c : commands) {
        const int status = runOne(c);
        if (status != Ok)
            return status;
    }
    return Ok;
}

bool ControlSession::readLine(int fd, QString *line)
{
    // Messages keep arriving and are printed while we wait for the next line.
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    connect(&notifier, &QSocketNotifier::activated, this, [&] {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            m_input.append(buffer, int(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_inputEnded = true;
    });
    spinUntil([&] { return m_input.contains('\n') || m_inputEnded || m_disconnected; }, 1e9);
    int end = m_input.indexOf('\n');
    if (end < 0) {
        if (m_input.isEmpty())
            return false;
        end = m_input.size(); // a last line without its newline
    }
    *line = QString::fromUtf8(m_input.left(end));
    m_input.remove(0, end + 1);
    return true;
}

int ControlSession::runStream(int fd, const QString &origin)
{
    if (!connectToObserver())
        return ConnectionFailed;
    QString line;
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
            c.origin = QStringLiteral("%1:%2").arg(origin).arg(number);
            const int status = runOne(c);
            if (status != Ok)
                return status;
        }
    }
    if (m_disconnected) {
        failConnection(QStringLiteral("the connection closed"));
        return ConnectionFailed;
    }
    return Ok;
}
