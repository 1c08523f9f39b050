// The first-hit pick against the whole hit test it stands in for. Scenes of random trees of items
// (hidden, faded out, clipping their children, shaped, stacked by z and behind their parents,
// turned, scaled and sheared, observer overlays among them, delegates of a view) are grown from
// a fixed seed; at many points, with several editing contexts, in a plain and a zoomed and
// scrolled view, and again after random changes to the trees, the first-hit pick must give what
// the first of the full pick gives. Then: the marquee looks for the item under its start only
// when it needs it.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "contexthittest.h"
#include "overlayitemtype.h"
#include "qdeclarativeitem.h"

#include <QtCore/qrandom.h>

#include <QtGui/qpainterpath.h>
#include <functional>

using namespace SelectionTest;

namespace {

QString nameOf(QGraphicsItem *item)
{
    if (!item)
        return QStringLiteral("<none>");
    if (QGraphicsObject *object = item->toGraphicsObject())
        return object->objectName();
    return item->data(0).toString();
}

// A plain item of a given shape, named through its data; counts the shape tests asked of it.
class ShapedItem : public QGraphicsItem
{
public:
    ShapedItem(const QPainterPath &path, QGraphicsItem *parent) : QGraphicsItem(parent), path(path)
    {
    }
    // The control point rectangle encloses the curve, as the scene requires of a bounding
    // rectangle. It reads the path directly instead of calling shape(), so asking for the bounds
    // does not raise shapeCalls.
    QRectF boundingRect() const override { return path.controlPointRect(); }
    QPainterPath shape() const override
    {
        ++shapeCalls;
        return path;
    }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

    QPainterPath path;
    // Mutable because shape() is const. It goes up with each call, whoever makes it, so a test has
    // to reset it before the step it wants to measure.
    mutable int shapeCalls = 0;
};

// Grows random trees of items into a scene.
class TreeMaker
{
public:
    // The same seed gives the same scene only while the draws are made in the same order; adding
    // or removing one draw changes everything grown after it.
    explicit TreeMaker(quint32 seed) : random(seed) { }

    // Both ends are included: bounded() stops short of its argument, hence the + 1. number(0, 9)
    // draws from 0 to 9, ten values.
    int number(int from, int to) { return from + int(random.bounded(to - from + 1)); }
    // Uses up one draw whatever the answer. chance(30) is true for the values 0 to 29 out of 0 to
    // 99.
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    qreal real(qreal from, qreal to) { return from + random.generateDouble() * (to - from); }

    // Kinds 0 to 5 become declarative items, 6 an ellipse, 7 a triangle, 8 and 9 frames, so about
    // six items in ten are graphics objects that named() can find. The item is already in its
    // parent, and still without children, when shake() sets its flags.
    QGraphicsItem *makeItem(QGraphicsItem *parent)
    {
        const QString name = QStringLiteral("n%1").arg(++made);
        QGraphicsItem *item = nullptr;
        const int kind = number(0, 9);
        // One width in twenty is zero, and likewise one height, so that lines and, more rarely,
        // single points turn up among the items.
        const qreal width = chance(5) ? 0 : real(2, 200);
        const qreal height = chance(5) ? 0 : real(2, 160);
        if (kind <= 5) {
            auto declarative = new QDeclarativeItem;
            declarative->setSize(QSizeF(width, height));
            declarative->setObjectName(name);
            declarative->setParentItem(parent);
            item = declarative;
        } else {
            QPainterPath path;
            if (kind == 6) {
                path.addEllipse(QRectF(0, 0, width, height));
            } else if (kind == 7) {
                // The triangle leaves the upper corners of its bounding rectangle empty: at 100 by
                // 80 the point (5, 5) is within the bounds but outside the shape, so a pick that
                // stopped at bounds would go wrong here.
                path.moveTo(width / 2, 0);
                path.lineTo(width, height);
                path.lineTo(0, height);
                path.closeSubpath();
            } else {
                // A frame with a hole.
                path.addRect(QRectF(0, 0, width, height));
                // QPainterPath fills by the odd-even rule unless told otherwise, so the inner
                // rectangle cuts a hole. At 100 by 80 it runs from (25, 20) to (75, 60), and a
                // point in it must fall through to what lies behind.
                path.addRect(QRectF(width / 4, height / 4, width / 2, height / 2));
            }
            item = new ShapedItem(path, parent);
            item->setData(0, name);
            // Now and then one of the observer's own kind of item, inside the application's.
            if (kind == 9 && chance(50))
                item->setData(OverlayItemDataKey, true);
        }
        // The position is relative to the parent and may be negative or beyond its size, so
        // children often stick out of their parents.
        item->setPos(real(-40, 220), real(-40, 180));
        shake(item);
        all.append(item);
        return item;
    }

