#include "common/qmlsnippet.h"
#include "common/testfixture.h"
#include "qdeclarativeloader.h"
#include "testmain.h"

#include <QtCore/qpointer.h>
#include <QtWidgets/qgraphicsscene.h>

// Objects that scripts make and destroy: Component.createObject(), Qt.createComponent(),
// Qt.createQmlObject() and destroy(), with the items they make shown in the scene under their
// parent and gone from it once destroyed; destroy() refused on what a Loader or a Repeater made.
class tst_DynamicObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void create_data();
    void create();
    void destroy_data();
    void destroy();
    void destroyRefused_data();
    void destroyRefused();
};

namespace {

const char Scene[] = R"(import QtQuick 1.1
Item {
    width: 200; height: 150
    property variant made
    property variant child
    Component { id: comp; Rectangle { property string label: "made"; width: 10; height: 10 } }
    Item { id: box; width: 100; height: 50 }
    QtObject { id: helper }
    Loader { id: loader; source: "Page.qml" }
    Repeater { id: repeater; model: 2; Rectangle { property string label: "delegate" } }
}
)";

class DynamicScene
{
public:
    DynamicScene()
    {
        root = snippet.create(Scene, testFixtureUrl(QStringLiteral("dynamic/snippet.qml")));
        if (root)
            scene.addItem(root);
    }
    // Runs a script in the scene; its error, if it throws.
    QString run(const QString &script)
    {
        QQmlExpression expression(qmlContext(root), root, script);
        expression.evaluate();
        return expression.hasError() ? expression.error().description() : QString();
    }
    QObject *made() const { return root->property("made").value<QObject *>(); }
    QDeclarativeItem *box() const { return snippet.object(QStringLiteral("box")); }
    QList<QGraphicsObject *> sceneObjects() const
    {
        QList<QGraphicsObject *> objects;
        const QList<QGraphicsItem *> items = scene.items();
        for (QGraphicsItem *item : items) {
            if (QGraphicsObject *object = item->toGraphicsObject())
                objects.append(object);
        }
        return objects;
    }
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QGraphicsScene scene; // first, so that it goes last
    QmlSnippet snippet;
    QDeclarativeItem *root = nullptr;
};

} // namespace

void tst_DynamicObjects::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DynamicObjects::create_data()
{
    QTest::addColumn<QString>("script"); // its value is the new object
    QTest::addColumn<bool>("underBox"); // a child item of `box`, shown; otherwise in no scene
    QTest::addColumn<QString>("label");
    QTest::addColumn<qreal>("width");

    QTest::newRow("createObject under an item")
        << "comp.createObject(box)" << true << "made" << 10.0;
    QTest::newRow("createObject with properties")
        << "comp.createObject(box, { label: 'given', width: 33 })" << true << "given" << 33.0;
    QTest::newRow("createObject without a parent")
        << "comp.createObject(null)" << false << "made" << 10.0;
    QTest::newRow("a component of a file")
        << "Qt.createComponent('Page.qml').createObject(box)" << true << "page" << 60.0;
    QTest::newRow("createQmlObject, bound to its parent")
        << "Qt.createQmlObject('import QtQuick 1.1; Rectangle { property string label: \"text\"; "
           "width: parent.width / 2 }', box, 'made')"
        << true << "text" << 50.0;
    QTest::newRow("a Loader made at run time")
        << "Qt.createQmlObject('import QtQuick 1.1; Loader { property string label: \"loader\"; "
           "source: \"Other.qml\" }', box, 'made')"
        << true << "loader" << 30.0;
}

