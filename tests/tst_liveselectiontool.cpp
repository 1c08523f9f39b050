// The selection tool driven by mouse and wheel events on a view showing a QML scene: clicks with
// modifiers, marquees and their timing, wheel cycling, the items menu, hover highlighting, the
// frames that follow the selection, and tool switches.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "boundingboxpolygonitem.h"

#include <QtCore/qtimer.h>
#include <QtWidgets/qmenu.h>

using namespace SelectionTest;

namespace {

// These points are view coordinates chosen against the stacked rectangles. The frame checks below
// put a at 40 to 100 and b at 30 to 110 on both axes, so (50, 50) hits a first, while (35, 35)
// lies outside a but still inside b.
const QPoint onAbcd(50, 50); // a, b, c and d stacked, a on top
const QPoint onBcd(35, 35); // b, c and d
const QPoint onGrandchild(180, 30); // nested two deep in group
const QPoint onLone(200, 180);
const QPoint onEmpty(60, 200); // background only

// Renders a separator as "--" so that it keeps its place in the list. Positions in the result
// therefore match the indexes of the menu's actions.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *action : actions)
        list.append(action->isSeparator() ? QStringLiteral("--") : action->text());
    return list;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the
// matching _data slot. Each test builds its own SelectionScene on the stack, so no selection, tool
// mode or context carries over from one test or row to the next. As the class has Q_OBJECT and is
// defined in a .cpp file, the .moc file has to be included after it.
class tst_LiveSelectionTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void click_data();
    void click();
    void clickMovingOnEndsTheGesture_data();
    void clickMovingOnEndsTheGesture();
    void marqueeDrag_data();
    void marqueeDrag();
    void marqueeShortRelease_data();
    void marqueeShortRelease();
    void marqueeOverNestedItems();
    void marqueeSurvivesDestroyedItems();
    void wheel_data();
    void wheel();
    void itemsMenuEntries();
    void itemsMenuChoose_data();
    void itemsMenuChoose();
    void itemsMenuEntersContext();
    void itemsMenuHoverHighlights();
    void itemsMenuShortcutsStopAtNine();
    void itemsMenuKeys();
    void itemsMenuOutsideContext();
    void itemsMenuSurvivesObserverGoing();
    void hoverHighlights();
    void framesFollowSelection();
    void framesFollowGeometry();
    void framesFollowWithinOnePass_data();
    void framesFollowWithinOnePass();
    void framesAreClippedAsTheirItems_data();
    void framesAreClippedAsTheirItems();
    void toolSwitchClearsAndRestores();
};

void tst_LiveSelectionTool::click_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("after");

    // The constants are typed as Qt::KeyboardModifiers because a value streamed into a row must
    // have exactly the type of its column. A bare Qt::ShiftModifier is a single enum value, a
    // different type, hence the explicit conversions in the tables further down.
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                control = Qt::ControlModifier,
                                both = Qt::ShiftModifier | Qt::ControlModifier;
    QTest::newRow("plain click replaces") << names({"b"}) << onAbcd << none << names({"a"});
    // The lists are compared in order, so this row also fixes where a new item goes: a is appended
    // after b although a lies on top of it.
    QTest::newRow("shift adds") << names({"b"}) << onAbcd << shift << names({"b", "a"});
    QTest::newRow("shift on a selected item keeps")
        << names({"a", "b"}) << onAbcd << shift << names({"a", "b"});
    QTest::newRow("control removes") << names({"a", "b"}) << onAbcd << control << names({"b"});
    QTest::newRow("control on an unselected item keeps")
        << names({"b"}) << onAbcd << control << names({"b"});
    // Control wins when both modifiers are held: a is taken out, where shift alone would have kept
    // it.
    QTest::newRow("control and shift remove")
        << names({"a", "b"}) << onAbcd << both << names({"b"});
    QTest::newRow("plain click on empty space clears")
        << names({"a", "b"}) << onEmpty << none << QStringList();
    QTest::newRow("shift on empty space keeps") << names({"a"}) << onEmpty << shift << names({"a"});
    QTest::newRow("control on empty space keeps")
        << names({"a"}) << onEmpty << control << names({"a"});
    // The point lies on a grandchild, but no context has been entered, so the pick climbs to the
    // ancestor that is a direct child of the current context, which is group.
    QTest::newRow("nested item picks the context's child")
        << QStringList() << onGrandchild << none << names({"group"});
}

// A click selects at the press; the release changes nothing more.
void tst_LiveSelectionTool::click()
{
    QFETCH(QStringList, before);
    QFETCH(QPoint, pos);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, after);

    SelectionScene scene;
    scene.select(before);

    scene.leftPress(pos, modifiers);
    QCOMPARE(scene.selected(), after);
    QVERIFY(scene.tool()->click().isActive());
    // A press that leaves the selection as it was must not send a message. The rows where shift or
    // control changes nothing therefore expect the "<nothing sent>" marker instead of the
    // unchanged names.
    QCOMPARE(scene.reportedSelection(),
             after == before ? QStringList {QStringLiteral("<nothing sent>")} : after);
    QCOMPARE(scene.tool()->frames().count(), after.size());

    scene.leftRelease(pos, modifiers);
    QCOMPARE(scene.selected(), after);
    // The click gesture lasts from press to release. Its end must neither alter the selection nor
    // send it again, and outside marquee mode no rectangle may appear at any point of it.
    QVERIFY(!scene.tool()->click().isActive());
    QCOMPARE(scene.takeSent(), QStringList());
    QVERIFY(!scene.tool()->marquee().marquee().isVisible());
}