    // Random stacking, visibility, opacity, clipping and transformation.
    void shake(QGraphicsItem *item)
    {
        // Only five z values are possible, so siblings often tie and the order in which they were
        // added has to decide between them.
        if (chance(30))
            item->setZValue(number(-2, 2));
        if (chance(10))
            item->setFlag(QGraphicsItem::ItemStacksBehindParent);
        item->setVisible(!chance(8));
        // The chances are tried in turn: 8% get 0, 3% of the rest 0.0005, 10% of what then remains
        // 0.5. The scene takes an opacity below 0.001 for fully transparent, so 0.0005 checks that
        // the pick uses that limit and not a plain test for zero.
        item->setOpacity(chance(8) ? 0 : chance(3) ? 0.0005 : chance(10) ? 0.5 : 1);
        if (chance(6))
            item->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
        if (chance(6))
            item->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
        if (chance(15))
            item->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        if (chance(3))
            item->setFlag(QGraphicsItem::ItemContainsChildrenInShape);
        if (chance(4))
            item->setFlag(QGraphicsItem::ItemClipsToShape);
        // Rotation, scale and transform are separate properties that combine, so one item can have
        // all three. Its upright bounds in the scene are then larger than its real outline.
        if (chance(15))
            item->setRotation(real(-180, 180));
        if (chance(10))
            item->setScale(real(0.5, 2));
        if (chance(5))
            item->setTransform(QTransform().shear(real(-0.5, 0.5), real(-0.5, 0.5)));
    }

    // Makes each item before its subtree, so parents come before their children in the list of all
    // items. Depth 0 gives 8 to 14 items, depth 1 up to 4, depth 4 at most 1, and items made at
    // depth 4 get no children. Starting at depth 2, as for the delegates, leaves three levels.
    void grow(QGraphicsItem *parent, int depth)
    {
        const int children = depth == 0 ? number(8, 14) : number(0, 5 - depth);
        for (int i = 0; i < children; ++i) {
            QGraphicsItem *item = makeItem(parent);
            if (depth < 4)
                grow(item, depth + 1);
        }
    }

    // Moves, restacks, hides, fades, turns or reparents some items.
    void change(int count)
    {
        for (int i = 0; i < count && !all.isEmpty(); ++i) {
            // The same item may be drawn several times in one call. The loop's test for an empty
            // list keeps number() from being asked for a range that ends at -1.
            QGraphicsItem *item = all.at(number(0, all.size() - 1));
            switch (number(0, 5)) {
            case 0:
                item->moveBy(real(-30, 30), real(-30, 30));
                break;
            case 1:
                item->setZValue(number(-2, 2));
                break;
            case 2:
                // An item under a hidden parent reads as not visible, and asking to show it has no
                // effect until the parent is shown, so this step may change nothing.
                item->setVisible(!item->isVisible());
                break;
            case 3:
                // Uses the transparency limit of 0.001 as well: 0.0005 counts as faded out and
                // goes to 1, while 0.5 goes to 0.
                item->setOpacity(item->opacity() < 0.001 ? 1 : 0);
                break;
            case 4:
                item->setRotation(real(-90, 90));
                break;
            default: {
                QGraphicsItem *parent = all.at(number(0, all.size() - 1));
                // An item must not become its own parent or move below one of its descendants, as
                // that would close a loop in the tree. Such a draw is dropped without another try.
                if (parent != item && !item->isAncestorOf(parent))
                    item->setParentItem(parent);
                break;
            }
            }
        }
    }

    QRandomGenerator random;
    // Plain pointers into the scene, which owns the items. They stay valid through change(), which
    // moves and reparents items but deletes none.
    QList<QGraphicsItem *> all;
    int made = 0;
};

class HitScene : public SelectionScene
{
public:
    // The fixed view size goes with the loops over view points in sameAsTheFullPick(), which run
    // to 400 and 300.
    HitScene() : SelectionScene(QStringLiteral("hitscene.qml")) { view.resize(400, 300); }

