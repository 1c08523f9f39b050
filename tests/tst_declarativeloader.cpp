/*
 * Drives a declarative Loader with small pieces of QML and checks the item it ends up with, its
 * status, signals, sizes and logged warnings. Most tests build a LoaderScene, which wraps the
 * Loader in a root Item inside a graphics scene; they then run a script against that root and look
 * at the Loader again from C++. The data slots hold the QML text with the expected outcome, so a
 * new case is mostly a new row. A replaced item is deleted later and not at once, so tests look at
 * it before and after the pending deletes run. The remote test also keeps a local HTTP server from
 * answering until the change under test has been made.
 */
#include "common/httpfixtureserver.h"
#include "common/qmlsnippet.h"
#include "common/testfixture.h"
#include "qdeclarativeloader.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicsscene.h>

// Loader: what it loads and how it says so (status, progress, errors with their file and
// line), switching between files and components with the old item destroyed, sizing to and
// from its item, an item whose own script switches its Loader, and remote files.
class tst_DeclarativeLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test calls a _data slot before the test whose name it carries and then runs that test
    // once per row, so the two names must stay in step.
    void status_data();
    void status();
    void switching_data();
    void switching();
    void sizing_data();
    void sizing();
    void itemSeesItsLoaderAsParent();
    void itemSwitchesItsOwnLoader();
    void clickInItemSwitchesItsLoader();
    void itemDestroyedElsewhere();
    void remote_data();
    void remote();
};