void tst_DynamicObjects::create()
{
    QFETCH(QString, script);
    QFETCH(bool, underBox);
    QFETCH(QString, label);
    QFETCH(qreal, width);

    DynamicScene scene;
    QVERIFY(scene.root);
    QCOMPARE(scene.run(QStringLiteral("made = ") + script), QString());
    auto *item = qobject_cast<QDeclarativeItem *>(scene.made());
    QVERIFY(item);
    QScopedPointer<QDeclarativeItem> unparented(underBox ? nullptr : item);
    QCOMPARE(item->property("label").toString(), label);
    QCOMPARE(item->width(), width);
    if (underBox) {
        QCOMPARE(item->parentItem(), scene.box());
        QCOMPARE(item->parent(), scene.box());
        QCOMPARE(item->scene(), &scene.scene);
        QVERIFY(item->isVisible());
        if (auto *loader = qobject_cast<QDeclarativeLoader *>(item))
            QCOMPARE(loader->status(), QDeclarativeLoader::Ready);
    } else {
        QCOMPARE(item->parentItem(), nullptr);
        QCOMPARE(item->scene(), nullptr);
    }
    QCOMPARE(scene.snippet.warnings, QStringList());
}

void tst_DynamicObjects::destroy_data()
{
    QTest::addColumn<QString>("script"); // sets `made` (and maybe `child`), then destroys
    QTest::addColumn<bool>("delayed"); // still there once the deferred deletes ran

    QTest::newRow("destroy()") << "made = comp.createObject(box); made.destroy()" << false;
    QTest::newRow("destroy() with a delay")
        << "made = comp.createObject(box); made.destroy(30)" << true;
    QTest::newRow("createQmlObject's object")
        << "made = Qt.createQmlObject('import QtQuick 1.1; Rectangle { }', box); made.destroy()"
        << false;
    QTest::newRow("a parent with a child made in it")
        << "made = comp.createObject(box); child = comp.createObject(made); made.destroy()"
        << false;
    QTest::newRow("a Loader made at run time, with its item")
        << "made = Qt.createQmlObject('import QtQuick 1.1; Loader { source: \"Page.qml\" }', box);"
           "child = made.item; made.destroy()"
        << false;
}

// A destroyed item leaves the scene with what it held, once the event loop has run (or its
// delay has passed).
void tst_DynamicObjects::destroy()
{
    QFETCH(QString, script);
    QFETCH(bool, delayed);

    DynamicScene scene;
    QVERIFY(scene.root);
    QCOMPARE(scene.run(script), QString());
    const QPointer<QObject> made = scene.made();
    const QPointer<QObject> child = scene.root->property("child").value<QObject *>();
    QVERIFY(made);
    QVERIFY(scene.sceneObjects().contains(qobject_cast<QGraphicsObject *>(made)));
    DynamicScene::flushDeletes();
    QCOMPARE(bool(made), delayed);
    QTRY_VERIFY(!made);
    QVERIFY(!child);
    QCOMPARE(scene.box()->childItems(), QList<QGraphicsItem *>());
    // Nothing of it is left in the scene.
    for (QGraphicsObject *object : scene.sceneObjects())
        QVERIFY(object->property("label").toString() != QLatin1String("made"));
    QCOMPARE(scene.snippet.warnings, QStringList());
}

void tst_DynamicObjects::destroyRefused_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("a Loader's item") << "loader.item";
    QTest::newRow("a Repeater's delegate") << "repeater.itemAt(0)";
}

// What the runtime made itself (a Loader's item, a delegate) is destroyed by the runtime only,
// as Qt Quick 1.1 has it.
void tst_DynamicObjects::destroyRefused()
{
    QFETCH(QString, target);

    DynamicScene scene;
    QVERIFY(scene.root);
    QCOMPARE(scene.run(QStringLiteral("made = ") + target), QString());
    const QPointer<QObject> object = scene.made();
    QVERIFY(object);
    QCOMPARE(scene.run(target + QStringLiteral(".destroy()")),
             QStringLiteral("Error: Invalid attempt to destroy() an indestructible object"));
    DynamicScene::flushDeletes();
    QVERIFY(object);
    QVERIFY(scene.sceneObjects().contains(qobject_cast<QGraphicsObject *>(object)));
}

OBSERVER_TEST_MAIN(tst_DynamicObjects)
#include "tst_dynamicobjects.moc"