    // Searches the whole scene, delegates and overlays included, but sees graphics objects only: a
    // ShapedItem keeps its name in its data and is not found. Gives null when nothing matches.
    QGraphicsObject *named(const QString &name) const
    {
        const QList<QGraphicsItem *> items = view.scene()->items();
        for (QGraphicsItem *item : items) {
            QGraphicsObject *object = item->toGraphicsObject();
            if (object && object->objectName() == name)
                return object;
        }
        return nullptr;
    }
};

} // namespace

// Random scenes cover combinations of the rules, hand-made ones single out one rule each, and the
// last test counts shape() calls to show when a lookup takes place.
class tst_ContextHitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAsTheFullPick_data();
    void sameAsTheFullPick();
    void sameOnEachRule_data();
    void sameOnEachRule();
    void marqueePicksItsStartOnlyWhenUsed();
};

void tst_ContextHitTest::sameAsTheFullPick_data()
{
    // The row's name carries the small number, not the seed itself: "scene 3" runs with 3 * 7919 =
    // 23757.
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::addRow("scene %u", seed) << seed * 7919u;
}

// Builds one scene, then runs the same comparison in six states: as made, zoomed in, zoomed out,
// and after each of three rounds of changes. Contexts and scene points are chosen once, so the
// states differ only in the view and the trees.
void tst_ContextHitTest::sameAsTheFullPick()
{
    QFETCH(quint32, seed);

    HitScene scene;
    TreeMaker maker(seed);
    maker.grow(scene.root(), 0);
    // Some trees inside the view's delegates too.
    for (int i = 0; i < 3; ++i)
        maker.grow(scene.named(QStringLiteral("cell-%1").arg(maker.number(0, 5))), 2);
    // The observer's overlays above it all: frames, highlight boxes and, once a context is
    // entered, the mask.
    scene.observer->setSelection(
        {scene.named(QStringLiteral("n1")), scene.named(QStringLiteral("cell-2"))});
    scene.d->highlightObject(scene.named(QStringLiteral("cell-4")),
                             QDeclarativeViewObserverPrivate::HighlightAsIs);

    // The root, then items with children deeper in: declarative ones and a delegate.
    QList<QGraphicsObject *> contexts {scene.root()};
    for (QGraphicsItem *item : qAsConst(maker.all)) {
        QGraphicsObject *object = item->toGraphicsObject();
        // The root is already in the list, so at most three more are taken here. The draw stands
        // last in the condition and is made only for items that qualify.
        if (object && !item->childItems().isEmpty() && contexts.size() < 4 && maker.chance(30))
            contexts.append(object);
    }
    // Added after the loop so that the limit of four cannot keep the delegate out; there are at
    // most five contexts in all.
    contexts.append(scene.named(QStringLiteral("cell-1")));

    QList<QPointF> scenePoints;
    // The range goes 10 units past the 400 by 300 area on each side, to try points at and beyond
    // its edges.
    for (int i = 0; i < 150; ++i)
        scenePoints.append(QPointF(maker.real(-10, 410), maker.real(-10, 310)));

    int compared = 0;
    int found = 0;
    // The walk's own hit against the first strict descendant of the context in the full hit
    // test, and after the context mapping against the first of the full pick.
    const auto check = [&](QGraphicsObject *context, QList<QGraphicsItem *> hits,
                           QGraphicsItem *walked, QGraphicsItem *picked, QString *why) {
        QGraphicsItem *expectedHit = nullptr;
        for (QGraphicsItem *hit : qAsConst(hits)) {
            // The hits come topmost first, so the first one below the context is the one wanted.
            // The context itself does not count, nor does anything outside its subtree, such as an
            // overlay above it.
            if (hit != context && context->isAncestorOf(hit)) {
                expectedHit = hit;
                break;
            }
        }
        // value(0) turns an empty list into null, which stands for "nothing picked" on both sides.
        QGraphicsItem *expected = scene.d->mapToContextChildren(hits).value(0);
        ++compared;
        found += expected != nullptr && context == scene.root();
        // The raw hit and the mapped pick are checked separately: if the hits differ the walk went
        // wrong, and if only the picks differ the fault lies in the step from hit to pick.
        if (walked == expectedHit && picked == expected)
            return true;
        *why =
            QStringLiteral("context %1: the walk hits %2 and picks %3, the full hit test hits %4 "
                           "and picks %5")
                .arg(nameOf(context), nameOf(walked), nameOf(picked), nameOf(expectedHit),
                     nameOf(expected));
        return false;
    };
    // False once a point disagreed; the warning said where.
    const auto compare = [&](const QString &when) -> bool {
        SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
        for (QGraphicsObject *context : qAsConst(contexts)) {
            editor->pushContext(context);
            // Taken anew on each call, because the zoom and the scroll position change between
            // calls.
            const QTransform toScene = scene.view.viewportTransform().inverted();
            // The grid has 34 columns (0 to 396) and 25 rows (0 to 288), which is 850 points. With
            // the 150 scene points that makes 1000 checks for each context in each state.
            for (int x = 0; x < 400; x += 12) {
                for (int y = 0; y < 300; y += 12) {
                    const QPoint pos(x, y);
                    // QGraphicsView::items() at a view position tests the whole pixel, not a
                    // point, so the walk must get the same square in scene coordinates. At a zoom
                    // of 1.7 it is about 0.59 units wide, at 0.6 about 1.67.
                    const QRectF rect = toScene.mapRect(QRectF(x, y, 1, 1));
                    QString why;
                    if (!check(context, scene.view.items(pos),
                               ContextHitTest::topmostIn(context, rect),
                               scene.d->editableItemAt(pos), &why)) {
                        qWarning().noquote().nospace()
                            << when << ", view point " << x << ", " << y << ", " << why;
                        return false;
                    }
                }
            }
            // The argument's type chooses the meaning: editableItemAt() takes a QPoint as a view
            // position and a QPointF as a scene position. Here the test is at the exact point,
            // with no pixel around it.
            for (const QPointF &point : qAsConst(scenePoints)) {
                QString why;
                if (!check(context, scene.view.scene()->items(point),
                           ContextHitTest::topmostAt(context, point),
                           scene.d->editableItemAt(point), &why)) {
                    qWarning().noquote().nospace() << when << ", scene point " << point.x() << ", "
                                                   << point.y() << ", " << why;
                    return false;
                }
            }
            // Unwinds the context stack before the next context is pushed. A mismatch returns
            // before this, but the QVERIFY around the call then ends the test.
            editor->popToIndex(0);
        }
        return true;
    };

    QVERIFY(compare(QStringLiteral("as made")));
    scene.view.setTransform(QTransform::fromScale(1.7, 1.7));
    scene.view.centerOn(QPointF(230, 170));
    QVERIFY(compare(QStringLiteral("zoomed and scrolled")));
    // setTransform() replaces the former zoom and does not multiply it, so the scale is now 0.6
    // and not 1.7 * 0.6.
    scene.view.setTransform(QTransform::fromScale(0.6, 0.6));
    QVERIFY(compare(QStringLiteral("zoomed out")));
    scene.view.resetTransform();
    for (int round = 1; round <= 3; ++round) {
        // The changes add up: the third round is compared after 36 of them. A context may by then
        // be hidden, faded or moved below another item, which the pick has to cope with too.
        maker.change(12);
        QVERIFY(compare(QStringLiteral("after changes %1").arg(round)));
    }
    // Enough of the points hit something in the root's context for the comparison to mean
    // something.
    QVERIFY2(found > compared / contexts.size() / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(found).arg(compared)));
}

