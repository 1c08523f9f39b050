// The zoom tool: the level table and its steps by click, wheel, keys and menu, exact factors,
// Ctrl+wheel, the rubber band, and the scene rectangle that goes with each scale.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "livelayeritem.h"
#include "overlayitemtype.h"
#include "zoomtool.h"

#include <QtWidgets/qmenu.h>

using namespace ToolsTest;

namespace {

// The float nearest to 1/3, widened to double. It lies about 1e-8 away from 1.0 / 3, far more than
// same() lets pass, so the two cannot be mixed up.
const double third = 0.3333333432674408;
const double sixth = 0.1666666716337204;
const double twoThirds = 0.6666666865348816;

// Absolute, not relative, tolerance: wide enough for rounding in double, yet ten thousand times
// narrower than the gap between a float fraction and its double counterpart.
bool same(double a, double b)
{
    return qAbs(a - b) < 1e-12;
}

// Travels through the test data as an int column and is cast back in steps().
enum Way { Click, Wheel, Key, Menu };

// Sends one wheel event synchronously, so its effect can be checked on return. An angle of 120 is
// one notch; the pixel delta stays empty. The event does not move the pointer: a test that needs a
// pointer position calls hover() first.
void wheel(QWidget *widget, const QPoint &pos, const QPoint &angle,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Sends just one half of a keystroke, which lets a test tell what the press does from what the
// release does.
void key(QWidget *widget, QEvent::Type type, int code)
{
    QKeyEvent event(type, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void tapKey(QWidget *widget, int code)
{
    key(widget, QEvent::KeyPress, code);
    key(widget, QEvent::KeyRelease, code);
}

void drag(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move has no button that caused it, so the button argument is NoButton and the held ones go
    // into the button state.
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

// Opens the context menu with a right press and picks the action with the given text once the
// menu's own event loop runs; the texts of the menu's entries land in entries.
void chooseFromMenu(QWidget *viewport, const QPoint &pos, const QString &text,
                    QStringList *entries = nullptr)
{
    // Must be queued before the press below is sent: the press does not return while the menu is
    // open, so nothing after it could pick an entry. Without an active popup menu the lambda
    // leaves entries untouched. The string list is held by pointer and has to outlive the call.
    QTimer::singleShot(0, viewport, [text, entries] {
        auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction *> actions = menu->actions();
        QAction *chosen = nullptr;
        for (QAction *action : actions) {
            // Text and shortcut are joined by a tab, as in "Zoom In\t+"; an entry without a
            // shortcut ends in the bare tab.
            if (entries)
                entries->append(action->isSeparator() ? QStringLiteral("-")
                                                      : action->text() + QLatin1Char('\t')
                                        + action->shortcut().toString());
            if (action->text() == text)
                chosen = action;
        }
        // Closing ends the menu's event loop, without which the right press would never return.
        // The chosen action is then triggered directly, with no mouse event on the menu.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    sendMouse(viewport, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
}

// Gives failed rectangle checks a readable text, such as "(34, 30, 133 x 100)", since QVERIFY2 on
// a plain == shows no values.
QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Each test that needs a view builds its own ToolScene, so scale, pointer position and tool never
// carry over from one test or data row to the next.
class tst_ZoomTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levelTable();
    void menuEntries();
    void steps_data();
    void steps();
    void stepFromBetweenLevels_data();
    void stepFromBetweenLevels();
    void ctrlWheelNotch_data();
    void ctrlWheelNotch();
    void zoomTo100();
    void zoomOutKeepsTheMiddle();
    void digitKeys_data();
    void digitKeys();
    void clickOrDrag_data();
    void clickOrDrag();
    void bandIsShownWhileDragging();
    void ignoredInput_data();
    void ignoredInput();
    void ctrlWheelKeepsTheScalePositive();
    void zoomSurvivesToolSwitches();

private:
    void zoomScene(ToolScene &scene);
    ZoomTool *tool(ToolScene &scene) { return scene.d->zoomTool; }
    void step(ToolScene &scene, Way way, bool in);
    void setScale(ToolScene &scene, int digit);
};

// Design mode with the zoom tool chosen by the client, in a shown 400 x 300 view.
void tst_ZoomTool::zoomScene(ToolScene &scene)
{
    QVERIFY(scene.show());
    // The expected rectangles in the tests are all worked out from this size; another view size
    // would invalidate them.
    QCOMPARE(scene.view.size(), QSize(400, 300));
    scene.setDesignMode(true);
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::ZoomTool)));
    QCOMPARE(scene.d->currentTool, scene.d->zoomTool);
    QCOMPARE(scene.view.sceneRect(), QRectF(0, 0, 400, 300));
}

// Makes one step through the level table by the given input. The position is fixed, so repeated
// steps stay around the same view point, except for keys, which leave the pointer where it was.
void tst_ZoomTool::step(ToolScene &scene, Way way, bool in)
{
    const QPoint pos(100, 80);
    switch (way) {
    case Click:
        // The direction is decided at the release: the press carries no modifier in either case,
        // and Ctrl on the release turns the step outwards.
        press(scene.viewport, pos);
        sendMouse(scene.viewport, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton,
                  in ? Qt::NoModifier : Qt::ControlModifier);
        break;
    case Wheel:
        // The pointer is brought to the place first, because the wheel event alone would leave the
        // last known position behind.
        hover(scene.viewport, pos);
        wheel(scene.viewport, pos, QPoint(0, in ? 120 : -120));
        break;
    case Key:
        tapKey(scene.viewport, in ? Qt::Key_Plus : Qt::Key_Minus);
        break;
    case Menu:
        chooseFromMenu(scene.viewport, pos,
                       in ? QStringLiteral("Zoom In") : QStringLiteral("Zoom Out"));
        break;
    }
}

// Jumps straight to a whole scale from 1 to 9. The release is enough, as digit keys act on it, and
// the key codes of the digits are consecutive, so Key_0 + 2 is Key_2. Zero is no valid argument:
// that key is ignored and the check would fail.
void tst_ZoomTool::setScale(ToolScene &scene, int digit)
{
    key(scene.viewport, QEvent::KeyRelease, Qt::Key_0 + digit);
    QCOMPARE(tool(scene)->viewScale(), double(digit));
}

void tst_ZoomTool::levelTable()
{
    const QVector<double> levels = ZoomTool::zoomLevels();
    const QVector<double> expected {0.125, sixth, 0.25, third, 0.5, twoThirds, 1,  2,  3,
                                    4,     5,     6,    7,     8,   12,        16, 32, 48};
    // Comes before the loop because a failure returns from the test, which keeps expected.at(i)
    // within its range.
    QCOMPARE(levels.size(), 18);
    for (int i = 0; i < levels.size(); ++i)
        QVERIFY2(same(levels.at(i), expected.at(i)), qPrintable(QString::number(i)));
    // The fractions are those of single precision, not the exact ones.
    QVERIFY(levels.at(1) != 1.0 / 6);
    QVERIFY(levels.at(3) != 1.0 / 3);
    QVERIFY(levels.at(5) != 2.0 / 3);
}

void tst_ZoomTool::menuEntries()
{
    ToolScene scene;
    zoomScene(scene);
    QStringList entries;
    chooseFromMenu(scene.viewport, QPoint(50, 50), QString(), &entries);
    // The ampersand marks the mnemonic and is part of the action's text, so whoever picks this
    // entry by text must spell it too.
    QCOMPARE(entries,
             (QStringList {QStringLiteral("Zoom to &100%\t"), QStringLiteral("-"),
                           QStringLiteral("Zoom In\t+"), QStringLiteral("Zoom Out\t-")}));
    // Opening the menu zooms nothing.
    QCOMPARE(tool(scene)->viewScale(), 1.0);
    QVERIFY(scene.view.transform().isIdentity());
}

void tst_ZoomTool::steps_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("digit"); // the scale to start from
    QTest::addColumn<bool>("in");
    // The scale expected after each step, one step per element. A value repeated at the end, as in
    // 0.125, 0.125, demands that a further step changes nothing.
    QTest::addColumn<QVector<double>>("scales");

    const QVector<double> inFromOne {2, 3, 4};
    const QVector<double> outFromOne {twoThirds, 0.5, third, 0.25, sixth, 0.125, 0.125};
    const QVector<double> inFromEight {12, 16, 32, 48, 48};
    const struct
    {
        Way way;
        const char *name;
    } ways[] = {{Click, "click"}, {Wheel, "wheel"}, {Key, "key"}, {Menu, "menu"}};
    for (const auto &w : ways) {
        // Each way gets the same three rows, twelve in all, which holds click, wheel, key and menu
        // to one common table.
        QTest::addRow("%s: in from 1", w.name) << int(w.way) << 1 << true << inFromOne;
        QTest::addRow("%s: out from 1, sticky at 0.125", w.name)
            << int(w.way) << 1 << false << outFromOne;
        QTest::addRow("%s: in from 8, sticky at 48", w.way == Menu ? "menu" : w.name)
            << int(w.way) << 8 << true << inFromEight;
    }
}

void tst_ZoomTool::steps()
{
    QFETCH(int, way);
    QFETCH(int, digit);
    QFETCH(bool, in);
    QFETCH(QVector<double>, scales);

    ToolScene scene;
    zoomScene(scene);
    setScale(scene, digit);
    // The scene is kept across the loop, so every step starts from the result of the one before: 8
    // becomes 12, then 16, 32, 48, and stays there.
    for (double expected : qAsConst(scales)) {
        step(scene, Way(way), in);
        QVERIFY2(same(tool(scene)->viewScale(), expected),
                 qPrintable(QString::number(tool(scene)->viewScale(), 'g', 17)));
        // The view must follow the tool's own number, and by the same factor in both directions.
        QVERIFY(same(scene.view.transform().m11(), expected));
        QVERIFY(same(scene.view.transform().m22(), expected));
    }
}

void tst_ZoomTool::stepFromBetweenLevels_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<double>("expected");

    // 2.5 lies between the levels 2 and 3, so inwards the next larger one is due and outwards the
    // next smaller one.
    QTest::newRow("in") << true << 3.0;
    QTest::newRow("out") << false << 2.0;
}

// Ten Ctrl+wheel notches from 2 give 2.5; a step lands on the neighbouring level.
void tst_ZoomTool::stepFromBetweenLevels()
{
    QFETCH(bool, in);
    QFETCH(double, expected);

    ToolScene scene;
    zoomScene(scene);
    setScale(scene, 2);
    for (int i = 0; i < 10; ++i)
        wheel(scene.viewport, QPoint(50, 50), QPoint(0, 120), Qt::ControlModifier);
    // The notches add up instead of multiplying: 2 + 10 * 0.05 is 2.5, while ten factors of 1.05
    // would give about 3.26. The wider tolerance takes in the single precision step, which leaves
    // the sum some 7e-9 above 2.5.
    QVERIFY(qAbs(tool(scene)->viewScale() - 2.5) < 1e-6);

    step(scene, Key, in);
    QCOMPARE(tool(scene)->viewScale(), expected);
}

void tst_ZoomTool::ctrlWheelNotch_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("wheelPos");

