// Picks in a zoomed view: every gesture that picks items or colours finds what is under the
// pointer on screen, unzoomed, magnified three times, and once the magnified view has moved on to
// another part of the scene. The places are given in scene coordinates and turned into viewport
// positions through the view, as the user sees them.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "colorpickertool.h"
#include "zoomtool.h"

#include <QtCore/qtimer.h>
#include <QtWidgets/qmenu.h>

using namespace SelectionTest;

namespace {

// How the view is zoomed before the gesture: the zoom tool's "3" key, released with the pointer
// at each of these viewport positions in turn. None: unzoomed.
using ZoomSteps = QList<QPoint>;

// At 3x around (100, 100) the view shows the scene from (50, 60) to (150, 140): the stacked items
// and the background right of them. Moving on from there with the pointer near the bottom right
// corner shows it from about (96.7, 96.7) to (196.7, 176.7): the stack's corner, the group's
// bottom and the lone item's top.
const ZoomSteps unzoomed;
const ZoomSteps zoomed {QPoint(100, 100)};
const ZoomSteps scrolled {QPoint(100, 100), QPoint(290, 230)};

// Declares the column that the data functions put first, so their rows stream the zoom steps
// before anything else. The name has to stay "zoom", because the test functions fetch it by that
// name.
void addZoomColumn()
{
    QTest::addColumn<ZoomSteps>("zoom");
}

// Takes its argument by value, so sorting leaves the caller's list alone. The marquee test uses it
// to compare which items are selected without depending on their order; the lists it is compared
// with are written in alphabetical order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

Q_DECLARE_METATYPE(ZoomSteps)

class tst_ZoomedPicking : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // with init() and cleanup() around each run.
    void zoomSteps_data();
    void zoomSteps();
    void click_data();
    void click();
    void marquee_data();
    void marquee();
    void marqueeShortRelease_data();
    void marqueeShortRelease();
    void wheel_data();
    void wheel();
    void itemsMenu_data();
    void itemsMenu();
    void colorPicker_data();
    void colorPicker();
    void doubleClickEnters_data();
    void doubleClickEnters();

private:
    // Zooms as the row says, then makes the tool that was current current again; false when
    // the zoom tool did not end at 3x.
    bool zoom(const ZoomSteps &steps);
    // The viewport position that shows a scene point.
    QPoint onScreen(const QPointF &scenePos) const;
    // Guards the gestures. mapFromScene() also returns a position for a scene point that is not
    // displayed, so a badly chosen row would otherwise press outside the viewport, where no user
    // could.
    bool shown(const QPoint &pos) const { return scene->viewport->rect().contains(pos); }

    // Owned by the fixture: created in init() and deleted in cleanup(), so it is valid only while
    // a test runs.
    SelectionScene *scene = nullptr;
};

void tst_ZoomedPicking::init()
{
    // A new scene for each row keeps the zoom, the current tool and the selection of one row from
    // reaching the next.
    scene = new SelectionScene;
    scene->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene->view));
    // The places in the rows depend on this size: at 3x, 300 by 240 pixels show 100 by 80 scene
    // units. With another size, points chosen near an edge could fall out of sight.
    QCOMPARE(scene->view.size(), QSize(300, 240));
}

void tst_ZoomedPicking::cleanup()
{
    delete scene;
    scene = nullptr;
}

bool tst_ZoomedPicking::zoom(const ZoomSteps &steps)
{
    // Unzoomed rows return before any tool change, so the tool that the test chose stays current
    // without a detour through the zoom tool.
    if (steps.isEmpty())
        return true;
    QDeclarativeViewObserverPrivate *d = scene->d;
    // Read before the switch to the zoom tool, since it decides below which tool to return to.
    // Tests that need another tool than single selection must therefore choose it before calling
    // zoom().
    const int mode = d->toolMode;
    d->_q_changeToZoomTool();
    for (const QPoint &pointer : steps) {
        // The pointer has to be in place before the key events, because the scene point under it
        // becomes the centre of the magnified view.
        scene->move(pointer);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        QApplication::sendEvent(&scene->view, &press);
        QApplication::sendEvent(&scene->view, &release);
    }
    // Marquee selection and the colour picker are restored by name; any other mode ends in single
    // selection, which is what the click, wheel, menu and double click tests work with.
    if (mode == ObserverProtocol::MarqueeSelectMode)
        d->_q_changeToMarqueeSelectTool();
    else if (mode == ObserverProtocol::PickColorMode)
        d->_q_changeToColorPickerTool();
    else
        d->_q_changeToSingleSelectTool();
    scene->takeSent();
    // The scale must be 3 after two steps as well: the second key press moves the view on without
    // multiplying the scale to 9. The value 3.0 has an exact floating point form, so a plain
    // comparison will do.
    return d->zoomTool->viewScale() == 3.0;
}

