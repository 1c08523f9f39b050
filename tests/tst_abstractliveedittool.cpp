// The tool interface: item titles and the graphics objects of a list of items.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "colorpickertool.h"
#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"
#include "zoomtool.h"

#include <QtWidgets/qgraphicsscene.h>

using namespace ObserverTest;

// Items whose class names carry what the engine and the runtime put into names.
class Button_QMLTYPE_12 : public QDeclarativeItem
{
    Q_OBJECT
};
// Q_OBJECT gives the class its own name in the meta-object; without it the name found there would
// be that of QDeclarativeItem, and there would be no suffix to strip.
class Slider_QML_3 : public QDeclarativeItem
{
    Q_OBJECT
};
// Taking out _QMLTYPE_1 leaves Meter_QML_2, and taking out _QML_2 then leaves Meter. In the other
// order the inline suffix would not be found at first, as a Q and not a number follows _QML_.
class Meter_QML_QMLTYPE_1_2 : public QDeclarativeItem
{
    Q_OBJECT
};
// An x stands where the number belongs, so this is part of the name and not a suffix.
class Odd_QMLTYPE_x : public QDeclarativeItem
{
    Q_OBJECT
};
// Two numbered suffixes in a row: stripping just one would leave Grid_QMLTYPE_3 or
// Grid_QMLTYPE_41.
class Grid_QMLTYPE_3_QMLTYPE_41 : public QDeclarativeItem
{
    Q_OBJECT
};
class QDeclarativeGizmo : public QDeclarativeItem
{
    Q_OBJECT
};
// Prefix and suffix on one name, to show that removing one does not keep the other from being
// removed.
class QDeclarativeGizmo_QMLTYPE_7 : public QDeclarativeItem
{
    Q_OBJECT
};
class QDeclarativeQDeclarativeTwice : public QDeclarativeItem
{
    Q_OBJECT
};
// The prefix text sits behind "My", so a plain search and replace would wrongly give MyThing.
class MyQDeclarativeThing : public QDeclarativeItem
{
    Q_OBJECT
};
// A graphics object that is not a QDeclarativeItem: it has an object name and a class name, but
// its title leaves out an announced id.
class PlainObject : public QGraphicsObject
{
    Q_OBJECT
public:
    // boundingRect() and paint() are pure virtual in QGraphicsItem, so both must be defined before
    // the class can be instantiated.
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
};

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name without that ending, which then runs once per row.
class tst_AbstractLiveEditTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemTitle_data();
    void itemTitle();
    void itemTitleOfEngineTypes_data();
    void itemTitleOfEngineTypes();
    void graphicsObjectsOf();
    void observerAndView();
    void refreshSelection();
};

// The type column must match one of the branches in itemTitle(), letter for letter. A name without
// a branch would leave the item null, and the row would then test the title of no item.
void tst_AbstractLiveEditTool::itemTitle_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("announcedId");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");

    QTest::newRow("runtime prefix goes") << "QDeclarativeGizmo"
                                         << ""
                                         << ""
                                         << "Gizmo";
    QTest::newRow("file type suffix goes") << "Button_QMLTYPE_12"
                                           << ""
                                           << ""
                                           << "Button";
    QTest::newRow("id and file type") << "Button_QMLTYPE_12"
                                      << "okButton"
                                      << ""
                                      << "okButton (Button)";
    QTest::newRow("object name and file type") << "Button_QMLTYPE_12"
                                               << ""
                                               << "ok"
                                               << "ok (Button)";
    QTest::newRow("id wins over the object name") << "Button_QMLTYPE_12"
                                                  << "okButton"
                                                  << "ok"
                                                  << "okButton (Button)";
    QTest::newRow("inline type suffix goes") << "Slider_QML_3"
                                             << ""
                                             << ""
                                             << "Slider";
    // Removing the file type suffix first uncovers an inline suffix, which goes too.
    QTest::newRow("file type suffix before inline suffix") << "Meter_QML_QMLTYPE_1_2"
                                                           << ""
                                                           << ""
                                                           << "Meter";
    QTest::newRow("every numbered suffix goes") << "Grid_QMLTYPE_3_QMLTYPE_41"
                                                << ""
                                                << ""
                                                << "Grid";
    QTest::newRow("a marker without a number stays") << "Odd_QMLTYPE_x"
                                                     << ""
                                                     << ""
                                                     << "Odd_QMLTYPE_x";
    QTest::newRow("suffix and prefix") << "QDeclarativeGizmo_QMLTYPE_7"
                                       << ""
                                       << ""
                                       << "Gizmo";
    QTest::newRow("every occurrence of the prefix goes") << "QDeclarativeQDeclarativeTwice"
                                                         << ""
                                                         << ""
                                                         << "Twice";
    QTest::newRow("prefix later in the name stays") << "MyQDeclarativeThing"
                                                    << ""
                                                    << ""
                                                    << "MyQDeclarativeThing";
    QTest::newRow("graphics object never shows an id") << "PlainObject"
                                                       << "plainId"
                                                       << ""
                                                       << "PlainObject";
    QTest::newRow("graphics object shows its object name") << "PlainObject"
                                                           << "plainId"
                                                           << "named"
                                                           << "named (PlainObject)";
    // A QGraphicsRectItem is no QObject, so itemTitle() can give it neither the name nor the id of
    // this row; the title stays empty.
    QTest::newRow("plain graphics item has no title") << "QGraphicsRectItem"
                                                      << "someId"
                                                      << "named"
                                                      << "";
    // The empty type matches no branch, so a null item reaches the tool and must give an empty
    // title.
    QTest::newRow("no item") << ""
                             << ""
                             << ""
                             << "";
}

