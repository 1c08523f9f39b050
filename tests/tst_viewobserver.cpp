// The observer's construction, event routing, tool switching, design mode, animation speed,
// window flags and viewport watching.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "boundingrecthighlighter.h"
#include "colorpickertool.h"
#include "livelayeritem.h"
#include "subcomponenteditortool.h"
#include "zoomtool.h"

#include <QtWidgets/qgraphicsscene.h>

using namespace ObserverTest;

namespace {

// Drag and Hover both become a MouseMove and differ only in whether the left button is held. The
// routing table stores these values in an int column and casts them back.
enum Input { Press, Release, DoubleClick, Drag, Hover, Wheel, KeyPress, KeyRelease, Leave, Enter };

// Delivers one input the way the application object does and returns its event type.
QEvent::Type send(QWidget *target, Input input, const QPoint &pos)
{
    // Only the wheel and enter events carry this global position; it is computed once here so that
    // it agrees with the local position in both.
    const QPoint global = target->mapToGlobal(pos);
    switch (input) {
    case Press:
        sendMouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
        return QEvent::MouseButtonPress;
    case Release:
        sendMouse(target, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
        return QEvent::MouseButtonRelease;
    case DoubleClick:
        sendMouse(target, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
        return QEvent::MouseButtonDblClick;
    case Drag:
        // A move is not caused by a button, so the causing button is NoButton; the held-buttons
        // argument alone says that this is a drag.
        sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        return QEvent::MouseMove;
    case Hover:
        sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        return QEvent::MouseMove;
    case Wheel: {
        // The angle delta of 120 is one ordinary wheel notch in Qt's eighths of a degree (120 / 8
        // = 15 degrees). The pixel delta stays null, as with a plain mouse wheel.
        QWheelEvent event(pos, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return QEvent::Wheel;
    }
    case KeyPress:
    case KeyRelease: {
        // Press and release share this branch; the type is derived from the input and also
        // returned, so the caller looks for exactly the event that was delivered.
        const QEvent::Type type = input == KeyPress ? QEvent::KeyPress : QEvent::KeyRelease;
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(target, &event);
        return type;
    }
    case Leave: {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(target, &event);
        return QEvent::Leave;
    }
    case Enter: {
        QEnterEvent event(pos, pos, global);
        QApplication::sendEvent(target, &event);
        return QEvent::Enter;
    }
    }
    // Each enumerator returns inside the switch, so only an integer outside the enum, cast to
    // Input, could get here.
    return QEvent::None;
}

// Counts by item type rather than by pointer, so it still works after the observer and its overlay
// pointers are gone. The scene's item list includes nested and invisible items, so a hidden
// overlay counts too.
int countOverlayItems(QGraphicsScene *scene)
{
    int count = 0;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items)
        count += item->type() == OverlayItemType ? 1 : 0;
    return count;
}

} // namespace

// Tests the observer through real Qt events and encoded client messages. Each test builds its own
// ObservedScene, so no state passes from one test to the next. A typical test prepares the scene,
// discards the messages or recorded calls this caused, performs one step, and then compares what
// was sent, what the tool heard and what the observer stores. Messages are compared in order, so a
// change to the order of notifications shows up here even when the final state is the same.
class tst_ViewObserver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    // Qt Test pairs a slot named with the suffix _data with the test of the same name: it runs the
    // data slot first, then calls the test once for each row. Renaming one of the two breaks the
    // pairing.
    void routing_data();
    void routing();
    void pressReachesApplicationOnlyOutsideDesignMode();
    void moveOutsideDesignModeClearsSelectionAndHighlights();
    void leaveInDesignModeClearsHighlights();
    void hoverSetsToolTip();
    void doubleClick_data();
    void doubleClick();
    void keysFromWindowSystem_data();
    void keysFromWindowSystem();
    void keyReleaseReachesToolCurrentAfterShortcut();
    void toolChanges_data();
    void toolChanges();
    void selectionToolRefreshedWhenCurrentAgain();
    void animationSpeedAndPause();
    void designModeEveryCall();
    void designModeReplySequence();
    void viewStatusRestartsContext();
    void showAppOnTop();
    void viewportReplaced();
    void clampToViewBounds_data();
    void clampToViewBounds();
    void colorFromPickerIsForwarded();
    void privateSlotsByName_data();
    void privateSlotsByName();
    void invokedByName();
    void destructionRemovesOverlays();
};

// Pins down the state of a fresh observer that later tests build on: selection tool current,
// design mode off, speed 1, not paused, no context.
void tst_ViewObserver::construction()
{
    ObservedScene scene;
    // The one message of a new observer announces single selection.
    const QList<QByteArray> sent = scene.takeSentBytes();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(describe(sent.first()), QStringLiteral("ToolChanged 1"));
    // Eight bytes are a four-byte message kind followed by a four-byte tool mode, so this fixes
    // the width of both fields on the wire.
    QCOMPARE(sent.first().size(), 8);

    QDeclarativeViewObserverPrivate *d = scene.d;
    QCOMPARE(d->view, &scene.view);
    QCOMPARE(scene.observer->view(), &scene.view);
    QCOMPARE(scene.observer->parent(), &scene.view);

    QList<AbstractLiveEditTool *> tools;
    const QObjectList children = scene.observer->children();
    for (QObject *child : children) {
        // The observer may have children that are not tools; the cast returns null for those and
        // they are skipped.
        if (auto tool = qobject_cast<AbstractLiveEditTool *>(child))
            tools.append(tool);
    }
    const QList<AbstractLiveEditTool *> expected {d->selectionTool, d->zoomTool, d->colorPickerTool,
                                                  d->subcomponentEditorTool};
    // QObject keeps children in the order they were added, so this comparison checks the creation
    // order and the absence of further tools, as well as that the observer is their parent.
    QCOMPARE(tools, expected);
    QVERIFY(qobject_cast<ZoomTool *>(d->zoomTool));
    QVERIFY(qobject_cast<ColorPickerTool *>(d->colorPickerTool));
    QCOMPARE(d->currentTool, d->selectionTool);
    QCOMPARE(d->toolMode, int(ObserverProtocol::SingleSelectMode));
    QVERIFY(!d->selectionTool->isMarqueeMode());

    QVERIFY(d->layerItem);
    QCOMPARE(d->layerItem->scene(), scene.view.scene());
    // The layer and the highlighter share this type value, which is what countOverlayItems() looks
    // for when the destruction test checks that both have left the scene.
    QCOMPARE(d->layerItem->type(), int(OverlayItemType));
    QCOMPARE(d->layerItem->zValue(), 1.0);
    QVERIFY(!(d->layerItem->flags() & QGraphicsItem::ItemIsMovable));
    // The layer covers what its shapes cover, and at first it shows none of them.
    QCOMPARE(d->layerItem->boundingRect(), d->layerItem->childrenBoundingRect());
    const QList<QGraphicsItem *> shapes = d->layerItem->childItems();
    for (QGraphicsItem *shape : shapes)
        QVERIFY(!shape->isVisible());
    QVERIFY(d->highlighter);
    QCOMPARE(d->highlighter->scene(), scene.view.scene());
    QCOMPARE(d->highlighter->type(), int(OverlayItemType));

    QVERIFY(!scene.observer->designModeBehavior());
    QVERIFY(!scene.observer->showAppOnTop());
    QCOMPARE(d->animationSpeed, 1.0);
    QVERIFY(!d->animationPaused);
    QCOMPARE(d->viewport.data(), scene.view.viewport());
    // An index of -1 means that no context has been entered. With the root alone it is 0, and each
    // component entered adds one.
    QCOMPARE(d->subcomponentEditorTool->contextIndex(), -1);
}

// toView chooses the receiving widget, passed says whether the event still reaches that widget's
// recorder, and toolCall is the single call the selection tool should record, empty for none. The
// nine viewport inputs run with design mode on and off, which gives 18 rows; one row for an
// unrouted event and six for the view bring the total to 25.
void tst_ViewObserver::routing_data()
{
    QTest::addColumn<bool>("toView");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("toolCall");

    struct Row
    {
        const char *name;
        Input input;
        const char *call;
    };
    const Row viewportRows[] = {
        {"press", Press, "press"},
        {"release", Release, "release"},
        // The current tool never hears of a double click, only of the item it selected.
        {"double click", DoubleClick, "selection"},
        {"move with button", Drag, "move"},
        {"move without button", Hover, "hover"},
        {"wheel", Wheel, "wheel"},
        {"key press", KeyPress, "keypress A"},
        {"key release", KeyRelease, "keyrelease A"},
        {"leave", Leave, ""}};
    for (const Row &row : viewportRows) {
        // In design mode all nine listed inputs are withheld from the viewport, even leave, for
        // which the tool gets no call.
        QTest::addRow("viewport, design mode, %s", row.name)
            << false << int(row.input) << true << false << QString::fromLatin1(row.call);
        // Outside design mode only moves reach the tools: they empty the selection.
        const bool move = row.input == Drag || row.input == Hover;
        QTest::addRow("viewport, no design mode, %s", row.name)
            << false << int(row.input) << false << true
            << (move ? QStringLiteral("selection") : QString());
    }
    // Enter is not an input the observer routes, so it goes on to the viewport although design
    // mode is on.
    QTest::addRow("viewport, design mode, other event")
        << false << int(Enter) << true << true << QString();

    // Keys reach the view, not its viewport; in design mode they take the viewport's route.
    QTest::addRow("view, design mode, key press")
        << true << int(KeyPress) << true << false << QStringLiteral("keypress A");
    QTest::addRow("view, design mode, key release")
        << true << int(KeyRelease) << true << false << QStringLiteral("keyrelease A");
    QTest::addRow("view, no design mode, key press")
        << true << int(KeyPress) << false << true << QString();
    QTest::addRow("view, no design mode, key release")
        << true << int(KeyRelease) << false << true << QString();
    // Mouse input that the view gets itself is not the observer's business.
    QTest::addRow("view, design mode, press") << true << int(Press) << true << true << QString();
    QTest::addRow("view, design mode, wheel") << true << int(Wheel) << true << true << QString();
}

// Sends one input and checks both ends of the route: what the widget still received and what the
// current tool was told.
void tst_ViewObserver::routing()
{
    QFETCH(bool, toView);
    QFETCH(int, input);
    QFETCH(bool, designMode);
    QFETCH(bool, passed);
    QFETCH(QString, toolCall);

    ObservedScene scene;
    RecordingTool *tool = scene.recordSelectionTool();
    scene.setDesignMode(designMode);
    // Switching the mode can itself call the tool. Clearing the calls here, and the recorded types
    // below, leaves only the effects of the one input under test.
    tool->calls.clear();

    QWidget *target = toView ? static_cast<QWidget *>(&scene.view) : scene.viewport.data();
    EventRecorder *recorder = toView ? scene.viewRecorder : scene.viewportRecorder;
    recorder->types.clear();
    const QPoint pos(150, 150);
    const QEvent::Type type = send(target, Input(input), pos);

    QCOMPARE(recorder->saw(type), passed);
    QCOMPARE(tool->calls, toolCall.isEmpty() ? QStringList() : QStringList(toolCall));
    // Only these four inputs are checked for a position. Outside design mode a move is recorded as
    // a selection change, which has no mouse position to compare, hence the designMode condition.
    if (!toolCall.isEmpty() && designMode
        && (input == Press || input == Release || input == Drag || input == Hover)) {
        QCOMPARE(tool->positions.last(), pos);
        QCOMPARE(scene.d->lastMousePos, QPointF(pos));
    }
}

// The press count is cumulative: 1 after the first click, still 1 after the click in design mode,
// and 2 after design mode is off again. The last step shows that leaving design mode gives input
// back to the application.
void tst_ViewObserver::pressReachesApplicationOnlyOutsideDesignMode()
{
    ObservedScene scene;
    const QPoint inArea(100, 160);
    press(scene.viewport, inArea);
    release(scene.viewport, inArea);
    QCOMPARE(scene.presses(), 1);

    scene.setDesignMode(true);
    press(scene.viewport, inArea);
    release(scene.viewport, inArea);
    QCOMPARE(scene.presses(), 1);

    scene.setDesignMode(false);
    press(scene.viewport, inArea);
    release(scene.viewport, inArea);
    QCOMPARE(scene.presses(), 2);
}

// A plain move outside design mode drops leftovers of an earlier inspection: selection and
// highlight are emptied and the client is told once. The move itself is not consumed and still
// arrives at the viewport.
void tst_ViewObserver::moveOutsideDesignModeClearsSelectionAndHighlights()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    scene.observer->setSelection({box});
    scene.d->highlightObject(box, QDeclarativeViewObserverPrivate::HighlightAsIs);
    QCOMPARE(scene.d->highlighter->highlightedItems(), QList<QGraphicsObject *> {box});
    // Discards what the set-up sent, including any report of the selection made above, so that the
    // comparison below sees the message of the move alone.
    scene.takeSent();

