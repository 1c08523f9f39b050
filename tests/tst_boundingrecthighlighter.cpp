// The highlighter: two-line frames around the highlighted items, boxes kept for reuse, the fade
// of the outer line on a hand-stepped timer and on the real one, frames that follow their items,
// and items destroyed while highlighted.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "boundingboxpolygonitem.h"

#include <QtCore/qmath.h>
#include <QtCore/qtimer.h>
#include <QtGui/qpen.h>

using namespace SelectionTest;

namespace {

// An application item that can say how many receivers its destroyed() signal has.
class CountedItem : public QGraphicsObject
{
public:
    using QGraphicsObject::QGraphicsObject;
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject *))); }
};

} // namespace

class tst_BoundingRectHighlighter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void construction();
    void boxes();
    void emptyListKeepsFrames();
    void sameItemsAgain();
    void fewerItems();
    void boxesAreReused();
    void fadeSteps();
    void fadeOnTheRealTimer();
    void geometryKeepsTheFade_data();
    void geometryKeepsTheFade();
    void followsWithinOnePass();
    void turnedAndNestedItems();
    void followsWhatMovesTheItem_data();
    void followsWhatMovesTheItem();
    void pulledIntoTheView();
    void destroyedItem();
    void itemGoneWithoutNotice();
    void clearBoxes();
    void returningItemsAreWatchedOnce();
    void itemGivenTwice();
    void framesAreNeverPicked();

private:
    void tick(int times = 1);
    QList<qreal> outerOpacities() const;
    QRectF inner(QGraphicsObject *item) const;
    BoundingBox *boxOf(QGraphicsObject *item) const;
    QList<BoundingBox *> allBoxes() const { return highlighter->findChildren<BoundingBox *>(); }
    QTimer *timer() const { return highlighter->findChild<QTimer *>(); }

    SelectionScene *scene = nullptr;
    BoundingRectHighlighter *highlighter = nullptr;
    QGraphicsObject *a = nullptr;
    QGraphicsObject *b = nullptr;
    QGraphicsObject *c = nullptr;
};

void tst_BoundingRectHighlighter::init()
{
    scene = new SelectionScene;
    highlighter = scene->highlighter();
    a = scene->item("a");
    b = scene->item("b");
    c = scene->item("c");
}

void tst_BoundingRectHighlighter::cleanup()
{
    delete scene;
    scene = nullptr;
}

void tst_BoundingRectHighlighter::tick(int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(highlighter, "animTimeout"));
}

QList<qreal> tst_BoundingRectHighlighter::outerOpacities() const
{
    QList<qreal> list;
    const QList<BoundingBox *> boxes = highlighter->boxes();
    for (BoundingBox *box : boxes)
        list.append(box->outerPolygon->opacity());
    return list;
}

BoundingBox *tst_BoundingRectHighlighter::boxOf(QGraphicsObject *item) const
{
    const QList<BoundingBox *> boxes = highlighter->boxes();
    for (BoundingBox *box : boxes) {
        if (box->trackedItem == item)
            return box;
    }
    return nullptr;
}

QRectF tst_BoundingRectHighlighter::inner(QGraphicsObject *item) const
{
    BoundingBox *box = boxOf(item);
    return box ? box->innerPolygon->polygon().boundingRect() : QRectF();
}

void tst_BoundingRectHighlighter::construction()
{
    QCOMPARE(highlighter->scene(), scene->view.scene());
    QVERIFY(!highlighter->parentItem());
    QCOMPARE(highlighter->type(), int(OverlayItemType));
    QCOMPARE(highlighter->zValue(), 1.0);
    QVERIFY(highlighter->boxes().isEmpty());
    QCOMPARE(highlighter->fadeStep(), 0);
    QVERIFY(timer());
    QCOMPARE(timer()->interval(), 30);
    QVERIFY(!timer()->isSingleShot());
    QVERIFY(!timer()->isActive());
}

