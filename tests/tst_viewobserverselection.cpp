// The observer's selection, the client's selection, picking of editable items and highlighting.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "boundingrecthighlighter.h"
#include "livelayeritem.h"
#include "overlayitemtype.h"
#include "subcomponenteditortool.h"

#include <QtWidgets/qgraphicsscene.h>

using namespace ObserverTest;

namespace {

// Lists are compared by name, so a failing test prints readable text. An item that is not a
// graphics object has no name and shows up as "<item>" instead of being skipped, which would hide
// an unexpected hit.
QStringList namesOf(const QList<QGraphicsItem *> &items)
{
    QStringList names;
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item->toGraphicsObject();
        names.append(object ? object->objectName() : QStringLiteral("<item>"));
    }
    return names;
}

// A list of QGraphicsObject pointers does not convert to a list of QGraphicsItem pointers,
// although the classes are related, so it needs an overload of its own.
QStringList namesOf(const QList<QGraphicsObject *> &objects)
{
    QStringList names;
    for (QGraphicsObject *object : objects)
        names.append(object->objectName());
    return names;
}

// An item that reports whatever type number it was given, so that isOverlayItem() can be tried
// with numbers that belong to no real item class.
class TypedItem : public QGraphicsRectItem
{
public:
    TypedItem(int type, QGraphicsItem *parent) : QGraphicsRectItem(0, 0, 200, 200, parent), t(type)
    {
    }
    int type() const override { return t; }
    int t;
};

} // namespace

// Each scene-based test works on a fresh ObservedScene, so selection, context and frames never
// carry over between rows. Results are read in two places: the observer's own state, and the
// messages collected for the client.
class tst_ViewObserverSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setSelectionReportsChangesOnly();
    void deselectedObjectIsNoLongerWatched();
    void reselectedObjectLeavingTheTree();
    void destroyedSelectedObject_data();
    void destroyedSelectedObject();
    void clientSelection_data();
    void clientSelection();
    void editableItemsAt_data();
    void editableItemsAt();
    void noContextPicksNothing();
    void overlaysAreNeverPicked();
    void editableItemsIn_data();
    void editableItemsIn();
    void restrictToContext();
    void isOverlayItem_data();
    void isOverlayItem();
    void highlightFlags();
    void mouseInsideContext_data();
    void mouseInsideContext();

private:
    void selectByName(ObservedScene &scene, const QStringList &names);
};

// Passes the items in the order of the names and in a single call. The order matters, because the
// observer keeps it for newly selected items.
void tst_ViewObserverSelection::selectByName(ObservedScene &scene, const QStringList &names)
{
    QList<QGraphicsItem *> items;
    for (const QString &name : names)
        items.append(scene.item(name.toLatin1().constData()));
    scene.observer->setSelection(items);
}

// The steps build on each other: each call is judged against the selection left by the one before,
// so they cannot be reordered without changing the expected messages.
void tst_ViewObserverSelection::setSelectionReportsChangesOnly()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    QGraphicsObject *plain = scene.item("plain");
    const int boxId = QDeclarativeDebugService::idForObject(box);
    const int plainId = QDeclarativeDebugService::idForObject(plain);
    scene.takeSent();

    scene.observer->setSelection({box});
    QList<QByteArray> sent = scene.takeSentBytes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(idsOf(sent.first()), QList<int> {boxId});
    // Four bytes for the message kind, four for the count and four for the single id.
    QCOMPARE(sent.first().size(), 12);

    // The same set again, or with the object twice, is no change.
    scene.observer->setSelection({box});
    // The doubled box collapses into one entry, which equals the current selection, so no message
    // is sent.
    scene.observer->setSelection({box, box});
    QCOMPARE(scene.takeSentBytes(), QList<QByteArray>());
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {box});

    // Already selected objects keep their place; new ones follow in the given order.
    scene.observer->setSelection({plain, box});
    // The call names plain first, but box was already selected and keeps its place. The report
    // therefore lists box and then plain.
    sent = scene.takeSentBytes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(idsOf(sent.first()), (QList<int> {boxId, plainId}));
    QCOMPARE(namesOf(scene.observer->selection()),
             (QStringList {QStringLiteral("box"), QStringLiteral("plain")}));

    // Only graphics objects can be selected.
    QGraphicsRectItem rectItem(0, 0, 10, 10);
    // The plain rectangle and the null pointer are skipped rather than rejecting the whole call.
    // What remains is plain alone, so box is dropped and one change is reported.
    scene.observer->setSelection({&rectItem, nullptr, plain});
    sent = scene.takeSentBytes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(idsOf(sent.first()), QList<int> {plainId});

    scene.observer->setSelection({});
    sent = scene.takeSentBytes();
    // Clearing is a change too. The message is eight bytes long: the kind and a count of 0, with
    // no ids after it.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().toHex(), QByteArray("0000000600000000"));
}