namespace {

// Without a name this gives the folder, ending in a slash. The expected warnings rely on that
// slash, since they put this string straight in front of a file name: "%1Missing.qml" becomes the
// full address of Missing.qml.
QString fixtureUrl(const QString &name = QString())
{
    return testFixtureUrl(QStringLiteral("dynamic/") + name).toString();
}

// A 200x150 Item holding `body`, as if it were a file beside the fixtures, shown in a scene.
class LoaderScene
{
public:
    bool load(const QByteArray &body)
    {
        root = snippet.create("import QtQuick 1.1\nItem {\n    width: 200; height: 150\n" + body
                                  + "\n}\n",
                              QUrl(fixtureUrl(QStringLiteral("snippet.qml"))));
        // The root is null when the snippet could not be created. It then stays out of the scene,
        // and load() returns false through the pointer's conversion to bool.
        if (root)
            scene.addItem(root);
        return root;
    }
    QDeclarativeLoader *loader(const char *id = "loader") const
    {
        return snippet.object<QDeclarativeLoader>(QLatin1String(id));
    }
    // Evaluates the script in the root's own context, so ids such as loader and properties of the
    // root resolve as they do inside the snippet. Needs a successful load() first. A script that
    // throws gives false, with the error printed for the test log.
    bool run(const QByteArray &script)
    {
        QQmlExpression expression(qmlContext(root), root, QString::fromUtf8(script));
        expression.evaluate();
        if (expression.hasError())
            qWarning() << expression.error().toString();
        return !expression.hasError();
    }
    // Runs what deleteLater() left for the event loop.
    static void flushDeletes()
    {
        // Asking for this event type by name runs the deletes without a return to the event loop.
        // The null receiver means every object of this thread, so whatever else is waiting for
        // deletion goes too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // First, so that it goes last: the snippet takes its root out of it on the way.
    QGraphicsScene scene;
    QmlSnippet snippet;
    // Null until load() has succeeded.
    QDeclarativeItem *root = nullptr;
};

// Gives an empty string for a null item and also for an item without a label property. The tests
// read an empty label as "no item", so fixtures meant to load need a label.
QString labelOf(QGraphicsObject *item)
{
    return item ? item->property("label").toString() : QString();
}

} // namespace

void tst_DeclarativeLoader::initTestCase()
{
    // Makes the engine compile the QML sources instead of using cache files from an earlier run.
    // It is set here because initTestCase() runs ahead of the test functions, and so before any of
    // them creates an engine.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeLoader::status_data()
{
    QTest::addColumn<QByteArray>("loader");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("label"); // of the item, empty for none
    // Progress says how far loading got, not whether it worked: the failing rows expect 1.0 as
    // well, and only the row with nothing to load expects 0.0.
    QTest::addColumn<qreal>("progress");
    // Compared as a whole list, so a row with an empty list also checks that nothing was logged.
    QTest::addColumn<QStringList>("warnings"); // %1: the fixtures' folder

    QTest::newRow("nothing to load")
        << QByteArray() << int(QDeclarativeLoader::Null) << QString() << 0.0 << QStringList();
    QTest::newRow("a file") << QByteArray("source: \"Page.qml\"") << int(QDeclarativeLoader::Ready)
                            << "page" << 1.0 << QStringList();
    QTest::newRow("a file by absolute url")
        << ("source: \"" + fixtureUrl(QStringLiteral("Other.qml")).toUtf8() + '"')
        << int(QDeclarativeLoader::Ready) << "other" << 1.0 << QStringList();
    QTest::newRow("a component") << QByteArray(
        "sourceComponent: Component { Rectangle { property string label: "
        "\"inline\" } }") << int(QDeclarativeLoader::Ready)
                                 << "inline" << 1.0 << QStringList();
    // A local file is compiled within createComponent(), so the component is already complete when
    // the Loader receives it.
    QTest::newRow("a component from a file")
        << QByteArray("sourceComponent: Qt.createComponent(\"Other.qml\")")
        << int(QDeclarativeLoader::Ready) << "other" << 1.0 << QStringList();
    // There is no line or column in this message, as there is no file content to point into.
    QTest::newRow("a file that is missing")
        << QByteArray("source: \"Missing.qml\"") << int(QDeclarativeLoader::Error) << QString()
        << 1.0 << QStringList {QStringLiteral("%1Missing.qml: No such file or directory")};
    QTest::newRow("a file that does not parse")
        << QByteArray("source: \"Broken.qml\"") << int(QDeclarativeLoader::Error) << QString()
        << 1.0 << QStringList {QStringLiteral("%1Broken.qml:6:1: Expected token `;'")};
    QTest::newRow("a file with an unknown type")
        << QByteArray("source: \"Unknown.qml\"") << int(QDeclarativeLoader::Error) << QString()
        << 1.0 << QStringList {QStringLiteral("%1Unknown.qml:5:5: Nothing is not a type")};
    // createComponent() keeps the errors in the component it returns and logs nothing itself, so
    // the expected warning has to come from the Loader.
    QTest::newRow("a component that failed")
        << QByteArray("sourceComponent: Qt.createComponent(\"Broken.qml\")")
        << int(QDeclarativeLoader::Error) << QString() << 1.0
        << QStringList {QStringLiteral("%1Broken.qml:6:1: Expected token `;'")};
    QTest::newRow("a non-visual file")
        << QByteArray("source: \"NonVisual.qml\"") << int(QDeclarativeLoader::Error) << QString()
        << 1.0
        << QStringList {QStringLiteral("%1snippet.qml:4:5: QML Loader: Loader does not support "
                                       "loading non-visual elements.")};
}

void tst_DeclarativeLoader::status()
{
    QFETCH(QByteArray, loader);
    QFETCH(int, status);
    QFETCH(QString, label);
    QFETCH(qreal, progress);
    QFETCH(QStringList, warnings);

    LoaderScene scene;
    QVERIFY(scene.load("    Loader { id: loader; " + loader + " }"));
    QDeclarativeLoader *l = scene.loader();
    QVERIFY(l);
    QCOMPARE(int(l->status()), status);
    QCOMPARE(labelOf(l->item()), label);
    QCOMPARE(l->progress(), progress);
    // Has to come before the comparison, because the rows hold only the %1 placeholder for the
    // folder.
    for (QString &warning : warnings)
        warning = warning.arg(fixtureUrl());
    QCOMPARE(scene.snippet.warnings, warnings);
    if (QGraphicsObject *item = l->item()) {
        // Shown, in the Loader.
        QCOMPARE(item->parentItem(), l);
        // parentItem() is the place in the scene's item tree, parent() the one in the QObject
        // tree. They can differ, so both are checked.
        QCOMPARE(item->parent(), l);
        QCOMPARE(item->scene(), &scene.scene);
        QVERIFY(item->isVisible());
    } else {
        // A failed load must not leave a partly made item under the Loader.
        QVERIFY(l->childItems().isEmpty());
    }
}

void tst_DeclarativeLoader::switching_data()
{
    QTest::addColumn<QByteArray>("start"); // the Loader's properties
    QTest::addColumn<QByteArray>("change"); // a script run on the loaded scene
    QTest::addColumn<QString>("label"); // of the new item, empty for none
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("replaced"); // the old item goes

    const QByteArray file = "source: \"Page.qml\"";
    const QByteArray component = "sourceComponent: other";
    const int ready = QDeclarativeLoader::Ready;
    const int null = QDeclarativeLoader::Null;
    QTest::newRow("file to file") << file << QByteArray("loader.source = \"Other.qml\"") << "other"
                                  << ready << true;
    QTest::newRow("file to component")
        << file << QByteArray("loader.sourceComponent = inline") << "inline" << ready << true;
    QTest::newRow("component to file")
        << component << QByteArray("loader.source = \"Page.qml\"") << "page" << ready << true;
    QTest::newRow("component to component")
        << component << QByteArray("loader.sourceComponent = inline") << "inline" << ready << true;
    QTest::newRow("file to an empty source")
        << file << QByteArray("loader.source = \"\"") << QString() << null << true;
    QTest::newRow("component to undefined")
        << component << QByteArray("loader.sourceComponent = undefined") << QString() << null
        << true;
    QTest::newRow("component to an empty source")
        << component << QByteArray("loader.source = \"\"") << QString() << null << true;
    QTest::newRow("file to undefined component")
        << file << QByteArray("loader.sourceComponent = undefined") << QString() << null << true;
    // The old item goes even though the new file cannot be loaded; the Loader does not fall back
    // to it.
    QTest::newRow("file to a missing file") << file << QByteArray("loader.source = \"Missing.qml\"")
                                            << QString() << int(QDeclarativeLoader::Error) << true;
    // Setting the value it already has must keep the very same item, not make an equal one.
    QTest::newRow("same file again")
        << file << QByteArray("loader.source = \"Page.qml\"") << "page" << ready << false;
    QTest::newRow("same component again")
        << component << QByteArray("loader.sourceComponent = other") << "other" << ready << false;
}

void tst_DeclarativeLoader::switching()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, change);
    QFETCH(QString, label);
    QFETCH(int, status);
    QFETCH(bool, replaced);