void tst_LiveSelectionTool::clickMovingOnEndsTheGesture_data()
{
    QTest::addColumn<QPoint>("movement");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("ends");

    // The distance is the sum of the horizontal and vertical parts, not the straight line: (-11,
    // 10) counts as 21 although it is under 15 pixels long, and (10, -10) counts as 20. A gesture
    // ends when it has moved more than 20 pixels and more than 50 ms have passed; the last two
    // rows each miss one of the two conditions by the smallest step.
    QTest::newRow("21 pixels after 51 ms") << QPoint(21, 0) << 51 << true;
    QTest::newRow("21 pixels diagonally after 51 ms") << QPoint(-11, 10) << 51 << true;
    QTest::newRow("20 pixels is not a drag") << QPoint(10, -10) << 500 << false;
    QTest::newRow("within 50 ms is not a drag") << QPoint(30, 30) << 50 << false;
}

void tst_LiveSelectionTool::clickMovingOnEndsTheGesture()
{
    QFETCH(QPoint, movement);
    QFETCH(int, elapsed);
    QFETCH(bool, ends);

    SelectionScene scene;
    QGraphicsObject *a = scene.item("a");
    // Remembered before the press so that the check after the move can show the item was not
    // dragged along.
    const QPointF position = a->pos();

    scene.leftPress(onAbcd);
    scene.advance(elapsed);
    scene.leftDrag(onAbcd + movement);
    // An ended gesture goes inactive during the move itself, without waiting for the release. No
    // release is sent here.
    QCOMPARE(scene.tool()->click().isActive(), !ends);
    // Nothing is dragged, and the selection made at the press stays.
    QCOMPARE(a->pos(), position);
    QCOMPARE(scene.selected(), names({"a"}));
    QVERIFY(!scene.tool()->marquee().marquee().isVisible());
}

void tst_LiveSelectionTool::marqueeDrag_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Each step: a move (or, last, the release) to a point after some milliseconds.
    QTest::addColumn<QList<QPoint>>("points");
    // Points, delays and selections run in parallel and must have the same length, since the loop
    // takes its count from the points alone. Each delay counts from the step before: {10, 40, 10}
    // puts the steps 10, 50 and 60 ms after the press.
    QTest::addColumn<QList<int>>("delays");
    // The selection after each step.
    QTest::addColumn<QList<QStringList>>("selections");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const QStringList all = names({"a", "b", "c", "d"});
    // From (60, 200) to (115, 115) the rectangle reaches up to y 115, below b's lower edge at 110,
    // so it touches c and d. Growing it to (45, 45) takes in a and b as well. They are appended
    // after c and d, so the selection's order tells when items were reached, not how they are
    // stacked.
    QTest::newRow("after 50 ms the selection follows the rectangle")
        << QStringList() << onEmpty << none
        << QList<QPoint> {QPoint(115, 115), QPoint(45, 45), QPoint(45, 45)}
        << QList<int> {60, 10, 10}
        << QList<QStringList> {names({"c", "d"}), names({"c", "d", "a", "b"}),
                               names({"c", "d", "a", "b"})};
    // The second move comes exactly 50 ms after the press and still selects nothing, which shows
    // that the limit itself does not count as passed. Until the marquee takes effect the old
    // selection, lone, stays untouched.
    QTest::newRow("within 50 ms nothing until a later move")
        << names({"lone"}) << onEmpty << none
        << QList<QPoint> {QPoint(45, 45), QPoint(45, 45), QPoint(44, 44)} << QList<int> {10, 40, 10}
        << QList<QStringList> {names({"lone"}), names({"lone"}), all};
    // Just 5 ms have passed here, so the time limit holds back moves but not the release.
    QTest::newRow("the release finishes a fast marquee")
        << QStringList() << onEmpty << none << QList<QPoint> {QPoint(45, 45)} << QList<int> {5}
        << QList<QStringList> {all};
    // (138, 138) to (128, 128) is 20 pixels and touches d's bottom right corner.
    QTest::newRow("20 pixels count at the release only")
        << QStringList() << QPoint(138, 138) << none
        << QList<QPoint> {QPoint(128, 128), QPoint(128, 128)} << QList<int> {100, 10}
        << QList<QStringList> {QStringList(), names({"d"})};
    // Items already selected keep their place in the selection.
    QTest::newRow("shift adds to what was selected at the press")
        << names({"lone"}) << QPoint(140, 140) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QList<QPoint> {QPoint(125, 125), QPoint(115, 115), QPoint(115, 115)}
        << QList<int> {60, 10, 10}
        << QList<QStringList> {names({"lone", "d"}), names({"lone", "d", "c"}),
                               names({"lone", "d", "c"})};
    // The rectangle from (140, 140) to (125, 125) touches d but does not reach c, so c stays
    // selected along with lone.
    QTest::newRow("control removes")
        << names({"c", "lone", "d"}) << QPoint(140, 140)
        << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<QPoint> {QPoint(125, 125)}
        << QList<int> {60} << QList<QStringList> {names({"c", "lone"})};
    // A plain marquee replaces the selection even when it picks up nothing, so a is dropped as
    // soon as the rectangle takes effect.
    QTest::newRow("background only selects nothing")
        << names({"a"}) << onEmpty << none << QList<QPoint> {QPoint(140, 230), QPoint(140, 230)}
        << QList<int> {60, 10} << QList<QStringList> {QStringList(), QStringList()};
}

