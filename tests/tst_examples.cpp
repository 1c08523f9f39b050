#include "testmain.h"

#include <QtCore/qdiriterator.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qhash.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthread.h>
#include <QtCore/qtimer.h>

#include <functional>

// Every QML file under examples/ loads in qmlhost, shows and quits without a single line on
// stderr. The files are found when the suite runs, so a scene added later is checked too, and
// component files that other scenes use are loaded on their own as well.
class tst_Examples : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();

private:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QString err;
    };
    void runAll();

    QString m_qmlhost;
    QTemporaryDir m_shots;
    QTemporaryDir m_runtime; // made only for its owner, as Qt wants a runtime folder
    QStringList m_files; // relative to the examples folder
    QHash<QString, Result> m_results;
};

namespace {

const char ExamplesDir[] = OBSERVER_EXAMPLES_DIR;

// Long enough for a scene's timers and first animation steps to run and for one paint.
const int QuitAfterMs = 500;
const int TimeoutMs = 60000;

} // namespace

void tst_Examples::initTestCase()
{
    m_qmlhost = QStringLiteral(OBSERVER_BINARY_DIR "/bin/qmlhost");
    QVERIFY2(QFile::exists(m_qmlhost), qPrintable(m_qmlhost));
    QVERIFY(m_shots.isValid());
    QVERIFY(m_runtime.isValid());

    const QString root = QString::fromLocal8Bit(ExamplesDir);
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        m_files.append(QDir(root).relativeFilePath(it.next()));
    m_files.sort();
    QVERIFY2(!m_files.isEmpty(), "no QML files under examples/");
    runAll();
}

// Runs the hosts side by side, a few at a time: one after the other the suite would take a
// second a file.
void tst_Examples::runAll()
{
    const QString root = QString::fromLocal8Bit(ExamplesDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt warns about a missing runtime folder on its own; that line says nothing about a scene.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    const int parallel = qMax(2, QThread::idealThreadCount());

    QEventLoop loop;
    int next = 0;
    int running = 0;
    std::function<void()> startNext = [&] {
        while (running < parallel && next < m_files.size()) {
            const QString file = m_files.at(next++);
            auto *p = new QProcess(&loop);
            p->setProcessEnvironment(env);
            p->setWorkingDirectory(root);
            const QString shot = m_shots.filePath(
                QString(file).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
            connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                    [&, p, file](int code, QProcess::ExitStatus status) {
                        Result &r = m_results[file];
                        r.finished = true;
                        r.exitCode = status == QProcess::NormalExit ? code : -2;
                        r.err = QString::fromLocal8Bit(p->readAllStandardError());
                        p->deleteLater();
                        --running;
                        startNext();
                        if (running == 0)
                            loop.quit();
                    });
            connect(p, &QProcess::errorOccurred, &loop, [&, p, file](QProcess::ProcessError e) {
                if (e != QProcess::FailedToStart)
                    return;
                m_results[file].err = QStringLiteral("<could not start qmlhost>");
                p->deleteLater();
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            });
            ++running;
            p->start(m_qmlhost,
                     {QStringLiteral("--screenshot"), shot, QStringLiteral("--quit-after"),
                      QString::number(QuitAfterMs), root + QLatin1Char('/') + file});
        }
    };
    startNext();
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    if (running > 0)
        loop.exec();
    // Whatever still runs has hung: stop it, its row reports it.
    const QList<QProcess *> left = loop.findChildren<QProcess *>();
    for (QProcess *p : left) {
        p->disconnect(&loop);
        p->kill();
        p->waitForFinished();
    }
}

void tst_Examples::loadsWithoutWarnings_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : qAsConst(m_files))
        QTest::newRow(qPrintable(file)) << file;
}

void tst_Examples::loadsWithoutWarnings()
{
    QFETCH(QString, file);
    const Result r = m_results.value(file);
    QVERIFY2(r.finished,
             qPrintable(QStringLiteral("%1: qmlhost did not finish: %2")
                            .arg(file, r.err.isEmpty() ? QStringLiteral("hung") : r.err)));
    QVERIFY2(r.err.isEmpty(),
             qPrintable(QStringLiteral("%1 printed on stderr:\n%2").arg(file, r.err.trimmed())));
    QVERIFY2(r.exitCode == 0,
             qPrintable(QStringLiteral("%1: qmlhost exited with %2").arg(file).arg(r.exitCode)));
}

OBSERVER_TEST_MAIN(tst_Examples)
#include "tst_examples.moc"