void tst_BoundingRectHighlighter::boxes()
{
    highlighter->highlightItems({a});
    BoundingBox *box = boxOf(a);
    QVERIFY(box);
    QCOMPARE(box->parent(), static_cast<QObject *>(highlighter));

    for (BoundingBoxPolygonItem *polygon : {box->innerPolygon, box->outerPolygon}) {
        QCOMPARE(polygon->parentItem(), static_cast<QGraphicsItem *>(highlighter));
        QCOMPARE(polygon->type(), int(OverlayItemType));
        QVERIFY(!(polygon->flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(polygon->isVisible());
        QCOMPARE(polygon->pen().style(), Qt::SolidLine);
        QCOMPARE(polygon->pen().width(), 0);
    }
    QCOMPARE(box->innerPolygon->pen().color(), QColor(0, 22, 159));
    QCOMPARE(box->outerPolygon->pen().color(), QColor(158, 199, 255));

    // The frame proper on the item's outline, the second line one unit outside.
    QCOMPARE(box->innerPolygon->polygon(),
             (QPolygonF() << QPointF(40, 40) << QPointF(100, 40) << QPointF(100, 100)
                          << QPointF(40, 100)));
    QCOMPARE(box->outerPolygon->polygon(),
             (QPolygonF() << QPointF(39, 39) << QPointF(101, 39) << QPointF(101, 101)
                          << QPointF(39, 101)));
    QCOMPARE(box->innerPolygon->opacity(), 1.0);
    QCOMPARE(box->outerPolygon->opacity(), 0.0);
    QVERIFY(timer()->isActive());

    // Whatever the order given, the same boxes in the same order.
    highlighter->highlightItems({a, b});
    const QList<BoundingBox *> boxes = highlighter->boxes();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(std::less<BoundingBox *>()(boxes.at(0), boxes.at(1)));
    highlighter->highlightItems({b, a});
    QCOMPARE(highlighter->boxes(), boxes);
    QCOMPARE(scene->highlighted(), names({"b", "a"}));

    // The default line of a polygon before a box gives it its own.
    BoundingBoxPolygonItem plain(nullptr);
    QCOMPARE(plain.pen().color(), QColor(108, 141, 221));
    QCOMPARE(plain.pen().width(), 1);
    QCOMPARE(plain.type(), int(OverlayItemType));
}

void tst_BoundingRectHighlighter::emptyListKeepsFrames()
{
    highlighter->highlightItems({a, b});
    tick(4);
    highlighter->highlightItems({});
    QCOMPARE(scene->highlighted(), names({"a", "b"}));
    QCOMPARE(highlighter->fadeStep(), 4);
    QCOMPARE(outerOpacities(), (QList<qreal> {0.4, 0.4}));
}

void tst_BoundingRectHighlighter::sameItemsAgain()
{
    highlighter->highlightItems({a});
    tick(3);
    QCOMPARE(outerOpacities(), QList<qreal> {0.3});

    // A child added behind the highlighter's back shows once the frames are laid out again.
    auto child = new QGraphicsRectItem(0, 0, 100, 10, a);
    child->setPen(Qt::NoPen);
    highlighter->highlightItems({a});
    QCOMPARE(allBoxes().size(), 1);
    QCOMPARE(highlighter->fadeStep(), 3);
    QCOMPARE(outerOpacities(), QList<qreal> {0.3});
    QVERIFY(timer()->isActive());
    QCOMPARE(inner(a), QRectF(40, 40, 100, 60));
    delete child;
}

void tst_BoundingRectHighlighter::fewerItems()
{
    highlighter->highlightItems({a, b});
    BoundingBox *boxOfB = boxOf(b);
    tick(5);
    highlighter->highlightItems({a});

    QCOMPARE(scene->highlighted(), names({"a"}));
    QCOMPARE(highlighter->boxes().size(), 1);
    QVERIFY(!boxOfB->trackedItem);
    QVERIFY(!boxOfB->innerPolygon->isVisible());
    QVERIFY(!boxOfB->outerPolygon->isVisible());
    // a's fade goes on where it was.
    QCOMPARE(highlighter->fadeStep(), 5);
    QCOMPARE(outerOpacities(), QList<qreal> {0.5});
    QVERIFY(boxOf(a)->outerPolygon->isVisible());

    // b no longer moves any frame.
    tick(5);
    b->setX(0);
    QCOMPARE(highlighter->fadeStep(), 10);
    QCOMPARE(outerOpacities(), QList<qreal> {1.0});
}

void tst_BoundingRectHighlighter::boxesAreReused()
{
    highlighter->highlightItems({a});
    BoundingBox *first = boxOf(a);
    highlighter->highlightItems({b});
    BoundingBox *second = boxOf(b);
    QVERIFY(second != first);
    QVERIFY(!first->trackedItem);

    // c takes the box that was released last: a's.
    highlighter->highlightItems({c});
    QCOMPARE(boxOf(c), first);
    QVERIFY(!second->trackedItem);
    QCOMPARE(allBoxes().size(), 2);
    QVERIFY(first->innerPolygon->isVisible());
    QVERIFY(first->outerPolygon->isVisible());
    QVERIFY(!second->innerPolygon->isVisible());
    QCOMPARE(inner(c), QRectF(20, 20, 100, 100));
    // A fresh frame fades in from the start.
    QCOMPARE(outerOpacities(), QList<qreal> {0.0});
}

void tst_BoundingRectHighlighter::fadeSteps()
{
    highlighter->highlightItems({a, b});
    QCOMPARE(outerOpacities(), (QList<qreal> {0.0, 0.0}));
    for (int step = 1; step <= 10; ++step) {
        QVERIFY(timer()->isActive());
        tick();
        QCOMPARE(highlighter->fadeStep(), step);
        const qreal opacity = step / 10.0;
        QCOMPARE(outerOpacities(), (QList<qreal> {opacity, opacity}));
        const QList<BoundingBox *> boxes = highlighter->boxes();
        for (BoundingBox *box : boxes)
            QCOMPARE(box->innerPolygon->opacity(), 1.0);
    }
    // The tenth step ends the fade.
    QVERIFY(!timer()->isActive());

    // A new item restarts the fade of every frame.
    highlighter->highlightItems({a, b, c});
    QCOMPARE(highlighter->fadeStep(), 0);
    QCOMPARE(outerOpacities(), (QList<qreal> {0.0, 0.0, 0.0}));
    QVERIFY(timer()->isActive());
}

void tst_BoundingRectHighlighter::fadeOnTheRealTimer()
{
    highlighter->highlightItems({a});
    QVERIFY(timer()->isActive());
    QTRY_COMPARE(highlighter->fadeStep(), 10);
    QVERIFY(!timer()->isActive());
    QCOMPARE(outerOpacities(), QList<qreal> {1.0});
}

void tst_BoundingRectHighlighter::geometryKeepsTheFade_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("fadedSteps"); // before the change
    QTest::addColumn<QRectF>("frame");

    QTest::newRow("x, faded in") << QByteArray("x") << QVariant(50.0) << 10
                                 << QRectF(50, 40, 60, 60);
    QTest::newRow("x, mid-fade") << QByteArray("x") << QVariant(50.0) << 4
                                 << QRectF(50, 40, 60, 60);
    QTest::newRow("y") << QByteArray("y") << QVariant(45.0) << 10 << QRectF(40, 45, 60, 60);
    QTest::newRow("width") << QByteArray("width") << QVariant(20.0) << 10 << QRectF(40, 40, 20, 60);
    QTest::newRow("height, mid-fade")
        << QByteArray("height") << QVariant(30.0) << 7 << QRectF(40, 40, 60, 30);
    QTest::newRow("rotation") << QByteArray("rotation") << QVariant(90.0) << 10
                              << QRectF(40, 40, 60, 60);
    // Half the size about its centre (70, 70).
    QTest::newRow("scale") << QByteArray("scale") << QVariant(0.5) << 10 << QRectF(55, 55, 30, 30);
}

// A moving item takes its frame along and leaves the fade where it is: an animation that
// restarted it on every step would never let the outer line appear.
void tst_BoundingRectHighlighter::geometryKeepsTheFade()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(int, fadedSteps);
    QFETCH(QRectF, frame);

    highlighter->highlightItems({a, b});
    tick(fadedSteps);
    const bool fading = fadedSteps < 10;
    QCOMPARE(timer()->isActive(), fading);

    QVERIFY(a->setProperty(property.constData(), value));
    QCOMPARE(timer()->isActive(), fading);
    QCOMPARE(highlighter->fadeStep(), fadedSteps);
    const qreal opacity = fadedSteps / 10.0;
    QCOMPARE(outerOpacities(), (QList<qreal> {opacity, opacity}));
    QCOMPARE(inner(a), frame);
    QCOMPARE(inner(b), QRectF(30, 30, 80, 80));
}