void tst_LiveSelectionTool::marqueeDrag()
{
    QFETCH(QStringList, before);
    QFETCH(QPoint, start);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<int>, delays);
    QFETCH(QList<QStringList>, selections);

    SelectionScene scene;
    scene.d->_q_changeToMarqueeSelectTool();
    scene.select(before);

    scene.leftPress(start, modifiers);
    // In marquee mode the press itself selects nothing, unlike in click mode, because it is not
    // yet known whether a click or a marquee follows.
    QCOMPARE(scene.selected(), before);
    const MarqueeRect &marquee = scene.tool()->marquee().marquee();
    QVERIFY(marquee.isVisible());
    // The rectangle starts with no size at the centre of the pressed pixel, so a press at (60,
    // 200) gives (60.5, 200.5).
    QCOMPARE(marquee.rect(), QRectF(QPointF(start) + QPointF(0.5, 0.5), QSizeF(0, 0)));

    for (int i = 0; i < points.size(); ++i) {
        scene.advance(delays.at(i));
        // The last point is delivered as the release, the ones before it as moves with the button
        // held.
        const bool last = i == points.size() - 1;
        if (last)
            scene.leftRelease(points.at(i), modifiers);
        else
            scene.leftDrag(points.at(i), modifiers);
        // Remove gives the rest in a set's order.
        QStringList selected = scene.selected();
        QStringList expected = selections.at(i);
        // Sorting is limited to the rows with control. For the others the order is part of what is
        // checked.
        if (modifiers & Qt::ControlModifier) {
            selected.sort();
            expected.sort();
        }
        QCOMPARE(selected, expected);
        // The rectangle shows from the press on, also during the steps that are still too short or
        // too early to select anything, and goes at the release.
        QCOMPARE(marquee.isVisible(), !last);
    }
    QVERIFY(!scene.tool()->marquee().isActive());
}

void tst_LiveSelectionTool::marqueeShortRelease_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("after");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Plain clicks differ from click mode in one case: on an item that is already selected, the
    // whole selection is emptied, so b goes too in the second row. With shift or control the
    // result is the same as in click mode.
    QTest::newRow("unselected item becomes the selection") << names({"b"}) << none << names({"a"});
    QTest::newRow("selected item empties the selection")
        << names({"b", "a"}) << none << QStringList();
    QTest::newRow("shift adds") << names({"b"}) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << names({"b", "a"});
    QTest::newRow("control removes")
        << names({"a", "b"}) << Qt::KeyboardModifiers(Qt::ControlModifier) << names({"b"});
}

// A press and release without moving, in marquee mode, is a click that toggles.
void tst_LiveSelectionTool::marqueeShortRelease()
{
    QFETCH(QStringList, before);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, after);

    SelectionScene scene;
    scene.d->_q_changeToMarqueeSelectTool();
    scene.select(before);

    scene.leftPress(onAbcd, modifiers);
    // 200 ms is well past the time limit, so it is the short distance alone, 5 + 5 = 10 pixels,
    // that keeps the move from selecting. The release, 3 + 2 = 5 pixels from the press, then
    // counts as a click on a.
    scene.advance(200);
    scene.leftDrag(onAbcd + QPoint(5, 5), modifiers);
    QCOMPARE(scene.selected(), before);
    scene.leftRelease(onAbcd + QPoint(3, 2), modifiers);
    QCOMPARE(scene.selected(), after);
    QVERIFY(!scene.tool()->marquee().marquee().isVisible());
    QVERIFY(!scene.tool()->marquee().isActive());
    QVERIFY(!scene.tool()->click().isActive());
}

void tst_LiveSelectionTool::marqueeOverNestedItems()
{
    SelectionScene scene;
    scene.d->_q_changeToMarqueeSelectTool();
    QGraphicsObject *group = scene.item("group");

    // Inside the group over all its descendants: the group, once.
    scene.leftPress(QPoint(165, 15));
    scene.advance(60);
    scene.leftDrag(QPoint(275, 125));
    QCOMPARE(scene.selected(), names({"group"}));
    QCOMPARE(scene.reportedSelection(), names({"group"}));
    scene.leftRelease(QPoint(275, 125));
    QCOMPARE(scene.selected(), names({"group"}));
    // The selection was already reported during the drag. The release ends with the same one and
    // must not send it a second time.
    QCOMPARE(scene.takeSent(), QStringList());

    // Entered, the group's children are picked instead.
    scene.d->subcomponentEditorTool->pushContext(group);
    // Goes straight from press to release, so the release alone has to pick the items. The names
    // are sorted since the order of the two children does not matter here, and grandchild is
    // absent because it is covered by its ancestor in the entered context.
    scene.leftPress(QPoint(165, 15));
    scene.advance(60);
    scene.leftRelease(QPoint(275, 125));
    QStringList selected = scene.selected();
    selected.sort();
    QCOMPARE(selected, names({"child", "child2"}));
}

