#ifndef PROGRAMLAUNCHER_H
#define PROGRAMLAUNCHER_H

#include <QtCore/qobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstringlist.h>

// The program the inspector was asked to start. Its output goes where the inspector's does; it
// is ended with the inspector.
class ProgramLauncher : public QObject
{
    Q_OBJECT
public:
    explicit ProgramLauncher(const QStringList &command, QObject *parent = nullptr);
    ~ProgramLauncher() override;

    void start();
    bool isRunning() const;
    QString programName() const;
    // One sentence about how it ended or why it did not start; empty while it runs.
    QString statusText() const { return m_status; }

Q_SIGNALS:
    void started();
    void finished(const QString &statusText);

private:
    QProcess m_process;
    QStringList m_command;
    QString m_status;
};

#endif // PROGRAMLAUNCHER_H
