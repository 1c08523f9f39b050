// What the observer does with the client's messages: id strings, live object editing, reload,
// truncated and oversized messages.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "boundingrecthighlighter.h"
#include "qdeclarativeengine.h"
#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"

#include <QtCore/qtemporarydir.h>

using namespace ObserverTest;

// Object name and QML id string, in message order.
using IdEntries = QList<QPair<QString, QString>>;

namespace {

// Builds entries from string literals in the order given and keeps duplicates, so a row can name
// the same object twice and test which string wins.
IdEntries idEntries(std::initializer_list<std::pair<const char *, const char *>> list)
{
    IdEntries entries;
    for (const auto &entry : list)
        entries.append({QLatin1String(entry.first), QLatin1String(entry.second)});
    return entries;
}

} // namespace

// Each test builds its own ObservedScene, injects raw client messages and then looks at the live
// objects. Where answers matter, takeSent() is called before the injection to drop earlier
// messages, so that the later comparison covers just what the injected bytes caused.
class tst_ViewObserverProtocol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void objectIdList_data();
    void objectIdList();
    void createObject_data();
    void createObject();
    void createObjectWithFileName();
    void createObjectWithOversizedImportCount();
    void moveObject_data();
    void moveObject();
    void destroyObject();
    void reload();
    void truncatedMessagesReadAsZero();
};

// The count is a column of its own and need not match the entries, so a row can announce too many,
// too few or a negative number. An empty boxId or plainId means that no string may be stored for
// that object.
void tst_ViewObserverProtocol::objectIdList_data()
{
    QTest::addColumn<IdEntries>("entries");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("boxId");
    QTest::addColumn<QString>("plainId");

    const IdEntries both = idEntries({{"box", "okBox"}, {"plain", "p"}});
    QTest::newRow("two ids") << both << 2 << QByteArray() << "okBox"
                             << "p";
    // Both entries resolve to the id of box, so "second" replaces "first". The plain item is not
    // listed and must lose the string it had before.
    QTest::newRow("a repeated id keeps the last string")
        << idEntries({{"box", "first"}, {"box", "second"}}) << 2 << QByteArray() << "second"
        << "";
    QTest::newRow("an id without an object")
        << idEntries({{"dead", "x"}, {"plain", "p"}}) << 2 << QByteArray() << ""
        << "p";
    QTest::newRow("count 0 empties") << IdEntries() << 0 << QByteArray() << ""
                                     << "";
    // The two entries do follow in the message, but with a count of -1 neither is read, and the
    // strings stored earlier are gone as well.
    QTest::newRow("negative count empties") << both << -1 << QByteArray() << ""
                                            << "";
    // Only two entries follow the announced 1000. Reading has to end with the data, and the two
    // that were read are kept.
    QTest::newRow("count larger than the entries") << both << 1000 << QByteArray() << "okBox"
                                                   << "p";
    // The largest positive qint32. The outcome is the same as for 1000, so the count must not be
    // used to reserve memory up front.
    QTest::newRow("count of 2^31 - 1") << both << 0x7fffffff << QByteArray() << "okBox"
                                       << "p";
    // An id whose string is cut off is not stored.
    QTest::newRow("last entry cut short")
        << both << 3 << QByteArray("\x00\x00\x00\x07\x00\x00\x00\x08\x00", 9) << "okBox"
        << "p";
}

void tst_ViewObserverProtocol::objectIdList()
{
    QFETCH(IdEntries, entries);
    QFETCH(int, count);
    QFETCH(QByteArray, tail);
    QFETCH(QString, boxId);
    QFETCH(QString, plainId);

    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    QGraphicsObject *plain = scene.item("plain");
    // Strings from an earlier list must not survive a new one.
    scene.inject(message(ObserverProtocol::ObjectIdList, qint32(2), qint32(idOf(box)),
                         QStringLiteral("old"), qint32(idOf(plain)), QStringLiteral("old")));
    // Proves that the first list was stored. Without this, the rows expecting empty strings would
    // pass even if the observer ignored such messages altogether.
    QCOMPARE(scene.observer->idStringFor(box), QStringLiteral("old"));
    scene.takeSent();

    // The message is written piece by piece because the number of entries varies by row, while
    // message() takes a fixed argument list.
    ObserverMessageWriter writer(ObserverProtocol::ObjectIdList);
    writer << qint32(count);
    for (const auto &entry : qAsConst(entries)) {
        // The name "dead" stands for an id without a live object. Any other name is looked up in
        // the scene, so the entry carries the real debug id of that item.
        const int id = entry.first == QLatin1String("dead")
            ? deadId()
            : idOf(scene.item(entry.first.toLatin1().constData()));
        writer << qint32(id) << entry.second;
    }
    // The tail goes in after the complete entries. In the row that uses it, the count is 3: two
    // whole entries and nine bytes that do not complete a third.
    scene.inject(writer.bytes() + tail);

    QCOMPARE(scene.observer->idStringFor(box), boxId);
    QCOMPARE(scene.observer->idStringFor(plain), plainId);
    // Titles follow the announced ids.
    const QString title = scene.d->selectionTool->itemTitle(box);
    // With a stored id the title reads "okBox (Rectangle)"; without one it falls back to the
    // object name and reads "box (Rectangle)".
    QCOMPARE(title,
             boxId.isEmpty() ? QStringLiteral("box (Rectangle)")
                             : boxId + QStringLiteral(" (Rectangle)"));
    QCOMPARE(scene.takeSent(), QStringList());
}