// The application may destroy items while the user drags.
void tst_LiveSelectionTool::marqueeSurvivesDestroyedItems()
{
    SelectionScene scene;
    scene.d->_q_changeToMarqueeSelectTool();
    // Shift makes the marquee add to what was selected at the press, so the tool has to hold on to
    // lone and child2 for the whole gesture.
    scene.select(names({"lone", "child2"}));

    // Starting on c: c is the item under the start point.
    scene.leftPress(QPoint(115, 115), Qt::ShiftModifier);
    // Deleting takes effect at once, between press and drag. One item belongs to the selection
    // being added to, the other is the one under the start point, so a plain pointer kept to
    // either would dangle when the next move uses it.
    delete scene.item("lone");
    delete scene.item("c");
    scene.advance(60);
    scene.leftDrag(QPoint(140, 140), Qt::ShiftModifier);
    // Of the selection at the press child2 is left. The rectangle from (115, 115) to (140, 140)
    // adds d; b ends at 110 and is not touched, and c no longer exists.
    QCOMPARE(scene.selected(), names({"child2", "d"}));
    scene.leftRelease(QPoint(140, 140), Qt::ShiftModifier);
    QCOMPARE(scene.selected(), names({"child2", "d"}));
}

void tst_LiveSelectionTool::wheel_data()
{
    QTest::addColumn<bool>("marqueeMode");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QList<QPoint>>("turns");
    QTest::addColumn<QList<QStringList>>("selections");

    // The wheel's angle is in eighths of a degree, so 120 is one usual notch of 15 degrees. A
    // positive y is a turn forward, away from the user.
    const QPoint forward(0, 120), back(0, -120);
    // b, c and d are stacked at onBcd, b on top.
    QTest::newRow("forward steps down the stack and wraps")
        << false << names({"c"}) << onBcd << QList<QPoint> {forward, forward, forward}
        << QList<QStringList> {names({"d"}), names({"b"}), names({"c"})};
    QTest::newRow("back steps up the stack and wraps")
        << false << names({"c"}) << onBcd << QList<QPoint> {back, back, back}
        << QList<QStringList> {names({"b"}), names({"d"}), names({"c"})};
    QTest::newRow("forward then back")
        << false << names({"b"}) << onBcd << QList<QPoint> {forward, back, back}
        << QList<QStringList> {names({"c"}), names({"b"}), names({"d"})};
    // With no starting item under the pointer the direction does not matter: a turn back also
    // gives the topmost item, not the lowest.
    QTest::newRow("nothing selected: the topmost")
        << false << QStringList() << onBcd << QList<QPoint> {back}
        << QList<QStringList> {names({"b"})};
    // The first selected item decides. Here that is lone, which is not under the pointer, so c is
    // ignored although it is, and the cycle starts again at the top.
    QTest::newRow("selection elsewhere: the topmost")
        << false << names({"lone", "c"}) << onBcd << QList<QPoint> {forward}
        << QList<QStringList> {names({"b"})};
    // Counting starts at c, the first in the selection, not at b, which is higher in the stack.
    // One step down from c is d.
    QTest::newRow("the first selected item counts")
        << false << names({"c", "b"}) << onBcd << QList<QPoint> {forward}
        << QList<QStringList> {names({"d"})};
    // No step is taken, but the selection is still set to the single item found, so lone drops
    // out.
    QTest::newRow("a delta of 0 reselects")
        << false << names({"c", "lone"}) << onBcd << QList<QPoint> {QPoint(0, 0)}
        << QList<QStringList> {names({"c"})};
    // The second turn has a vertical part of 30, yet it counts as horizontal because its sideways
    // part of 120 is larger.
    QTest::newRow("horizontal wheel does nothing")
        << false << names({"c"}) << onBcd << QList<QPoint> {QPoint(120, 0), QPoint(-120, 30)}
        << QList<QStringList> {names({"c"}), names({"c"})};
    QTest::newRow("marquee mode does nothing")
        << true << names({"c"}) << onBcd << QList<QPoint> {forward, back}
        << QList<QStringList> {names({"c"}), names({"c"})};
    QTest::newRow("empty space does nothing")
        << false << names({"c"}) << onEmpty << QList<QPoint> {forward}
        << QList<QStringList> {names({"c"})};
}

void tst_LiveSelectionTool::wheel()
{
    QFETCH(bool, marqueeMode);
    QFETCH(QStringList, before);
    QFETCH(QPoint, pos);
    QFETCH(QList<QPoint>, turns);
    QFETCH(QList<QStringList>, selections);

    SelectionScene scene;
    if (marqueeMode)
        scene.d->_q_changeToMarqueeSelectTool();
    scene.select(before);

    for (int i = 0; i < turns.size(); ++i) {
        // The namespace has to be spelled out: inside this class the plain name wheel finds the
        // test slot and hides the helper brought in by the using directive. The helper must return
        // true for the turns that change nothing as well.
        QVERIFY(SelectionTest::wheel(scene.viewport, pos, turns.at(i)));
        QCOMPARE(scene.selected(), selections.at(i));
    }
    QVERIFY(!scene.tool()->click().isActive());
}

