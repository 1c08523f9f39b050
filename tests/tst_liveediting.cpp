// Live object editing as the client drives it: objects created from QML text under a parent,
// moved, destroyed, the component cache cleared, a reload requested.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "boundingrecthighlighter.h"
#include "qdeclarativeengine.h"

#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

using namespace ToolsTest;

namespace {

QByteArray moveObject(QObject *object, QObject *newParent)
{
    return message(ObserverProtocol::MoveObject, qint32(idOf(object)), qint32(idOf(newParent)));
}

const QStringList quick {QStringLiteral("import QtQuick 1.1")};

// The view as the user sees it.
QImage render(QDeclarativeView &view)
{
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(image.rect()), view.viewport()->rect());
    return image;
}

// Whether walking up from the object, in the QObject tree and in the item tree, ends.
bool treesEnd(QObject *object)
{
    QList<QObject *> seen;
    for (QObject *o = object; o; o = o->parent()) {
        if (seen.contains(o))
            return false;
        seen.append(o);
    }
    QList<QGraphicsItem *> seenItems;
    auto item = qobject_cast<QGraphicsObject *>(object);
    for (QGraphicsItem *i = item; i; i = i->parentItem()) {
        if (seenItems.contains(i))
            return false;
        seenItems.append(i);
    }
    return true;
}

} // namespace

class tst_LiveEditing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void createUnderParent_data();
    void createUnderParent();
    void createdItemIsShown();
    void importsPrecedeTheText_data();
    void importsPrecedeTheText();
    void textIsUtf8_data();
    void textIsUtf8();
    void importsAreUtf8();
    void badQmlCreatesNothing_data();
    void badQmlCreatesNothing();
    void badQmlIsExplained_data();
    void badQmlIsExplained();
    void moveToNonVisualParent();
    void moveIntoOwnSubtreeDoesNothing_data();
    void moveIntoOwnSubtreeDoesNothing();
    void destroyOnlySelectedItem();
    void destroyContextItem();
    void refusedDestroyIsExplained_data();
    void refusedDestroyIsExplained();
    void contextBeyondThePath_data();
    void contextBeyondThePath();
    void reloadKeepsSelection();
    void clearComponentCacheKeepsBindings();
    void clearComponentCacheRereadsFiles();
};

void tst_LiveEditing::initTestCase()
{
    // The cache tests rewrite a file within the same second; the disk cache would not notice.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_LiveEditing::createUnderParent_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("childItem");

    const QString rectangle =
        QStringLiteral("Rectangle { objectName: \"made\"; width: 10; height: 10 }");
    QTest::newRow("item under an item") << rectangle << "box" << true;
    QTest::newRow("item under the root") << rectangle << "root" << true;
    QTest::newRow("non-visual object under an item") << "QtObject { objectName: \"made\" }"
                                                     << "box" << false;
    QTest::newRow("item under a non-visual object") << rectangle << "helper" << false;
}

void tst_LiveEditing::createUnderParent()
{
    QFETCH(QString, qml);
    QFETCH(QString, parent);
    QFETCH(bool, childItem);

    ToolScene scene;
    QObject *parentObject = parent == QLatin1String("root")
        ? scene.root()
        : scene.object(parent.toLatin1().constData());
    const QList<QGraphicsItem *> childItemsBefore = scene.item("box")->childItems();
    scene.takeSent();

    scene.inject(createObject(qml, idOf(parentObject), quick));

    const QList<QObject *> made = madeUnder(parentObject);
    QCOMPARE(made.size(), 1);
    auto item = qobject_cast<QDeclarativeItem *>(made.first());
    auto parentItem = qobject_cast<QDeclarativeItem *>(parentObject);
    if (childItem) {
        QVERIFY(item);
        QCOMPARE(item->parentItem(), parentItem);
        QVERIFY(parentItem->childItems().contains(item));
        QVERIFY(item->isVisible());
    } else if (item) {
        // Under a non-visual parent an item has no place in the scene.
        QCOMPARE(item->parentItem(), nullptr);
        QCOMPARE(item->scene(), nullptr);
    } else {
        // A non-visual object is a QObject child only.
        QCOMPARE(scene.item("box")->childItems(), childItemsBefore);
    }
    // Creating reports nothing by itself.
    QCOMPARE(scene.takeSent(), QStringList());
}

