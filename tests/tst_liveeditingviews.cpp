// Live editing on the objects of views and Loaders: what the client creates in a Flickable goes
// into its content; destroying or moving a delegate or a Loader's item is refused, as Qt Quick
// refuses a script's destroy() on them, while editing around them (what they hold, the view or
// Loader itself) goes ahead, and the view carries on with its model.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "qdeclarativeflickable.h"
#include "qdeclarativeloader.h"

#include <QtQml/qqml.h>
#include <QtWidgets/qgraphicsscene.h>

using namespace ToolsTest;

namespace {

// A Flickable of a type of its own, as a view is.
class DerivedFlickable : public QDeclarativeFlickable
{
    Q_OBJECT
};

// Sent as the imports of each CreateObject message, because the QML snippets in these tests carry
// no import line of their own and Rectangle has to resolve from somewhere.
const QStringList quick {QStringLiteral("import QtQuick 1.1")};

// By object name anywhere in the scene: delegates are not the QObject children of the file's
// objects.
QGraphicsObject *sceneObject(ToolScene &scene, const QString &name)
{
    // items() lists the items of the scene at any depth, topmost first, so if two shared a name
    // the upper one would be returned. The tests rely on object names being distinct.
    const QList<QGraphicsItem *> items = scene.view.scene()->items();
    for (QGraphicsItem *item : items) {
        // Null for graphics items that are not QObjects; these have no object name to compare.
        QGraphicsObject *object = item->toGraphicsObject();
        if (object && object->objectName() == name)
            return object;
    }
    return nullptr;
}

// deleteLater() only posts an event, and a test function does not return to the event loop while
// it runs. Sending the DeferredDelete events of all receivers here makes such deletions happen
// now, so that a QPointer checked afterwards tells whether its object really went.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Repeater's delegates, by name, in model order.
QStringList delegates(ToolScene &scene)
{
    QStringList names;
    QObject *repeater = scene.object("repeater");
    // With no Repeater left the count is 0 and the result is an empty list, which is what the row
    // that destroys the Repeater expects.
    const int count = repeater ? repeater->property("count").toInt() : 0;
    for (int i = 0; i < count; ++i) {
        QDeclarativeItem *item = nullptr;
        QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QDeclarativeItem *, item),
                                  Q_ARG(int, i));
        names << (item ? item->objectName() : QStringLiteral("<none>"));
    }
    return names;
}

} // namespace

// QtTest runs initTestCase once, then each test function once per row of its _data function. Every
// run loads views.qml into a ToolScene of its own, so what one row destroys or moves is there
// again for the next.
class tst_LiveEditingViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void createInFlickable_data();
    void createInFlickable();
    void moveIntoFlickable();
    void ownedObjectsRefused_data();
    void ownedObjectsRefused();
    void editingAroundOwnedObjects_data();
    void editingAroundOwnedObjects();
    void madeByTheClientIsDestroyable_data();
    void madeByTheClientIsDestroyable();
};

void tst_LiveEditingViews::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // Has to be registered before a scene that imports Tests 1.0 is loaded, hence here and not in
    // a test function.
    qmlRegisterType<DerivedFlickable>("Tests", 1, 0, "DerivedFlickable");
}

void tst_LiveEditingViews::createInFlickable_data()
{
    QTest::addColumn<QString>("parent");
    QTest::newRow("a Flickable") << "flick";
    QTest::newRow("a type derived from Flickable") << "derived";
    QTest::newRow("a ListView") << "list";
}