QPoint tst_ZoomedPicking::onScreen(const QPointF &scenePos) const
{
    // The result is in whole pixels. With the view zoomed around (100, 100), scene point (70, 70)
    // is at ((70 - 50) * 3, (70 - 60) * 3) = (60, 30). Scrolled, (105, 105) is at about (25, 25).
    return scene->view.mapFromScene(scenePos);
}

void tst_ZoomedPicking::zoomSteps_data()
{
    addZoomColumn();
    QTest::addColumn<QRectF>("shown");
    QTest::newRow("1x") << unzoomed << QRectF(0, 0, 300, 240);
    QTest::newRow("3x") << zoomed << QRectF(50, 60, 100, 80);
    // The second pointer position is 290 / 3 = 96.67 units right of the left edge at 50, so at
    // 146.67. Centring the 100 units of width there puts the new left edge at 96.67. The top
    // follows the same way: 60 + 76.67 - 40 = 96.67.
    QTest::newRow("3x, scrolled") << scrolled
                                  << QRectF(50 + 290 / 3.0 - 50, 60 + 230 / 3.0 - 40, 100, 80);
}

// What the rows of the other tests stand on: the part of the scene each zoom shows.
void tst_ZoomedPicking::zoomSteps()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QRectF, shown);
    // The fetched variable hides the member function of the same name, so the call needs this->.
    QVERIFY(this->zoom(zoom));
    const QRectF visible = scene->view.mapToScene(scene->viewport->rect()).boundingRect();
    // The position is checked more tightly than the size: at 3x a view that is off by one pixel is
    // off by a third of a scene unit, which the limit of 0.01 catches.
    QVERIFY2(qAbs(visible.left() - shown.left()) < 0.01 && qAbs(visible.top() - shown.top()) < 0.01
                 && qAbs(visible.width() - shown.width()) < 1
                 && qAbs(visible.height() - shown.height()) < 1,
             qPrintable(QStringLiteral("shown: %1,%2 %3x%4")
                            .arg(visible.left())
                            .arg(visible.top())
                            .arg(visible.width())
                            .arg(visible.height())));
}

void tst_ZoomedPicking::click_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Typed as the flags type because a streamed value must have exactly the type of its column.
    // The bare enumerator has a different type, which is also why the shift and control rows wrap
    // theirs.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("1x: the topmost item")
        << unzoomed << QPointF(70, 70) << none << QStringList() << names({"a"});
    QTest::newRow("1x: bare background clears")
        << unzoomed << QPointF(60, 200) << none << names({"a"}) << QStringList();
    QTest::newRow("3x: the topmost item")
        << zoomed << QPointF(70, 70) << none << QStringList() << names({"a"});
    QTest::newRow("3x: bare background clears")
        << zoomed << QPointF(140, 65) << none << names({"a"}) << QStringList();
    // The expected list keeps the earlier selection first and the added item last. The click test
    // compares without sorting, so this order is part of what is tested.
    QTest::newRow("3x: shift adds the item under the pointer")
        << zoomed << QPointF(105, 105) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << names({"lone"}) << names({"lone", "b"});
    QTest::newRow("3x: control removes the item under the pointer")
        << zoomed << QPointF(70, 70) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << names({"a", "b"}) << names({"b"});
    // The point is at about (250, 220) in the viewport, while the view ends at about y = 176.7 in
    // the scene.
    QTest::newRow("3x, scrolled: an item only partly shown")
        << scrolled << QPointF(180, 170) << none << QStringList() << names({"lone"});
    QTest::newRow("3x, scrolled: the stack's corner")
        << scrolled << QPointF(105, 105) << none << QStringList() << names({"b"});
    QTest::newRow("3x, scrolled: bare background clears")
        << scrolled << QPointF(140, 150) << none << names({"a"}) << QStringList();
}

void tst_ZoomedPicking::click()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    QVERIFY(this->zoom(zoom));
    // Selected after zooming, so the tool changes come first and the comparison below sees only
    // what the click did to this selection.
    scene->select(before);
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    scene->leftPress(pos, modifiers);
    scene->leftRelease(pos, modifiers);
    QCOMPARE(scene->selected(), after);
}