void tst_LiveSelectionTool::itemsMenuEntries()
{
    SelectionScene scene;
    scene.select(names({"b", "d"}));

    QStringList entries;
    QStringList bold;
    QList<QKeySequence> shortcuts;
    QList<QVariant> data;
    QStringList highlightedWhileOpen;
    // The callback is registered before the press because the menu runs its own event loop and the
    // press does not return until the menu has closed. The lambda may capture locals by reference
    // for the same reason: they outlive the menu.
    whenMenuOpens([&](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        entries = texts(actions);
        for (QAction *action : actions) {
            if (action->font().bold())
                bold.append(action->text());
            shortcuts.append(action->shortcut());
            data.append(action->data());
        }
        highlightedWhileOpen = scene.highlighted();
    });
    scene.rightPress(onAbcd);

    QCOMPARE(entries,
             (QStringList {QStringLiteral("Items"), QStringLiteral("--"),
                           QStringLiteral("a (Rectangle)"), QStringLiteral("b (Rectangle)"),
                           QStringLiteral("c (Rectangle)"), QStringLiteral("d (Rectangle)")}));
    // Bold marks the entries whose items are selected at the time the menu opens.
    QCOMPARE(bold,
             (QStringList {QStringLiteral("b (Rectangle)"), QStringLiteral("d (Rectangle)")}));
    QCOMPARE(shortcuts,
             (QList<QKeySequence> {QKeySequence(), QKeySequence(), QKeySequence(Qt::Key_1),
                                   QKeySequence(Qt::Key_2), QKeySequence(Qt::Key_3),
                                   QKeySequence(Qt::Key_4)}));
    // The heading and the separator carry no data; the entries carry their index in the item list,
    // counted from 0. Entry n is therefore action n + 2, an offset the other menu tests build on.
    QCOMPARE(data, (QList<QVariant> {QVariant(), QVariant(), 0, 1, 2, 3}));
    // Closing without a choice changes nothing.
    QCOMPARE(scene.selected(), names({"b", "d"}));
    QCOMPARE(scene.takeSent(), QStringList());
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_LiveSelectionTool::itemsMenuChoose_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("after");

    // The number is the position among the menu's actions, after the heading at 0 and the
    // separator at 1: 2 is a, 3 is b and 5 is d. Choosing the selected b drops c as well, as a
    // plain click in marquee mode would.
    QTest::newRow("a selected entry empties the selection")
        << names({"b", "c"}) << 3 << QStringList();
    QTest::newRow("an unselected entry becomes the selection")
        << names({"b", "c"}) << 5 << names({"d"});
    QTest::newRow("the topmost entry") << QStringList() << 2 << names({"a"});
}

void tst_LiveSelectionTool::itemsMenuChoose()
{
    QFETCH(QStringList, before);
    QFETCH(int, entry);
    QFETCH(QStringList, after);

    SelectionScene scene;
    scene.select(before);
    whenMenuOpens([entry](QMenu *menu) { menu->actions().at(entry)->trigger(); });
    scene.rightPress(onAbcd);

    QCOMPARE(scene.selected(), after);
    QCOMPARE(scene.reportedSelection(), after);
    // Plain items are no context to enter.
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 0);
}

// The chosen item is entered when it has children of its own.
void tst_LiveSelectionTool::itemsMenuEntersContext()
{
    SelectionScene scene;
    whenMenuOpens([](QMenu *menu) {
        // Nested items at the point share one entry, the ancestor in the current context. A failed
        // comparison returns from the lambda alone, so the entry would then not be triggered and
        // the context checks after the press would fail too.
        QCOMPARE(texts(menu->actions()),
                 (QStringList {QStringLiteral("Items"), QStringLiteral("--"),
                               QStringLiteral("group (Rectangle)")}));
        menu->actions().at(2)->trigger();
    });
    scene.rightPress(onGrandchild);

    // Index 0 is the outermost context, so 1 means that exactly one level was entered.
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 1);
    QCOMPARE(scene.d->subcomponentEditorTool->topContext(), scene.item("group"));
}

void tst_LiveSelectionTool::itemsMenuHoverHighlights()
{
    SelectionScene scene;
    QList<QStringList> highlights;
    whenMenuOpens([&](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        // The order jumps about so that each step has to change the highlight. The separator at 1
        // is left out.
        for (int i : {3, 5, 0, 4}) {
            // Making an action the active one has the effect of hovering it, without any real
            // pointer movement over the menu.
            menu->setActiveAction(actions.at(i));
            highlights.append(scene.highlighted());
        }
    });
    scene.rightPress(onAbcd);

    // The heading stands for the first entry.
    QCOMPARE(highlights,
             (QList<QStringList> {names({"b"}), names({"d"}), names({"a"}), names({"c"})}));
    // Hovering selects nothing.
    QCOMPARE(scene.selected(), QStringList());
}