// Each change of an animation step reaches the frame's lines once, on the next pass of the event
// loop: the lines are the same items all along, and the polygons are set only then.
void tst_BoundingRectHighlighter::followsWithinOnePass()
{
    highlighter->highlightItems({a, b});
    BoundingBox *box = boxOf(a);
    QVERIFY(box);
    BoundingBoxPolygonItem *line = box->innerPolygon;
    const QRectF before = line->polygon().boundingRect();
    QCOMPARE(before, QRectF(40, 40, 60, 60));

    a->setX(50);
    a->setY(45);
    a->setProperty("width", 20.0);
    // Nothing is measured until the pass.
    QCOMPARE(line->polygon().boundingRect(), before);
    QCoreApplication::processEvents();
    QCOMPARE(line->polygon().boundingRect(), QRectF(50, 45, 20, 60));
    QCOMPARE(boxOf(a), box);
    QCOMPARE(box->innerPolygon, line);
    QCOMPARE(allBoxes().size(), 2);
    QCOMPARE(inner(b), QRectF(30, 30, 80, 80));
}

void tst_BoundingRectHighlighter::turnedAndNestedItems()
{
    // Turned by 30 degrees about its centre (70, 70): an axis-parallel frame around the corners.
    a->setRotation(30);
    highlighter->highlightItems({a});
    const qreal reach = 30 * (qCos(M_PI / 6) + qSin(M_PI / 6));
    const QRectF turned = inner(a);
    QVERIFY(qAbs(turned.left() - (70 - reach)) < 1e-6);
    QVERIFY(qAbs(turned.width() - 2 * reach) < 1e-6);
    QVERIFY(qAbs(turned.height() - 2 * reach) < 1e-6);

    // A group's frame holds its children, also those that hang out.
    QGraphicsObject *group = scene->item("group");
    scene->item("child2")->setY(100);
    highlighter->highlightItems({group});
    QCOMPARE(inner(group), QRectF(160, 10, 120, 140));
}

