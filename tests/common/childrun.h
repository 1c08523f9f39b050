#ifndef CHILDRUN_H
#define CHILDRUN_H

// Runs one row of a test function in a child process of the same suite, for what may hang or
// crash: the parent looks at how the child ended and what it wrote.

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qprocess.h>
#include <QtTest/qtest.h>

#include <cstdio>

namespace FaultTest {

// Set in a child process that runs one row of the suite on behalf of its parent.
inline bool inChild()
{
    return qEnvironmentVariableIsSet("FAULTS_IN_CHILD");
}

// How one row of a test function fared in a child process of the same suite.
struct ChildRun
{
    bool started = false;
    bool finished = false; // false: still running after the time it was given, then killed
    bool passed = false;
    QByteArray output;
};

// Runs the current row of the test function in a child process, for what may hang or crash.
// The child gets startupMs to print "ready" (sanitizer builds start slowly) and workMs after.
// extraEnvironment: NAME=value entries added to the child's environment.
inline ChildRun runRowInChild(const char *function, int workMs = 5000, int startupMs = 60000,
                              const QStringList &extraEnvironment = QStringList())
{
    ChildRun run;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FAULTS_IN_CHILD"), QStringLiteral("1"));
    for (const QString &entry : extraEnvironment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QLatin1String(function) + QLatin1Char(':') + QLatin1String(QTest::currentDataTag())});
    run.started = child.waitForStarted(10000);
    if (!run.started)
        return run;
    QDeadlineTimer startup(startupMs);
    while (!run.output.contains("ready\n") && child.state() == QProcess::Running
           && !startup.hasExpired()) {
        child.waitForReadyRead(100);
        run.output += child.readAll();
    }
    // waitForFinished() says false for a child that has already gone.
    run.finished = child.state() == QProcess::NotRunning || child.waitForFinished(workMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished(10000);
    }
    run.output += child.readAll();
    run.passed =
        run.finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

// In the child: the set-up is done, what may hang or crash comes next.
inline void announceReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

} // namespace FaultTest

#endif // CHILDRUN_H
