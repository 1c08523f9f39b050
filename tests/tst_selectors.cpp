// The click and marquee selectors on their own: the four select modes, what they capture at the
// start of a gesture, the marquee rectangle they show, and their states.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "clickselector.h"
#include "marqueeselector.h"
#include "selectionrectshape.h"

#include <QtGui/qpen.h>

using namespace SelectionTest;

Q_DECLARE_METATYPE(SelectMode)

namespace {

const QPointF onAbcd(50, 50); // a, b, c and d stacked, a on top
const QPointF onEmpty(60, 200);

// The selection scene with a tool that counts the selections the observer hands it.
class CountingScene : public SelectionScene
{
public:
    CountingScene() { recorder = recordSelectionTool(); }
    int handed() const { return recorder->selections.size(); }
    RecordingTool *recorder;
};

} // namespace

class tst_Selectors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void click_data();
    void click();
    void clickTargetIsTheFirstItem();
    void clickStates();
    void marqueeConstruction();
    void marqueeBeginAndUpdate();
    void marquee_data();
    void marquee();
    void marqueeStartsFromTheBeginSelection();
    void marqueeTouchingOnlyTopLevelItems();
    void marqueeStates();
    void marqueeShapeLeavesWithSelector();
};

void tst_Selectors::click_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<SelectMode>("mode");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("replace on an item") << names({"b", "c"}) << onAbcd << Replace << names({"a"});
    QTest::newRow("replace on nothing empties")
        << names({"b"}) << onEmpty << Replace << QStringList();
    QTest::newRow("add an unselected item") << names({"b"}) << onAbcd << Add << names({"b", "a"});
    QTest::newRow("add a selected item keeps the old selection")
        << names({"a", "b"}) << onAbcd << Add << names({"a", "b"});
    QTest::newRow("add nothing") << names({"b"}) << onEmpty << Add << names({"b"});
    QTest::newRow("remove a selected item")
        << names({"b", "a", "c"}) << onAbcd << Remove << names({"b", "c"});
    QTest::newRow("remove an unselected item keeps the old selection")
        << names({"b", "c"}) << onAbcd << Remove << names({"b", "c"});
    QTest::newRow("remove nothing") << names({"b"}) << onEmpty << Remove << names({"b"});
    QTest::newRow("toggle an unselected item: it alone")
        << names({"b", "c"}) << onAbcd << Toggle << names({"a"});
    QTest::newRow("toggle a selected item empties everything")
        << names({"b", "a", "c"}) << onAbcd << Toggle << QStringList();
    QTest::newRow("toggle nothing empties") << names({"b"}) << onEmpty << Toggle << QStringList();
}

void tst_Selectors::click()
{
    QFETCH(QStringList, before);
    QFETCH(QPointF, point);
    QFETCH(SelectMode, mode);
    QFETCH(QStringList, after);

    CountingScene scene;
    scene.select(before);
    const int handedBefore = scene.handed();

    ClickSelector selector(scene.d);
    selector.begin(point);
    selector.select(mode);
    // The observer hears of every result, also an unchanged one.
    QCOMPARE(scene.handed(), handedBefore + 1);
    QCOMPARE(scene.selected(), after);
    QCOMPARE(scene.reportedSelection(),
             after == before ? QStringList {QStringLiteral("<nothing sent>")} : after);
    selector.end();
}

void tst_Selectors::clickTargetIsTheFirstItem()
{
    SelectionScene scene;
    ClickSelector selector(scene.d);
    QGraphicsItem *c = scene.item("c");
    QGraphicsItem *d = scene.item("d");

    selector.begin(QPointF());
    selector.select(Replace, {nullptr, c, d});
    QCOMPARE(scene.selected(), names({"c"}));

    // The selection the gesture began with is what the modes combine with.
    selector.select(Add, {d});
    QCOMPARE(scene.selected(), names({"d"}));
    selector.select(Remove, {nullptr});
    QCOMPARE(scene.selected(), QStringList());
    selector.end();
}