    hover(scene.viewport, QPoint(150, 150));

    QVERIFY(scene.observer->selection().isEmpty());
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("CurrentObjectsChanged []")});
    QVERIFY(scene.viewportRecorder->saw(QEvent::MouseMove));
}

void tst_ViewObserver::leaveInDesignModeClearsHighlights()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    QGraphicsObject *box = scene.item("box");
    scene.d->highlightObject(box, QDeclarativeViewObserverPrivate::HighlightAsIs);
    QVERIFY(!scene.d->highlighter->highlightedItems().isEmpty());

    // A leave event has no position, so the empty point only satisfies the helper's signature.
    send(scene.viewport, Leave, QPoint());
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
}

// The three positions are visited in this order on purpose: the last one is empty space, and
// because a tooltip is already set by then, an empty result proves that it was removed and not
// merely never set.
void tst_ViewObserver::hoverSetsToolTip()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    // Over a nested item the tooltip names the child of the context that holds it.
    hover(scene.viewport, QPoint(30, 30));
    QCOMPARE(scene.view.toolTip(), QStringLiteral("box (Rectangle)"));
    hover(scene.viewport, QPoint(140, 40));
    QCOMPARE(scene.view.toolTip(), QStringLiteral("plain (Rectangle)"));
    hover(scene.viewport, QPoint(190, 100));
    QCOMPARE(scene.view.toolTip(), QString());
}