// Made under an item, the new item is drawn inside it, in its parent's coordinates.
void tst_LiveEditing::createdItemIsShown()
{
    ToolScene scene;
    QDeclarativeItem *box = scene.item("box");
    scene.inject(createObject(
        QStringLiteral("Rectangle { objectName: \"made\"; x: 5; y: 5; width: 10; height: 10; "
                       "color: \"#123456\" }"),
        idOf(box), quick));
    QCOMPARE(madeUnder(box).size(), 1);

    const QImage image = render(scene.view);
    QCOMPARE(QColor(image.pixel(20 + 5 + 4, 20 + 5 + 4)), QColor(0x12, 0x34, 0x56));
    QCOMPARE(QColor(image.pixel(20 + 5 + 12, 20 + 5 + 4)), QColor(Qt::red)); // box, beside it
}

void tst_LiveEditing::importsPrecedeTheText_data()
{
    QTest::addColumn<QStringList>("imports");
    QTest::addColumn<QString>("qml");
    QTest::addColumn<int>("line");

    // The line the text starts on tells how the header was put together.
    const QString probe =
        QStringLiteral("%1 { objectName: \"made\"; property int line: new Error().lineNumber }");
    QTest::newRow("one import: the text on line 2")
        << quick << probe.arg(QLatin1String("QtObject")) << 2;
    // Each import is a line of its own, used as it is, in order; the text follows at once.
    QTest::newRow("two imports: the text on line 3")
        << QStringList {QStringLiteral("import QtQuick 1.1"),
                        QStringLiteral("import QtQuick 1.1 as B")}
        << probe.arg(QLatin1String("B.QtObject")) << 3;
    QTest::newRow("a comment as an import is a line too")
        << QStringList {QStringLiteral("import QtQuick 1.1"), QStringLiteral("// note")}
        << probe.arg(QLatin1String("QtObject")) << 3;
    QTest::newRow("no imports: no types known")
        << QStringList() << probe.arg(QLatin1String("QtObject")) << 0;
}

void tst_LiveEditing::importsPrecedeTheText()
{
    QFETCH(QStringList, imports);
    QFETCH(QString, qml);
    QFETCH(int, line);

    ToolScene scene;
    QObject *box = scene.item("box");
    scene.inject(createObject(qml, idOf(box), imports));

    const QList<QObject *> made = madeUnder(box);
    QCOMPARE(made.size(), line ? 1 : 0);
    if (line)
        QCOMPARE(made.first()->property("line").toInt(), line);
}

void tst_LiveEditing::textIsUtf8_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("Latin-1 letters") << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f\x65");
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac");
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xf0\x9f\x99\x82");
}

// The QML compiler reads UTF-8; any other encoding corrupts what is not ASCII.
void tst_LiveEditing::textIsUtf8()
{
    QFETCH(QString, text);

    ToolScene scene;
    QObject *box = scene.item("box");
    scene.inject(createObject(QStringLiteral("Text { objectName: \"made\"; text: \"") + text
                                  + QStringLiteral("\" }"),
                              idOf(box), quick));

    const QList<QObject *> made = madeUnder(box);
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first()->property("text").toString(), text);
}

// An import naming a folder whose name is not ASCII finds the types in it.
void tst_LiveEditing::importsAreUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folderName = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f\x65");
    QVERIFY(QDir(dir.path()).mkdir(folderName));
    QVERIFY(writeFile(dir.filePath(folderName + QStringLiteral("/Tag.qml")),
                      "import QtQuick 1.1\nQtObject { objectName: \"made\" }\n"));

    ToolScene scene;
    QObject *box = scene.item("box");
    scene.inject(createObject(QStringLiteral("Tag {}"), idOf(box),
                              {QStringLiteral("import QtQuick 1.1"),
                               QStringLiteral("import \"") + folderName + QLatin1Char('"')},
                              dir.filePath(QStringLiteral("probe.qml"))));
    QCOMPARE(madeUnder(box).size(), 1);
}