// Builds the item named by the row, gives it the object name and id, and compares the title the
// selection tool makes of it.
void tst_AbstractLiveEditTool::itemTitle()
{
    QFETCH(QString, type);
    QFETCH(QString, announcedId);
    QFETCH(QString, objectName);
    QFETCH(QString, title);

    // Declared before the item, so that the item is destroyed first, while the observer that was
    // told its id still exists. The item has no parent and is not put into the scene, so the
    // scoped pointer owns it.
    ObservedScene scene;
    QScopedPointer<QGraphicsItem> item;
    if (type == QLatin1String("QDeclarativeGizmo"))
        item.reset(new QDeclarativeGizmo);
    else if (type == QLatin1String("Button_QMLTYPE_12"))
        item.reset(new Button_QMLTYPE_12);
    else if (type == QLatin1String("Slider_QML_3"))
        item.reset(new Slider_QML_3);
    else if (type == QLatin1String("Meter_QML_QMLTYPE_1_2"))
        item.reset(new Meter_QML_QMLTYPE_1_2);
    else if (type == QLatin1String("Grid_QMLTYPE_3_QMLTYPE_41"))
        item.reset(new Grid_QMLTYPE_3_QMLTYPE_41);
    else if (type == QLatin1String("Odd_QMLTYPE_x"))
        item.reset(new Odd_QMLTYPE_x);
    else if (type == QLatin1String("QDeclarativeGizmo_QMLTYPE_7"))
        item.reset(new QDeclarativeGizmo_QMLTYPE_7);
    else if (type == QLatin1String("QDeclarativeQDeclarativeTwice"))
        item.reset(new QDeclarativeQDeclarativeTwice);
    else if (type == QLatin1String("MyQDeclarativeThing"))
        item.reset(new MyQDeclarativeThing);
    else if (type == QLatin1String("PlainObject"))
        item.reset(new PlainObject);
    else if (type == QLatin1String("QGraphicsRectItem"))
        item.reset(new QGraphicsRectItem(0, 0, 10, 10));

    // Skipped for the null item and the plain rect item, which have no QObject to carry a name or
    // a debug id.
    if (QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr) {
        object->setObjectName(objectName);
        if (!announcedId.isEmpty())
            scene.inject(message(ObserverProtocol::ObjectIdList, qint32(1),
                                 qint32(QDeclarativeDebugService::idForObject(object)),
                                 announcedId));
    }
    QCOMPARE(scene.d->selectionTool->itemTitle(item.data()), title);
}