void tst_ZoomedPicking::marquee_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QStringList>("selected");

    QTest::newRow("1x: from the background over the stack")
        << unzoomed << QPointF(60, 200) << QPointF(45, 45) << names({"a", "b", "c", "d"});
    QTest::newRow("1x: around the lone item")
        << unzoomed << QPointF(150, 150) << QPointF(240, 210) << names({"lone"});
    // The band covers x from 95 to 140 and y from 65 to 95. It leaves out (70, 70), which lies in
    // "a", yet "a" is expected: touching an item is enough, it need not be enclosed.
    QTest::newRow("3x: from the background into the stack")
        << zoomed << QPointF(140, 65) << QPointF(95, 95) << names({"a", "b", "c", "d"});
    // Starts at 115, beyond the corner point (105, 105) where "b" is still hit, so only the two
    // items reaching further are expected.
    QTest::newRow("3x: over the stack's lower right edges")
        << zoomed << QPointF(145, 135) << QPointF(115, 115) << names({"c", "d"});
    QTest::newRow("3x, scrolled: down onto the lone item")
        << scrolled << QPointF(140, 150) << QPointF(185, 170) << names({"lone"});
    QTest::newRow("3x, scrolled: up onto the group")
        << scrolled << QPointF(140, 150) << QPointF(185, 120) << names({"group"});
}

// The band is drawn where the pointer went and picks what it covers on screen.
void tst_ZoomedPicking::marquee()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QStringList, selected);

    // Chosen before zooming, so that zoom() finds this mode and returns to it.
    scene->d->_q_changeToMarqueeSelectTool();
    QVERIFY(this->zoom(zoom));
    const QPoint start = onScreen(from);
    const QPoint end = onScreen(to);
    QVERIFY(shown(start) && shown(end));
    scene->leftPress(start);
    scene->advance(60);
    scene->leftDrag(end);

    const MarqueeRect &band = scene->tool()->marquee().marquee();
    QVERIFY(band.isVisible());
    // The band's corners are the pointer's scene positions, snapped to pixel centres.
    const QRectF expected =
        QRectF(scene->view.mapToScene(start), scene->view.mapToScene(end)).normalized();
    const QRectF drawn = band.rect();
    // One scene unit of tolerance leaves room for the snapping to pixel centres; at 3x that is
    // three pixels on screen.
    QVERIFY2(qAbs(drawn.left() - expected.left()) <= 1 && qAbs(drawn.top() - expected.top()) <= 1
                 && qAbs(drawn.right() - expected.right()) <= 1
                 && qAbs(drawn.bottom() - expected.bottom()) <= 1,
             qPrintable(QStringLiteral("drawn %1,%2 to %3,%4")
                            .arg(drawn.left())
                            .arg(drawn.top())
                            .arg(drawn.right())
                            .arg(drawn.bottom())));
    // Checked with the button still down: the selection follows the band during the drag, and the
    // release must not change it.
    QCOMPARE(sorted(scene->selected()), selected);

    scene->leftRelease(end);
    QCOMPARE(sorted(scene->selected()), selected);
    QVERIFY(!band.isVisible());
}

void tst_ZoomedPicking::marqueeShortRelease_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("1x") << unzoomed << QPointF(70, 70) << names({"a"});
    QTest::newRow("3x") << zoomed << QPointF(70, 70) << names({"a"});
    QTest::newRow("3x, scrolled") << scrolled << QPointF(180, 170) << names({"lone"});
}

// Too short for a band, measured on screen: a click on the item under the pointer. At 3x a
// movement of 15 pixels is 5 scene units.
void tst_ZoomedPicking::marqueeShortRelease()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(QStringList, selected);

    scene->d->_q_changeToMarqueeSelectTool();
    QVERIFY(this->zoom(zoom));
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    scene->leftPress(pos);
    scene->advance(60);
    // Only the press position is checked for being in view. The largest one, x = 250 in the
    // scrolled row, ends at 265 and so stays inside the 300 pixels.
    scene->leftDrag(pos + QPoint(15, 0));
    scene->leftRelease(pos + QPoint(15, 0));
    QCOMPARE(scene->selected(), selected);
}

void tst_ZoomedPicking::wheel_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    // One selection per turn of the wheel, in order. Where the stack's corner is shown, the list
    // starts with "b", as "a" does not reach that point.
    QTest::addColumn<QList<QStringList>>("selections");
    QTest::newRow("1x: down the stack")
        << unzoomed << QPointF(70, 70) << QList<QStringList> {names({"a"}), names({"b"})};
    QTest::newRow("3x: down the stack")
        << zoomed << QPointF(70, 70) << QList<QStringList> {names({"a"}), names({"b"})};
    QTest::newRow("3x, scrolled: the stack's corner")
        << scrolled << QPointF(105, 105) << QList<QStringList> {names({"b"}), names({"c"})};
}

void tst_ZoomedPicking::wheel()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(QList<QStringList>, selections);

    QVERIFY(this->zoom(zoom));
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    for (const QStringList &selection : qAsConst(selections)) {
        // Qualified because the test slot wheel() hides the helper. The turns build on each other:
        // the pointer stays put and each one must select the next item further down.
        QVERIFY(SelectionTest::wheel(scene->viewport, pos, QPoint(0, 120)));
        QCOMPARE(scene->selected(), selection);
    }
}