void tst_Selectors::clickStates()
{
    SelectionScene scene;
    ClickSelector selector(scene.d);
    QVERIFY(!selector.isActive());
    QCOMPARE(selector.beginPoint(), QPointF());

    scene.select(names({"b"}));
    selector.begin(onAbcd);
    QVERIFY(selector.isActive());
    QCOMPARE(selector.beginPoint(), onAbcd);

    // Clearing forgets the point and the remembered selection but leaves the gesture on.
    selector.clear();
    QVERIFY(selector.isActive());
    QCOMPARE(selector.beginPoint(), QPointF());
    selector.select(Add, {scene.item("c")});
    QCOMPARE(scene.selected(), names({"c"}));

    selector.end();
    QVERIFY(!selector.isActive());
    // A second begin starts over.
    selector.begin(onEmpty);
    selector.begin(onAbcd);
    selector.select(Replace);
    QCOMPARE(scene.selected(), names({"a"}));
}

void tst_Selectors::marqueeConstruction()
{
    SelectionScene scene;
    LiveLayerItem *layer = scene.d->layerItem;
    const QList<QGraphicsItem *> before = layer->childItems();
    MarqueeSelector selector(layer, scene.d);

    SelectionRectShape *shape = selector.marquee().shapeItem();
    QVERIFY(shape);
    QVERIFY(!before.contains(shape));
    QCOMPARE(shape->parentItem(), static_cast<QGraphicsItem *>(layer));
    QCOMPARE(shape->scene(), scene.view.scene());
    QCOMPARE(shape->type(), int(OverlayItemType));
    QVERIFY(!shape->isVisible());
    QCOMPARE(shape->pen().color(), QColor(Qt::black));
    QCOMPARE(shape->pen().style(), Qt::SolidLine);
    QVERIFY(shape->pen().isCosmetic());
    QCOMPARE(shape->pen().width(), 0);
    QCOMPARE(shape->brush().color(), QColor(128, 128, 128, 50));
    QCOMPARE(shape->brush().style(), Qt::SolidPattern);
    QVERIFY(!selector.isActive());
    QCOMPARE(selector.beginPoint(), QPointF());
}

void tst_Selectors::marqueeBeginAndUpdate()
{
    SelectionScene scene;
    scene.select(names({"lone"}));
    MarqueeSelector selector(scene.d->layerItem, scene.d);
    const MarqueeRect &marquee = selector.marquee();

    selector.begin(QPointF(10.2, 20.7));
    QVERIFY(selector.isActive());
    QVERIFY(marquee.isVisible());
    QCOMPARE(selector.beginPoint(), QPointF(10.2, 20.7));
    QCOMPARE(marquee.rect(), QRectF(10.5, 20.5, 0, 0));

    // The rectangle follows; the selection waits for select().
    selector.update(QPointF(3.9, 5.0));
    QCOMPARE(marquee.rect(), QRectF(QPointF(3.5, 5.5), QPointF(10.5, 20.5)));
    QCOMPARE(scene.selected(), names({"lone"}));
    QCOMPARE(scene.takeSent(), QStringList());
}

void tst_Selectors::marquee_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<SelectMode>("mode");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("anyOrder");

    // From the empty background up to b's corner: b, c and d, but not a.
    const QPointF empty(60, 200), onB(105, 105);
    QTest::newRow("replace picks the touched children in the search's order")
        << names({"lone"}) << empty << onB << Replace << names({"b", "c", "d"}) << false;
    QTest::newRow("replace over nested items picks the context's child once")
        << QStringList() << QPointF(165, 15) << QPointF(275, 125) << Replace << names({"group"})
        << false;
    QTest::newRow("replace over nothing empties")
        << names({"lone"}) << empty << QPointF(140, 230) << Replace << QStringList() << false;
    QTest::newRow("add appends") << names({"lone"}) << empty << onB << Add
                                 << names({"lone", "b", "c", "d"}) << false;
    // Handed over twice, selected once, where it was.
    QTest::newRow("add over a selected item")
        << names({"c", "lone"}) << empty << onB << Add << names({"c", "lone", "b", "d"}) << false;
    QTest::newRow("remove takes the touched items out")
        << names({"a", "c", "lone", "d", "group"}) << empty << onB << Remove
        << names({"a", "lone", "group"}) << true;
    QTest::newRow("remove over nothing keeps") << names({"a", "lone"}) << empty << QPointF(140, 230)
                                               << Remove << names({"a", "lone"}) << true;
}