void tst_LiveEditing::badQmlCreatesNothing_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("imports");
    QTest::addColumn<bool>("liveParent");

    QTest::newRow("does not compile") << "Rectangle { objectName: \"made\"" << quick << true;
    QTest::newRow("unknown type") << "Nowhere { objectName: \"made\" }" << quick << true;
    QTest::newRow("unknown property")
        << "Rectangle { objectName: \"made\"; nothing: 1 }" << quick << true;
    QTest::newRow("empty text") << "" << quick << true;
    QTest::newRow("an import that does not exist")
        << "Rectangle { objectName: \"made\" }"
        << QStringList {QStringLiteral("import Nowhere 1.0")} << true;
    QTest::newRow("not QML at all") << QString::fromLatin1("\x01\x02\xff}{") << quick << true;
    QTest::newRow("parent without a live object")
        << "Rectangle { objectName: \"made\" }" << quick << false;
}

void tst_LiveEditing::badQmlCreatesNothing()
{
    QFETCH(QString, qml);
    QFETCH(QStringList, imports);
    QFETCH(bool, liveParent);

    ToolScene scene;
    QDeclarativeItem *box = scene.item("box");
    const QObjectList childrenBefore = box->children();
    const QList<QGraphicsItem *> childItemsBefore = box->childItems();
    scene.takeSent();

    // The engine may warn about the text; the observer itself says nothing.
    {
        MessageRecorder recorder;
        scene.inject(createObject(qml, liveParent ? idOf(box) : deadId(), imports));
        for (const QString &warning : qAsConst(recorder.warnings))
            QVERIFY2(!warning.startsWith(QLatin1String("Warning:")), qPrintable(warning));
    }

    QCOMPARE(box->children(), childrenBefore);
    QCOMPARE(box->childItems(), childItemsBefore);
    QVERIFY(scene.root()->findChildren<QObject *>(QStringLiteral("made")).isEmpty());
    QCOMPARE(scene.takeSent(), QStringList());

    // The next good text is made as usual.
    scene.inject(
        createObject(QStringLiteral("Rectangle { objectName: \"made\" }"), idOf(box), quick));
    QCOMPARE(madeUnder(box).size(), 1);
}

void tst_LiveEditing::badQmlIsExplained_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("imports");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QStringList>("errors");

    const QStringList two {QStringLiteral("import QtQuick 1.1"),
                           QStringLiteral("import QtQuick 1.0")};
    QTest::newRow("does not compile: the position in the text sent")
        << "Rectangle {\n    objectName: \"made\"\n    width: 10 +\n}" << quick
        << QStringLiteral("Made.qml")
        << QStringList {QStringLiteral("Made.qml:4:1: Expected token `numeric literal'")};
    QTest::newRow("two imports before the text do not count")
        << "Rectangle {\n    nothing: 1\n}" << two << QStringLiteral("Made.qml")
        << QStringList {
               QStringLiteral("Made.qml:2:5: Cannot assign to non-existent property \"nothing\"")};
    QTest::newRow("unknown type, no file name")
        << "Nowhere { }" << quick << QString()
        << QStringList {QStringLiteral("<Unknown File>:1:1: Nowhere is not a type")};
    QTest::newRow("an import that does not exist names the import")
        << "Rectangle { }" << QStringList {QStringLiteral("import Nowhere 1.0")}
        << QStringLiteral("Made.qml")
        << QStringList {QStringLiteral(
               "Made.qml: import \"import Nowhere 1.0\": module \"Nowhere\" is not installed")};
}

// A text that does not compile is told as Qt tells QML errors, each with its place in the text
// the client sent and the file name it gave.
void tst_LiveEditing::badQmlIsExplained()
{
    QFETCH(QString, qml);
    QFETCH(QStringList, imports);
    QFETCH(QString, filename);
    QFETCH(QStringList, errors);

    ToolScene scene;
    QDeclarativeItem *box = scene.item("box");
    MessageRecorder recorder;
    scene.inject(createObject(qml, idOf(box), imports, filename));

    QCOMPARE(recorder.warnings, errors);
    QVERIFY(!recorder.warnings.join(QLatin1Char('\n')).contains(QLatin1String("not ready")));
}

