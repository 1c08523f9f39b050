// Entering and leaving components: double clicks, the fading mask, the context stack and its
// path, contexts that go away, the mask following its context, and picks kept inside it.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "boundingrecthighlighter.h"
#include "overlayitemtype.h"

#include <climits>

using namespace ToolsTest;

namespace {

// The hole expected in the mask: the item's own area joined with that of its children, so a child
// that sticks out widens it. The union is made in item coordinates and mapped as a polygon; for a
// turned item the result is the upright rectangle round that polygon.
QRectF sceneBounds(QGraphicsItem *item)
{
    return item->mapToScene(item->boundingRect() | item->childrenBoundingRect()).boundingRect();
}

// Positions in the viewport. The area of box runs from 20 to 140 across and from 20 to 120 down,
// so this point lies just inside its corner.
const QPoint inBox(25, 25); // box itself, beside its children
const QPoint inInner(80, 70); // inner, beside innermost
const QPoint inBoxOutsideInner(120, 40);
// Right of box and below it, so a left double click here leaves the context.
const QPoint outsideBox(300, 250);

} // namespace

// Each test builds its own ToolScene and, where it needs a deeper level, gets there through
// enterBox() or enterInner(). Index 0 is the root, 1 is box and 2 is inner; -1 means an empty
// stack. The stack changes at once on entering, while the mask takes ten timer steps to reach its
// opacity of 0.5. Most checks turn on that gap between the stack and the fade, which is why the
// tests step the fade by hand with tick().
class tst_SubcomponentEditorTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void doubleClickEnters();
    void fadeInWithTheTimer();
    void notEntered_data();
    void notEntered();
    void returnEntersTheSelectedItem();
    void leavingFirstLevelFadesThenPops();
    void deeperLevelsPopAtOnce();
    void doubleClickDoesNotLeave_data();
    void doubleClickDoesNotLeave();
    void popToIndex();
    void negativeIndexPopsNothing_data();
    void negativeIndexPopsNothing();
    void destroyingTheTopContext();
    void maskFollowsTheContext_data();
    void maskFollowsTheContext();
    void poppedContextNoLongerMovesTheMask();
    void picksStayInTheContext();
    void immediatePopCancelsPendingFadeOut_data();
    void immediatePopCancelsPendingFadeOut();
    void enteringDuringFadeOutFadesBackIn();
    void clearStopsTheFade();
    void designModeSwitchHidesTheMask();

private:
    // Design mode on, box entered by double click and faded in.
    void enterBox(ToolScene &scene);
    // [root, box, inner], faded in.
    void enterInner(ToolScene &scene);
    void finishFade(ToolScene &scene);
};

// Steps the fade by hand until its timer stops, without waiting for real time. With no fade
// running it does nothing and passes.
void tst_SubcomponentEditorTool::finishFade(ToolScene &scene)
{
    // A fade takes ten ticks; the limit of twenty ends the loop if the timer never stops.
    for (int i = 0; i < 20 && scene.fadeTimer()->isActive(); ++i)
        scene.tick();
    // A failure here returns from this helper only, so the calling test still runs on, though it
    // is recorded as failed.
    QVERIFY(!scene.fadeTimer()->isActive());
}

void tst_SubcomponentEditorTool::enterBox(ToolScene &scene)
{
    scene.setDesignMode(true);
    doubleClick(scene.viewport, inBox);
    // The level counts as entered before the fade has made a single step.
    QCOMPARE(scene.editor->contextIndex(), 1);
    finishFade(scene);
}

// Goes by way of box because picks inside a context reach its children: from the root, inner is
// not yet among them.
void tst_SubcomponentEditorTool::enterInner(ToolScene &scene)
{
    enterBox(scene);
    doubleClick(scene.viewport, inInner);
    QCOMPARE(scene.editor->contextIndex(), 2);
    finishFade(scene);
}