// Covers the bookkeeping when an object leaves the selection: its later destruction must neither
// send a message nor disturb what is selected by then.
void tst_ViewObserverSelection::deselectedObjectIsNoLongerWatched()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    scene.observer->setSelection({box});
    scene.observer->setSelection({scene.item("plain")});
    scene.takeSent();

    delete box;
    // Gives queued work a chance to run. Without it a late notification would be missed and the
    // check for silence would prove little.
    QCoreApplication::processEvents();
    QCOMPARE(scene.takeSent(), QStringList());
    QCOMPARE(namesOf(scene.observer->selection()), QStringList {QStringLiteral("plain")});
}

// An item given up and selected again is watched again: taken out of the item tree, it leaves
// the selection, which the client hears of; while it was not selected, leaving told nothing.
void tst_ViewObserverSelection::reselectedObjectLeavingTheTree()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    QGraphicsObject *plain = scene.item("plain");
    // Remembered because the item is taken out of its tree twice and has to be put back under the
    // same parent each time.
    QGraphicsItem *parent = box->parentItem();
    scene.observer->setSelection({box});
    scene.observer->setSelection({plain});
    scene.takeSent();

    // The item stays alive and only loses its parent item. As it is not selected at this point,
    // the observer must stay silent.
    box->setParentItem(nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(scene.takeSent(), QStringList());
    // Back in the tree before it is selected again, so that the second removal is a real change
    // for a watched item.
    box->setParentItem(parent);

    scene.observer->setSelection({box, plain});
    // Confirms the one report for the new selection and empties the list, so the next comparison
    // sees only what the removal causes.
    QCOMPARE(scene.takeSent().size(), 1);
    box->setParentItem(nullptr);
    QCoreApplication::processEvents();
    // Leaving the tree is enough to drop box from the selection, although the object still exists.
    // The client gets a single report with the id of plain.
    QCOMPARE(namesOf(scene.observer->selection()), QStringList {QStringLiteral("plain")});
    QCOMPARE(scene.takeSent(),
             QStringList {QStringLiteral("CurrentObjectsChanged [%1]").arg(idOf(plain))});
    box->setParentItem(parent);
}

// The how column picks the way of destruction: an immediate delete, a deferred one, or a
// DestroyObject message. The remaining column gives the selection expected afterwards, in order.
void tst_ViewObserverSelection::destroyedSelectedObject_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("destroyed");
    QTest::addColumn<QStringList>("remaining");

    const QStringList both {QStringLiteral("box"), QStringLiteral("plain")};
    const QStringList box {QStringLiteral("box")};
    const QStringList plain {QStringLiteral("plain")};
    QTest::newRow("deleted by the application") << "delete" << both << "plain" << box;
    QTest::newRow("deleted later by the application") << "deleteLater" << both << "box" << plain;
    QTest::newRow("destroyed by the client") << "client" << both << "plain" << box;
    QTest::newRow("only selected item, by the client")
        << "client" << plain << "plain" << QStringList();
    // Here box itself is not selected. Destroying it takes its descendant inner along, and that
    // selected item must vanish from the selection too.
    QTest::newRow("parent of a selected item")
        << "client" << names({"inner", "plain"}) << "box" << plain;
    // The child goes first, while the selection still holds its parent: the frames rebuilt for
    // what is left then ask the parent, half destroyed, for its geometry.
    QTest::newRow("selected parent and child, by the client")
        << "client" << names({"box", "inner"}) << "box" << QStringList();
    QTest::newRow("selected parent and child, by the application")
        << "delete" << names({"inner", "box", "plain"}) << "box" << plain;
}