// entered names the item that should become the top context and selected the item that should end
// up selected; either is empty when nothing should happen. The two are separate because an item
// without children can be selected but not entered, and a right double click enters without
// selecting.
void tst_ViewObserver::doubleClick_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("selected");

    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const QPoint inInner(30, 30);
    QTest::newRow("single select enters and selects the context child")
        << int(ObserverProtocol::SelectTool) << left << inInner << "box"
        << "box";
    QTest::newRow("marquee select enters and selects")
        << int(ObserverProtocol::SelectMarqueeTool) << left << inInner << "box"
        << "box";
    QTest::newRow("right button enters, selects nothing")
        << int(ObserverProtocol::SelectTool) << right << inInner << "box"
        << "";
    QTest::newRow("zoom swallows it") << int(ObserverProtocol::ZoomTool) << left << inInner << ""
                                      << "";
    QTest::newRow("color picker swallows it")
        << int(ObserverProtocol::ColorPickerTool) << left << inInner << ""
        << "";
    QTest::newRow("item without children is selected, not entered")
        << int(ObserverProtocol::SelectTool) << left << QPoint(140, 40) << ""
        << "plain";
    QTest::newRow("empty space does nothing")
        << int(ObserverProtocol::SelectTool) << left << QPoint(190, 100) << ""
        << "";
}

// Double clicks at a fixed position with a given tool and button, then checks the context stack
// and the selection independently of each other.
void tst_ViewObserver::doubleClick()
{
    QFETCH(int, tool);
    QFETCH(int, button);
    QFETCH(QPoint, pos);
    QFETCH(QString, entered);
    QFETCH(QString, selected);

    ObservedScene scene;
    scene.setDesignMode(true);
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(tool)));
    // The spy is created after design mode has put the root on the context stack and after the
    // tool change, so it counts only contexts pushed by the double click.
    QSignalSpy pushed(scene.observer, &QDeclarativeViewObserver::inspectorContextPushed);

    // The namespace is required: inside this class the unqualified name means this test slot,
    // which hides the helper.
    ObserverTest::doubleClick(scene.viewport, pos, Qt::MouseButton(button));
    QVERIFY(!scene.viewportRecorder->saw(QEvent::MouseButtonDblClick));

    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    if (entered.isEmpty()) {
        // Design mode has already made the root the context at index 0, so an unchanged 0 means
        // that nothing was entered; entering box raises it to 1.
        QCOMPARE(editor->contextIndex(), 0);
        QCOMPARE(pushed.count(), 0);
    } else {
        QCOMPARE(editor->contextIndex(), 1);
        QCOMPARE(editor->topContext(), scene.item(entered.toLatin1().constData()));
        QCOMPARE(pushed.count(), 1);
    }
    const QList<QGraphicsItem *> expected = selected.isEmpty()
        ? QList<QGraphicsItem *>()
        : QList<QGraphicsItem *> {scene.item(selected.toLatin1().constData())};
    QCOMPARE(scene.observer->selection(), expected);
}