// The index is the position among the root's children in titles.qml. childItems() sorts them by
// stacking order, so moving an item there, or changing its z, shifts the rows. Index 1 is used
// twice, with and without an announced id.
void tst_AbstractLiveEditTool::itemTitleOfEngineTypes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("announcedId");
    QTest::addColumn<QString>("title");

    QTest::newRow("file type with an object name") << 0 << ""
                                                   << "ok (Button)";
    QTest::newRow("file type with an id") << 1 << "okButton"
                                          << "okButton (Button)";
    QTest::newRow("file type alone") << 1 << ""
                                     << "Button";
    QTest::newRow("inline type") << 2 << ""
                                 << "extended (Rectangle)";
    QTest::newRow("runtime type") << 3 << ""
                                  << "Rectangle";
}

// Does the same for items the engine itself created, whose class names come from loading the scene
// and not from this file. They belong to the scene, so nothing is deleted here.
void tst_AbstractLiveEditTool::itemTitleOfEngineTypes()
{
    QFETCH(int, index);
    QFETCH(QString, announcedId);
    QFETCH(QString, title);

    ObservedScene scene(QStringLiteral("titles.qml"));
    QGraphicsObject *item = scene.root()->childItems().at(index)->toGraphicsObject();
    // A child that is not a graphics object ends the row here, before its debug id is asked for.
    QVERIFY(item);
    if (!announcedId.isEmpty())
        scene.inject(message(ObserverProtocol::ObjectIdList, qint32(1),
                             qint32(QDeclarativeDebugService::idForObject(item)), announcedId));
    QCOMPARE(scene.d->zoomTool->itemTitle(item), title);
}

// Five entries go in and three come out: the plain rect item and the null are dropped, and the
// others keep their order.
void tst_AbstractLiveEditTool::graphicsObjectsOf()
{
    QGraphicsRectItem rect(0, 0, 1, 1);
    QDeclarativeGizmo gizmo;
    PlainObject plain;
    QGraphicsTextItem text; // a graphics object of Qt's own
    const QList<QGraphicsObject *> objects =
        AbstractLiveEditTool::graphicsObjectsOf({&rect, &gizmo, nullptr, &plain, &text});
    QCOMPARE(objects, (QList<QGraphicsObject *> {&gizmo, &plain, &text}));
    QVERIFY(AbstractLiveEditTool::graphicsObjectsOf({}).isEmpty());
}

// Checks that the four tools share one host, have the observer as QObject parent and report the
// observed view.
void tst_AbstractLiveEditTool::observerAndView()
{
    ObservedScene scene;
    const QList<AbstractLiveEditTool *> tools {scene.d->selectionTool, scene.d->zoomTool,
                                               scene.d->colorPickerTool,
                                               scene.d->subcomponentEditorTool};
    for (AbstractLiveEditTool *tool : tools) {
        // The cast makes both sides the same pointer type, as QCOMPARE needs, and adjusts the
        // address should the base class not lie at the start of the object.
        QCOMPARE(tool->host(), static_cast<EditToolHost *>(scene.d));
        QCOMPARE(tool->parent(), scene.observer);
        QCOMPARE(tool->view(), &scene.view);
    }
}

// Checks that refreshSelection() hands the current selection to the tool again, without a new
// setSelection(), and leaves out an item deleted since.
void tst_AbstractLiveEditTool::refreshSelection()
{
    ObservedScene scene;
    RecordingTool *tool = scene.recordSelectionTool();
    // Guarded because the test deletes this item itself further down: the pointer turns null then,
    // where a raw one would dangle.
    QPointer<QGraphicsObject> box = scene.item("box");
    QGraphicsObject *plain = scene.item("plain");
    scene.observer->setSelection({box, plain});
    // Forgets what setSelection() may have recorded, so that the single entry expected below comes
    // from refreshSelection().
    tool->selections.clear();

    tool->refreshSelection();
    QCOMPARE(tool->selections.size(), 1);
    // The order matters as well: box was selected first and must come first.
    QCOMPARE(tool->selections.last(), (QList<QGraphicsItem *> {box, plain}));

    // Only live items are handed over.
    delete box.data();
    // Cleared after the deletion, so that a report caused by the deletion itself is not taken for
    // the result of the refresh.
    tool->selections.clear();
    tool->refreshSelection();
    QCOMPARE(tool->selections.last(), QList<QGraphicsItem *> {plain});
}

// Defines main(). The moc output has to be included in this source file, after the classes,
// because they are declared here and not in a header.
OBSERVER_TEST_MAIN(tst_AbstractLiveEditTool)

#include "tst_abstractliveedittool.moc"