void tst_SubcomponentEditorTool::doubleClickEnters()
{
    ToolScene scene;
    QVERIFY(scene.ready());
    scene.setDesignMode(true);
    QDeclarativeItem *box = scene.item("box");
    QDeclarativeItem *plain = scene.item("plain");
    // Selecting and highlighting another item first makes it visible that entering empties both.
    scene.observer->setSelection({plain});
    scene.d->highlightObject(plain, QDeclarativeViewObserverPrivate::HighlightAsIs);
    QSignalSpy pushed(scene.observer, &QDeclarativeViewObserver::inspectorContextPushed);
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);
    // Drops the messages of the setup, so that the next call returns just what the double click
    // sent.
    scene.takeSent();

    doubleClick(scene.viewport, inBox);

    QCOMPARE(scene.editor->contextIndex(), 1);
    QCOMPARE(scene.editor->topContext(), box);
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("box (Rectangle)"));
    // An item with an id is shown as the id with the type in brackets; the root shows its type
    // alone.
    const QStringList path {QStringLiteral("Item"), QStringLiteral("box (Rectangle)")};
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(pathChanged.first().at(0).toStringList(), path);
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
    // Entering empties the selection; the left double click then selects what was entered.
    QCOMPARE(scene.takeSent(),
             QStringList() << QStringLiteral("CurrentObjectsChanged []")
                           << QStringLiteral("ContextPathUpdated [Item,box (Rectangle)]")
                           << QStringLiteral("CurrentObjectsChanged [%1]").arg(idOf(box)));
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {box});

    // The mask comes up from nothing over ten ticks, with a hole over the component.
    SubcomponentMaskLayerItem *mask = scene.mask();
    QVERIFY(mask->isVisible());
    // Visible but fully transparent: the fade starts with the first tick, not with the double
    // click.
    QCOMPARE(mask->opacity(), 0.0);
    QCOMPARE(mask->holeRect(), sceneBounds(box));
    QVERIFY(scene.fadeTimer()->isActive());
    QCOMPARE(scene.fadeTimer()->interval(), 20);
    for (int i = 1; i <= 9; ++i) {
        scene.tick();
        QVERIFY2(mask->opacity() < 0.5, qPrintable(QString::number(i)));
        QVERIFY(scene.fadeTimer()->isActive());
    }
    // Nine steps of 0.05. Repeated addition leaves rounding errors, hence the tolerance.
    QVERIFY(qAbs(mask->opacity() - 0.45) < 1e-6);
    scene.tick();
    QCOMPARE(mask->opacity(), 0.5);
    QVERIFY(!scene.fadeTimer()->isActive());
    // The fade is local to the view; the client hears nothing of it.
    QCOMPARE(scene.takeSent(), QStringList());
}

void tst_SubcomponentEditorTool::fadeInWithTheTimer()
{
    ToolScene scene;
    scene.setDesignMode(true);
    doubleClick(scene.viewport, inBox);
    // Ten steps at 20 ms take about 200 ms, far less than the macro waits by default.
    QTRY_VERIFY(!scene.fadeTimer()->isActive());
    QCOMPARE(scene.mask()->opacity(), 0.5);
    QVERIFY(scene.mask()->isVisible());
}

void tst_SubcomponentEditorTool::notEntered_data()
{
    // The item that gets an extra child, used only when childType is not 0. The rows with an empty
    // name have 0, so that name is never looked up.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("childType");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("zoomTool");

    const QPoint inPlain(240, 60);
    QTest::newRow("no children") << "plain" << 0 << inPlain << false;
    QTest::newRow("only an overlay child") << "plain" << int(OverlayItemType) << inPlain << false;
    QTest::newRow("only a reserved overlay child")
        << "plain" << int(ReservedOverlayType) << inPlain << false;
    QTest::newRow("no item under the pointer") << "" << 0 << QPoint(390, 290) << false;
    // The same point enters box in the other tests, so the current tool alone makes the
    // difference.
    QTest::newRow("zoom tool current") << "" << 0 << inBox << true;
}

void tst_SubcomponentEditorTool::notEntered()
{
    QFETCH(QString, item);
    QFETCH(int, childType);
    QFETCH(QPoint, pos);
    QFETCH(bool, zoomTool);

    ToolScene scene;
    scene.setDesignMode(true);
    // The overlay child must not count as content: plain stays an item without children to edit.
    if (childType)
        new TypedChild(childType, scene.item(item.toLatin1().constData()));
    if (zoomTool)
        scene.d->_q_changeToZoomTool();
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);

    doubleClick(scene.viewport, pos);

    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(pathChanged.count(), 0);
    QVERIFY(!scene.mask()->isVisible());
    QVERIFY(!scene.fadeTimer()->isActive());
}