// sent lists the client messages expected from one press and release of the key, in order. V is
// expected to report mode 1 although single selection is already current, because choosing that
// tool is reported even without a change.
void tst_ViewObserver::keysFromWindowSystem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<bool>("selectBox");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("Z chooses zoom")
        << int(Qt::Key_Z) << true << false << QStringList {QStringLiteral("ToolChanged 6")};
    QTest::newRow("I chooses the color picker")
        << int(Qt::Key_I) << true << false << QStringList {QStringLiteral("ToolChanged 5")};
    QTest::newRow("V chooses single select")
        << int(Qt::Key_V) << true << false << QStringList {QStringLiteral("ToolChanged 1")};
    QTest::newRow("Space pauses") << int(Qt::Key_Space) << true << false
                                  << QStringList {QStringLiteral("AnimationPausedChanged true")};
    // Entering a component empties the selection before the new path is announced. The list is
    // compared in order, so swapping the two messages would fail.
    const QStringList entered {QStringLiteral("CurrentObjectsChanged []"),
                               QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]")};
    QTest::newRow("Return enters the selected item")
        << int(Qt::Key_Return) << true << true << entered;
    QTest::newRow("Enter enters the selected item")
        << int(Qt::Key_Enter) << true << true << entered;
    QTest::newRow("Return without selection")
        << int(Qt::Key_Return) << true << false << QStringList();
    QTest::newRow("other key") << int(Qt::Key_A) << true << false << QStringList();
    QTest::newRow("Z outside design mode") << int(Qt::Key_Z) << false << false << QStringList();
    QTest::newRow("Space outside design mode")
        << int(Qt::Key_Space) << false << false << QStringList();
}

// Keys go through the window system to the focused widget, as a user's keys do.
void tst_ViewObserver::keysFromWindowSystem()
{
    QFETCH(int, key);
    QFETCH(bool, designMode);
    QFETCH(bool, selectBox);
    QFETCH(QStringList, sent);

    ObservedScene scene;
    scene.view.show();
    scene.view.activateWindow();
    // A key sent to the window goes to whatever has focus, so the window must be active before the
    // focus object can be relied on.
    QVERIFY(QTest::qWaitForWindowActive(&scene.view));
    // The window system hands keys to the window's focus object: the view, never its viewport.
    QTRY_COMPARE(QGuiApplication::focusObject(), static_cast<QObject *>(&scene.view));

    // Design mode comes first because turning it on empties the selection; a box selected earlier
    // would be gone when Return is pressed.
    scene.setDesignMode(designMode);
    if (selectBox)
        scene.observer->setSelection({scene.item("box")});
    scene.takeSent();
    scene.viewRecorder->types.clear();
    scene.viewportRecorder->types.clear();

    // One click is a press followed by a release, and both are checked below. The key goes to the
    // native window, not straight to the widget, so Qt chooses the receiver.
    QTest::keyClick(scene.view.windowHandle(), Qt::Key(key));

    QCOMPARE(scene.takeSent(), sent);
    // In design mode the view sees neither half of the key click, whether or not the key is a
    // shortcut; outside it both halves get through.
    QCOMPARE(scene.viewRecorder->saw(QEvent::KeyPress), !designMode);
    QCOMPARE(scene.viewRecorder->saw(QEvent::KeyRelease), !designMode);
    QVERIFY(!scene.viewportRecorder->saw(QEvent::KeyRelease));
}

// Shortcuts act on key release, and the tool change happens before the release is handed on. The
// tool that hears the release is therefore the one current after the shortcut, not the one current
// before it.
void tst_ViewObserver::keyReleaseReachesToolCurrentAfterShortcut()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    RecordingTool *tool = scene.recordSelectionTool();
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::ZoomTool)));
    tool->calls.clear();

    // V makes the selection tool current; the same release then reaches it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    QApplication::sendEvent(&scene.view, &release);
    // In order: the tool is cleared as it becomes current, it is given the present selection, and
    // only then does it get the release that caused the switch.
    QCOMPARE(tool->calls,
             (QStringList {QStringLiteral("clear"), QStringLiteral("selection"),
                           QStringLiteral("keyrelease V")}));

    // Z takes it away again before the release is passed on.
    tool->calls.clear();
    // The event carries Shift and the text Z, yet zoom is still chosen, so this shortcut depends
    // on the key code and not on the absence of Shift.
    QKeyEvent zoom(QEvent::KeyRelease, Qt::Key_Z, Qt::ShiftModifier, QStringLiteral("Z"));
    QApplication::sendEvent(&scene.view, &zoom);
    // The selection tool is cleared as it loses its place and hears nothing more, since the
    // release now belongs to the zoom tool.
    QCOMPARE(tool->calls, QStringList {QStringLiteral("clear")});
    QCOMPARE(scene.d->currentTool, scene.d->zoomTool);
}