// Only the QObject parent changes; the item stays where it is drawn.
void tst_LiveEditing::moveToNonVisualParent()
{
    ToolScene scene;
    QDeclarativeItem *plain = scene.item("plain");
    QObject *helper = scene.object("helper");
    const QPointF pos = plain->pos();
    scene.takeSent();

    scene.inject(moveObject(plain, helper));

    QCOMPARE(plain->parent(), helper);
    QCOMPARE(plain->parentItem(), scene.root());
    QCOMPARE(plain->pos(), pos);
    QCOMPARE(plain->scene(), scene.view.scene());
    QCOMPARE(scene.takeSent(), QStringList());
}

void tst_LiveEditing::moveIntoOwnSubtreeDoesNothing_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("newParent");
    // Moved to a non-visual parent first, so that the QObject tree and the item tree differ.
    QTest::addColumn<QString>("detached");
    QTest::addColumn<QString>("why"); // the end of what the observer says

    QTest::newRow("item under itself") << "box"
                                       << "box"
                                       << ""
                                       << "into itself";
    const QString inside = QStringLiteral("that is inside it, and an object cannot be its own "
                                          "ancestor");
    QTest::newRow("item under its child") << "box"
                                          << "inner"
                                          << "" << inside;
    QTest::newRow("item under its grandchild") << "box"
                                               << "innermost"
                                               << "" << inside;
    QTest::newRow("root under a descendant") << "root"
                                             << "innermost"
                                             << "" << inside;
    QTest::newRow("non-visual object under itself") << "helper"
                                                    << "helper"
                                                    << ""
                                                    << "into itself";
    QTest::newRow("ancestor only in the item tree") << "box"
                                                    << "inner"
                                                    << "inner" << inside;
    QTest::newRow("ancestor only in the QObject tree") << "plain"
                                                       << "helper"
                                                       << "helper" << inside;
}

void tst_LiveEditing::moveIntoOwnSubtreeDoesNothing()
{
    QFETCH(QString, object);
    QFETCH(QString, newParent);
    QFETCH(QString, detached);
    QFETCH(QString, why);

    ToolScene scene;
    auto find = [&scene](const QString &name) -> QObject * {
        if (name == QLatin1String("root"))
            return scene.root();
        return scene.object(name.toLatin1().constData());
    };
    QObject *moved = find(object);
    QObject *target = find(newParent);
    QVERIFY(moved && target);
    if (detached == QLatin1String("inner")) {
        // inner's QObject parent becomes helper; its parent item stays box.
        scene.inject(moveObject(target, scene.object("helper")));
        QCOMPARE(target->parent(), scene.object("helper"));
    } else if (detached == QLatin1String("helper")) {
        // helper goes under plain, so plain is helper's QObject ancestor only.
        scene.inject(moveObject(target, moved));
        QCOMPARE(target->parent(), moved);
    }
    auto item = qobject_cast<QGraphicsObject *>(moved);
    QObject *parentBefore = moved->parent();
    QGraphicsItem *parentItemBefore = item ? item->parentItem() : nullptr;

    MessageRecorder recorder;
    scene.inject(moveObject(moved, target));

    const bool parentKept = moved->parent() == parentBefore;
    // Undo a loop before anything walks the trees, or the teardown would never end.
    if (!parentKept)
        moved->setParent(parentBefore);
    QVERIFY(parentKept);
    if (item)
        QCOMPARE(item->parentItem(), parentItemBefore);
    QVERIFY(treesEnd(moved));
    QVERIFY(treesEnd(target));
    // Refused before either tree is touched: Qt's item tree has nothing to complain about, and
    // the observer says what it refused and why.
    QCOMPARE(recorder.warnings.size(), 1);
    const QString said = recorder.warnings.first();
    QVERIFY2(said.startsWith(QStringLiteral("Observer: refused to move %1 (").arg(idOf(moved)))
                 && said.endsWith(why),
             qPrintable(said));

    // A move that closes no loop still works afterwards.
    QDeclarativeItem *side = scene.item("second");
    scene.inject(moveObject(side, scene.item("plain")));
    QCOMPARE(side->parent(), scene.item("plain"));
    QCOMPARE(side->parentItem(), scene.item("plain"));
}

