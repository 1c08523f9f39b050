#ifndef QMLHOSTPROCESS_H
#define QMLHOSTPROCESS_H

#include "listeningports.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstringlist.h>

#include <memory>

// A qmlhost that a suite runs with its debug server on a loopback port of its own: started on a
// file, waited for until it listens, and killed when it is stopped or goes. Started again, it
// keeps its port (a program restarted while its client stays).
class QmlHostProcess
{
public:
    // The platform plugin it runs on; empty: the one the suite runs on.
    explicit QmlHostProcess(const QString &platform = QStringLiteral("offscreen"))
        : m_platform(platform)
    {
    }
    ~QmlHostProcess() { stop(); }
    QmlHostProcess(const QmlHostProcess &) = delete;
    QmlHostProcess &operator=(const QmlHostProcess &) = delete;

    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    // Another qmlhost than the build's, such as a copy in a tree of its own.
    void setProgram(const QString &program) { m_program = program; }
    QProcess *process() const { return m_process; }

    // Starts qmlhost on `file` with the debugger's options after its port ("block": wait for a
    // client before running the file) and `arguments` before the file. False when it did not
    // start or stopped before it listened.
    bool start(const QString &file, const QStringList &debuggerOptions = {QStringLiteral("block")},
               const QStringList &arguments = QStringList())
    {
        stop();
        if (m_port <= 0)
            m_port = freeLoopbackPort();
        if (m_port <= 0)
            return false;
        m_process = new QProcess;
        if (!m_platform.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_platform);
            m_process->setProcessEnvironment(env);
        }
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList debugger =
            QStringList {QStringLiteral("port:%1").arg(m_port)} + debuggerOptions;
        m_process->start(
            m_program,
            QStringList {QStringLiteral("-qmljsdebugger=") + debugger.join(QLatin1Char(','))}
                    + arguments
                << file);
        return m_process->waitForStarted() && waitUntilListening(*m_process, m_port);
    }

    // Killed: a debug server told to block waits for a client that may never come.
    void stop()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished();
        delete m_process;
        m_process = nullptr;
    }

private:
    QString m_platform;
    QString m_program = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    QProcess *m_process = nullptr;
    int m_port = -1;
};

#endif // QMLHOSTPROCESS_H