    LoaderScene scene;
    QVERIFY(scene.load("    Component { id: other; Other { } }\n"
                       "    Component { id: inline; Rectangle { property string label: "
                       "\"inline\"; width: 7; height: 7 } }\n"
                       "    Loader { id: loader; "
                       + start + " }"));
    QDeclarativeLoader *loader = scene.loader();
    QVERIFY(loader && loader->item());
    // A QPointer turns null when its object is destroyed, which is how the test sees the deletion
    // later on.
    const QPointer<QGraphicsObject> old = loader->item();
    // The spies are attached after the first load, so they count only what the change causes.
    QSignalSpy itemChanged(loader, &QDeclarativeLoader::itemChanged);
    QSignalSpy loaded(loader, &QDeclarativeLoader::loaded);
    QSignalSpy sourceChanged(loader, &QDeclarativeLoader::sourceChanged);
    // Drops what loading the start state may have logged, so that the check at the end covers the
    // change alone.
    scene.snippet.warnings.clear();

    QVERIFY(scene.run(change));
    QCOMPARE(labelOf(loader->item()), label);
    QCOMPARE(int(loader->status()), status);
    if (!replaced) {
        // Compares pointers: an item made anew from the same source would carry the same label but
        // fail here.
        QCOMPARE(loader->item(), old.data());
        QCOMPARE(itemChanged.count(), 0);
        QCOMPARE(sourceChanged.count(), 0);
        QCOMPARE(loaded.count(), 0);
        return;
    }
    // The old item leaves the scene at once and is destroyed once back in the event loop.
    QVERIFY(old);
    // These checks must stay ahead of flushDeletes(), which destroys the item they look at.
    QCOMPARE(old->scene(), nullptr);
    QCOMPARE(old->parentItem(), nullptr);
    LoaderScene::flushDeletes();
    QVERIFY(!old);
    // One signal is expected for every replacing row, also where the script sets only
    // sourceComponent, as in "file to component".
    QCOMPARE(sourceChanged.count(), 1);
    // One signal for the old item going and another for a new one arriving: "file to file" gives
    // 2, while "file to an empty source" and "file to a missing file" give 1.
    QCOMPARE(itemChanged.count(), label.isEmpty() ? 1 : 2);
    QCOMPARE(loaded.count(), label.isEmpty() ? 0 : 1);
    QCOMPARE(loader->childItems().size(), label.isEmpty() ? 0 : 1);
    // The row with the missing file logs a warning, whose text status() already checks, so only
    // the other rows must be silent.
    if (status != QDeclarativeLoader::Error)
        QCOMPARE(scene.snippet.warnings, QStringList());
}