    QTest::newRow("ctrl") << int(Qt::ControlModifier) << QPoint(100, 80);
    // Ctrl only has to be among the modifiers; a further one does not turn the zoom off.
    QTest::newRow("ctrl and shift")
        << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(100, 80);
    // The pointer's last position counts, not the wheel event's.
    QTest::newRow("wheel event elsewhere") << int(Qt::ControlModifier) << QPoint(300, 200);
}

void tst_ZoomTool::ctrlWheelNotch()
{
    QFETCH(int, modifiers);
    QFETCH(QPoint, wheelPos);

    ToolScene scene;
    zoomScene(scene);
    hover(scene.viewport, QPoint(100, 80));

    // The rectangle expected below follows from whole numbers: 400 / 1.05 is cut to 380 and 300 /
    // 1.05 to 285. Half of each, cut again, is taken off the pointer's position: 100 - 190 = -90
    // and 80 - 142 = -62.
    wheel(scene.viewport, wheelPos, QPoint(0, 120), Qt::KeyboardModifiers(modifiers));

    // 0.05 at single precision, outside the band in which the view snaps to the origin.
    QVERIFY2(same(tool(scene)->viewScale(), 1.050000000745058),
             qPrintable(QString::number(tool(scene)->viewScale(), 'g', 17)));
    QVERIFY(same(scene.view.transform().m11(), tool(scene)->viewScale()));
    // 380 x 285 scene units around (100, 80), the scene point that was under the pointer.
    QCOMPARE(scene.view.sceneRect(), QRectF(-90, -62, 380, 285));
}