void tst_ViewObserverSelection::destroyedSelectedObject()
{
    QFETCH(QString, how);
    QFETCH(QStringList, selected);
    QFETCH(QString, destroyed);
    QFETCH(QStringList, remaining);

    ObservedScene scene;
    // Looked up before anything is destroyed, while all names in the scene can still be resolved.
    QList<QObject *> remainingObjects;
    for (const QString &name : qAsConst(remaining))
        remainingObjects.append(scene.item(name.toLatin1().constData()));
    selectByName(scene, selected);
    scene.takeSent();

    QPointer<QGraphicsObject> victim = scene.item(destroyed.toLatin1().constData());
    if (how == QLatin1String("delete")) {
        // This destroys the object at once, which is why the check that it is still alive applies
        // only to the other two ways.
        delete victim.data();
    } else if (how == QLatin1String("deleteLater")) {
        victim->deleteLater();
    } else {
        scene.inject(message(ObserverProtocol::DestroyObject,
                             qint32(QDeclarativeDebugService::idForObject(victim))));
    }
    if (how != QLatin1String("delete")) {
        // Nothing happens before control returns to the event loop.
        QVERIFY(victim);
        QCOMPARE(scene.takeSent(), QStringList());
    }

    QTRY_VERIFY(victim.isNull());
    const QList<QByteArray> sent = scene.takeSentBytes();
    // When a parent and its child are both selected, more than one report may arrive, so only the
    // last one is held to the final state.
    QVERIFY(!sent.isEmpty());
    // The last report holds exactly what is left.
    QCOMPARE(kindOf(sent.last()), int(ObserverProtocol::CurrentObjectsChanged));
    // Compares the ids in order, so the surviving objects must also keep their relative places in
    // the report.
    QCOMPARE(idsOf(sent.last()), idsFor(remainingObjects));
    QCOMPARE(namesOf(scene.observer->selection()), remaining);
}

// Like the id list rows, these let the count disagree with the ids that follow. The selected
// column holds what must be both selected and framed afterwards.
void tst_ViewObserverSelection::clientSelection_data()
{
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<QStringList>("selected");
    // The objects whose debug ids the message carries; "dead" is an id without an object.
    QTest::addColumn<QStringList>("idNames");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("tail");

    const QStringList twoItems {QStringLiteral("box"), QStringLiteral("plain")};
    // Takes the expected selection last, so a row reads as input and then result, while the values
    // are streamed in the order in which the columns were added.
    auto row = [](const char *name, bool designMode, const QStringList &ids, int count,
                  const QByteArray &tail, const QStringList &selected) {
        QTest::newRow(name) << designMode << selected << ids << count << tail;
    };
    // The dead id is skipped on its own; the two valid ids in the same message still take effect.
    row("two items and a dead id", true, names({"box", "plain", "dead"}), 3, {}, twoItems);
    row("an object that is not an item", true, names({"helper"}), 1, {}, QStringList());
    // The helper object is alive but cannot be selected. It comes first here, to show that reading
    // goes on after an unsuitable entry.
    row("an item and a non-item object", true, names({"helper", "plain"}), 2, {}, names({"plain"}));
    row("outside design mode", false, names({"box"}), 1, {}, QStringList());
    // A million ids are announced and two are present. Those two are selected, and the missing
    // ones add nothing.
    row("count larger than the entries", true, twoItems, 1000000, {}, twoItems);
    row("count of 2^31 - 1", true, names({"box"}), 0x7fffffff, {}, names({"box"}));
    row("negative count", true, names({"box"}), -3, {}, QStringList());
    row("zero count", true, names({"box"}), 0, {}, QStringList());
    // The second id has two of its four bytes. It must not be completed into some other id, and
    // box, read before it, stays selected.
    row("entry cut short", true, names({"box"}), 2, QByteArray("\x00\x01", 2), names({"box"}));
}