void tst_ZoomedPicking::itemsMenu_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("1x: the stack")
        << unzoomed << QPointF(70, 70)
        << names({"a (Rectangle)", "b (Rectangle)", "c (Rectangle)", "d (Rectangle)"});
    QTest::newRow("3x: the stack")
        << zoomed << QPointF(70, 70)
        << names({"a (Rectangle)", "b (Rectangle)", "c (Rectangle)", "d (Rectangle)"});
    QTest::newRow("3x, scrolled: the stack's corner")
        << scrolled << QPointF(105, 105)
        << names({"b (Rectangle)", "c (Rectangle)", "d (Rectangle)"});
}

// The menu lists the items under the pointer, and choosing one selects it.
void tst_ZoomedPicking::itemsMenu()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(QStringList, entries);

    QVERIFY(this->zoom(zoom));
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    scene->move(pos);
    // From here on this list hides the member function shown(), so the position has to be checked
    // above it.
    QStringList shown;
    // Set up before the right press that opens the menu. The list is captured by reference and
    // compared straight after the press, so the callback must have run by then.
    whenMenuOpens([&shown](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        // The first two actions are not item entries, so the listing starts at the third.
        for (int i = 2; i < actions.size(); ++i)
            shown.append(actions.at(i)->text());
        // The last entry is "d" in all three rows, which is why the selection expected below is
        // fixed and not a column.
        actions.last()->trigger();
    });
    scene->rightPress(pos);
    QCOMPARE(shown, entries);
    QCOMPARE(scene->selected(), names({"d"}));
}

void tst_ZoomedPicking::colorPicker_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QColor>("color");
    const QColor a(0xf0, 0xe0, 0xff), lone(0xf8, 0xf8, 0xd8);
    QTest::newRow("1x: the topmost item") << unzoomed << QPointF(70, 70) << a;
    QTest::newRow("1x: the background") << unzoomed << QPointF(60, 200) << QColor(Qt::white);
    QTest::newRow("3x: the topmost item") << zoomed << QPointF(70, 70) << a;
    QTest::newRow("3x: the background") << zoomed << QPointF(140, 65) << QColor(Qt::white);
    QTest::newRow("3x, scrolled: an item only partly shown")
        << scrolled << QPointF(180, 170) << lone;
    QTest::newRow("3x, scrolled: the background")
        << scrolled << QPointF(140, 150) << QColor(Qt::white);
}

void tst_ZoomedPicking::colorPicker()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(QColor, color);

    scene->d->_q_changeToColorPickerTool();
    QVERIFY(this->zoom(zoom));
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    scene->leftPress(pos);
    scene->leftRelease(pos);
    // QColor compares exactly, alpha included, so a blended or slightly shifted pixel would fail.
    QCOMPARE(scene->d->colorPickerTool->selectedColor(), color);
}

void tst_ZoomedPicking::doubleClickEnters_data()
{
    addZoomColumn();
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("entered");
    QTest::newRow("1x: the group") << unzoomed << QPointF(180, 110) << QStringLiteral("group");
    // An empty name stands for "nothing entered" and makes the test expect the outermost context.
    QTest::newRow("3x: an item without children is not entered")
        << zoomed << QPointF(70, 70) << QString();
    QTest::newRow("3x, scrolled: the group's bottom")
        << scrolled << QPointF(180, 120) << QStringLiteral("group");
    QTest::newRow("3x, scrolled: the stack's corner is not entered")
        << scrolled << QPointF(105, 105) << QString();
}

// A double click enters the item under the pointer and selects it.
void tst_ZoomedPicking::doubleClickEnters()
{
    QFETCH(ZoomSteps, zoom);
    QFETCH(QPointF, at);
    QFETCH(QString, entered);

    QVERIFY(this->zoom(zoom));
    const QPoint pos = onScreen(at);
    QVERIFY(shown(pos));
    // The whole sequence of a real double click: press, release, double click event, release. The
    // first click already selects the item under the pointer.
    scene->leftPress(pos);
    scene->leftRelease(pos);
    doubleClick(scene->viewport, pos);
    scene->leftRelease(pos);

    SubcomponentEditorTool *editor = scene->d->subcomponentEditorTool;
    // Index 0 is the context the editor starts in; entering one item must lead to index 1, exactly
    // one level down.
    if (entered.isEmpty()) {
        QCOMPARE(editor->contextIndex(), 0);
        return;
    }
    QCOMPARE(editor->contextIndex(), 1);
    QCOMPARE(editor->topContext()->objectName(), entered);
    QCOMPARE(scene->selected(), QStringList {entered});
}

OBSERVER_TEST_MAIN(tst_ZoomedPicking)

#include "tst_zoomedpicking.moc"