void tst_ZoomTool::zoomTo100()
{
    ToolScene scene;
    zoomScene(scene);
    hover(scene.viewport, QPoint(300, 200));
    // The scale goes from 1 to 2 by key, to 3 by wheel and to 3.05 by Ctrl+wheel, so the reset has
    // to work from a scale that is not in the table.
    step(scene, Key, true);
    step(scene, Wheel, true);
    wheel(scene.viewport, QPoint(0, 0), QPoint(0, 120), Qt::ControlModifier);
    // Makes sure that the rectangle has really moved; otherwise the last check could pass without
    // any reset.
    QVERIFY(scene.view.sceneRect() != QRectF(0, 0, 400, 300));

    chooseFromMenu(scene.viewport, QPoint(20, 20), QStringLiteral("Zoom to &100%"));

    QCOMPARE(tool(scene)->viewScale(), 1.0);
    QVERIFY(scene.view.transform().isIdentity());
    // The view returns to its origin and is not centred on (20, 20), where the menu was opened.
    QCOMPARE(scene.view.sceneRect(), QRectF(0, 0, 400, 300));
}

// Below 1 the middle of the unscaled view stays in the middle, wherever the pointer is.
void tst_ZoomTool::zoomOutKeepsTheMiddle()
{
    ToolScene scene;
    zoomScene(scene);
    // Far from the middle on purpose: a zoom around the pointer would give a different rectangle.
    hover(scene.viewport, QPoint(350, 20));
    step(scene, Key, false);
    step(scene, Key, false);

    QCOMPARE(tool(scene)->viewScale(), 0.5);
    // At 0.5 the view spans 400 / 0.5 = 800 by 600 units. Around the middle (200, 150) that starts
    // at 200 - 400 = -200 and 150 - 300 = -150.
    QCOMPARE(scene.view.sceneRect(), QRectF(-200, -150, 800, 600));
    QCOMPARE(scene.view.mapToScene(QPoint(0, 0)), QPointF(-200, -150));
}

