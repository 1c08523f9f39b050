#ifndef INSPECTORHOST_H
#define INSPECTORHOST_H

#include "listeningports.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtTest/qtest.h>

// A qmlhost on a port of its own for the inspector's suites, started again on the same port on
// request (a program restarted while the window stays).
class InspectorHost
{
public:
    explicit InspectorHost(const QString &platform = QStringLiteral("offscreen"))
        : m_platform(platform)
    {
    }
    ~InspectorHost() { stop(); }

    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    QProcess *process() const { return m_process; }

    // Starts qmlhost with the fixture; false (with a reason in the test log) when it cannot.
    bool start(const QString &fixture, const QStringList &extra = QStringList(), bool block = true)
    {
        stop();
        if (m_port <= 0)
            m_port = freeLoopbackPort();
        if (m_port <= 0)
            return false;
        m_process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_platform);
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QString debugger = QStringLiteral("-qmljsdebugger=port:%1").arg(m_port);
        if (block)
            debugger += QStringLiteral(",block");
        m_process->start(QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost"),
                         QStringList {debugger} + extra << fixture);
        if (!m_process->waitForStarted())
            return false;
        QElapsedTimer t;
        t.start();
        while (listeningAddresses(m_port).isEmpty()) {
            if (t.elapsed() > 15000 || m_process->state() == QProcess::NotRunning)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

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
    QProcess *m_process = nullptr;
    int m_port = -1;
};

#endif // INSPECTORHOST_H