void tst_BoundingRectHighlighter::followsWhatMovesTheItem_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("state"); // entered once the item is highlighted
    QTest::addColumn<QByteArray>("changed"); // an object of the scene; empty: the root
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("ancestor moves") << QByteArray("moverChild") << QByteArray()
                                    << QByteArray("mover") << QByteArray("x") << QVariant(60.0);
    QTest::newRow("ancestor anchored to a growing parent")
        << QByteArray("anchoredChild") << QByteArray() << QByteArray() << QByteArray("width")
        << QVariant(280.0);
    QTest::newRow("earlier sibling in a column grows")
        << QByteArray("inner") << QByteArray() << QByteArray("first") << QByteArray("height")
        << QVariant(40.0);
    QTest::newRow("own transform turns")
        << QByteArray("turned") << QByteArray() << QByteArray("turn") << QByteArray("angle")
        << QVariant(90.0);
    QTest::newRow("ancestor's transform scales")
        << QByteArray("grownChild") << QByteArray() << QByteArray("grow") << QByteArray("xScale")
        << QVariant(2.0);
    QTest::newRow("new parent after a parent change moves")
        << QByteArray("wanderer") << QByteArray("adopted") << QByteArray("mover") << QByteArray("y")
        << QVariant(30.0);
}

// The frame stays on its item when the item's place on the scene changes through anything
// but its own geometry.
void tst_BoundingRectHighlighter::followsWhatMovesTheItem()
{
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, changed);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    delete scene;
    scene = new SelectionScene(QStringLiteral("following.qml"));
    highlighter = scene->highlighter();
    QGraphicsObject *followed = scene->item(item.constData());
    QVERIFY(followed);
    highlighter->highlightItems({followed});
    if (!state.isEmpty())
        scene->root()->setProperty("state", QString::fromLatin1(state));
    QCOMPARE(inner(followed), followed->sceneBoundingRect());

    QObject *target = changed.isEmpty() ? scene->root() : scene->object(changed.constData());
    QVERIFY(target);
    const QRectF before = followed->sceneBoundingRect();
    QVERIFY(target->setProperty(property.constData(), value));
    const QRectF after = followed->sceneBoundingRect();
    QVERIFY2(after != before, "the change moves the item");
    const QRectF frame = inner(followed);
    QVERIFY2(qAbs(frame.left() - after.left()) < 1e-6 && qAbs(frame.top() - after.top()) < 1e-6
                 && qAbs(frame.width() - after.width()) < 1e-6
                 && qAbs(frame.height() - after.height()) < 1e-6,
             qPrintable(QStringLiteral("frame (%1, %2, %3 x %4), item (%5, %6, %7 x %8)")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(after.left())
                            .arg(after.top())
                            .arg(after.width())
                            .arg(after.height())));
}