void tst_ZoomTool::digitKeys_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QRectF>("sceneRect");

    // Around (100, 80), the last pointer position.
    QTest::newRow("3") << 3 << QRectF(34, 30, 133, 100);
    // 400 / 9 is cut to 44 and 300 / 9 to 33. Half of each, cut to 22 and 16, leads to 100 - 22 =
    // 78 and 80 - 16 = 64.
    QTest::newRow("9") << 9 << QRectF(78, 64, 44, 33);
    // At 1 the view shows the scene from its origin.
    QTest::newRow("1") << 1 << QRectF(0, 0, 400, 300);
}

void tst_ZoomTool::digitKeys()
{
    QFETCH(int, digit);
    QFETCH(QRectF, sceneRect);

    ToolScene scene;
    zoomScene(scene);
    // Going to 2 and back means that the view at 1 has been zoomed before. The pointer is placed
    // afterwards, when pixels and scene units coincide again, so it stands on scene point (100,
    // 80).
    setScale(scene, 2);
    setScale(scene, 1);
    hover(scene.viewport, QPoint(100, 80));

    // The press alone does nothing.
    key(scene.viewport, QEvent::KeyPress, Qt::Key_0 + digit);
    QCOMPARE(tool(scene)->viewScale(), 1.0);
    key(scene.viewport, QEvent::KeyRelease, Qt::Key_0 + digit);

    QCOMPARE(tool(scene)->viewScale(), double(digit));
    // The transform is a pure scale; the shift towards the pointer lives in the scene rectangle
    // alone.
    QCOMPARE(scene.view.transform(), QTransform::fromScale(digit, digit));
    QVERIFY2(scene.view.sceneRect() == sceneRect, qPrintable(describe(scene.view.sceneRect())));
}