void tst_SubcomponentEditorTool::returnEntersTheSelectedItem()
{
    ToolScene scene;
    scene.setDesignMode(true);
    scene.observer->setSelection({scene.item("box")});

    // The key acts on its release; no press is sent before it.
    QKeyEvent event(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(scene.viewport, &event);

    QCOMPARE(scene.editor->topContext(), scene.item("box"));
    QVERIFY(scene.mask()->isVisible());
    QVERIFY(scene.fadeTimer()->isActive());
    // After a double click the entered item ends up selected. The key has no click to follow it,
    // so the selection stays empty.
    QVERIFY(scene.observer->selection().isEmpty());
}

// The first level below the root fades out, and only then is it left.
void tst_SubcomponentEditorTool::leavingFirstLevelFadesThenPops()
{
    ToolScene scene;
    enterBox(scene);
    QSignalSpy popped(scene.observer, &QDeclarativeViewObserver::inspectorContextPopped);
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);
    scene.takeSent();

    doubleClick(scene.viewport, outsideBox);

    SubcomponentMaskLayerItem *mask = scene.mask();
    QVERIFY(scene.fadeTimer()->isActive());
    // Nine ticks down from 0.5 leave 0.05, so the mask still shows and the level is still there.
    for (int i = 1; i <= 9; ++i) {
        scene.tick();
        QVERIFY(mask->opacity() > 0);
        QCOMPARE(scene.editor->contextIndex(), 1);
        QCOMPARE(popped.count(), 0);
    }
    QCOMPARE(pathChanged.count(), 0);
    // The tenth tick brings the opacity to zero, and this same step pops the context.
    scene.tick();

    QVERIFY(!scene.fadeTimer()->isActive());
    // Comparing with 0.0 allows no rounding error, so the fade has to end on zero itself.
    QCOMPARE(mask->opacity(), 0.0);
    QVERIFY(!mask->isVisible());
    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(popped.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated [Item]")});

    // And with the running timer.
    doubleClick(scene.viewport, inBox);
    // Completes the fade-in by hand, so that the running timer has only the fade-out to do.
    finishFade(scene);
    doubleClick(scene.viewport, outsideBox);
    // The index drops with the last step of the fade, so waiting for it also waits for the mask to
    // go.
    QTRY_COMPARE(scene.editor->contextIndex(), 0);
    QVERIFY(!mask->isVisible());
}

void tst_SubcomponentEditorTool::deeperLevelsPopAtOnce()
{
    ToolScene scene;
    enterInner(scene);
    QSignalSpy popped(scene.observer, &QDeclarativeViewObserver::inspectorContextPopped);
    scene.takeSent();

    // Outside inner but still within box, so this leaves one level and not two.
    doubleClick(scene.viewport, inBoxOutsideInner);

    QCOMPARE(scene.editor->contextIndex(), 1);
    QCOMPARE(popped.count(), 1);
    QCOMPARE(scene.takeSent(),
             QStringList {QStringLiteral("ContextPathUpdated [Item,box (Rectangle)]")});
    // The mask moves to the outer component at full strength, without a fade.
    SubcomponentMaskLayerItem *mask = scene.mask();
    QVERIFY(!scene.fadeTimer()->isActive());
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->opacity(), 0.5);
    QCOMPARE(mask->holeRect(), sceneBounds(scene.item("box")));
}

void tst_SubcomponentEditorTool::doubleClickDoesNotLeave_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");

    // On box but on none of its children: there is nothing to enter and no reason to leave.
    QTest::newRow("inside the context's area") << inBox << int(Qt::LeftButton);
    // With the left button the same point starts the fade-out.
    QTest::newRow("right button outside") << outsideBox << int(Qt::RightButton);
}

void tst_SubcomponentEditorTool::doubleClickDoesNotLeave()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);

    ToolScene scene;
    enterBox(scene);
    doubleClick(scene.viewport, pos, Qt::MouseButton(button));
    QCOMPARE(scene.editor->contextIndex(), 1);
    QVERIFY(!scene.fadeTimer()->isActive());
    QCOMPARE(scene.mask()->opacity(), 0.5);
}

