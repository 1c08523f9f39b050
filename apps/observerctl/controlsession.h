#ifndef CONTROLSESSION_H
#define CONTROLSESSION_H

#include "clientcommand.h"
#include "observermessage.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qset.h>

#include <functional>

class QQmlDebugConnection;
class QQmlEngineDebugClient;
class ObserverClient;
struct QQmlEngineDebugObjectReference;

// One conversation with an observer: connects, runs commands in order and prints what comes back.
class ControlSession : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString host = QStringLiteral("127.0.0.1");
        quint16 port = 3768;
        bool json = false;
        double timeoutSeconds = 10;
    };

    explicit ControlSession(const Options &options, QObject *parent = nullptr);
    ~ControlSession() override;

    // Runs the commands; the exit status of observerctl (0 when all went well).
    int run(const QList<ClientCommand> &commands);
    // Runs commands as they arrive on the file descriptor, one a line, until its end: a script
    // piped in by another program, or a person typing.
    int runStream(int fd, const QString &origin);

private:
    struct TreeNode
    {
        qint32 id = -1;
        QString type;
        QString qmlId;
        QString objectName;
        QList<TreeNode> children;
    };

    bool connectToObserver();
    bool readLine(int fd, QString *line);
    int runOne(const ClientCommand &command);
    bool sendCommand(const ClientCommand &command);
    bool fetchTree(QList<TreeNode> *roots);
    bool resolveId(const ClientCommand &command, const QString &word, qint32 *id);
    void printTree(const QList<TreeNode> &nodes, int depth);
    void printMessage(const ObserverMessage &message, bool outgoing);
    void sync();
    bool spinUntil(const std::function<bool()> &done, double seconds);
    void fail(const ClientCommand &command, const QString &why);
    void failConnection(const QString &why);

    void onMessage(const QByteArray &bytes);

    Options m_options;
    QScopedPointer<QQmlDebugConnection> m_connection;
    ObserverClient *m_observer = nullptr;
    QQmlEngineDebugClient *m_engine = nullptr;
    QList<ObserverMessage> m_received;
    int m_waitFrom = 0; // received messages before this index are no longer waited for
    bool m_disconnected = false;
    bool m_treeValid = false;
    QHash<QString, qint32> m_idsByName;
    QSet<qint32> m_knownIds;
    QByteArray m_input;
    bool m_inputEnded = false;
};

#endif // CONTROLSESSION_H