void tst_ZoomTool::clickOrDrag_data()
{
    QTest::addColumn<int>("startDigit");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<QPoint>>("path"); // press, moves..., release
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("sceneRect");

    const QPoint start(100, 100);
    const int left = Qt::LeftButton;
    QTest::newRow("click: one level in around the release")
        << 1 << left << 0 << QList<QPoint> {start, start} << 2.0 << QRectF(0, 25, 200, 150);
    // The distance is the sum of both directions: 3 + 3 = 6 is still a click. The zoom centres on
    // the release at (103, 103), hence 103 - 100 = 3 and 103 - 75 = 28.
    QTest::newRow("6 units is still a click")
        << 1 << left << 0 << QList<QPoint> {start, QPoint(103, 103), QPoint(103, 103)} << 2.0
        << QRectF(3, 28, 200, 150);
    // Below 1 the middle of the view is the centre, not the click: 400 / twoThirds is cut to 599,
    // and 200 - 299 = -99.
    QTest::newRow("ctrl click: one level out")
        << 1 << left << int(Qt::ControlModifier) << QList<QPoint> {start, start} << twoThirds
        << QRectF(-99, -74, 599, 449);
    QTest::newRow("middle button click zooms in as well")
        << 1 << int(Qt::MiddleButton) << 0 << QList<QPoint> {start, start} << 2.0
        << QRectF(0, 25, 200, 150);
    // 4 + 3 = 7 starts the band, though the straight distance is only 5. The band of 100 x 50
    // would allow 400 / 100 = 4 and 300 / 50 = 6; the smaller factor wins, so the whole band stays
    // visible.
    QTest::newRow("beyond 6 units: zoom to the band")
        << 1 << left << 0
        << QList<QPoint> {start, QPoint(104, 103), QPoint(200, 150), QPoint(200, 150)} << 4.0
        << QRectF(100, 100, 100, 50);
    // The corners are put in order: (20, 40) becomes the top left, and 400 / 80 and 300 / 60 both
    // give 5.
    QTest::newRow("band dragged up and left")
        << 1 << left << 0 << QList<QPoint> {start, QPoint(50, 50), QPoint(20, 40), QPoint(20, 40)}
        << 5.0 << QRectF(20, 40, 80, 60);
    // Once begun, a band stays one even if it shrinks below the limit. Its 2 x 1 units give
    // min(200, 300) = 200, so the top level of 48 does not bound a band zoom.
    QTest::newRow("a band follows the pointer back within 6 units")
        << 1 << left << 0
        << QList<QPoint> {start, QPoint(120, 120), QPoint(102, 101), QPoint(102, 101)} << 200.0
        << QRectF(100, 100, 2, 1);
    // An empty band offers no factor to divide by, so scale and rectangle stay as they were.
    QTest::newRow("a band back at its start zooms nowhere")
        << 1 << left << 0 << QList<QPoint> {start, QPoint(120, 120), start, start} << 1.0
        << QRectF(0, 0, 400, 300);
    // At 4, 20 pixels are 5 scene units.
    QTest::newRow("the distance counts in scene units")
        << 4 << left << 0 << QList<QPoint> {start, QPoint(110, 110), QPoint(110, 110)} << 5.0
        << QRectF(37.5, 60.5, 80, 60);
}