// The created column tells whether one new object is expected under the parent, childItem whether
// it must also be a visual child. The name column is "made" except in the last row, where it holds
// the expected label text.
void tst_ViewObserverProtocol::createObject_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("imports");
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("childItem");
    QTest::addColumn<QString>("name");

    const QStringList quick {QStringLiteral("import QtQuick 1.1")};
    const QString rectangle =
        QStringLiteral("Rectangle { objectName: \"made\"; width: 5; height: 5 }");
    QTest::newRow("item under an item") << rectangle << "box" << quick << true << true << "made";
    // A QtObject has no place in the item tree, so it becomes a plain QObject child of box and
    // childItem is false.
    QTest::newRow("non-visual object under an item") << "QtObject { objectName: \"made\" }"
                                                     << "box" << quick << true << false << "made";
    // The reverse case: the rectangle is an item, but helper is not, so there is no parent item to
    // attach it to. It is still created as a child object.
    QTest::newRow("item under a non-visual object")
        << rectangle << "helper" << quick << true << false << "made";
    // Each import is a line of its own; the QML text follows the last newline directly.
    QTest::newRow("two imports") << rectangle << "box"
                                 << QStringList {QStringLiteral("import QtQuick 1.0"),
                                                 QStringLiteral("import QtQuick 1.1 as Q")}
                                 << true << true << "made";
    // If the newline after the last import were missing, the text would continue the comment as
    // "// noteRectangle { ..." and no object would be made.
    QTest::newRow("an import that is a comment keeps the text on its own line")
        << rectangle << "box"
        << QStringList {QStringLiteral("import QtQuick 1.1"), QStringLiteral("// note")} << true
        << true << "made";
    // Without an import the type name Rectangle cannot be resolved, so creation fails and the
    // parent gets no new child.
    QTest::newRow("no imports: nothing known")
        << rectangle << "box" << QStringList() << false << false << "made";
    QTest::newRow("QML that does not compile") << "Rectangle {"
                                               << "box" << quick << false << false << "made";
    QTest::newRow("parent id without an object")
        << rectangle << "dead" << quick << false << false << "made";
    // The QML compiler reads UTF-8, so every character of the text arrives.
    QTest::newRow("text outside Latin-1 survives")
        << QString::fromUtf8(
               "QtObject { objectName: \"made\"; property string label: \"x\xe4\xb8\xad\" }")
        << "box" << quick << true << false << QString::fromUtf8("x\xe4\xb8\xad");
}

// Sends one CreateObject message and searches the parent's children for the result, since the
// observer does not answer with the new object's id.
void tst_ViewObserverProtocol::createObject()
{
    QFETCH(QString, qml);
    QFETCH(QString, parent);
    QFETCH(QStringList, imports);
    QFETCH(bool, created);
    QFETCH(bool, childItem);
    QFETCH(QString, name);

    ObservedScene scene;
    QObject *parentObject =
        parent == QLatin1String("dead") ? nullptr : scene.object(parent.toLatin1().constData());
    const int parentId = parentObject ? idOf(parentObject) : deadId();
    scene.takeSent();

    // The qualification is needed: inside this class the plain name createObject finds the test
    // method, which hides the helper of the same name in the namespace.
    scene.inject(ObserverTest::createObject(qml, parentId, imports, QString()));

    // The observer reports nothing by itself.
    QCOMPARE(scene.takeSent(), QStringList());
    // With a dead parent id there is no parent to search, so that row ends after checking that
    // nothing was sent.
    if (!parentObject)
        return;
    const QList<QObject *> made = madeUnder(parentObject);
    QCOMPARE(made.size(), created ? 1 : 0);
    if (!created)
        return;

    QObject *object = made.first();
    auto item = qobject_cast<QDeclarativeItem *>(object);
    auto parentItem = qobject_cast<QDeclarativeItem *>(parentObject);
    // The null checks come first, so the comparison yields false when either side is not an item,
    // as in the two rows with a non-visual object.
    QCOMPARE(item && parentItem && item->parentItem() == parentItem, childItem);
    if (childItem)
        QCOMPARE(item->scene(), scene.view.scene());
    // Only the non-Latin-1 row gets here. Its label must come back as two characters, "x" and the
    // one encoded by three UTF-8 bytes; a lossy conversion on the way would change it.
    if (name != QLatin1String("made"))
        QCOMPARE(object->property("label").toString(), name);
}