void tst_ViewObserverSelection::clientSelection()
{
    QFETCH(bool, designMode);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, idNames);
    QFETCH(int, count);
    QFETCH(QByteArray, tail);

    ObservedScene scene;
    // Set before the message goes in, because the mode in force on arrival decides whether the
    // selection is accepted.
    scene.setDesignMode(designMode);
    scene.takeSent();

    // The count as the row gives it, which need not match the ids that follow.
    ObserverMessageWriter writer(ObserverProtocol::SetCurrentObjects);
    writer << qint32(count);
    for (const QString &name : qAsConst(idNames)) {
        const int id = name == QLatin1String("dead")
            ? deadId()
            : QDeclarativeDebugService::idForObject(scene.object(name.toLatin1().constData()));
        writer << qint32(id);
    }
    scene.inject(writer.bytes() + tail);

    QCOMPARE(namesOf(scene.observer->selection()), selected);
    // The frames must follow a selection made by the client just as the selection list does,
    // including its order.
    QCOMPARE(namesOf(scene.d->highlighter->highlightedItems()), selected);
    // The client is not sent its own selection back.
    QCOMPARE(scene.takeSent(), QStringList());
}

// An empty context name means the root context that design mode starts with. The same points are
// tried in both contexts, since the answer depends on the context: (30, 30) gives box from the
// root and inner from within box.
void tst_ViewObserverSelection::editableItemsAt_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QStringList>("items");

    const QStringList box {QStringLiteral("box")};
    QTest::newRow("nested item gives the context's child") << "" << QPoint(30, 30) << box;
    QTest::newRow("the child itself") << "" << QPoint(15, 15) << box;
    QTest::newRow("another child")
        << "" << QPoint(140, 40) << QStringList {QStringLiteral("plain")};
    QTest::newRow("the application's MouseArea")
        << "" << QPoint(100, 160) << QStringList {QStringLiteral("area")};
    // The root is under the point, but it is the context itself, and only what lies inside the
    // context can be edited.
    QTest::newRow("only the root under the point") << "" << QPoint(190, 100) << QStringList();
    QTest::newRow("inside a component")
        << "box" << QPoint(30, 30) << QStringList {QStringLiteral("inner")};
    QTest::newRow("the component itself") << "box" << QPoint(15, 15) << QStringList();
    // The point hits plain, which is editable in the root context but is not part of box.
    QTest::newRow("outside the component") << "box" << QPoint(140, 40) << QStringList();
}

void tst_ViewObserverSelection::editableItemsAt()
{
    QFETCH(QString, context);
    QFETCH(QPoint, pos);
    QFETCH(QStringList, items);

    ObservedScene scene;
    scene.setDesignMode(true);
    if (!context.isEmpty())
        scene.d->subcomponentEditorTool->enterItem(scene.item(context.toLatin1().constData()));

    // The QPoint overload takes view coordinates and the QPointF overload below takes scene
    // coordinates. Both have to give the same items.
    QCOMPARE(namesOf(scene.d->editableItemsAt(pos)), items);
    // At scale 1 view and scene points coincide.
    QCOMPARE(namesOf(scene.d->editableItemsAt(QPointF(pos))), items);
}

// Design mode is deliberately not switched on, so there is no context and the index is -1. The
// same point gives box once a context exists, so the empty result is not due to the geometry.
void tst_ViewObserverSelection::noContextPicksNothing()
{
    ObservedScene scene;
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), -1);
    QCOMPARE(scene.d->editableItemsAt(QPoint(30, 30)), QList<QGraphicsItem *>());
    QCOMPARE(scene.d->editableItemsIn(QRectF(0, 0, 200, 200), Qt::IntersectsItemShape),
             QList<QGraphicsItem *>());
}