void tst_ZoomTool::clickOrDrag()
{
    QFETCH(int, startDigit);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QList<QPoint>, path);
    QFETCH(double, scale);
    QFETCH(QRectF, sceneRect);

    ToolScene scene;
    zoomScene(scene);
    if (startDigit != 1) {
        // With the pointer here, scale 4 shows 100 x 75 units from (50, 63). Pixel (110, 110) is
        // then scene point (77.5, 90.5), the centre of the rectangle that the last row expects:
        // 77.5 - 40 = 37.5 and 90.5 - 30 = 60.5.
        hover(scene.viewport, QPoint(100, 100));
        setScale(scene, startDigit);
    }

    const Qt::MouseButton b = Qt::MouseButton(button);
    sendMouse(scene.viewport, QEvent::MouseButtonPress, path.first(), b, b);
    // Leaves out the press and the release; a path of two points has no moves at all.
    for (int i = 1; i < path.size() - 1; ++i)
        drag(scene.viewport, path.at(i), b);
    sendMouse(scene.viewport, QEvent::MouseButtonRelease, path.last(), b, Qt::NoButton,
              Qt::KeyboardModifiers(modifiers));

    QVERIFY2(same(tool(scene)->viewScale(), scale),
             qPrintable(QString::number(tool(scene)->viewScale(), 'g', 17)));
    QVERIFY(same(scene.view.transform().m11(), scale));
    QVERIFY2(scene.view.sceneRect() == sceneRect, qPrintable(describe(scene.view.sceneRect())));
    QVERIFY(!tool(scene)->isDragging());
}

void tst_ZoomTool::bandIsShownWhileDragging()
{
    ToolScene scene;
    zoomScene(scene);
    // Counts what is visible in the overlay layer. The mask item reports the same item type as a
    // band, so only the cast can tell it apart.
    auto visibleBands = [&scene] {
        int count = 0;
        const QList<QGraphicsItem *> shapes = scene.d->layerItem->childItems();
        for (QGraphicsItem *shape : shapes) {
            if (shape->type() == OverlayItemType && shape->isVisible()
                && !dynamic_cast<SubcomponentMaskLayerItem *>(shape))
                ++count;
        }
        return count;
    };

    press(scene.viewport, QPoint(100, 100));
    drag(scene.viewport, QPoint(103, 103));
    // 3 + 3 units are within the click distance, so no band may show yet; the next move makes it 4
    // + 3 and starts one.
    QCOMPARE(visibleBands(), 0);
    QVERIFY(!tool(scene)->isDragging());
    drag(scene.viewport, QPoint(104, 103));
    QVERIFY(tool(scene)->isDragging());
    QCOMPARE(visibleBands(), 1);
    drag(scene.viewport, QPoint(180, 160));
    // Still one: the move reshapes the existing band and adds no second.
    QCOMPARE(visibleBands(), 1);
    release(scene.viewport, QPoint(180, 160));
    QCOMPARE(visibleBands(), 0);
}

void tst_ZoomTool::ignoredInput_data()
{
    QTest::addColumn<QString>("input");

    QTest::newRow("horizontal wheel") << "horizontal";
    QTest::newRow("wheel with shift only") << "shift";
    QTest::newRow("wheel with alt only") << "alt";
    QTest::newRow("an unhandled key") << "a";
    QTest::newRow("digit 0") << "0";
    QTest::newRow("a key press without release") << "press";
}