void tst_ViewObserverProtocol::createObjectWithFileName()
{
    // Declared before the scene and so destroyed after it: the directory with Badge.qml is still
    // there while the scene is being torn down.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(
        writeFile(dir.filePath(QStringLiteral("Badge.qml")),
                  "import QtQuick 1.1\nRectangle { objectName: \"made\"; width: 4; height: 4 }\n"));

    // The file probe.qml is never written. Only its path matters, as the base against which the
    // type name Badge is looked up.
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    // The file name is the text's URL: types beside it resolve.
    scene.inject(ObserverTest::createObject(QStringLiteral("Badge {}"), idOf(box),
                                            {QStringLiteral("import QtQuick 1.1")},
                                            dir.filePath(QStringLiteral("probe.qml"))));
    const QList<QObject *> made = madeUnder(box);
    QCOMPARE(made.size(), 1);
    QCOMPARE(qobject_cast<QDeclarativeItem *>(made.first())->parentItem(), box);
}

// Qt's own reader of string lists would reserve room for the announced count and abort.
void tst_ViewObserverProtocol::createObjectWithOversizedImportCount()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    // Written by hand so that the count and the strings can disagree: 2^31 - 1 imports are
    // announced, one follows, and the message ends there without a file name.
    QByteArray bytes = message(
        ObserverProtocol::CreateObject, QStringLiteral("Rectangle { objectName: \"made\" }"),
        qint32(idOf(box)), quint32(0x7fffffff), QStringLiteral("import QtQuick 1.1"));
    scene.inject(bytes);
    QCOMPARE(madeUnder(box).size(), 0);

    // The same message with a true count works.
    bytes =
        ObserverTest::createObject(QStringLiteral("Rectangle { objectName: \"made\" }"), idOf(box),
                                   {QStringLiteral("import QtQuick 1.1")}, QString());
    // Goes into the same scene on purpose. It shows that the observer still works after the bad
    // message and that the text and the parent id were not the reason for the empty result above.
    scene.inject(bytes);
    QCOMPARE(madeUnder(box).size(), 1);
}

// The QObject parent and the parent item are separate columns because a move can change one
// without the other. An empty name stands for no object.
void tst_ViewObserverProtocol::moveObject_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("newParent");
    QTest::addColumn<QString>("parentAfter");
    QTest::addColumn<QString>("parentItemAfter");

    QTest::newRow("item to an item") << "plain"
                                     << "box"
                                     << "box"
                                     << "box";
    // The object parent becomes helper, but helper cannot hold items, so the item stays under root
    // visually.
    QTest::newRow("item to a non-visual object") << "plain"
                                                 << "helper"
                                                 << "helper"
                                                 << "root";
    // The last column is not checked here, since helper is not an item and has no parent item to
    // compare.
    QTest::newRow("non-visual object to an item") << "helper"
                                                  << "box"
                                                  << "box"
                                                  << "";
    QTest::newRow("object without a live id") << "dead"
                                              << "box"
                                              << ""
                                              << "";
    // The move must be dropped as a whole: both parents are still root, and the item is not left
    // without a parent.
    QTest::newRow("parent without a live id") << "plain"
                                              << "dead"
                                              << "root"
                                              << "root";
}