void tst_DeclarativeLoader::sizing_data()
{
    QTest::addColumn<QByteArray>("loader");
    QTest::addColumn<QByteArray>("change"); // a script run once loaded, if any
    QTest::addColumn<QSizeF>("loaderSize");
    // A default QSizeF is -1 x -1 and stands for "no item", which keeps it apart from an item of
    // size 0 x 0.
    QTest::addColumn<QSizeF>("itemSize");

    const QByteArray page = "source: \"Page.qml\""; // 60 x 40
    QTest::newRow("a Loader without a size takes its item's")
        << page << QByteArray() << QSizeF(60, 40) << QSizeF(60, 40);
    QTest::newRow("a sized Loader sizes its item")
        << page + "; width: 100; height: 80" << QByteArray() << QSizeF(100, 80) << QSizeF(100, 80);
    QTest::newRow("an anchored Loader sizes its item")
        << page + "; anchors.fill: parent" << QByteArray() << QSizeF(200, 150) << QSizeF(200, 150);
    // Each direction is settled on its own: the width 100 goes down to the item, while the unset
    // height comes up from it as 40.
    QTest::newRow("a width alone goes to the item's width")
        << page + "; width: 100" << QByteArray() << QSizeF(100, 40) << QSizeF(100, 40);
    QTest::newRow("an item that grows grows its Loader")
        << page << QByteArray("loader.item.width = 90; loader.item.height = 70") << QSizeF(90, 70)
        << QSizeF(90, 70);
    QTest::newRow("a resized Loader resizes its item")
        << page + "; width: 100; height: 80" << QByteArray("loader.width = 120") << QSizeF(120, 80)
        << QSizeF(120, 80);
    // Once the Loader has its own size, the item's changes are neither copied up nor undone: the
    // item ends at 10 x 80 inside a Loader of 100 x 80.
    QTest::newRow("a sized Loader keeps its size when the item changes its own")
        << page + "; width: 100; height: 80" << QByteArray("loader.item.width = 10")
        << QSizeF(100, 80) << QSizeF(10, 80);
    QTest::newRow("an unloaded Loader has no size")
        << page << QByteArray("loader.source = \"\"") << QSizeF(0, 0) << QSizeF();
    QTest::newRow("the next item gives its size")
        << page << QByteArray("loader.source = \"Other.qml\"") << QSizeF(30, 20) << QSizeF(30, 20);
    // The explicit size outlives the first item: Other.qml alone would give 30 x 20, but is
    // stretched to 100 x 80.
    QTest::newRow("a sized Loader sizes the next item too")
        << page + "; width: 100; height: 80" << QByteArray("loader.source = \"Other.qml\"")
        << QSizeF(100, 80) << QSizeF(100, 80);
}

void tst_DeclarativeLoader::sizing()
{
    QFETCH(QByteArray, loader);
    QFETCH(QByteArray, change);
    QFETCH(QSizeF, loaderSize);
    QFETCH(QSizeF, itemSize);

    LoaderScene scene;
    QVERIFY(scene.load("    Loader { id: loader; " + loader + " }"));
    QDeclarativeLoader *l = scene.loader();
    QVERIFY(l && l->item());
    if (!change.isEmpty())
        QVERIFY(scene.run(change));
    QCOMPARE(QSizeF(l->width(), l->height()), loaderSize);
    // The cast also gives null for a missing item, which the next line turns into the invalid size
    // used by the row for an unloaded Loader.
    auto *item = qobject_cast<QDeclarativeItem *>(l->item());
    QCOMPARE(item ? QSizeF(item->width(), item->height()) : QSizeF(), itemSize);
    QCOMPARE(scene.snippet.warnings, QStringList());
}

// An item whose size follows `parent` finds the Loader there while it is being made, and a
// text without a size gives its Loader the size of its text.
void tst_DeclarativeLoader::itemSeesItsLoaderAsParent()
{
    LoaderScene scene;
    QVERIFY(scene.load("    Loader { id: loader; width: 120; height: 30; source: \"Bound.qml\" }\n"
                       "    Loader { id: caption; source: \"Caption.qml\" }"));
    QDeclarativeLoader *loader = scene.loader();
    QVERIFY(loader && loader->item());
    // 120 is the Loader's width, so the item must have had its parent when it noted this value.
    // The next check covers the width it ends up with.
    QCOMPARE(loader->item()->property("parentWidthAtStart").toReal(), 120.0);
    QCOMPARE(loader->item()->property("width").toReal(), 120.0);
    QDeclarativeLoader *caption = scene.loader("caption");
    auto *text = qobject_cast<QDeclarativeItem *>(caption->item());
    QVERIFY(text);
    // Without this, a text of no size would let the two comparisons below pass as 0 == 0.
    QVERIFY(text->implicitWidth() > 0);
    QCOMPARE(caption->width(), text->implicitWidth());
    QCOMPARE(caption->height(), text->implicitHeight());
    // A binding that reads a property of a null parent makes QML log a TypeError, which would show
    // up here.
    QCOMPARE(scene.snippet.warnings, QStringList());
}

