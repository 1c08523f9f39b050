#ifndef CONTROLSESSION_H
#define CONTROLSESSION_H

#include "clientcommand.h"
#include "engineinspector.h"
#include "observermessage.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>

#include <functional>

class LineEditor;
class ObserverClient;
class QJsonObject;
class QQmlDebugConnection;

// One conversation with an observer: connects, runs commands in order and prints their answers.
class ControlSession : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString host = QStringLiteral("127.0.0.1");
        quint16 port = 3768;
        bool json = false;
        bool verbose = false;
        bool all = false;
        double timeoutSeconds = 10;
    };

    // Exit statuses of observerctl.
    enum Status {
        Ok = 0,
        Failed = 1, // no connection, the connection closed, or no observer answered
        BadInput = 2,
        NoSuchObject = 3,
        TimedOut = 4
    };

    explicit ControlSession(const Options &options, QObject *parent = nullptr);
    ~ControlSession() override;

    // Runs the commands; the exit status of observerctl (0 when all went well).
    int run(const QList<ClientCommand> &commands);
    // Runs commands as they arrive on the file descriptor, one a line, until its end or the
    // first that fails: a script piped in by another program.
    int runStream(int fd, const QString &origin);
    // The interactive session on standard input: every message is printed as it arrives, a
    // command that fails says why and the session goes on. With a terminal on both ends,
    // lines are edited at a prompt, with history.
    int runInteractive();

private:
    bool connectToObserver();
    bool readLine(int fd, QString *line);
    int runOne(const ClientCommand &command);
    int sendCommand(const ClientCommand &command);
    int showTree(const ClientCommand &command);
    int showProperties(const ClientCommand &command);
    int setProperty(const ClientCommand &command);
    int waitFor(const ClientCommand &command);
    int ensureObserver(const ClientCommand &command);
    bool fetchTree(QList<EngineInspector::Node> *roots);
    int resolveId(const ClientCommand &command, const QString &word, qint32 *id);
    // The object the command's first word names, as the engine debugger has it now. Without
    // the engine debugger the command fails with "<need> the engine debugger ...".
    int fetchObject(const ClientCommand &command, const QString &need, qint32 *id,
                    EngineInspector::Object *object);
    void printTree(const QList<EngineInspector::Node> &nodes, int depth);
    void printMessage(const ObserverMessage &message, bool outgoing);
    void sync();
    bool spinUntil(const std::function<bool()> &done, double seconds);
    void closeConnection();
    void fail(const ClientCommand &command, const QString &why);
    void failConnection(const QString &why);
    QString socketErrorText(int error) const;

    void writeLine(const QString &line);
    void writeJson(const QJsonObject &object);
    void writeError(const QString &line);

    void onMessage(const QByteArray &bytes);

    Options m_options;
    QScopedPointer<QQmlDebugConnection> m_connection;
    ObserverClient *m_observer = nullptr;
    EngineInspector *m_engine = nullptr;
    LineEditor *m_editor = nullptr;

    QList<ObserverMessage> m_received;
    QVector<bool> m_printed; // parallel to m_received
    int m_waitFrom = 0; // received messages before this index are no longer waited for
    bool m_printAll = false; // the session, or --verbose: every message as it arrives
    bool m_answering = false; // a command is waiting for its answers: print what comes
    bool m_disconnected = false;
    bool m_connected = false;
    bool m_interrupted = false; // Ctrl+C in the session
    bool m_observerMissing = false; // waited once for a greeting that did not come
    int m_toolMode = -1; // as the observer last reported it
    QList<qint32> m_created; // debug ids the engine announced, in order

    bool m_treeValid = false;
    QHash<QString, QList<qint32>> m_idsByName;
    QSet<qint32> m_knownIds;
    QByteArray m_input;
    bool m_inputEnded = false;
};

#endif // CONTROLSESSION_H