// The new item is in the content, bound to it from the start, and scrolls with it.
void tst_LiveEditingViews::createInFlickable()
{
    QFETCH(QString, parent);

    ToolScene scene(QStringLiteral("../dynamic/views.qml"));
    QVERIFY(scene.ready());
    auto *flickable = qobject_cast<QDeclarativeFlickable *>(sceneObject(scene, parent));
    QVERIFY(flickable);
    MessageRecorder recorder;
    scene.inject(message(ObserverProtocol::CreateObject,
                         QStringLiteral("Rectangle { objectName: \"made\"; width: parent.width; "
                                        "height: 10 }"),
                         qint32(idOf(flickable)), quick, QString()));

    // The two parents differ: the QObject parent has to be the Flickable itself, which the
    // direct-children search proves, while the visual parent checked below is its content item.
    auto *made = flickable->findChild<QDeclarativeItem *>(QStringLiteral("made"),
                                                          Qt::FindDirectChildrenOnly);
    QVERIFY(made);
    QCOMPARE(made->parentItem(), flickable->contentItem());
    // The content's width (wider than the plain Flickables themselves).
    QCOMPARE(made->width(), flickable->contentItem()->width());
    QVERIFY(made->isVisible());
    // Setting contentX to 40 shifts the content 40 to the left, so an item at scene x 10 would end
    // up at -30. An item parented to the Flickable itself would have stayed where it was.
    const qreal x = made->scenePos().x();
    flickable->setContentX(40);
    QCOMPARE(made->scenePos().x(), x - 40);
    // Had the width binding been evaluated while parent was still null, reading parent.width would
    // have logged a warning.
    QCOMPARE(recorder.warnings, QStringList());
}

void tst_LiveEditingViews::moveIntoFlickable()
{
    ToolScene scene(QStringLiteral("../dynamic/views.qml"));
    QVERIFY(scene.ready());
    auto *flickable = qobject_cast<QDeclarativeFlickable *>(scene.object("flick"));
    QObject *box = scene.object("box");
    QVERIFY(flickable && box);
    MessageRecorder recorder;
    // The id of the object to move comes first, then that of its new parent. As with creation, the
    // QObject parent becomes the Flickable and the visual parent its content item.
    scene.inject(message(ObserverProtocol::MoveObject, qint32(idOf(box)), qint32(idOf(flickable))));
    QCOMPARE(box->parent(), flickable);
    QCOMPARE(qobject_cast<QDeclarativeItem *>(box)->parentItem(), flickable->contentItem());
    QCOMPARE(recorder.warnings, QStringList());
}

void tst_LiveEditingViews::ownedObjectsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("said");

    // Held as ints because a value streamed into a row has to match the type of its column.
    const int destroy = ObserverProtocol::DestroyObject;
    const int move = ObserverProtocol::MoveObject;
    const QString delegate = QStringLiteral(
        "it is a delegate that its Repeater makes and destroys with the rows of its model");
    const QString loaded = QStringLiteral("it is the item of Loader, which makes it from its "
                                          "source and destroys it when the source changes");
    const QString listDelegate = QStringLiteral(
        "it is a delegate that its ListView makes and destroys with the rows of its model");
    QTest::newRow("destroying a delegate") << destroy << "delegate-b" << delegate;
    QTest::newRow("destroying a ListView's delegate")
        << destroy << "listDelegate-b" << listDelegate;
    QTest::newRow("moving a ListView's delegate out of it")
        << move << "listDelegate-b" << listDelegate;
    QTest::newRow("destroying a GridView's delegate")
        << destroy << "gridDelegate-b"
        << "it is a delegate that its GridView makes and destroys with the rows of its model";
    QTest::newRow("moving a PathView's delegate out of it")
        << move << "pathDelegate-b"
        << "it is a delegate that its PathView makes and destroys with the rows of its model";
    QTest::newRow("destroying a ListView's header")
        << destroy << "listHeader"
        << "it was made by ListView from a component of its own, and ListView destroys it itself";
    QTest::newRow("destroying a Loader's item") << destroy << "loaded" << loaded;
    QTest::newRow("moving a delegate out of its view") << move << "delegate-b" << delegate;
    QTest::newRow("moving a Loader's item out of it") << move << "loaded" << loaded;
}