void tst_BoundingRectHighlighter::pulledIntoTheView()
{
    QGraphicsObject *lone = scene->item("lone");
    lone->setPos(-1, 220);
    highlighter->highlightItems({lone});
    QCOMPARE(inner(lone), scene->observer->clampToViewBounds(QRectF(-1, 220, 60, 40)));
    QCOMPARE(inner(lone), QRectF(QPointF(1, 220), QPointF(59, 238)));
}

void tst_BoundingRectHighlighter::destroyedItem()
{
    highlighter->highlightItems({a, b, c});
    BoundingBox *boxOfB = boxOf(b);
    tick(4);
    delete b;

    QCOMPARE(scene->highlighted(), names({"a", "c"}));
    QCOMPARE(highlighter->boxes().size(), 2);
    QVERIFY(!boxOfB->innerPolygon->isVisible());
    QVERIFY(!boxOfB->outerPolygon->isVisible());
    // The others keep their frames and fade on.
    QVERIFY(boxOf(a)->innerPolygon->isVisible());
    QCOMPARE(outerOpacities(), (QList<qreal> {0.4, 0.4}));
    tick();
    QCOMPARE(outerOpacities(), (QList<qreal> {0.5, 0.5}));

    delete a;
    delete c;
    QVERIFY(highlighter->boxes().isEmpty());
    const QList<BoundingBox *> boxes = allBoxes();
    for (BoundingBox *box : boxes) {
        QVERIFY(!box->innerPolygon->isVisible());
        QVERIFY(!box->outerPolygon->isVisible());
    }
}