void tst_LiveSelectionTool::itemsMenuShortcutsStopAtNine()
{
    SelectionScene scene;
    // The scene has no point with more than four entries, so the menu is opened directly with a
    // list of eleven. Repeating a and b is enough to get past nine.
    const QList<QGraphicsItem *> items = scene.items(
        names({"a", "b", "c", "d", "group", "child", "grandchild", "child2", "lone", "a", "b"}));
    QList<QKeySequence> shortcuts;
    whenMenuOpens([&](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        // Starts at 2 to skip the heading and the separator, which have no shortcut.
        for (int i = 2; i < actions.size(); ++i)
            shortcuts.append(actions.at(i)->shortcut());
    });
    scene.tool()->showItemsMenu(items, scene.view.mapToGlobal(onAbcd));

    QList<QKeySequence> expected;
    for (int key = Qt::Key_1; key <= Qt::Key_9; ++key)
        expected.append(QKeySequence(key));
    // The tenth and eleventh entries are still listed, but without a key.
    expected << QKeySequence() << QKeySequence();
    QCOMPARE(shortcuts, expected);
}

// The digit keys choose entries while the menu is open.
void tst_LiveSelectionTool::itemsMenuKeys()
{
    SelectionScene scene;
    scene.view.show();
    // Waits until the window system has exposed the view, so that the menu opens over a window
    // that is really on screen before a key is sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    // Key 3 stands for the third entry, c, which is the action at index 4.
    whenMenuOpens([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_3); });
    scene.rightPress(onAbcd);
    QCOMPARE(scene.selected(), names({"c"}));
}