void tst_ViewObserverProtocol::moveObject()
{
    QFETCH(QString, object);
    QFETCH(QString, newParent);
    QFETCH(QString, parentAfter);
    QFETCH(QString, parentItemAfter);

    ObservedScene scene;
    // Turns a column value into an object. The names "dead" and "" give null, which serves both to
    // pick a dead id for the message and to state that no object is expected.
    auto find = [&scene](const QString &name) -> QObject * {
        if (name == QLatin1String("root"))
            return scene.root();
        if (name.isEmpty() || name == QLatin1String("dead"))
            return nullptr;
        return scene.object(name.toLatin1().constData());
    };
    QObject *moved = find(object);
    const int movedId = moved ? idOf(moved) : deadId();
    const int parentId = find(newParent) ? idOf(find(newParent)) : deadId();
    auto item = qobject_cast<QDeclarativeItem *>(moved);
    // Read before the move, so that the comparison at the end can reveal any coordinate change
    // made while reparenting.
    const QPointF pos = item ? item->pos() : QPointF();
    scene.takeSent();

    scene.inject(message(ObserverProtocol::MoveObject, qint32(movedId), qint32(parentId)));

    QCOMPARE(scene.takeSent(), QStringList());
    if (!moved)
        return;
    QCOMPARE(moved->parent(), find(parentAfter));
    if (item) {
        // The cast gives both arguments the type QGraphicsItem pointer, which QCOMPARE needs in
        // order to compare them.
        QCOMPARE(
            item->parentItem(),
            static_cast<QGraphicsItem *>(qobject_cast<QDeclarativeItem *>(find(parentItemAfter))));
        // It keeps its coordinates, now relative to the new parent item.
        QCOMPARE(item->pos(), pos);
    }
}

void tst_ViewObserverProtocol::destroyObject()
{
    ObservedScene scene;
    // A QPointer turns null when its object is destroyed, so the test can watch the deletion
    // without touching freed memory.
    QPointer<QGraphicsObject> plain = scene.item("plain");
    scene.takeSent();

    // An id without an object comes first. It must be ignored and must not keep the next message
    // from working.
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(deadId())));
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(plain))));
    // Deleted once control returns to the event loop, not while the message is handled.
    QVERIFY(plain);
    // Runs the event loop until the deferred deletion has happened or the time limit is reached.
    // The item was not selected, so its end is not reported to the client.
    QTRY_VERIFY(plain.isNull());
    QCOMPARE(scene.takeSent(), QStringList());
}

void tst_ViewObserverProtocol::reload()
{
    ObservedScene scene;
    QSignalSpy reloadRequested(scene.observer, &QDeclarativeViewObserver::reloadRequested);
    // Design mode has to come first: it sets up the context that enterItem() then narrows to box.
    // Context, selection and frames are all filled here so that the checks below can tell which of
    // them a reload resets.
    scene.setDesignMode(true);
    scene.d->subcomponentEditorTool->enterItem(scene.item("box"));
    QGraphicsObject *inner = scene.item("inner");
    scene.observer->setSelection({inner});
    scene.d->highlightObject(inner, QDeclarativeViewObserverPrivate::HighlightAsIs);
    scene.takeSent();

    scene.inject(message(ObserverProtocol::Reload));

    QCOMPARE(reloadRequested.count(), 1);
    // Leaving the context is the one thing the client is told, as a single message with an empty
    // path.
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated []")});
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), -1);
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
    // The observer leaves the selection and the view alone; reloading is its listeners' job.
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {inner});
    QCOMPARE(scene.view.rootObject(), scene.root());
}

void tst_ViewObserverProtocol::truncatedMessagesReadAsZero()
{
    ObservedScene scene;
    scene.takeSent();
    QSignalSpy speedChanged(scene.observer, &QDeclarativeViewObserver::animationSpeedChanged);

    // A tool number that is not there reads 0: the color picker.
    scene.inject(message(ObserverProtocol::ChangeTool));
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ToolChanged 5")});

    // A missing speed reads 0 and freezes the clock.
    scene.inject(message(ObserverProtocol::SetAnimationSpeed));
    QCOMPARE(speedChanged.count(), 1);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);

    // Turned on first, so that the missing value, read as false, shows up as a change. The report
    // of this call is dropped before the message goes in.
    scene.observer->setShowAppOnTop(true);
    scene.takeSent();
    scene.inject(message(ObserverProtocol::ShowAppOnTop));
    QVERIFY(!scene.observer->showAppOnTop());
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ShowAppOnTop false")});

    // A count that is not there selects nothing.
    scene.setDesignMode(true);
    // Design mode is on because client selections are ignored outside it, which would make the
    // empty result below meaningless. This drops whatever the switch itself sent.
    scene.takeSent();
    scene.inject(message(ObserverProtocol::SetCurrentObjects));
    QVERIFY(scene.observer->selection().isEmpty());
    QCOMPARE(scene.takeSent(), QStringList());
}

// The test class is defined in this source file and uses Q_OBJECT, so the moc output has to be
// included below for its meta-object code to be compiled.
OBSERVER_TEST_MAIN(tst_ViewObserverProtocol)

#include "tst_viewobserverprotocol.moc"