namespace {

// A small scene for one rule of the scene's hit test: items named a, b, c... as made, the
// point, and the item whose context is searched (the root when empty).
struct RuleScene
{
    QString context;
    QPointF point;
    // A recipe and not a finished scene, because the data rows are set up before the test function
    // creates its scene. Each call of the first argument makes one item in the given parent, with
    // the rectangle in that parent's coordinates.
    std::function<void(const std::function<QDeclarativeItem *(QGraphicsItem *, QRectF)> &,
                       QGraphicsItem *root)>
        build;
};

} // namespace

// Lets Qt Test keep a RuleScene in a data column. The macro has to stand at global scope, hence
// the namespace closed just before it.
Q_DECLARE_METATYPE(RuleScene)

void tst_ContextHitTest::sameOnEachRule_data()
{
    using Make = std::function<QDeclarativeItem *(QGraphicsItem *, QRectF)>;
    // The rows hold no expected item: sameOnEachRule() takes it from the scene's own full hit
    // test, so a row's title only describes the setup.
    QTest::addColumn<RuleScene>("rule");
    const QPointF at(50, 50);

    QTest::newRow("a faded-out parent that keeps its opacity hides its children")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          QDeclarativeItem *a = make(root, QRectF(0, 0, 100, 100));
                          a->setOpacity(0);
                          a->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
                          make(a, QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a child that ignores its faded-out parent's opacity") << RuleScene {
        {}, at, [](const Make &make, QGraphicsItem *root) {
            QDeclarativeItem *a = make(root, QRectF(0, 0, 100, 100));
            a->setOpacity(0);
            // This child keeps its own opacity of 1 although its parent is at 0, so the parent's
            // opacity alone is no reason to skip the whole subtree.
            make(a, QRectF(0, 0, 100, 100))->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
        }};
    QTest::newRow("a context inside a clipping item, outside its clip")
        << RuleScene {QStringLiteral("b"), at, [](const Make &make, QGraphicsItem *root) {
                          QDeclarativeItem *a = make(root, QRectF(0, 0, 40, 40));
                          // The clip ends at 40 while the point is at 50, and the clipping item is
                          // above the context. A walk that looked only at the context and below
                          // would wrongly find the innermost item.
                          a->setClip(true);
                          QDeclarativeItem *b = make(a, QRectF(0, 0, 100, 100));
                          make(b, QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a context inside a hidden item")
        << RuleScene {QStringLiteral("b"), at, [](const Make &make, QGraphicsItem *root) {
                          QDeclarativeItem *a = make(root, QRectF(0, 0, 100, 100));
                          a->setVisible(false);
                          // The inner call runs first, so it makes b, the context, and the outer
                          // one makes c inside it.
                          make(make(a, QRectF(0, 0, 100, 100)), QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a context inside a faded-out item")
        << RuleScene {QStringLiteral("b"), at, [](const Make &make, QGraphicsItem *root) {
                          QDeclarativeItem *a = make(root, QRectF(0, 0, 100, 100));
                          a->setOpacity(0.0004);
                          make(make(a, QRectF(0, 0, 100, 100)), QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a child stacked behind its parent") << RuleScene {
        QStringLiteral("a"), at, [](const Make &make, QGraphicsItem *root) {
            QDeclarativeItem *a = make(root, QRectF(0, 0, 100, 100));
            QDeclarativeItem *b = make(a, QRectF(0, 0, 100, 100));
            // c is deeper in the tree than b but lies behind it, so b has to be found first.
            make(b, QRectF(0, 0, 100, 100))->setFlag(QGraphicsItem::ItemStacksBehindParent);
        }};
    QTest::newRow("a line with no width")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          make(root, QRectF(0, 0, 100, 100));
                          // The line runs along x = 50, straight through the point and in front of
                          // the larger item, so the two picks must agree on whether an item
                          // without area can be hit.
                          make(root, QRectF(50, 0, 0, 100));
                      }};
    QTest::newRow("an item with no size")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          make(root, QRectF(0, 0, 100, 100));
                          make(root, QRectF(50, 50, 0, 0));
                      }};
    QTest::newRow("a lower z made later")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          // The z value outranks the order of making: the first item stays in
                          // front of the second.
                          make(root, QRectF(0, 0, 100, 100))->setZValue(1);
                          make(root, QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a grandchild clipped away by its grandparent")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          make(root, QRectF(0, 0, 100, 100));
                          QDeclarativeItem *b = make(root, QRectF(0, 0, 20, 20));
                          b->setClip(true);
                          // The clip is two levels above the last item, which covers the point at
                          // (50, 50), while the clip stops at 20. It must reach down through the
                          // item between them, which leaves the first item as the hit.
                          make(make(b, QRectF(0, 0, 10, 10)), QRectF(0, 0, 100, 100));
                      }};
    QTest::newRow("a turned item's corner")
        << RuleScene {{}, QPointF(12, 12), [](const Make &make, QGraphicsItem *root) {
                          make(root, QRectF(0, 0, 100, 100));
                          QDeclarativeItem *b = make(root, QRectF(10, 10, 60, 60));
                          // Turned by 45 degrees about its centre at (40, 40), the square reaches
                          // about 42.4 along each axis. The point (12, 12) is 28 away in both
                          // directions, and 28 + 28 = 56 is more than 42.4, so it is outside the
                          // outline, yet inside the upright bounds that start near -2.4.
                          b->setTransformOriginPoint(30, 30);
                          b->setRotation(45);
                      }};
    QTest::newRow("a child far outside its small parent")
        << RuleScene {{}, at, [](const Make &make, QGraphicsItem *root) {
                          // The child starts at 200 - 190 = 10 and covers the point, though its
                          // parent is a 5 by 5 item far away. A subtree must not be skipped
                          // because the parent's own rectangle misses the point.
                          make(make(root, QRectF(200, 200, 5, 5)), QRectF(-190, -190, 100, 100));
                      }};
}

// Hand-made scenes for the rules the random ones meet only by chance.
void tst_ContextHitTest::sameOnEachRule()
{
    QFETCH(RuleScene, rule);

    HitScene scene;
    int made = 0;
    const auto make = [&made](QGraphicsItem *parent, QRectF rect) {
        auto item = new QDeclarativeItem;
        item->setObjectName(QString(QLatin1Char(char('a' + made++))));
        item->setPos(rect.topLeft());
        item->setSize(rect.size());
        item->setParentItem(parent);
        return item;
    };
    rule.build(make, scene.root());
    QGraphicsObject *context = rule.context.isEmpty() ? scene.root() : scene.named(rule.context);
    // Stops a row whose context name matches no item before a null context is pushed.
    QVERIFY(context);
    scene.d->subcomponentEditorTool->pushContext(context);

    QGraphicsItem *expectedHit = nullptr;
    QList<QGraphicsItem *> hits = scene.view.scene()->items(rule.point);
    for (QGraphicsItem *hit : qAsConst(hits)) {
        if (hit != context && context->isAncestorOf(hit)) {
            expectedHit = hit;
            break;
        }
    }
    // Names are compared instead of pointers, so that a failure shows which items were meant.
    QCOMPARE(nameOf(ContextHitTest::topmostAt(context, rule.point)), nameOf(expectedHit));
    QCOMPARE(nameOf(scene.d->editableItemAt(rule.point)),
             nameOf(scene.d->mapToContextChildren(hits).value(0)));
    const QPoint pos = rule.point.toPoint();
    // Here the view overload is held against the first entry of its own full list. Both get the
    // same pixel, so it need not fall on the same spot of the scene as the point above.
    QCOMPARE(nameOf(scene.d->editableItemAt(pos)), nameOf(scene.d->editableItemsAt(pos).value(0)));
}

// A press in the marquee mode picks nothing: only a marquee that touches no item looks up the
// item under its start, once a gesture.
void tst_ContextHitTest::marqueePicksItsStartOnlyWhenUsed()
{
    HitScene scene;
    auto box = new QDeclarativeItem;
    box->setObjectName(QStringLiteral("box"));
    box->setSize(QSizeF(60, 60));
    box->setPos(20, 20);
    box->setParentItem(scene.root());
    QPainterPath square;
    square.addRect(QRectF(0, 0, 40, 40));
    // The shape lies inside the box and covers 30 to 70 in the root's coordinates, so a hit test
    // at (50, 50) has to ask for its shape. That makes its counter a sign that a lookup took
    // place.
    auto shaped = new ShapedItem(square, box);
    shaped->setPos(10, 10);

    scene.d->_q_changeToMarqueeSelectTool();
    scene.leftPress(QPoint(50, 50));
    QCOMPARE(shaped->shapeCalls, 0);
    scene.leftRelease(QPoint(50, 50));
    // Clears whatever the click selected, so that the box found selected further down can only
    // come from the marquee used directly.
    scene.observer->setSelection({});

    shaped->shapeCalls = 0;
    MarqueeSelector marquee(scene.d->layerItem, scene.d);
    marquee.begin(QPointF(50, 50));
    QCOMPARE(shaped->shapeCalls, 0);
    // Not stretched yet, the rectangle touches nothing: the item under the start is looked up.
    marquee.select(Replace);
    QCOMPARE(scene.selected(), QStringList {QStringLiteral("box")});
    const int calls = shaped->shapeCalls;
    // Shows that a lookup does move the counter; without this the zeros above would prove nothing.
    QVERIFY(calls > 0);
    marquee.select(Replace);
    // The second select() of the same gesture must reuse the item found by the first, so the count
    // stays as it was.
    QCOMPARE(shaped->shapeCalls, calls);
    marquee.end();
}

OBSERVER_TEST_MAIN(tst_ContextHitTest)
#include "tst_contexthittest.moc"