void tst_ZoomTool::ignoredInput()
{
    QFETCH(QString, input);

    ToolScene scene;
    zoomScene(scene);
    hover(scene.viewport, QPoint(100, 80));
    // At 2 there are levels on both sides, so a wrongly accepted input would show in either
    // direction.
    setScale(scene, 2);
    const QRectF sceneRect = scene.view.sceneRect();
    const QTransform transform = scene.view.transform();

    const QPoint pos(100, 80);
    if (input == QLatin1String("horizontal"))
        wheel(scene.viewport, pos, QPoint(120, 0));
    else if (input == QLatin1String("shift"))
        wheel(scene.viewport, pos, QPoint(0, 120), Qt::ShiftModifier);
    else if (input == QLatin1String("alt"))
        wheel(scene.viewport, pos, QPoint(0, -120), Qt::AltModifier);
    else if (input == QLatin1String("a"))
        tapKey(scene.viewport, Qt::Key_A);
    else if (input == QLatin1String("0"))
        tapKey(scene.viewport, Qt::Key_0);
    else
        key(scene.viewport, QEvent::KeyPress, Qt::Key_Plus);

    QCOMPARE(tool(scene)->viewScale(), 2.0);
    QCOMPARE(scene.view.transform(), transform);
    // Compared as well as the scale, so an input that merely shifted the view would be noticed
    // too.
    QCOMPARE(scene.view.sceneRect(), sceneRect);
}

// Ctrl+wheel steps have no lower bound of their own; one that would end at or below zero is
// refused, so the view never gets a zero or mirrored scale.
void tst_ZoomTool::ctrlWheelKeepsTheScalePositive()
{
    ToolScene scene;
    zoomScene(scene);
    hover(scene.viewport, QPoint(100, 80));

    // Twenty notches at once would end a hair below zero: refused whole.
    wheel(scene.viewport, QPoint(100, 80), QPoint(0, -2400), Qt::ControlModifier);
    // 2400 is twenty notches of 120. At single precision they sum to slightly more than 1, and the
    // step is dropped, not shortened to the smallest scale possible.
    QCOMPARE(tool(scene)->viewScale(), 1.0);
    QVERIFY(scene.view.transform().isIdentity());

    double previous = tool(scene)->viewScale();
    for (int i = 0; i < 100; ++i) {
        wheel(scene.viewport, QPoint(100, 80), QPoint(0, -120), Qt::ControlModifier);
        const double now = tool(scene)->viewScale();
        QVERIFY2(now > 0, qPrintable(QString::number(i)));
        // Equality is allowed because a refused notch leaves the scale as it is, which happens for
        // most of the hundred rounds.
        QVERIFY(now <= previous);
        previous = now;
    }
    // Nineteen steps of 0.05 are taken, the twentieth is not.
    QVERIFY2(qAbs(previous - 0.05) < 1e-6, qPrintable(QString::number(previous, 'g', 17)));
    QVERIFY(scene.view.transform().m11() > 0);
    QVERIFY(scene.view.sceneRect().isValid());

    // From there the levels still step.
    step(scene, Key, true);
    // 0.05 lies below the whole table, so the next level inwards is the lowest one.
    QCOMPARE(tool(scene)->viewScale(), 0.125);
}

void tst_ZoomTool::zoomSurvivesToolSwitches()
{
    ToolScene scene;
    zoomScene(scene);
    setScale(scene, 2);
    const QRectF sceneRect = scene.view.sceneRect();

    scene.d->_q_changeToColorPickerTool();
    // The cursor shows that the tool has really changed; without that, the zoom would have
    // survived nothing.
    QCOMPARE(scene.view.cursor().shape(), Qt::CrossCursor);
    scene.d->_q_changeToZoomTool();
    QCOMPARE(scene.view.cursor().shape(), Qt::ArrowCursor);
    scene.d->_q_changeToSingleSelectTool();
    QCOMPARE(scene.view.transform(), QTransform::fromScale(2, 2));
    QCOMPARE(scene.view.sceneRect(), sceneRect);

    scene.d->_q_changeToZoomTool();
    step(scene, Key, true);
    // 3 is the level after 2. Had the tool forgotten its scale during the switches, the step would
    // have ended at 2.
    QCOMPARE(tool(scene)->viewScale(), 3.0);
}

OBSERVER_TEST_MAIN(tst_ZoomTool)

#include "tst_zoomtool.moc"