// The selection drops the deleted item, and the client hears of it once it is gone.
void tst_LiveEditing::destroyOnlySelectedItem()
{
    ToolScene scene;
    scene.setDesignMode(true);
    QPointer<QDeclarativeItem> plain = scene.item("plain");
    scene.observer->setSelection({plain.data()});
    scene.takeSent();

    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(plain))));
    QVERIFY(plain);
    QCOMPARE(scene.takeSent(), QStringList());

    QTRY_VERIFY(plain.isNull());
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("CurrentObjectsChanged []")});
    QVERIFY(scene.observer->selection().isEmpty());
}

// Destroying the entered component takes the editor back to the root.
void tst_LiveEditing::destroyContextItem()
{
    ToolScene scene;
    scene.setDesignMode(true);
    QPointer<QDeclarativeItem> box = scene.item("box");
    scene.editor->enterItem(box);
    QCOMPARE(scene.editor->contextIndex(), 1);
    scene.takeSent();

    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(box))));
    QTRY_VERIFY(box.isNull());
    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated [Item]")});
    QVERIFY(!scene.mask()->isVisible());
}

void tst_LiveEditing::refusedDestroyIsExplained_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("said");
    QTest::newRow("the root object")
        << "root"
        << "it holds the root object of the scene, which would leave an empty view "
           "(reload the scene instead)";
    QTest::newRow("the engine") << "engine"
                                << "it is part of the QML runtime, not of the scene";
    QTest::newRow("an object that is gone")
        << "gone"
        << "no object has that debug id (it may have been destroyed)";
}

// The scene stays: nothing is deleted, and the application's stderr says why.
void tst_LiveEditing::refusedDestroyIsExplained()
{
    QFETCH(QString, target);
    QFETCH(QString, said);

    ToolScene scene;
    QPointer<QObject> root = scene.root();
    const int id = target == QLatin1String("root") ? idOf(root)
        : target == QLatin1String("engine")        ? idOf(scene.view.engine())
                                                   : deadId();
    MessageRecorder recorder;
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(id)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(root);
    QCOMPARE(scene.view.rootObject(), root.data());
    QCOMPARE(recorder.warnings.size(), 1);
    QVERIFY2(recorder.warnings.first().endsWith(said), qPrintable(recorder.warnings.first()));
    QVERIFY2(recorder.warnings.first().contains(QString::number(id)),
             qPrintable(recorder.warnings.first()));
}

void tst_LiveEditing::contextBeyondThePath_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("one beyond the end") << 2;
    QTest::newRow("far beyond") << 40;
    QTest::newRow("negative") << -1;
}

// An index the path does not have changes nothing and says so.
void tst_LiveEditing::contextBeyondThePath()
{
    QFETCH(int, index);

    ToolScene scene;
    scene.setDesignMode(true);
    scene.editor->enterItem(scene.item("box"));
    QCOMPARE(scene.editor->contextIndex(), 1);
    scene.takeSent();

    MessageRecorder recorder;
    scene.inject(message(ObserverProtocol::SetContextPathIdx, qint32(index)));
    QCOMPARE(scene.editor->contextIndex(), 1);
    QCOMPARE(scene.takeSent(), QStringList());
    QCOMPARE(recorder.warnings,
             QStringList {QStringLiteral("Observer: no context %1 in the context path, which "
                                         "goes from 0 to 1; the context stays at 1")
                              .arg(index)});

    // The path itself still works.
    scene.inject(message(ObserverProtocol::SetContextPathIdx, qint32(0)));
    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(recorder.warnings.size(), 1);
}