// Tools and reported modes use different numbers: tool 0 gives mode 5 (color picker), 1 gives 2
// (marquee), 2 gives 1 (single select) and 3 gives 6 (zoom). Only the color picker stays silent
// when it is chosen while already current. For example, tools 3, 0, 0 report 6 and 5, and the
// second 0 adds nothing.
void tst_ViewObserver::toolChanges_data()
{
    QTest::addColumn<QList<int>>("tools");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("finalMode");

    QTest::newRow("zoom twice reports twice") << QList<int> {3, 3} << QList<int> {6, 6} << 6;
    QTest::newRow("color picker twice reports once") << QList<int> {0, 0} << QList<int> {5} << 5;
    QTest::newRow("single select twice reports twice")
        << QList<int> {2, 2} << QList<int> {1, 1} << 1;
    QTest::newRow("marquee, then single select") << QList<int> {1, 2} << QList<int> {2, 1} << 1;
    QTest::newRow("zoom, picker, marquee") << QList<int> {3, 0, 1} << QList<int> {6, 5, 2} << 2;
    QTest::newRow("zoom while zoom is current, then picker")
        << QList<int> {3, 3, 0} << QList<int> {6, 6, 5} << 5;
    QTest::newRow("color picker while zoom is current")
        << QList<int> {3, 0, 0} << QList<int> {6, 5} << 5;
}

void tst_ViewObserver::toolChanges()
{
    QFETCH(QList<int>, tools);
    QFETCH(QList<int>, reported);
    QFETCH(int, finalMode);

    ObservedScene scene;
    // Removes the ToolChanged message sent by construction, which would otherwise appear as an
    // extra first mode.
    scene.takeSent();
    for (int tool : qAsConst(tools))
        scene.inject(message(ObserverProtocol::ChangeTool, qint32(tool)));

    QList<int> modes;
    const QList<QByteArray> sent = scene.takeSentBytes();
    for (const QByteArray &bytes : sent) {
        // The kind is checked before the field is read, so any other message caused by a tool
        // change fails here instead of being read as a mode.
        QCOMPARE(kindOf(bytes), int(ObserverProtocol::ToolChanged));
        modes.append(fieldOf<qint32>(bytes));
    }
    QCOMPARE(modes, reported);

    QDeclarativeViewObserverPrivate *d = scene.d;
    QCOMPARE(d->toolMode, finalMode);
    switch (finalMode) {
    case ObserverProtocol::SingleSelectMode:
    case ObserverProtocol::MarqueeSelectMode:
        // Single and marquee selection share one tool object; only its marquee flag tells them
        // apart, so both the tool and the flag have to match the mode.
        QCOMPARE(d->currentTool, d->selectionTool);
        QCOMPARE(d->selectionTool->isMarqueeMode(),
                 finalMode == ObserverProtocol::MarqueeSelectMode);
        break;
    case ObserverProtocol::PickColorMode:
        QCOMPARE(d->currentTool, d->colorPickerTool);
        QCOMPARE(scene.view.cursor().shape(), Qt::CrossCursor);
        break;
    case ObserverProtocol::ZoomMode:
        QCOMPARE(d->currentTool, d->zoomTool);
        QCOMPARE(scene.view.cursor().shape(), Qt::ArrowCursor);
        break;
    }
}

// While another tool is current, the selection tool is not told of selection changes and its last
// known selection goes stale. The test changes the selection from box to plain during that time
// and checks that the tool is given plain when it returns.
void tst_ViewObserver::selectionToolRefreshedWhenCurrentAgain()
{
    ObservedScene scene;
    RecordingTool *tool = scene.recordSelectionTool();
    QGraphicsObject *box = scene.item("box");
    QGraphicsObject *plain = scene.item("plain");

    scene.observer->setSelection({box});
    QCOMPARE(tool->calls, QStringList {QStringLiteral("selection")});
    QCOMPARE(tool->selections.last(), QList<QGraphicsItem *> {box});

    tool->calls.clear();
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::ZoomTool)));
    QCOMPARE(tool->calls, QStringList {QStringLiteral("clear")});

    // Not current: it hears nothing of the change...
    tool->calls.clear();
    scene.observer->setSelection({plain});
    QCOMPARE(tool->calls, QStringList());

    // ...until it becomes current again.
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::SelectTool)));
    QCOMPARE(tool->calls, (QStringList {QStringLiteral("clear"), QStringLiteral("selection")}));
    QCOMPARE(tool->selections.last(), QList<QGraphicsItem *> {plain});

    // Already current: no switch, no clear.
    tool->calls.clear();
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::SelectTool)));
    QCOMPARE(tool->calls, QStringList());
}