void tst_ViewObserverSelection::overlaysAreNeverPicked()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    QGraphicsObject *plain = scene.item("plain");
    // Puts the observer's own frames around plain, so the pick below has to see past these as well
    // as past the item added next.
    scene.d->highlightObject(plain, QDeclarativeViewObserverPrivate::HighlightAsIs);

    // A frame item marked by data only, on top of everything.
    auto frame = new QGraphicsRectItem(100, 0, 100, 100, scene.d->layerItem);
    // Its type is that of an ordinary rectangle item, so the data key is the only thing that marks
    // it as an overlay.
    frame->setData(OverlayItemDataKey, true);
    frame->setBrush(Qt::black);

    const QList<QGraphicsItem *> hits = scene.view.items(QPoint(110, 10));
    // Makes sure the frame really lies under the point. Otherwise the pick would pass without
    // having had anything to filter out.
    QVERIFY(hits.contains(frame));
    QCOMPARE(namesOf(scene.d->editableItemsAt(QPoint(110, 10))),
             QStringList {QStringLiteral("plain")});
}

// The selection mode travels as an int and is cast back in the test. Unlike a point, a rectangle
// can touch several nested items of one child, and that child may be listed only once.
void tst_ViewObserverSelection::editableItemsIn_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("touching nested items gives their context child once")
        << QRectF(22, 22, 10, 10) << int(Qt::IntersectsItemShape)
        << QStringList {QStringLiteral("box")};
    // The rectangle spans 22 to 37 on both axes and does not enclose box. It encloses an item
    // nested in it, and that is enough to report box.
    QTest::newRow("containing only a nested item maps it to its context child")
        << QRectF(22, 22, 15, 15) << int(Qt::ContainsItemShape)
        << QStringList {QStringLiteral("box")};
    // The result follows the stacking order and not the position, so plain comes before box
    // although box lies further to the left.
    QTest::newRow("two children, topmost first")
        << QRectF(0, 0, 200, 80) << int(Qt::IntersectsItemShape)
        << QStringList {QStringLiteral("plain"), QStringLiteral("box")};
    QTest::newRow("empty space") << QRectF(175, 80, 20, 20) << int(Qt::IntersectsItemShape)
                                 << QStringList();
}

void tst_ViewObserverSelection::editableItemsIn()
{
    QFETCH(QRectF, rect);
    QFETCH(int, mode);
    QFETCH(QStringList, items);

    ObservedScene scene;
    scene.setDesignMode(true);
    QCOMPARE(namesOf(scene.d->editableItemsIn(rect, Qt::ItemSelectionMode(mode))), items);
}

// The function filters the list it is given and also returns it, so both are checked. It drops the
// root and the overlay layer but, unlike the pick functions, leaves nested items as they are
// instead of replacing them with the context's child.
void tst_ViewObserverSelection::restrictToContext()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    QList<QGraphicsItem *> items {scene.item("innermost"), scene.item("inner"), scene.item("box"),
                                  scene.root(), scene.d->layerItem};
    const QList<QGraphicsItem *> result = scene.d->restrictToContext(items);
    const QStringList expected {QStringLiteral("innermost"), QStringLiteral("inner"),
                                QStringLiteral("box")};
    QCOMPARE(namesOf(items), expected);
    QCOMPARE(namesOf(result), expected);
}

void tst_ViewObserverSelection::isOverlayItem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("overlay");

    QTest::newRow("plain item") << int(QGraphicsRectItem::Type) << QVariant() << false;
    QTest::newRow("overlay type") << int(OverlayItemType) << QVariant() << true;
    QTest::newRow("reserved overlay type") << int(ReservedOverlayType) << QVariant() << true;
    QTest::newRow("marked by data") << int(QGraphicsRectItem::Type) << QVariant(true) << true;
    QTest::newRow("data false") << int(QGraphicsRectItem::Type) << QVariant(false) << false;
    // The type test is an exact match and not a range check, so the number right after
    // OverlayItemType is an ordinary item.
    QTest::newRow("a neighbouring type") << int(OverlayItemType + 1) << QVariant() << false;
}