// Nothing changes and stderr says why; the view goes on with its model as before.
void tst_LiveEditingViews::ownedObjectsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QString, said);

    ToolScene scene(QStringLiteral("../dynamic/views.qml"));
    QVERIFY(scene.ready());
    // A QPointer turns null if the object is deleted, so the check after flushDeletes() can tell a
    // refusal from a destruction that was merely deferred.
    QPointer<QGraphicsObject> object = sceneObject(scene, target);
    QVERIFY(object);
    QGraphicsItem *parentItem = object->parentItem();
    QObject *parent = object->parent();
    scene.observer->setSelection({object.data()});
    // Discards what was sent up to here, selection included, so that the later takeSent() shows
    // only what the refused request caused.
    scene.takeSent();

    MessageRecorder recorder;
    if (kind == ObserverProtocol::DestroyObject)
        scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(object))));
    else
        scene.inject(message(ObserverProtocol::MoveObject, qint32(idOf(object)),
                             qint32(idOf(scene.object("box")))));
    flushDeletes();

    QVERIFY(object);
    QCOMPARE(object->parentItem(), parentItem);
    QCOMPARE(object->parent(), parent);
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *>() << object.data());
    QCOMPARE(scene.takeSent(), QStringList());
    // Comes before the calls to first(), which need a non-empty list; a failed QCOMPARE leaves the
    // function.
    QCOMPARE(recorder.warnings.size(), 1);
    QVERIFY2(recorder.warnings.first().startsWith(QStringLiteral("Observer: refused to ")),
             qPrintable(recorder.warnings.first()));
    // Only the start, the reason at the end and the debug id are pinned down; the wording between
    // them is free.
    QVERIFY2(recorder.warnings.first().endsWith(said), qPrintable(recorder.warnings.first()));
    QVERIFY2(recorder.warnings.first().contains(QString::number(idOf(object))),
             qPrintable(recorder.warnings.first()));

    // The Repeater starts with rows a, b and c; addRow appends d and dropFirst removes a, leaving
    // b, c and d.
    QCOMPARE(delegates(scene), names({"delegate-a", "delegate-b", "delegate-c"}));
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "addRow"));
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "dropFirst"));
    QCOMPARE(delegates(scene), names({"delegate-b", "delegate-c", "delegate-d"}));
}

void tst_LiveEditingViews::editingAroundOwnedObjects_data()
{
    QTest::addColumn<QByteArray>("message"); // with %1 and %2 for the debug ids of:
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("gone"); // once the message has been acted on
    QTest::addColumn<QStringList>("delegatesAfter"); // and the model edited

    const QStringList edited = names({"delegate-b", "delegate-c", "delegate-d"});
    // The action is wrapped in QByteArray to match its column; a bare literal would be stored as a
    // QString.
    QTest::newRow("destroying what a delegate holds")
        << QByteArray("destroy") << "inDelegate-b" << QString() << names({"inDelegate-b"})
        << edited;
    QTest::newRow("destroying the Loader")
        << QByteArray("destroy") << "loader" << QString() << names({"loader", "loaded"}) << edited;
    // With the Repeater gone, delegates() finds nothing to ask, so the list expected after the
    // model edit is empty.
    QTest::newRow("destroying the Repeater")
        << QByteArray("destroy") << "repeater" << QString()
        << names({"repeater", "delegate-a", "delegate-b", "delegate-c"}) << QStringList();
    QTest::newRow("destroying the ListView")
        << QByteArray("destroy") << "list" << QString()
        << names({"list", "listHeader", "listDelegate-a", "listDelegate-b"}) << edited;
    // This row and the two below aim at the "-a" delegates because dropFirst removes the first
    // row, and what was put in its delegate has to go with it.
    QTest::newRow("creating in a ListView's delegate the model then drops")
        << QByteArray("create") << "listDelegate-a" << QString() << QStringList() << edited;
    QTest::newRow("creating in a delegate the model then drops")
        << QByteArray("create") << "delegate-a" << QString() << QStringList() << edited;
    QTest::newRow("moving an object into a delegate the model then drops")
        << QByteArray("move") << "box"
        << "delegate-a" << QStringList() << edited;
}