// Follows one observer through speed and pause changes made by the client and by the application.
// The host's factor is 0 while paused and otherwise the stored speed. Changes made by the
// application are reported to the client, while those that came from the client are not sent back.
// The steps depend on each other, since the signal counts accumulate.
void tst_ViewObserver::animationSpeedAndPause()
{
    ObservedScene scene;
    QSignalSpy speedChanged(scene.observer, &QDeclarativeViewObserver::animationSpeedChanged);
    QSignalSpy pausedChanged(scene.observer, &QDeclarativeViewObserver::animationPausedChanged);
    scene.takeSent();

    // The client's speed reaches the host at single precision and is not echoed.
    scene.inject(message(ObserverProtocol::SetAnimationSpeed, 0.1));
    // This is 0.1 rounded to a float and widened again. It differs from the double 0.1 by about
    // 1.5e-8 in relative terms, far more than the 1e-12 that QCOMPARE tolerates for doubles, so
    // the missing rounding would be noticed.
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.100000001490116119384765625);
    QCOMPARE(speedChanged.count(), 1);
    // The signal carries the client's full double; the rounding applies only to what the host is
    // given.
    QCOMPARE(speedChanged.last().at(0).toDouble(), 0.1);
    QCOMPARE(scene.takeSent(), QStringList());

    // The same speed again changes nothing but is still handed to the host.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(3);
    // The factor was just set to 3 without the observer knowing, so it can return to 0.1 only if
    // the unchanged speed is really passed on again.
    scene.inject(message(ObserverProtocol::SetAnimationSpeed, 0.1));
    QCOMPARE(speedChanged.count(), 1);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), double(float(0.1)));

    // Pausing at the application is reported and freezes the clock.
    scene.observer->setAnimationPaused(true);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
    QCOMPARE(pausedChanged.count(), 1);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("AnimationPausedChanged true")});

    // A speed chosen while paused is stored and reported, the clock stays frozen.
    scene.observer->setAnimationSpeed(2.0);
    QCOMPARE(speedChanged.count(), 2);
    QCOMPARE(speedChanged.last().at(0).toDouble(), 2.0);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
    const QList<QByteArray> speedMessage = scene.takeSentBytes();
    QCOMPARE(speedMessage.size(), 1);
    QCOMPARE(describe(speedMessage.first()), QStringLiteral("AnimationSpeedChanged 2"));
    // Twelve bytes are the four-byte kind and an eight-byte double, so the client receives the
    // speed at full precision.
    QCOMPARE(speedMessage.first().size(), 12);

    // Un-pausing restores the stored speed.
    scene.observer->setAnimationPaused(false);
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 2.0);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("AnimationPausedChanged false")});

    // Unchanged values from the toolbar or user are not reported again.
    scene.observer->setAnimationSpeed(2.0);
    scene.observer->setAnimationPaused(false);
    QCOMPARE(scene.takeSent(), QStringList());

    // The client's pause is not echoed either; its un-pause restores the speed as well.
    scene.inject(message(ObserverProtocol::SetAnimationPaused, true));
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
    // The three signals are pause, un-pause and this pause. The repeated un-pause above did not
    // count because the value was already false.
    QCOMPARE(pausedChanged.count(), 3);
    // A client speed that arrives during a pause is stored without starting the clock; the
    // un-pause two steps later brings out 4.
    scene.inject(message(ObserverProtocol::SetAnimationSpeed, 4.0));
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
    scene.inject(message(ObserverProtocol::SetAnimationPaused, false));
    QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 4.0);
    QCOMPARE(pausedChanged.count(), 4);
    QCOMPARE(scene.takeSent(), QStringList());
}

// Turning design mode on does its full work on a repeated call as well. The second round starts
// with design mode already on, and the selection is still emptied, the mode is still reported and
// the signal is still emitted, which makes two signals for one real change.
void tst_ViewObserver::designModeEveryCall()
{
    ObservedScene scene;
    QSignalSpy changed(scene.observer, &QDeclarativeViewObserver::designModeBehaviorChanged);
    QGraphicsObject *box = scene.item("box");

    for (int round = 0; round < 2; ++round) {
        scene.observer->setSelection({box});
        scene.takeSent();
        scene.setDesignMode(true);
        QVERIFY(scene.observer->selection().isEmpty());
        const QStringList sent = scene.takeSent();
        QCOMPARE(sent.first(), QStringLiteral("SetDesignMode true"));
        QVERIFY(sent.contains(QStringLiteral("CurrentObjectsChanged []")));
    }
    QCOMPARE(changed.count(), 2);
    QVERIFY(scene.observer->designModeBehavior());
}

// Fixes the complete order of the replies to a design mode message: the mode, the old path being
// dropped, the selection being emptied if there was one, and the path rebuilt from the root.
void tst_ViewObserver::designModeReplySequence()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    scene.observer->setSelection({scene.item("box")});
    scene.takeSent();

    scene.inject(message(ObserverProtocol::SetDesignMode, true));
    QCOMPARE(
        scene.takeSent(),
        (QStringList {QStringLiteral("SetDesignMode true"), QStringLiteral("ContextPathUpdated []"),
                      QStringLiteral("CurrentObjectsChanged []"),
                      QStringLiteral("ContextPathUpdated [Rectangle]")}));

    // Without its flag the message reads false: design mode goes off.
    scene.inject(message(ObserverProtocol::SetDesignMode));
    // No selection message appears this time, since the previous step already emptied the
    // selection and there was nothing left to report.
    QCOMPARE(scene.takeSent(),
             (QStringList {QStringLiteral("SetDesignMode false"),
                           QStringLiteral("ContextPathUpdated []"),
                           QStringLiteral("ContextPathUpdated [Rectangle]")}));
    QVERIFY(!scene.observer->designModeBehavior());
    // Leaving design mode does not leave the inspector without a context: the root is entered
    // again.
    QCOMPARE(scene.d->subcomponentEditorTool->topContext(), scene.root());
}

