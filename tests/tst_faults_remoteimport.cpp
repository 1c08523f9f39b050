// CreateObject with an import from the network: the object is made once the import is there,
// under its parent if that is still alive. Whatever goes away while it loads (the observer, the
// parent, the scene, the whole view) leaves nothing behind that the late answer could touch,
// and other messages meanwhile are handled as usual.

#include "common/testfixture.h"
#include "testmain.h"

#include "common/httpfixtureserver.h"
#include "common/observertestsupport.h"
#include "qdeclarativeitem.h"

#include <QtQml/qqmlcomponent.h>

using namespace ObserverTest;

namespace {

QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        capturedWarnings.append(text);
    else
        previousHandler(type, context, text);
}

// A view that the test may delete, with an observer on it.
struct RemoteScene
{
    RemoteScene()
    {
        view = new QDeclarativeView;
        view->setSource(testFixtureUrl(QStringLiteral("reliability/remote/scene.qml")));
        observer = new QDeclarativeViewObserver(view, view);
    }
    ~RemoteScene() { delete view.data(); }

    QObject *box() const { return view->rootObject()->findChild<QObject *>(QStringLiteral("box")); }
    // Made from the network import, under `parent`.
    QList<QObject *> remoteUnder(QObject *parent) const
    {
        return parent
            ? parent->findChildren<QObject *>(QStringLiteral("remote"), Qt::FindDirectChildrenOnly)
            : QList<QObject *>();
    }

    QPointer<QDeclarativeView> view;
    QPointer<QDeclarativeViewObserver> observer;
};

void inject(const QByteArray &bytes)
{
    QDeclarativeObserverService::instance()->injectMessage(bytes);
}

QByteArray createRemote(const HttpFixtureServer &server, QObject *parent,
                        const QString &library = QStringLiteral("lib"))
{
    return message(
        ObserverProtocol::CreateObject, QStringLiteral("Remote { }"), qint32(idOf(parent)),
        QStringList {QStringLiteral("import QtQuick 1.1"),
                     QStringLiteral("import \"%1\"").arg(server.url(library).toString())},
        QString());
}

} // namespace

class tst_FaultsRemoteImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void whileLoading_data();
    void whileLoading();
    void importNotFound();
};

void tst_FaultsRemoteImport::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_FaultsRemoteImport::init()
{
    capturedWarnings.clear();
    previousHandler = qInstallMessageHandler(captureWarnings);
}

void tst_FaultsRemoteImport::cleanup()
{
    qInstallMessageHandler(previousHandler);
}

void tst_FaultsRemoteImport::whileLoading_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("madeUnderRoot"); // once every answer is in
    QTest::addColumn<QStringList>("warnings");

    const QStringList parentGone {QStringLiteral(
        "Observer: nothing created: the parent went away while the imports were loading")};
    QTest::newRow("nothing") << "" << 1 << QStringList();
    QTest::newRow("a second remote object") << "second" << 2 << QStringList();
    QTest::newRow("a local object, made at once") << "local" << 1 << QStringList();
    QTest::newRow("the component cache cleared") << "clear cache" << 1 << QStringList();
    QTest::newRow("the parent destroyed by the client") << "destroy parent" << 0 << parentGone;
    QTest::newRow("the scene loaded again") << "reload" << 0 << parentGone;
    QTest::newRow("the observer gone") << "observer" << 0 << QStringList();
    QTest::newRow("the view gone") << "view" << 0 << QStringList();
}

void tst_FaultsRemoteImport::whileLoading()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, madeUnderRoot);
    QFETCH(QStringList, warnings);

    HttpFixtureServer server(testFixture(QStringLiteral("reliability/remote")));
    QVERIFY(server.listen());
    server.hold();
    RemoteScene scene;
    QVERIFY(scene.view->rootObject());
    QPointer<QObject> parent =
        meanwhile == QLatin1String("destroy parent") ? scene.box() : scene.view->rootObject();

    inject(createRemote(server, parent));
    QTRY_VERIFY(server.waiting() > 0);
    QCOMPARE(scene.remoteUnder(parent).size(), 0);

    if (meanwhile == QLatin1String("second")) {
        inject(createRemote(server, parent));
    } else if (meanwhile == QLatin1String("local")) {
        inject(message(ObserverProtocol::CreateObject,
                       QStringLiteral("Rectangle { objectName: \"local\" }"), qint32(idOf(parent)),
                       QStringList {QStringLiteral("import QtQuick 1.1")}, QString()));
        QVERIFY(parent->findChild<QObject *>(QStringLiteral("local")));
    } else if (meanwhile == QLatin1String("clear cache")) {
        inject(message(ObserverProtocol::ClearComponentCache));
    } else if (meanwhile == QLatin1String("destroy parent")) {
        inject(message(ObserverProtocol::DestroyObject, qint32(idOf(parent))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!parent);
    } else if (meanwhile == QLatin1String("reload")) {
        scene.view->setSource(scene.view->source());
        QVERIFY(!parent);
    } else if (meanwhile == QLatin1String("observer")) {
        delete scene.observer.data();
    } else if (meanwhile == QLatin1String("view")) {
        delete scene.view.data();
        QVERIFY(!scene.observer);
    }

    server.release();
    // A component of its own for the same import is ready once the library is in, the answers
    // that were held included.
    QDeclarativeEngine ownEngine;
    QQmlComponent witness(scene.view ? scene.view->engine() : &ownEngine);
    witness.setData("import QtQuick 1.1\nimport \"" + server.url(QStringLiteral("lib")).toEncoded()
                        + "\"\nRemote { }\n",
                    QUrl(QStringLiteral("file:///witness.qml")));
    QTRY_VERIFY2(!witness.isLoading(), qPrintable(witness.errorString()));
    QVERIFY2(witness.isReady(), qPrintable(witness.errorString()));
    QTRY_COMPARE(scene.remoteUnder(scene.view ? scene.view->rootObject() : nullptr).size(),
                 madeUnderRoot);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (madeUnderRoot > 0) {
        // Bound to its parent from the start, and shown in it.
        QGraphicsObject *root = scene.view->rootObject();
        auto *made = qobject_cast<QDeclarativeItem *>(scene.remoteUnder(root).first());
        QVERIFY(made);
        QCOMPARE(made->parentItem(), root);
        QCOMPARE(made->width(), 50.0);
        QVERIFY(made->isVisible());
    }
    QCOMPARE(capturedWarnings, warnings);
}

// A library the server does not have: the type it should have given is told missing, once, at
// its place in the text sent; nothing is made.
void tst_FaultsRemoteImport::importNotFound()
{
    HttpFixtureServer server(testFixture(QStringLiteral("reliability/remote")));
    QVERIFY(server.listen());
    RemoteScene scene;
    QObject *root = scene.view->rootObject();
    const int children = root->children().size();
    inject(createRemote(server, root, QStringLiteral("missing")));
    // A remote folder without a qmldir is an empty folder to the engine.
    QTRY_COMPARE(capturedWarnings,
                 QStringList {QStringLiteral("<Unknown File>:1:1: Remote is not a type")});
    QCOMPARE(root->children().size(), children);
}

OBSERVER_TEST_MAIN(tst_FaultsRemoteImport)
#include "tst_faults_remoteimport.moc"