void tst_Selectors::marquee()
{
    QFETCH(QStringList, before);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(SelectMode, mode);
    QFETCH(QStringList, after);
    QFETCH(bool, anyOrder);

    CountingScene scene;
    scene.select(before);
    const int handedBefore = scene.handed();
    MarqueeSelector selector(scene.d->layerItem, scene.d);

    selector.begin(from);
    selector.update(to);
    selector.select(mode);
    QCOMPARE(scene.handed(), handedBefore + 1);

    QStringList selected = scene.selected();
    if (anyOrder) {
        selected.sort();
        after.sort();
    }
    QCOMPARE(selected, after);
    selector.end();
}

// Each select() starts from the selection held at begin(), never from the last result.
void tst_Selectors::marqueeStartsFromTheBeginSelection()
{
    SelectionScene scene;
    scene.select(names({"lone"}));
    MarqueeSelector selector(scene.d->layerItem, scene.d);

    selector.begin(QPointF(140, 140));
    selector.update(QPointF(125, 125));
    selector.select(Add);
    QCOMPARE(scene.selected(), names({"lone", "d"}));
    selector.update(QPointF(115, 115));
    selector.select(Add);
    QCOMPARE(scene.selected(), names({"lone", "d", "c"}));
    // Shrunk back off every item: only what was selected at the start.
    selector.update(QPointF(135, 135));
    selector.select(Add);
    QCOMPARE(scene.selected(), names({"lone"}));
    selector.select(Replace);
    QCOMPARE(scene.selected(), QStringList());
}

// Top-level items are never picked by the rectangle; the item under the start point stands in
// when nothing else was touched.
void tst_Selectors::marqueeTouchingOnlyTopLevelItems()
{
    SelectionScene scene;
    MarqueeSelector selector(scene.d->layerItem, scene.d);
    QGraphicsItem *root = scene.root();

    // Over the background only the root, a top-level item, is touched.
    selector.begin(onEmpty);
    selector.update(QPointF(140, 230));
    const QList<QGraphicsItem *> touched =
        scene.view.scene()->items(selector.marquee().rect(), Qt::IntersectsItemShape);
    QVERIFY(touched.contains(root));
    selector.select(Replace);
    QCOMPARE(scene.selected(), QStringList());

    // An empty rectangle on a touches nothing, yet picks a, the item under its start.
    selector.begin(onAbcd);
    QVERIFY(scene.d->editableItemsIn(selector.marquee().rect(), Qt::IntersectsItemShape).isEmpty());
    selector.select(Replace);
    QCOMPARE(scene.selected(), names({"a"}));
    selector.end();
}

void tst_Selectors::marqueeStates()
{
    SelectionScene scene;
    MarqueeSelector selector(scene.d->layerItem, scene.d);

    selector.begin(onAbcd);
    selector.end();
    QVERIFY(!selector.isActive());
    QVERIFY(!selector.marquee().isVisible());
    // The begin point stays until clear().
    QCOMPARE(selector.beginPoint(), onAbcd);

    selector.begin(onAbcd);
    selector.clear();
    QVERIFY(!selector.isActive());
    QVERIFY(!selector.marquee().isVisible());
    QCOMPARE(selector.beginPoint(), QPointF());
}

void tst_Selectors::marqueeShapeLeavesWithSelector()
{
    SelectionScene scene;
    QPointer<LiveLayerItem> layer = scene.d->layerItem;
    const int children = layer->childItems().size();
    {
        MarqueeSelector selector(layer, scene.d);
        QCOMPARE(layer->childItems().size(), children + 1);
    }
    QCOMPARE(layer->childItems().size(), children);

    // A selector that outlives its layer does no harm.
    auto orphan = new MarqueeSelector(layer, scene.d);
    delete layer.data();
    QVERIFY(!orphan->marquee().shapeItem());
    orphan->begin(onAbcd);
    orphan->update(QPointF(5, 5));
    QVERIFY(!orphan->marquee().isVisible());
    QCOMPARE(orphan->marquee().rect(), QRectF());
    orphan->end();
    delete orphan;
}

OBSERVER_TEST_MAIN(tst_Selectors)
#include "tst_selectors.moc"