// Takes the view through reload, reload from within a component, failed load and recovery. The
// source loads synchronously here, so the messages and the status can be read directly after
// setSource().
void tst_ViewObserver::viewStatusRestartsContext()
{
    ObservedScene scene;
    const QUrl source = scene.view.source();
    scene.takeSent();

    // No context yet: the new root becomes the only one.
    scene.view.setSource(source);
    // The path precedes Reloaded, so a client reacting to Reloaded already knows the new root.
    QCOMPARE(scene.takeSent(),
             (QStringList {QStringLiteral("ContextPathUpdated [Rectangle]"),
                           QStringLiteral("Reloaded")}));
    QCOMPARE(scene.d->subcomponentEditorTool->topContext(), scene.root());

    // Inside a component: the path starts over from the new root, then Reloaded follows.
    scene.setDesignMode(true);
    scene.d->subcomponentEditorTool->enterItem(scene.item("box"));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 1);
    scene.takeSent();
    scene.view.setSource(source);
    const QStringList sent = scene.takeSent();
    // Checks the length first and prints the whole list on failure, so that the slice of the last
    // three messages below is well defined.
    QVERIFY2(sent.size() >= 3, qPrintable(sent.join(QLatin1String("; "))));
    // Only the end of the sequence is fixed; the reload may send other messages before the path is
    // reset.
    QCOMPARE(sent.mid(sent.size() - 3),
             (QStringList {QStringLiteral("ContextPathUpdated []"),
                           QStringLiteral("ContextPathUpdated [Rectangle]"),
                           QStringLiteral("Reloaded")}));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 0);
    QCOMPARE(scene.d->subcomponentEditorTool->topContext(), scene.root());

    // A file that fails to load brings no new scene: no Reloaded, but the old scene's context
    // is gone and the client hears of the empty path.
    scene.takeSent();
    scene.view.setSource(testFixtureUrl(QStringLiteral("observer/broken.qml")));
    QCOMPARE(scene.view.status(), QDeclarativeView::Error);
    const QStringList failed = scene.takeSent();
    QVERIFY2(!failed.contains(QStringLiteral("Reloaded")),
             qPrintable(failed.join(QLatin1String("; "))));
    // value() returns an empty string for an index out of range, so an empty list leads to a
    // failed comparison and not to an assertion inside Qt.
    QCOMPARE(failed.value(failed.size() - 1), QStringLiteral("ContextPathUpdated []"));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), -1);

    // The file fixed: the scene and its context come back.
    scene.view.setSource(source);
    QCOMPARE(scene.takeSent().mid(0, 2),
             (QStringList {QStringLiteral("ContextPathUpdated [Rectangle]"),
                           QStringLiteral("Reloaded")}));
    QCOMPARE(scene.d->subcomponentEditorTool->topContext(), scene.root());
}