void tst_LiveSelectionTool::itemsMenuOutsideContext()
{
    SelectionScene scene;
    scene.d->subcomponentEditorTool->pushContext(scene.item("group"));

    bool opened = false;
    // A plain timer is used since no menu is expected. If one opened by mistake, the timer would
    // fire in the menu's own loop, note it and close it, so the test fails instead of hanging.
    // Otherwise it fires in processEvents() below and finds no popup.
    QTimer::singleShot(0, [&opened]() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    // The items at this point lie outside the entered group, so there is nothing to list and the
    // press must return without opening a menu.
    scene.rightPress(onAbcd);
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    // Inside the context the menu opens.
    whenMenuOpens([&opened](QMenu *) { opened = true; });
    scene.rightPress(onGrandchild);
    QVERIFY(opened);
}

// The observer may go while the menu runs its own event loop (the client left, the plugin was
// deactivated); the menu then closes without touching the tool.
void tst_LiveSelectionTool::itemsMenuSurvivesObserverGoing()
{
    SelectionScene scene;
    // A QPointer becomes null when its object is destroyed. The last check thus shows that the
    // tool went together with the observer during the press, and reaching it shows that the press
    // got back from the closed menu.
    QPointer<LiveSelectionTool> tool = scene.tool();
    whenMenuOpens([&scene](QMenu *) { delete scene.observer; });
    scene.rightPress(onAbcd);
    QVERIFY(!tool);
}

void tst_LiveSelectionTool::hoverHighlights()
{
    SelectionScene scene;

    scene.move(onAbcd);
    QCOMPARE(scene.highlighted(), names({"a"}));
    // The tooltip names the item in the same form as the entries of the items menu.
    QCOMPARE(scene.view.toolTip(), QStringLiteral("a (Rectangle)"));
    // A nested item highlights its ancestor in the context.
    scene.move(onGrandchild);
    QCOMPARE(scene.highlighted(), names({"group"}));
    scene.move(onEmpty);
    QCOMPARE(scene.highlighted(), QStringList());

    // The selection's frames are overlays: hovering one highlights what lies beneath.
    scene.select(names({"b"}));
    QGraphicsPolygonItem *frame = scene.tool()->frames().frameFor(scene.item("b"));
    QVERIFY(frame);
    // (30, 70) is on b's left edge and left of a, which starts at 40, so b is the topmost scene
    // item there.
    const QPoint onFrame(30, 70);
    // Makes sure the frame really is hit at this point. Without that the highlight below would not
    // prove that overlays are skipped.
    QVERIFY(scene.view.items(onFrame).contains(frame));
    scene.move(onFrame);
    QCOMPARE(scene.highlighted(), names({"b"}));
}

void tst_LiveSelectionTool::framesFollowSelection()
{
    SelectionScene scene;
    // A reference to the tool's own set, not a copy, so the counts below follow each later click.
    const SelectionFrameSet &frames = scene.tool()->frames();

    scene.leftPress(onAbcd);
    scene.leftRelease(onAbcd);
    scene.leftPress(onLone, Qt::ShiftModifier);
    scene.leftRelease(onLone, Qt::ShiftModifier);
    QCOMPARE(frames.count(), 2);
    QGraphicsPolygonItem *frame = frames.frameFor(scene.item("a"));
    QVERIFY(frame);
    // The cast gives both sides the same type, which QCOMPARE needs to compare them.
    QCOMPARE(frame->parentItem(), static_cast<QGraphicsItem *>(scene.d->layerItem.data()));
    QCOMPARE(frame->data(OverlayItemDataKey), QVariant(true));
    // A polygon item's bounding rectangle includes its pen, so matching a's 60 by 60 exactly also
    // requires a pen that adds no width.
    QCOMPARE(frame->boundingRect(), QRectF(40, 40, 60, 60));
    QVERIFY(frames.frameFor(scene.item("lone")));

    // Destroying a selected item leaves its frame behind no longer.
    delete scene.item("lone");
    QCOMPARE(scene.selected(), names({"a"}));
    QCOMPARE(frames.count(), 1);
    QVERIFY(frames.frameFor(scene.item("a")));

    scene.leftPress(onEmpty);
    QCOMPARE(frames.count(), 0);
    const QList<QGraphicsItem *> layerChildren = scene.d->layerItem->childItems();
    // Only the marquee rectangle is left, and frames kept hidden for the next selection.
    for (QGraphicsItem *child : layerChildren)
        QVERIFY(child->type() == OverlayItemType || !child->isVisible());
}

void tst_LiveSelectionTool::framesFollowGeometry()
{
    SelectionScene scene;
    const SelectionFrameSet &frames = scene.tool()->frames();
    scene.select(names({"a", "b"}));
    QGraphicsObject *a = scene.item("a");
    // Looks the frame up afresh on each call, and that matters: frameFor() hands it back already
    // in place after a change, without a pass of the event loop, whereas a frame pointer held from
    // before still shows the old polygon until that pass. Without a frame the result is an empty
    // rectangle.
    auto frameRect = [&frames](QGraphicsItem *item) {
        QGraphicsPolygonItem *frame = frames.frameFor(item);
        return frame ? frame->polygon().boundingRect() : QRectF();
    };
    QCOMPARE(frameRect(a), QRectF(40, 40, 60, 60));

    a->setX(60);
    QCOMPARE(frameRect(a), QRectF(60, 40, 60, 60));
    a->setY(50);
    QCOMPARE(frameRect(a), QRectF(60, 50, 60, 60));
    a->setProperty("width", 30);
    QCOMPARE(frameRect(a), QRectF(60, 50, 30, 60));
    a->setProperty("height", 20);
    QCOMPARE(frameRect(a), QRectF(60, 50, 30, 20));
    // Turned about its centre (75, 60) by 90 degrees: 20 wide, 30 high.
    a->setRotation(90);
    QCOMPARE(frameRect(a), QRectF(65, 45, 20, 30));
    // The frame of b has not moved: changes to one selected item leave the frames of the others
    // alone.
    QCOMPARE(frameRect(scene.item("b")), QRectF(30, 30, 80, 80));

    // A deselected item is no longer followed.
    scene.select(names({"b"}));
    QGraphicsPolygonItem *frameOfB = frames.frameFor(scene.item("b"));
    a->setX(10);
    QCOMPARE(frames.frameFor(scene.item("b")), frameOfB);
    QCOMPARE(frames.count(), 1);
}

void tst_LiveSelectionTool::framesFollowWithinOnePass_data()
{
    QTest::addColumn<QByteArray>("moved"); // what an animation step moves
    QTest::addColumn<QRectF>("frame"); // where the frame of moverChild is after the pass

    // moverChild at (15, 15) in mover at (10, 10); both selected, with the wanderer.
    QTest::newRow("the item itself") << QByteArray("moverChild") << QRectF(25, 27, 20, 20);
    // Here the child's own x and y do not change; moving its parent by (10, 12) carries it from
    // (15, 15) to (25, 27). Its frame can follow only if changes to the ancestors are taken into
    // account too.
    QTest::newRow("its selected ancestor") << QByteArray("mover") << QRectF(25, 27, 20, 20);
}

// An animation step changes x and y (and whatever else it animates) one after the other; the
// frame of a moving item is put in place once, on the next pass of the event loop, and stays the
// same item throughout: frames are made and deleted only when the selection changes.
void tst_LiveSelectionTool::framesFollowWithinOnePass()
{
    QFETCH(QByteArray, moved);
    QFETCH(QRectF, frame);

    SelectionScene scene(QStringLiteral("following.qml"));
    scene.select(names({"mover", "moverChild", "wanderer"}));
    const SelectionFrameSet &frames = scene.tool()->frames();
    QGraphicsPolygonItem *frameOfChild = frames.frameFor(scene.item("moverChild"));
    QGraphicsPolygonItem *frameOfWanderer = frames.frameFor(scene.item("wanderer"));
    QVERIFY(frameOfChild && frameOfWanderer);
    const QRectF before = frameOfChild->polygon().boundingRect();
    QCOMPARE(before, QRectF(15, 15, 20, 20));
    const QPolygonF wanderer = frameOfWanderer->polygon();
    // Counted before the move so that a frame made anew, even one hidden or replaced later, shows
    // up as a difference afterwards.
    const int layerItems = scene.d->layerItem->childItems().size();

    QGraphicsObject *item = scene.item(moved.constData());
    item->setX(item->x() + 10);
    item->setY(item->y() + 12);
    // Read through the pointer held from before, not through frameFor(), which would put the frame
    // in place early. Both coordinates have changed by now, yet the polygon waits for the event
    // loop, so one pass covers both.
    QCOMPARE(frameOfChild->polygon().boundingRect(), before);
    QCoreApplication::processEvents();
    QCOMPARE(frameOfChild->polygon().boundingRect(), frame);
    // The same frames, no new ones; what did not move kept its polygon.
    QCOMPARE(frames.count(), 3);
    QCOMPARE(frames.frameFor(scene.item("moverChild")), frameOfChild);
    QCOMPARE(frames.frameFor(scene.item("wanderer")), frameOfWanderer);
    QCOMPARE(frameOfWanderer->polygon(), wanderer);
    QCOMPARE(scene.d->layerItem->childItems().size(), layerItems);

    // Selecting fewer keeps the frames of those that stay.
    scene.select(names({"moverChild"}));
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.frameFor(scene.item("moverChild")), frameOfChild);
}