// Editing next to what a view made is allowed; what dies with a delegate dies with it, and the
// view carries on.
void tst_LiveEditingViews::editingAroundOwnedObjects()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, delegatesAfter);

    ToolScene scene(QStringLiteral("../dynamic/views.qml"));
    QVERIFY(scene.ready());
    QPointer<QGraphicsObject> firstObject = sceneObject(scene, first);
    QVERIFY(firstObject);
    QList<QPointer<QGraphicsObject>> goneObjects;
    // Looked up before the message is sent, since a destroyed object can no longer be found by
    // name.
    for (const QString &name : gone)
        goneObjects.append(sceneObject(scene, name));

    MessageRecorder recorder;
    QPointer<QObject> made;
    if (message == "destroy") {
        // Qualified because the fetched variable named message hides the function of that name in
        // this scope.
        scene.inject(
            ObserverTest::message(ObserverProtocol::DestroyObject, qint32(idOf(firstObject))));
    } else if (message == "create") {
        scene.inject(ObserverTest::message(
            ObserverProtocol::CreateObject,
            QStringLiteral("Rectangle { objectName: \"made\"; width: 3; height: 3 }"),
            qint32(idOf(firstObject)), quick, QString()));
        made = firstObject->findChild<QObject *>(QStringLiteral("made"));
        QVERIFY(made);
        // Unlike in a Flickable, the visual parent here is the delegate itself.
        QCOMPARE(qobject_cast<QDeclarativeItem *>(made)->parentItem(), firstObject.data());
    } else {
        QGraphicsObject *into = sceneObject(scene, second);
        scene.inject(ObserverTest::message(ObserverProtocol::MoveObject, qint32(idOf(firstObject)),
                                           qint32(idOf(into))));
        QCOMPARE(firstObject->parentItem(), into);
        // The moved object takes the role of the made one: it too must die with the delegate it
        // now sits in.
        made = firstObject.data();
    }
    flushDeletes();
    for (int i = 0; i < gone.size(); ++i)
        QVERIFY2(!goneObjects.at(i), qPrintable(gone.at(i)));
    // Checked before the model is edited, so it covers the client's message alone.
    QCOMPARE(recorder.warnings, QStringList());

    // The model drops the first row, whose delegate held what was made or moved in it.
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "addRow"));
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "dropFirst"));
    // A delegate may be dropped through a deferred delete, so the events are sent before looking
    // at what is left.
    flushDeletes();
    QCOMPARE(delegates(scene), delegatesAfter);
    // The destroy rows make nothing, so made is null from the start there and would prove nothing.
    if (message != "destroy")
        QVERIFY(!made);
}

// The delegate in the second row may not be destroyed itself, as ownedObjectsRefused() shows, yet
// an object the client put in it may.
void tst_LiveEditingViews::madeByTheClientIsDestroyable_data()
{
    QTest::addColumn<QString>("parent");
    QTest::newRow("under an item of the file") << "box";
    QTest::newRow("under a delegate") << "delegate-b";
    QTest::newRow("in a ListView") << "list";
}

// What a client made is the client's to destroy again, wherever it put it.
void tst_LiveEditingViews::madeByTheClientIsDestroyable()
{
    QFETCH(QString, parent);

    ToolScene scene(QStringLiteral("../dynamic/views.qml"));
    QVERIFY(scene.ready());
    QGraphicsObject *parentObject = sceneObject(scene, parent);
    QVERIFY(parentObject);
    MessageRecorder recorder;
    scene.inject(message(ObserverProtocol::CreateObject,
                         QStringLiteral("Rectangle { objectName: \"made\"; width: 3; height: 3 }"),
                         qint32(idOf(parentObject)), quick, QString()));
    // Searches at any depth, and the QPointer shows after the flush whether the object was
    // deleted.
    const QPointer<QObject> made = parentObject->findChild<QObject *>(QStringLiteral("made"));
    QVERIFY(made);
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(made))));
    flushDeletes();
    QVERIFY(!made);
    // A refusal would have left a warning here.
    QCOMPARE(recorder.warnings, QStringList());
}

// The moc output is included below because classes with Q_OBJECT are declared in this source file
// and not in a header.
OBSERVER_TEST_MAIN(tst_LiveEditingViews)
#include "tst_liveeditingviews.moc"