void tst_LiveEditing::reloadKeepsSelection()
{
    ToolScene scene;
    QSignalSpy reloadRequested(scene.observer, &QDeclarativeViewObserver::reloadRequested);
    scene.setDesignMode(true);
    scene.editor->enterItem(scene.item("box"));
    QDeclarativeItem *inner = scene.item("inner");
    scene.observer->setSelection({inner});
    scene.d->highlightObject(inner, QDeclarativeViewObserverPrivate::HighlightAsIs);
    QVERIFY(!scene.d->highlighter->highlightedItems().isEmpty());
    scene.takeSent();

    scene.inject(message(ObserverProtocol::Reload));

    QCOMPARE(reloadRequested.count(), 1);
    QCOMPARE(scene.editor->contextIndex(), -1);
    QVERIFY(!scene.mask()->isVisible());
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {inner});
    // The cleared path goes out; the selection is not reported again.
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated []")});
}

// Qt 5 warns that clearing the cache may stop the bindings of objects made from the cached
// components. The running scene must go on working.
void tst_LiveEditing::clearComponentCacheKeepsBindings()
{
    ToolScene scene;
    QDeclarativeItem *follower = scene.item("follower");
    QDeclarativeItem *badge = scene.item("badge");
    QCOMPARE(follower->width(), 10.0);
    QCOMPARE(badge->width(), 10.0);

    scene.inject(message(ObserverProtocol::ClearComponentCache));
    scene.root()->setProperty("level", 3);
    QCOMPARE(follower->width(), 30.0);
    QCOMPARE(badge->width(), 30.0);

    // Also once the engine has collected what it no longer holds, and a new object of the same
    // file type exists beside the old one.
    scene.view.engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scene.inject(createObject(QStringLiteral("Badge { objectName: \"made\"; level: 2 }"),
                              idOf(scene.root()), quick,
                              testFixture(QStringLiteral("tools/probe.qml"))));
    const QList<QObject *> made = madeUnder(scene.root());
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first()->property("width").toReal(), 20.0);
    scene.root()->setProperty("level", 4);
    QCOMPARE(follower->width(), 40.0);
    QCOMPARE(badge->width(), 40.0);
    QCOMPARE(scene.view.rootObject(), scene.root());
}

// A type's file is read once and kept: what a client creates from it keeps the text read first
// until the client clears the cache. Then the file is read again the next time it is loaded,
// while the objects made from the old text live on as they were.
void tst_LiveEditing::clearComponentCacheRereadsFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString typeFile = dir.filePath(QStringLiteral("Tag.qml"));
    const QString probe = dir.filePath(QStringLiteral("probe.qml"));
    QVERIFY(writeFile(typeFile,
                      "import QtQuick 1.1\nQtObject { objectName: \"made\"; "
                      "property int level: 0; property int twice: level * 2 }\n"));

    ToolScene scene;
    QObject *helper = scene.object("helper");
    scene.inject(createObject(QStringLiteral("Tag {}"), idOf(helper), quick, probe));
    QCOMPARE(madeUnder(helper).size(), 1);
    QObject *first = madeUnder(helper).first();

    QVERIFY(writeFile(typeFile,
                      "import QtQuick 1.1\nQtObject { objectName: \"made\"; "
                      "property int level: 0; property int twice: level * 3 }\n"));
    scene.inject(createObject(QStringLiteral("Tag {}"), idOf(helper), quick, probe));
    QCOMPARE(madeUnder(helper).size(), 2);
    QObject *cached = madeUnder(helper).last();

    scene.inject(message(ObserverProtocol::ClearComponentCache));
    scene.inject(createObject(QStringLiteral("Tag {}"), idOf(helper), quick, probe));
    const QList<QObject *> made = madeUnder(helper);
    QCOMPARE(made.size(), 3);
    QObject *reread = made.last();

    for (QObject *object : made)
        object->setProperty("level", 5);
    QCOMPARE(first->property("twice").toInt(), 10);
    QCOMPARE(cached->property("twice").toInt(), 10);
    QCOMPARE(reread->property("twice").toInt(), 15);
}

OBSERVER_TEST_MAIN(tst_LiveEditing)

#include "tst_liveediting.moc"