void tst_LiveSelectionTool::framesAreClippedAsTheirItems_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<qreal>("contentY"); // the Flickable's scroll
    QTest::addColumn<QRectF>("frame"); // empty: nothing shows

    // The Flickable shows (50, 50) to (150, 150) of the scene; its page scrolls beneath.
    QTest::newRow("inside the view") << QByteArray("inside") << 0.0 << QRectF(60, 60, 40, 40);
    // The item is 40 high and starts at 130; the view ends at 150, which leaves 20.
    QTest::newRow("half out at the bottom")
        << QByteArray("straddling") << 0.0 << QRectF(60, 130, 40, 20);
    // Scrolled by 100 the same item runs from 30 to 70. The view starts at 50, so its lower 20 are
    // left.
    QTest::newRow("half out at the top, scrolled")
        << QByteArray("straddling") << 100.0 << QRectF(60, 50, 40, 20);
    // Scrolled by 150 the item appears at 100, so unscrolled it lies at 250, well past the view's
    // end at 150. That is why the next row expects nothing.
    QTest::newRow("scrolled into sight") << QByteArray("below") << 150.0 << QRectF(60, 100, 40, 40);
    QTest::newRow("below the view") << QByteArray("below") << 0.0 << QRectF();
    // Scrolled by 60 the item runs from 0 to 40 and ends above the view's start at 50.
    QTest::newRow("scrolled out above") << QByteArray("inside") << 60.0 << QRectF();
    QTest::newRow("a child hanging out of a clipping parent")
        << QByteArray("overhang") << 0.0 << QRectF(210, 80, 30, 30);
}

// Frames and the hover highlight are cut where the item's ancestors cut the item, and follow it
// as its view scrolls.
void tst_LiveSelectionTool::framesAreClippedAsTheirItems()
{
    QFETCH(QByteArray, item);
    QFETCH(qreal, contentY);
    QFETCH(QRectF, frame);

    SelectionScene scene(QStringLiteral("clipped.qml"));
    QGraphicsObject *object = scene.item(item.constData());
    // Selection and highlight are set up before the scroll, so the outlines have to follow the
    // content and cannot simply be right from the start.
    scene.select(QStringList {QString::fromLatin1(item)});
    scene.highlighter()->highlightItems({object});
    // The result is checked because setProperty() returns false for a property the object does not
    // declare, and the row would then run unscrolled.
    QVERIFY(scene.item("flick")->setProperty("contentY", contentY));

    QGraphicsPolygonItem *selectionFrame = scene.tool()->frames().frameFor(object);
    // An item that is out of sight keeps its frame; the frame just has an empty polygon. It can
    // then show again when the item scrolls back.
    QVERIFY(selectionFrame);
    QCOMPARE(selectionFrame->polygon().boundingRect(), frame);
    const QList<BoundingBox *> boxes = scene.highlighter()->boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->innerPolygon->polygon().boundingRect(), frame);
    // Out of sight the outer line goes too; in sight it runs a pixel outside the inner one.
    const QRectF outer = boxes.first()->outerPolygon->polygon().boundingRect();
    // For (60, 130, 40, 20) the outer line is (59, 129, 42, 22). The empty case is handled apart
    // because widening an empty rectangle would give one of 2 by 2 pixels.
    QCOMPARE(outer, frame.isEmpty() ? QRectF() : frame.adjusted(-1, -1, 1, 1));
}

void tst_LiveSelectionTool::toolSwitchClearsAndRestores()
{
    SelectionScene scene;
    scene.select(names({"a", "lone"}));
    QCOMPARE(scene.tool()->frames().count(), 2);
    // Set to something other than the arrow so that the check after the switch can tell that the
    // cursor was reset.
    scene.view.setCursor(Qt::CrossCursor);

    scene.d->_q_changeToZoomTool();
    QCOMPARE(scene.tool()->frames().count(), 0);
    QCOMPARE(scene.view.cursor().shape(), Qt::ArrowCursor);
    // Nor do the frames come back when a selected item moves meanwhile.
    scene.item("a")->setX(scene.item("a")->x() + 5);
    QCOMPARE(scene.tool()->frames().count(), 0);
    // While another tool is current the selection tool hears nothing of selection changes.
    scene.select(names({"b"}));
    QCOMPARE(scene.tool()->frames().count(), 0);

    scene.d->_q_changeToSingleSelectTool();
    // The frames are built from the selection as it is on return, b alone, and not from the a and
    // lone that were framed when the tool was left.
    QCOMPARE(scene.tool()->frames().count(), 1);
    QVERIFY(scene.tool()->frames().frameFor(scene.item("b")));

    // A marquee under way is ended by the switch.
    scene.d->_q_changeToMarqueeSelectTool();
    scene.leftPress(onEmpty);
    QVERIFY(scene.tool()->marquee().marquee().isVisible());
    // No release is sent, so the switch itself has to end the gesture and hide the rectangle.
    // Otherwise it would stay on screen under the new tool.
    scene.d->_q_changeToColorPickerTool();
    QVERIFY(!scene.tool()->marquee().isActive());
    QVERIFY(!scene.tool()->marquee().marquee().isVisible());
}

OBSERVER_TEST_MAIN(tst_LiveSelectionTool)
#include "tst_liveselectiontool.moc"