void tst_SubcomponentEditorTool::popToIndex()
{
    ToolScene scene;
    enterInner(scene);
    QSignalSpy popped(scene.editor, &SubcomponentEditorTool::contextPopped);
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);

    // The index that is already current leaves nothing to pop, and the result is null.
    QCOMPARE(scene.editor->popToIndex(2), nullptr);
    QCOMPARE(popped.count(), 0);
    QCOMPARE(pathChanged.count(), 0);

    // Otherwise the result is the item that is on top afterwards. Each level left is announced by
    // itself, but the path only once, when the stack has its final depth.
    QCOMPARE(scene.editor->popToIndex(0), scene.root());
    QCOMPARE(popped.count(), 2);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(pathChanged.first().at(0).toStringList(), QStringList {QStringLiteral("Item")});
    QVERIFY(!scene.mask()->isVisible());
    QCOMPARE(scene.editor->contextIndex(), 0);

    // One level back from three shows the outer component's mask.
    enterInner(scene);
    QCOMPARE(scene.editor->popToIndex(1), scene.item("box"));
    QVERIFY(scene.mask()->isVisible());
    QCOMPARE(scene.mask()->opacity(), 0.5);
    QCOMPARE(scene.mask()->holeRect(), sceneBounds(scene.item("box")));
}

void tst_SubcomponentEditorTool::negativeIndexPopsNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fromClient");

    // -1 is also the index of an empty stack. Taken at its word, it would pop the root as well.
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("-2") << -2 << false;
    // The extreme value shows up any arithmetic on the index that would overflow.
    QTest::newRow("lowest int") << INT_MIN << false;
    QTest::newRow("-1 from the client") << -1 << true;
    QTest::newRow("-5 from the client") << -5 << true;
}

void tst_SubcomponentEditorTool::negativeIndexPopsNothing()
{
    QFETCH(int, index);
    QFETCH(bool, fromClient);

    ToolScene scene;
    enterInner(scene);
    QSignalSpy popped(scene.editor, &SubcomponentEditorTool::contextPopped);
    scene.takeSent();

    if (fromClient)
        scene.inject(message(ObserverProtocol::SetContextPathIdx, qint32(index)));
    else
        QCOMPARE(scene.editor->popToIndex(index), nullptr);

    QCOMPARE(scene.editor->contextIndex(), 2);
    QCOMPARE(popped.count(), 0);
    QCOMPARE(scene.takeSent(), QStringList());
    // The observer's own slot does not reach below the bottom either.
    scene.observer->setObserverContext(index);
    // Still inner on top, as before both calls.
    QCOMPARE(scene.editor->contextIndex(), 2);
}

void tst_SubcomponentEditorTool::destroyingTheTopContext()
{
    ToolScene scene;
    enterInner(scene);
    QSignalSpy popped(scene.editor, &SubcomponentEditorTool::contextPopped);
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);

    // The item is destroyed while it is the current context, so the editor has to drop the level
    // without being asked to pop.
    delete scene.item("inner");

    // The level below is current again, and the mask moves round it on the next pass.
    QCOMPARE(scene.editor->contextIndex(), 1);
    QCOMPARE(scene.editor->topContext(), scene.item("box"));
    QCOMPARE(popped.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(pathChanged.first().at(0).toStringList(),
             QStringList({QStringLiteral("Item"), QStringLiteral("box (Rectangle)")}));
    QVERIFY(scene.mask()->isVisible());
    // The mask takes up its new item later than the stack changes, hence the wait with events
    // processed.
    QTRY_COMPARE(scene.mask()->contextItem(), scene.item("box"));

    delete scene.item("box");
    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(popped.count(), 2);
    // Back at the root the mask goes at once; here no wait is needed.
    QVERIFY(!scene.mask()->isVisible());
}

void tst_SubcomponentEditorTool::maskFollowsTheContext_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRectF>("hole");

    // Set again for the same item, the hole covers the old and the new place.
    QTest::newRow("moved") << "x" << QRectF(20, 20, 170, 100);
    // The old area ends at 120 and the moved one at 150, so the union is 130 high from 20.
    QTest::newRow("moved down") << "y" << QRectF(20, 20, 120, 130);
    // Growing to the right or downwards covers the old place anyway, so the hole is simply the new
    // area.
    QTest::newRow("wider") << "width" << QRectF(20, 20, 200, 100);
    QTest::newRow("taller") << "height" << QRectF(20, 20, 120, 150);
    // A null rectangle tells the test to work out the hole itself, as turned bounds are not round
    // numbers.
    QTest::newRow("turned") << "rotation" << QRectF();
}