void tst_ViewObserverSelection::isOverlayItem()
{
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(bool, overlay);

    TypedItem item(type, nullptr);
    // Left unset for rows without a value, so that an item with no data at all is tested apart
    // from one whose data is false.
    if (data.isValid())
        item.setData(OverlayItemDataKey, data);
    // The leading colons are needed, because the test method of the same name hides the free
    // function inside this class.
    QCOMPARE(::isOverlayItem(&item), overlay);
}

void tst_ViewObserverSelection::highlightFlags()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    QDeclarativeViewObserverPrivate *d = scene.d;
    BoundingRectHighlighter *highlighter = d->highlighter;
    QGraphicsObject *innermost = scene.item("innermost");

    // In context, the nested item is replaced by the child of the context that holds it, so box
    // gets the frame. With HighlightAsIs below, the item itself gets it.
    d->highlightObject(innermost, QDeclarativeViewObserverPrivate::HighlightInContext);
    QCOMPARE(namesOf(highlighter->highlightedItems()), QStringList {QStringLiteral("box")});

    d->highlightObject(innermost, QDeclarativeViewObserverPrivate::HighlightAsIs);
    QCOMPARE(namesOf(highlighter->highlightedItems()), QStringList {QStringLiteral("innermost")});

    // Nothing to frame leaves the frames as they are.
    d->highlightObjects({}, QDeclarativeViewObserverPrivate::HighlightAsIs);
    // The root is the context, so mapping it leaves nothing to frame, and the call behaves like
    // the one with an empty list.
    d->highlightObject(scene.root(), QDeclarativeViewObserverPrivate::HighlightInContext);
    QCOMPARE(namesOf(highlighter->highlightedItems()), QStringList {QStringLiteral("innermost")});

    // Frames are scene items of the overlay kind, under the highlighter.
    const QList<QGraphicsItem *> frames = highlighter->childItems();
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!frames.isEmpty());
    for (QGraphicsItem *frame : frames)
        QVERIFY(::isOverlayItem(frame));

    d->clearHighlights();
    QVERIFY(highlighter->highlightedItems().isEmpty());
}

// The last two rows pin down the rounding to whole pixels: (9.5, 9.6) becomes (10, 10), on the
// edge of box, and (9.4, 9.4) becomes (9, 9), just outside it.
void tst_ViewObserverSelection::mouseInsideContext_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QPointF>("lastMousePos");
    QTest::addColumn<bool>("inside");

    QTest::newRow("root context") << "" << QPointF(150, 150) << true;
    QTest::newRow("inside a component") << "box" << QPointF(30, 30) << true;
    QTest::newRow("outside a component") << "box" << QPointF(150, 150) << false;
    QTest::newRow("rounds up onto its edge") << "box" << QPointF(9.5, 9.6) << true;
    QTest::newRow("rounds down off its edge") << "box" << QPointF(9.4, 9.4) << false;
}

void tst_ViewObserverSelection::mouseInsideContext()
{
    QFETCH(QString, context);
    QFETCH(QPointF, lastMousePos);
    QFETCH(bool, inside);

    ObservedScene scene;
    scene.setDesignMode(true);
    if (!context.isEmpty())
        scene.d->subcomponentEditorTool->enterItem(scene.item(context.toLatin1().constData()));
    // Written directly in place of a mouse event, so the fractional position reaches the check
    // exactly as the row gives it.
    scene.d->lastMousePos = lastMousePos;
    QCOMPARE(scene.d->mouseInsideContext(), inside);
}

OBSERVER_TEST_MAIN(tst_ViewObserverSelection)

#include "tst_viewobserverselection.moc"
