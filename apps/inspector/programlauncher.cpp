/*
 * Runs one command through QProcess and sums up its outcome in a translated sentence, sent with
 * finished() and kept for statusText().
 */
#include "programlauncher.h"

#include <QtCore/qfileinfo.h>

ProgramLauncher::ProgramLauncher(const QStringList &command, QObject *parent)
    : QObject(parent), m_command(command)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    connect(&m_process, &QProcess::started, this, [this] {
        m_status.clear();
        Q_EMIT started();
    });
    connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                m_status = status == QProcess::CrashExit
                    ? tr("%1 crashed").arg(programName())
                    : tr("%1 exited with code %2").arg(programName()).arg(code);
                Q_EMIT finished(m_status);
            });
    // A program that never starts gives no QProcess::finished, so it is reported here. Other
    // errors are passed over: a crash, for one, arrives through finished as well and would be told
    // twice.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        m_status = tr("could not start %1: %2").arg(programName(), m_process.errorString());
        Q_EMIT finished(m_status);
    });
}

ProgramLauncher::~ProgramLauncher()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks first, then forces: up to 3 seconds for an orderly exit, then kill() and up to 3 more,
    // so destruction can block for about 6.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString ProgramLauncher::programName() const
{
    return QFileInfo(m_command.value(0)).fileName();
}

void ProgramLauncher::start()
{
    if (m_command.isEmpty() || m_process.state() != QProcess::NotRunning)
        return;
    m_process.start(m_command.first(), m_command.mid(1));
}

bool ProgramLauncher::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}