void tst_SubcomponentEditorTool::maskFollowsTheContext()
{
    QFETCH(QString, change);
    QFETCH(QRectF, hole);

    ToolScene scene;
    enterBox(scene);
    QDeclarativeItem *box = scene.item("box");
    // Taken before the change, since the union needs the old place.
    const QRectF before = scene.mask()->holeRect();
    if (change == QLatin1String("x"))
        box->setX(70);
    else if (change == QLatin1String("y"))
        box->setY(50);
    else if (change == QLatin1String("width"))
        box->setWidth(200);
    else if (change == QLatin1String("height"))
        box->setHeight(150);
    else
        box->setRotation(30);

    if (hole.isNull())
        hole = before | sceneBounds(box);
    QCOMPARE(scene.mask()->holeRect(), hole);
    // The border runs one unit outside the hole on each side: for the row "moved" it is (19, 19,
    // 172, 102).
    QCOMPARE(scene.mask()->borderRect()->rect(), hole.adjusted(-1, -1, 1, 1));
}

void tst_SubcomponentEditorTool::poppedContextNoLongerMovesTheMask()
{
    ToolScene scene;
    enterInner(scene);
    scene.editor->popToIndex(1);
    const QRectF hole = scene.mask()->holeRect();
    QCOMPARE(hole, sceneBounds(scene.item("box")));

    // At -15 inner sticks out of box, so setting the hole afresh would make it wider. That it
    // stays the same shows that inner's changes are no longer followed.
    scene.item("inner")->setX(-15);
    scene.item("inner")->setRotation(20);
    QCOMPARE(scene.mask()->holeRect(), hole);

    // The context that is current again still moves it.
    scene.item("box")->setX(40);
    // Now the hole is set again, and sceneBounds() also counts inner where it was moved above.
    QCOMPARE(scene.mask()->holeRect(), hole | sceneBounds(scene.item("box")));
}

// Inside a component only its children can be picked, hovered and selected.
void tst_SubcomponentEditorTool::picksStayInTheContext()
{
    ToolScene scene;
    enterBox(scene);
    // Entering by double click left box selected; the checks below need an empty selection.
    scene.observer->setSelection({});
    QDeclarativeItem *inner = scene.item("inner");
    QDeclarativeItem *second = scene.item("second");

    QVERIFY(scene.d->editableItemsAt(QPoint(240, 60)).isEmpty()); // plain
    QCOMPARE(scene.d->editableItemsAt(QPoint(37, 37)), QList<QGraphicsItem *> {inner});
    // The overload for scene coordinates must keep to the context just like the one for viewport
    // positions.
    QCOMPARE(scene.d->editableItemsAt(QPointF(37, 37)), QList<QGraphicsItem *> {inner});
    // The rectangle spans the whole view, so the root, box and plain would turn up here if the
    // context did not hold them back.
    QList<QGraphicsItem *> inView =
        scene.d->editableItemsIn(QRectF(0, 0, 400, 300), Qt::IntersectsItemShape);
    // The order of the result is not part of the check; both lists are sorted by address to
    // compare them as sets.
    std::sort(inView.begin(), inView.end());
    QList<QGraphicsItem *> children {inner, second};
    std::sort(children.begin(), children.end());
    QCOMPARE(inView, children);

    hover(scene.viewport, QPoint(240, 60));
    QCOMPARE(scene.view.toolTip(), QString());
    hover(scene.viewport, QPoint(37, 37));
    QCOMPARE(scene.view.toolTip(), QStringLiteral("inner (Rectangle)"));

    // A click on plain selects nothing although the item is in plain sight; the same click on
    // inner, a child of box, does select.
    press(scene.viewport, QPoint(240, 60));
    release(scene.viewport, QPoint(240, 60));
    QVERIFY(scene.observer->selection().isEmpty());
    press(scene.viewport, QPoint(37, 37));
    release(scene.viewport, QPoint(37, 37));
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {inner});
}

void tst_SubcomponentEditorTool::immediatePopCancelsPendingFadeOut_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("popToIndex") << "pop";
    QTest::newRow("the client's index") << "client";
    QTest::newRow("the context destroyed") << "destroy";
}