// The new item's own script hands the Loader on to another file while it is being made: the
// Loader ends up with that file's item, told once, and the first one goes.
void tst_DeclarativeLoader::itemSwitchesItsOwnLoader()
{
    LoaderScene scene;
    // The whole switch happens inside load(), before C++ can reach the Loader to attach a spy, so
    // a handler in the QML counts the loaded signals.
    QVERIFY(scene.load("    property int loads: 0\n"
                       "    Loader { id: loader; source: \"Chain.qml\"; onLoaded: loads++ }"));
    QDeclarativeLoader *loader = scene.loader();
    QVERIFY(loader);
    QCOMPARE(labelOf(loader->item()), QStringLiteral("page"));
    QCOMPARE(loader->status(), QDeclarativeLoader::Ready);
    QCOMPARE(scene.root->property("loads").toInt(), 1);
    // The first item may still be waiting for its deletion; this clears it before the children are
    // counted.
    LoaderScene::flushDeletes();
    QCOMPARE(loader->childItems().size(), 1);
    // The size of Page.qml, so nothing of the first item's size is left behind.
    QCOMPARE(QSizeF(loader->width(), loader->height()), QSizeF(60, 40));
    QCOMPARE(scene.snippet.warnings, QStringList());
}

// A click in the item switches its Loader to another file: the clicked item is still there for
// the rest of its click and goes afterwards.
void tst_DeclarativeLoader::clickInItemSwitchesItsLoader()
{
    // A shown view is used here because the switch has to come from a real mouse event, handled
    // while the item's own click handler is still running.
    QDeclarativeView view;
    view.setSource(QUrl(fixtureUrl(QStringLiteral("switching.qml"))));
    QCOMPARE(view.status(), QDeclarativeView::Ready);
    auto *loader = view.rootObject()->findChild<QDeclarativeLoader *>(QStringLiteral("loader"));
    QVERIFY(loader);
    const QPointer<QGraphicsObject> first = loader->item();
    QCOMPARE(first->objectName(), QStringLiteral("first"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The point is in viewport coordinates and has to hit the first item. The events are delivered
    // within this call, so the new item can be checked on the next line.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(labelOf(loader->item()), QStringLiteral("other"));
    // The deletion waits for the event loop, which QTRY_VERIFY keeps turning until the pointer is
    // null or the time is up.
    QTRY_VERIFY(!first);
    QCOMPARE(loader->childItems().size(), 1);
}

// An item deleted by someone else leaves an empty Loader behind, without a size.
void tst_DeclarativeLoader::itemDestroyedElsewhere()
{
    LoaderScene scene;
    QVERIFY(scene.load("    Loader { id: loader; source: \"Page.qml\" }"));
    QDeclarativeLoader *loader = scene.loader();
    QVERIFY(loader && loader->item());
    QSignalSpy itemChanged(loader, &QDeclarativeLoader::itemChanged);
    // Deleted directly and not through the Loader. No event loop runs before the next checks, so
    // the Loader must have noticed during the delete itself.
    delete loader->item();
    QCOMPARE(loader->item(), nullptr);
    QCOMPARE(itemChanged.count(), 1);
    QCOMPARE(QSizeF(loader->width(), loader->height()), QSizeF(0, 0));
    // And it loads again.
    QVERIFY(scene.run("loader.source = \"Other.qml\""));
    QCOMPARE(labelOf(loader->item()), QStringLiteral("other"));
}

void tst_DeclarativeLoader::remote_data()
{
    QTest::addColumn<QByteArray>("meanwhile"); // run while the file is on its way
    QTest::addColumn<QString>("label"); // of the item once it is there
    QTest::addColumn<int>("status");

    QTest::newRow("loads once there") << QByteArray() << "page" << int(QDeclarativeLoader::Ready);
    QTest::newRow("switched to a local file meanwhile")
        << QByteArray("loader.source = \"Other.qml\"") << "other" << int(QDeclarativeLoader::Ready);
    QTest::newRow("emptied meanwhile")
        << QByteArray("loader.source = \"\"") << QString() << int(QDeclarativeLoader::Null);
    // "delete" is no script but a word that remote() looks for to destroy the Loader. The status
    // -1 makes it stop before it would read from the destroyed object.
    QTest::newRow("destroyed meanwhile") << QByteArray("delete") << QString() << -1;
}

// A file over HTTP: Loading until it is there, then Ready; whatever happens meanwhile, the
// answer that comes later changes nothing it should not.
void tst_DeclarativeLoader::remote()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, label);
    QFETCH(int, status);

    HttpFixtureServer server(testFixture(QStringLiteral("dynamic")));
    QVERIFY(server.listen());
    // Comes before the scene is loaded, so that no answer can arrive until release() and the
    // change surely happens during the download.
    server.hold();
    LoaderScene scene;
    const QByteArray url = server.url(QStringLiteral("Page.qml")).toString().toUtf8();
    // A second remote file, answered after the first, tells when the first answer is in.
    const QByteArray witnessUrl = server.url(QStringLiteral("Other.qml")).toString().toUtf8();
    // Progress is gathered in the root by a handler, which is in place from the start, whereas a
    // spy could only be attached after load(). concat() makes a new list, and assigning it is what
    // updates the property.
    QVERIFY(
        scene.load("    property variant progressSeen: []\n"
                   "    Loader { id: loader; source: \""
                   + url
                   + "\"\n"
                     "        onProgressChanged: progressSeen = progressSeen.concat([progress]) }\n"
                     "    Loader { id: witness; source: \""
                   + witnessUrl + "\" }"));
    // A QPointer, as one row deletes this Loader and the test then checks that it is gone.
    QPointer<QDeclarativeLoader> loader = scene.loader();
    QDeclarativeLoader *witness = scene.loader("witness");
    QVERIFY(loader && witness);
    QCOMPARE(loader->status(), QDeclarativeLoader::Loading);
    QCOMPARE(loader->item(), nullptr);
    // Waits until both requests, for the page and for the witness, have reached the server.
    // Otherwise the change below could come before there is a download to disturb.
    QTRY_COMPARE(server.waiting(), 2);

    if (meanwhile == "delete") {
        delete loader.data();
    } else if (!meanwhile.isEmpty()) {
        QVERIFY(scene.run(meanwhile));
        // Clears whatever the change left for later deletion, so that the late answer meets the
        // finished new state.
        LoaderScene::flushDeletes();
    }
    // Attached before release(), so the signal cannot be missed.
    QSignalSpy loaded(witness, &QDeclarativeLoader::loaded);
    server.release();
    QVERIFY(loaded.wait());
    QCOMPARE(labelOf(witness->item()), QStringLiteral("other"));
    // The same file asked for again joins its download on the way: once that is in, no answer
    // is left that the engine would drop unread when it goes with the scene.
    QQmlComponent samePage(scene.snippet.engine(), QUrl(QString::fromUtf8(url)));
    QTRY_VERIFY(!samePage.isLoading());
    QVERIFY2(samePage.isReady(), qPrintable(samePage.errorString()));
    if (status < 0) {
        // The answer reached nobody.
        QVERIFY(!loader);
        QCOMPARE(scene.snippet.warnings, QStringList());
        return;
    }
    // Only the undisturbed row has to run through to the end of its download, so only there is the
    // recorded progress checked: steps from 0 to 1, ending at 1.
    if (meanwhile.isEmpty()) {
        QTRY_COMPARE(loader->status(), QDeclarativeLoader::Ready);
        const QVariantList progress = scene.root->property("progressSeen").toList();
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().toReal(), 1.0);
        for (const QVariant &step : progress)
            QVERIFY2(step.toReal() >= 0 && step.toReal() <= 1, qPrintable(step.toString()));
    }
    // By now the first answer is in. If it had won over the change, the label would be "page"
    // instead of "other" or none.
    QCOMPARE(labelOf(loader->item()), label);
    QCOMPARE(int(loader->status()), status);
    QCOMPARE(scene.snippet.warnings, QStringList());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
OBSERVER_TEST_MAIN(tst_DeclarativeLoader)
#include "tst_declarativeloader.moc"