// An item whose end the highlighter did not hear of: the next layout clears every frame.
void tst_BoundingRectHighlighter::itemGoneWithoutNotice()
{
    highlighter->highlightItems({a, b});
    QVERIFY(QObject::disconnect(a, SIGNAL(destroyed(QObject *)), highlighter,
                                SLOT(itemDestroyed(QObject *))));
    delete a;
    QCOMPARE(highlighter->boxes().size(), 2);
    tick(10);

    b->setX(0);
    QVERIFY(highlighter->boxes().isEmpty());
    QVERIFY(!timer()->isActive());
    // No fade was restarted.
    QCOMPARE(highlighter->fadeStep(), 10);
    const QList<BoundingBox *> boxes = allBoxes();
    for (BoundingBox *box : boxes)
        QVERIFY(!box->innerPolygon->isVisible());
}

void tst_BoundingRectHighlighter::clearBoxes()
{
    highlighter->highlightItems({a, b});
    highlighter->clearBoxes();
    QVERIFY(highlighter->boxes().isEmpty());
    QVERIFY(highlighter->highlightedItems().isEmpty());
    QVERIFY(!timer()->isActive());
    QCOMPARE(allBoxes().size(), 2);
    a->setX(0);
    QVERIFY(!timer()->isActive());

    // With no frames left nothing is stopped: an item destroyed mid-fade leaves the timer on.
    highlighter->highlightItems({c});
    delete c;
    QVERIFY(highlighter->boxes().isEmpty());
    QVERIFY(timer()->isActive());
    highlighter->clearBoxes();
    QVERIFY(timer()->isActive());
    QTRY_VERIFY(!timer()->isActive());
}

// Hovering back and forth between two items must not pile up connections.
void tst_BoundingRectHighlighter::returningItemsAreWatchedOnce()
{
    auto first = new CountedItem(scene->root());
    auto second = new CountedItem(scene->root());
    const int before = first->destroyedReceivers();
    for (int i = 0; i < 20; ++i) {
        highlighter->highlightItems({first});
        highlighter->highlightItems({second});
    }
    QCOMPARE(first->destroyedReceivers(), before + 1);
    QCOMPARE(allBoxes().size(), 2);
    delete first;
    QCOMPARE(scene->highlighted(), QStringList {QString()});
    delete second;
    QVERIFY(highlighter->boxes().isEmpty());
}

// A client may name an object twice; it gets one frame, which keeps following it.
void tst_BoundingRectHighlighter::itemGivenTwice()
{
    highlighter->highlightItems({a, b, a});
    QCOMPARE(highlighter->boxes().size(), 2);
    QCOMPARE(allBoxes().size(), 2);
    highlighter->highlightItems({a});
    QCOMPARE(highlighter->boxes().size(), 1);
    a->setX(10);
    QCOMPARE(inner(a), QRectF(10, 40, 60, 60));
}

void tst_BoundingRectHighlighter::framesAreNeverPicked()
{
    highlighter->highlightItems({b});
    BoundingBox *box = boxOf(b);
    tick(10); // a line that has not faded in yet is hit by nothing
    // On b's top edge: the inner line, then the outer one a pixel above.
    for (const QPoint &onLine : {QPoint(60, 30), QPoint(60, 29)}) {
        const QList<QGraphicsItem *> hits = scene->view.items(onLine);
        QVERIFY(hits.contains(box->innerPolygon) || hits.contains(box->outerPolygon));
        for (QGraphicsItem *picked : scene->d->editableItemsAt(onLine))
            QVERIFY(!isOverlayItem(picked));
    }
    QCOMPARE(namesOf(scene->d->editableItemsAt(QPoint(60, 30))), names({"b", "c", "d"}));
    scene->move(QPoint(60, 30));
    QCOMPARE(scene->highlighted(), names({"b"}));
    // The highlighted item can be selected through its frame.
    scene->leftPress(QPoint(60, 30));
    QCOMPARE(scene->selected(), names({"b"}));
}

OBSERVER_TEST_MAIN(tst_BoundingRectHighlighter)
#include "tst_boundingrecthighlighter.moc"