// A fade-out ends by leaving its level. When that level has already gone, the fade must not
// pop again: that would take the root with it and leave nothing to edit.
void tst_SubcomponentEditorTool::immediatePopCancelsPendingFadeOut()
{
    QFETCH(QString, how);

    ToolScene scene;
    enterBox(scene);
    doubleClick(scene.viewport, outsideBox);
    // Two ticks leave the fade-out part way, at 0.4: the timer runs and box is still the current
    // context.
    scene.tick();
    scene.tick();
    QSignalSpy pathChanged(scene.editor, &SubcomponentEditorTool::contextPathChanged);

    if (how == QLatin1String("pop"))
        scene.editor->popToIndex(0);
    else if (how == QLatin1String("client"))
        scene.inject(message(ObserverProtocol::SetContextPathIdx, qint32(0)));
    else
        delete scene.item("box");
    QCOMPARE(scene.editor->contextIndex(), 0);
    // One change of path, from the pop itself. The count has to be the same after the ticks below.
    QCOMPARE(pathChanged.count(), 1);

    // Nothing ticks any more, and a stray tick would not leave the root either.
    QVERIFY(!scene.fadeTimer()->isActive());
    // Eight steps were left in the fade; ten are enough to bring a forgotten one to its end and
    // its pop.
    for (int i = 0; i < 10; ++i)
        scene.tick();
    QCOMPARE(scene.editor->contextIndex(), 0);
    QCOMPARE(scene.editor->topContext(), scene.root());
    QCOMPARE(pathChanged.count(), 1);
    QVERIFY(!scene.mask()->isVisible());
}

void tst_SubcomponentEditorTool::enteringDuringFadeOutFadesBackIn()
{
    ToolScene scene;
    enterBox(scene);
    doubleClick(scene.viewport, outsideBox);
    scene.tick();
    scene.tick();
    QSignalSpy popped(scene.editor, &SubcomponentEditorTool::contextPopped);

    // Enters directly, without a click, while the level of box is still fading out with its pop
    // pending.
    scene.editor->enterItem(scene.item("inner"));
    QCOMPARE(scene.editor->contextIndex(), 2);
    finishFade(scene);

    // The fade has turned round, so its end must no longer pop: box stays in the stack beneath
    // inner.
    QCOMPARE(popped.count(), 0);
    QCOMPARE(scene.editor->contextIndex(), 2);
    QCOMPARE(scene.mask()->opacity(), 0.5);
    QCOMPARE(scene.mask()->holeRect(), sceneBounds(scene.item("inner")));
}

void tst_SubcomponentEditorTool::clearStopsTheFade()
{
    ToolScene scene;
    scene.setDesignMode(true);
    doubleClick(scene.viewport, inBox);
    // One tick in, so the fade-in is still running when clear() is called.
    scene.tick();
    QStringList log;
    // Both signals write to one log, which records their order as well as their number; two spies
    // would not show which came first.
    connect(scene.editor, &SubcomponentEditorTool::contextPathChanged, this,
            [&log](const QStringList &path) {
                log.append(QStringLiteral("path [") + path.join(QLatin1Char(','))
                           + QLatin1Char(']'));
            });
    connect(scene.editor, &SubcomponentEditorTool::cleared, this,
            [&log] { log.append(QStringLiteral("cleared")); });

    scene.editor->clear();

    // The empty path is announced first, and only then that the editor was cleared.
    QCOMPARE(log, (QStringList {QStringLiteral("path []"), QStringLiteral("cleared")}));
    // Unlike popToIndex(0), clear() takes the root off the stack too.
    QCOMPARE(scene.editor->contextIndex(), -1);
    QVERIFY(!scene.fadeTimer()->isActive());
    QVERIFY(!scene.mask()->isVisible());
    QCOMPARE(scene.mask()->contextItem(), nullptr);
    // The lambdas hold a reference to log, which is destroyed before scene, and the receiver
    // outlives both. Without this, a signal sent while the scene is torn down would write to a
    // list that is gone.
    disconnect(scene.editor, nullptr, this, nullptr);
}

void tst_SubcomponentEditorTool::designModeSwitchHidesTheMask()
{
    ToolScene scene;
    enterInner(scene);
    // Switching off leaves both levels at once, with no fade to wait for.
    scene.setDesignMode(false);
    QCOMPARE(scene.editor->contextIndex(), 0);
    QVERIFY(!scene.mask()->isVisible());
    // Switching on again starts at the root; the earlier context and its mask do not return.
    scene.setDesignMode(true);
    QVERIFY(!scene.mask()->isVisible());
}

OBSERVER_TEST_MAIN(tst_SubcomponentEditorTool)

#include "tst_subcomponenteditortool.moc"