// Changing window flags makes Qt hide a widget, so the view has to be shown again after the flag
// is set or removed. That is why visibility is checked after both changes.
void tst_ViewObserver::showAppOnTop()
{
    ObservedScene scene;
    QSignalSpy changed(scene.observer, &QDeclarativeViewObserver::showAppOnTopChanged);
    scene.takeSent();

    scene.observer->setShowAppOnTop(true);
    QVERIFY(scene.view.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(scene.view.isVisible());
    QVERIFY(scene.observer->showAppOnTop());
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ShowAppOnTop true")});

    scene.inject(message(ObserverProtocol::ShowAppOnTop, false));
    QVERIFY(!(scene.view.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(scene.view.isVisible());
    QVERIFY(!scene.observer->showAppOnTop());
    // Also the client's own change is answered, and every call is, changed or not.
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ShowAppOnTop false")});
    scene.inject(message(ObserverProtocol::ShowAppOnTop, false));
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ShowAppOnTop false")});
    // Three calls give three signals, although the last one set a value that was already in place.
    QCOMPARE(changed.count(), 3);
}

// Replacing the viewport deletes the old widget, so the observer has to move its event watching to
// the new one in both modes.
void tst_ViewObserver::viewportReplaced()
{
    ObservedScene scene;
    RecordingTool *tool = scene.recordSelectionTool();
    scene.setDesignMode(true);

    auto replacement = new QWidget;
    // The view takes ownership of the new widget and deletes the former viewport, which is why the
    // guarded pointer checked next has become null.
    scene.view.setViewport(replacement);
    QVERIFY(scene.viewport.isNull());
    QCOMPARE(scene.d->viewport.data(), replacement);
    // Without mouse tracking Qt delivers moves only while a button is held, so hovering would not
    // reach the tools on the new viewport.
    QVERIFY(replacement->testAttribute(Qt::WA_MouseTracking));

    // The new viewport's input goes to the tools in design mode...
    const QPoint inArea(100, 160);
    tool->calls.clear();
    press(replacement, inArea);
    release(replacement, inArea);
    QCOMPARE(tool->calls, (QStringList {QStringLiteral("press"), QStringLiteral("release")}));
    QCOMPARE(scene.presses(), 0);

    // ...and to the application outside it.
    scene.setDesignMode(false);
    tool->calls.clear();
    press(replacement, inArea);
    release(replacement, inArea);
    QCOMPARE(scene.presses(), 1);
    QVERIFY(!tool->calls.contains(QStringLiteral("press")));
}

void tst_ViewObserver::clampToViewBounds_data()
{
    // An edge that gets moved leaves the opposite edge where it was, so the size changes with it.
    // In the first row the right edge is at 2.5 + 20 = 22.5; moving the left edge to 1 gives a
    // width of 21.5.
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("clamped");

    // The scene's view is 200 x 200: its right and bottom pixels are at 199.
    QTest::newRow("left at 2.5 goes to 1") << QRectF(2.5, 50, 20, 20) << QRectF(1, 50, 21.5, 20);
    // The right edge is at -2.9 + 20 = 17.1, so starting at 1 the width shrinks to 16.1.
    QTest::newRow("left at -2.9 goes to 1") << QRectF(-2.9, 50, 20, 20) << QRectF(1, 50, 16.1, 20);
    QTest::newRow("left at 3 stays") << QRectF(3, 50, 20, 20) << QRectF(3, 50, 20, 20);
    // The right edge at 150 + 60 = 210 is pulled back to 198, one short of the last pixel, which
    // leaves a width of 48.
    QTest::newRow("right beyond the view") << QRectF(150, 50, 60, 20) << QRectF(150, 50, 48, 20);
    // An edge exactly at 150 + 49 = 199 is already too far out and is also moved to 198.
    QTest::newRow("right on the last pixel") << QRectF(150, 50, 49, 20) << QRectF(150, 50, 48, 20);
    // The bottom edge stays at 20, so moving the top from 0 to 1 takes one off the height.
    QTest::newRow("top at 0 goes to 1") << QRectF(50, 0, 20, 20) << QRectF(50, 1, 20, 19);
    QTest::newRow("bottom beyond the view") << QRectF(50, 150, 20, 80) << QRectF(50, 150, 20, 48);
    QTest::newRow("inside stays") << QRectF(50, 50, 20, 20) << QRectF(50, 50, 20, 20);
}

void tst_ViewObserver::clampToViewBounds()
{
    QFETCH(QRectF, rect);
    QFETCH(QRectF, clamped);

    ObservedScene scene;
    // The expected rectangles hold only for a view of this size; if the fixture changes, this
    // fails first and points to the cause.
    QCOMPARE(scene.view.size(), QSize(200, 200));
    QCOMPARE(scene.observer->clampToViewBounds(rect), clamped);
}

void tst_ViewObserver::colorFromPickerIsForwarded()
{
    ObservedScene scene;
    QSignalSpy forwarded(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);
    scene.takeSent();

    // Emitting the tool's signal directly leaves out the picking itself and tests only the wiring
    // from the tool to the observer's signal and the client message.
    Q_EMIT scene.d->colorPickerTool->selectedColorChanged(QColor(10, 20, 30));

    QCOMPARE(forwarded.count(), 1);
    QCOMPARE(forwarded.first().at(0).value<QColor>(), QColor(10, 20, 30));
    const QList<QByteArray> sent = scene.takeSentBytes();
    // The message has 15 bytes: four for the kind, one for the colour model and five two-byte
    // values. Each 8-bit channel is widened by repeating its byte, so red 10, which is 0a, is
    // written as 0a0a.
    QCOMPARE(sent.size(), 1);
    // Kind 3, then the colour as Qt 4.8's stream wrote it: model, alpha, red, green, blue, pad.
    QCOMPARE(sent.first().toHex(),
             QByteArray("00000003"
                        "01"
                        "ffff"
                        "0a0a"
                        "1414"
                        "1e1e"
                        "0000"));
}

void tst_ViewObserver::privateSlotsByName_data()
{
    // The signatures must be in Qt's normalized form, without spaces or parameter names, or the
    // lookup by string finds nothing. The object-creating slot is listed with three and with four
    // arguments because a call by name does not fill in defaults; invokedByName() uses the shorter
    // form.
    QTest::addColumn<QByteArray>("signature");
    const char *signatures[] = {"_q_setToolBoxVisible(bool)",
                                "_q_reloadView()",
                                "_q_applyChangesFromClient()",
                                "_q_createQmlObject(QString,QObject*,QStringList,QString)",
                                "_q_createQmlObject(QString,QObject*,QStringList)",
                                "_q_reparentQmlObject(QObject*,QObject*)",
                                "_q_clearComponentCache()",
                                "_q_onStatusChanged(QDeclarativeView::Status)",
                                "_q_onCurrentObjectsChanged(QList<QObject*>)",
                                "_q_changeToSingleSelectTool()",
                                "_q_changeToMarqueeSelectTool()",
                                "_q_changeToZoomTool()",
                                "_q_changeToColorPickerTool()",
                                "_q_changeContextPathIndex(int)",
                                "_q_removeFromSelection(QObject*)"};
    for (const char *slot : signatures)
        QTest::newRow(slot) << QByteArray(slot);
}

// Hosts, the toolbox and the connections made by signature find these by name.
void tst_ViewObserver::privateSlotsByName()
{
    QFETCH(QByteArray, signature);
    ObservedScene scene;
    // A missing slot gives -1. Calls by name are resolved at run time, so a renamed slot or
    // changed parameter would still compile and show up only in a check like this.
    QVERIFY(scene.d->metaObject()->indexOfSlot(signature.constData()) >= 0);
}

void tst_ViewObserver::invokedByName()
{
    ObservedScene scene;
    // The toolbox slot is reachable on the observer itself.
    QVERIFY(QMetaObject::invokeMethod(scene.observer, "_q_setToolBoxVisible", Q_ARG(bool, false)));

    QGraphicsObject *box = scene.item("box");
    // invokeMethod() returns false when no method matches the name and argument types, so this
    // checks the three-argument form separately from its effect, which is tested below.
    QVERIFY(QMetaObject::invokeMethod(
        scene.d, "_q_createQmlObject",
        Q_ARG(QString, QStringLiteral("Rectangle { objectName: \"made\" }")), Q_ARG(QObject *, box),
        Q_ARG(QStringList, {QStringLiteral("import QtQuick 1.1")})));
    // The search follows QObject ownership, while the parentItem() check below follows the scene.
    // A new item has to be attached to box in both trees to be owned by it and drawn within it.
    QGraphicsObject *made = box->findChild<QGraphicsObject *>(QStringLiteral("made"));
    QVERIFY(made);
    QCOMPARE(made->parentItem(), box);
}

void tst_ViewObserver::destructionRemovesOverlays()
{
    ObservedScene scene;
    QGraphicsObject *box = scene.item("box");
    scene.d->highlightObject(box, QDeclarativeViewObserverPrivate::HighlightAsIs);
    // At least two are expected because the layer and the highlighter both carry the overlay type;
    // this ensures that the later count of 0 is a real change.
    QVERIFY(countOverlayItems(scene.view.scene()) >= 2);

    // The observer is a child of the view; deleting it first removes it from the view's children,
    // so the view does not delete it a second time.
    delete scene.observer;
    QCOMPARE(countOverlayItems(scene.view.scene()), 0);
    // Nothing is wired to the items any more.
    box->setX(40);
    // Moving and rotating the formerly highlighted item would call into destroyed overlays if a
    // connection or callback had survived. There is no value to compare: the test passes when both
    // changes run through.
    box->setRotation(10);
}

// The include of the generated moc file has to follow, because the class with Q_OBJECT is defined
// in this source file and its meta-object code is compiled as part of it.
OBSERVER_TEST_MAIN(tst_ViewObserver)

#include "tst_viewobserver.moc"
