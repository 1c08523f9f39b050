// What the observer leaves on disk: with its toolbox shown, moved and taken down again, the
// settings store holds the toolbox geometry under its one key, and the user's folders hold
// nothing else of ours.

#include "testmain.h"

#include "common/faultsupport.h"
#include "toolbox.h"
#include "toolboxwiring.h"

#include <QtCore/qdiriterator.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>

using namespace FaultTest;

namespace {

QStringList filesUnder(const QString &path)
{
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(path).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class tst_FaultsSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onlyTheToolBoxGeometryIsStored();

private:
    QTemporaryDir home;
};

void tst_FaultsSettings::initTestCase()
{
    useObserverToolBox();
    QVERIFY(home.isValid());
    // Before anything reads a settings path: the store is looked up once per process.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".cache"))));
    // The engine's compiled-QML cache is the host's, not the observer's.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_FaultsSettings::onlyTheToolBoxGeometryIsStored()
{
    {
        FaultScene scene;
        scene.view.show();
        QVERIFY(
            QMetaObject::invokeMethod(scene.observer, "_q_setToolBoxVisible", Q_ARG(bool, true)));
        ToolBox *toolBox = scene.view.findChild<ToolBox *>();
        QVERIFY2(toolBox, "the observer made no toolbox");
        QVERIFY(toolBox->isVisible());
        toolBox->move(123, 45);
        toolBox->resize(300, 80);

        // Everything the client can change, so that nothing else is tempted into the store.
        scene.inject(message(ObserverProtocol::SetDesignMode, true));
        scene.inject(message(ObserverProtocol::ChangeTool, qint32(3)));
        scene.inject(message(ObserverProtocol::SetAnimationSpeed, 2.0));
        scene.inject(message(ObserverProtocol::SetAnimationPaused, true));
        scene.inject(message(ObserverProtocol::ShowAppOnTop, true));
        scene.inject(message(ObserverProtocol::ObjectIdList, qint32(1),
                             qint32(idOf(scene.item(QStringLiteral("side")))),
                             QStringLiteral("side")));
        QVERIFY(
            QMetaObject::invokeMethod(scene.observer, "_q_setToolBoxVisible", Q_ARG(bool, false)));
    }

    const QString config = home.filePath(QStringLiteral(".config"));
    QCOMPARE(filesUnder(home.path()),
             QStringList {QStringLiteral(".config/Orvanta/Tarnwick.conf")});
    QSettings stored(config + QLatin1String("/Orvanta/Tarnwick.conf"), QSettings::IniFormat);
    QCOMPARE(stored.allKeys(), QStringList {QStringLiteral("toolBox/geometry")});
    QVERIFY(!stored.value(QStringLiteral("toolBox/geometry")).toByteArray().isEmpty());
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
}

OBSERVER_TEST_MAIN(tst_FaultsSettings)

#include "tst_faults_settings.moc"
