// The editing context: the subcomponent editor's stack as the observer uses it for picking, its
// signals and messages, and the context changes the client and the observer ask for.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "boundingrecthighlighter.h"
#include "overlayitemtype.h"
#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"

#include <QtWidgets/qgraphicsscene.h>

using namespace ObserverTest;

// Each test builds a fresh ObservedScene and changes the context stack by one of four routes:
// calls on the editor, mouse events, calls on the observer or its tool, or an injected client
// message. It then checks the stack index, the signals and the messages sent to the client.
// takeSent() drains those messages, so calling it after the setup limits the next comparison to
// what the tested step sent.
class tst_ViewObserverContext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pushAndPopToIndex();
    // Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
    // suffix runs once per row.
    void enterItem_data();
    void enterItem();
    void queries();
    void emptyStackFindsNothing();
    void isPointInContext_data();
    void isPointInContext();
    void destroyedContext();
    void destroyedFormerContext();
    void destroyedBottomContextReadsAsNone();
    void clearSignalsInOrder();
    void doubleClickLeaves_data();
    void doubleClickLeaves();
    void hoverOutsideContextClearsHighlights();
    void observerForwardsContextSignals();
    void setObserverContext();
    void contextIndexFromClient_data();
    void contextIndexFromClient();
    void enterItemContext();
};

// [root, box, inner] with design mode on.
static void enterInner(ObservedScene &scene)
{
    // Design mode puts the view's root on the stack at index 0, so box lands at 1 and inner at 2.
    scene.setDesignMode(true);
    scene.d->subcomponentEditorTool->enterItem(scene.item("box"));
    scene.d->subcomponentEditorTool->enterItem(scene.item("inner"));
    // On failure QCOMPARE returns from this helper only; the calling test still runs on.
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 2);
}

void tst_ViewObserverContext::pushAndPopToIndex()
{
    ObservedScene scene;
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    QSignalSpy pushed(editor, &SubcomponentEditorTool::contextPushed);
    QSignalSpy popped(editor, &SubcomponentEditorTool::contextPopped);
    QSignalSpy pathChanged(editor, &SubcomponentEditorTool::contextPathChanged);

    enterInner(scene);
    // The spies are connected before design mode goes on, so the root's push counts too: root, box
    // and inner make 3.
    QCOMPARE(pushed.count(), 3);
    // A label is the name followed by the type in brackets; the root shows its type alone.
    QCOMPARE(pushed.last().at(0).toString(), QStringLiteral("inner (Rectangle)"));
    const QStringList fullPath {QStringLiteral("Rectangle"), QStringLiteral("box (Rectangle)"),
                                QStringLiteral("inner (Rectangle)")};
    QCOMPARE(pathChanged.last().at(0).toStringList(), fullPath);
    QCOMPARE(editor->contextPath(), fullPath);
    QCOMPARE(editor->topContext(), scene.item("inner"));
    // Drops what the setup emitted, so the zero counts below speak only for the three refused
    // calls.
    popped.clear();
    pathChanged.clear();

    // At or above the current index nothing is popped.
    QCOMPARE(editor->popToIndex(2), nullptr);
    QCOMPARE(editor->popToIndex(5), nullptr);
    // Nor below the bottom entry.
    QCOMPARE(editor->popToIndex(-1), nullptr);
    QCOMPARE(popped.count(), 0);
    QCOMPARE(pathChanged.count(), 0);

    // The return value is the context that becomes current, while the refused calls above returned
    // null.
    QCOMPARE(editor->popToIndex(0), scene.root());
    // One contextPopped for each level left (2 to 1, 1 to 0), but a single path change once the
    // stack has settled.
    QCOMPARE(popped.count(), 2);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(pathChanged.last().at(0).toStringList(), QStringList {QStringLiteral("Rectangle")});
    QCOMPARE(editor->contextIndex(), 0);
}

void tst_ViewObserverContext::enterItem_data()
{
    // An empty item name stands for a null target, and a childType of 0 adds no child.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("childType");
    QTest::addColumn<bool>("entered");

    QTest::newRow("item with children") << "box" << 0 << true;
    QTest::newRow("item without children") << "plain" << 0 << false;
    // Overlay children do not count as content, so an item holding nothing else is refused like a
    // childless one.
    QTest::newRow("only an overlay child") << "plain" << int(OverlayItemType) << false;
    QTest::newRow("only a reserved overlay child") << "plain" << int(ReservedOverlayType) << false;
    // The child need not be a QGraphicsObject: a bare QGraphicsRectItem is enough to make its
    // parent enterable.
    QTest::newRow("a plain child item") << "plain" << int(QGraphicsRectItem::Type) << true;
    // The target is given a child here so that its not being a QGraphicsObject is the only ground
    // for refusal.
    QTest::newRow("not a graphics object") << "rect item" << int(QGraphicsRectItem::Type) << false;
    QTest::newRow("nothing") << "" << 0 << false;
}

void tst_ViewObserverContext::enterItem()
{
    QFETCH(QString, item);
    QFETCH(int, childType);
    QFETCH(bool, entered);

    ObservedScene scene;
    scene.setDesignMode(true);
    // Declared after the scene, so it is destroyed first and detaches from the root. In the other
    // order the root would try to delete an object that lives on the stack.
    QGraphicsRectItem rectItem(0, 0, 10, 10, scene.root());
    QGraphicsItem *target = nullptr;
    if (item == QLatin1String("rect item"))
        target = &rectItem;
    else if (!item.isEmpty())
        target = scene.item(item.toLatin1().constData());
    if (childType)
        new TypedChild(childType, target);

    // A selection and a highlight are set up on an unrelated item, so that a successful entry has
    // something to clear and a refused one has something to leave alone.
    scene.observer->setSelection({scene.item("plain")});
    scene.d->highlightObject(scene.item("plain"), QDeclarativeViewObserverPrivate::HighlightAsIs);
    scene.takeSent();

    scene.d->subcomponentEditorTool->enterItem(target);

    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // The root holds index 0, so an entered item sits at 1.
    QCOMPARE(editor->contextIndex(), entered ? 1 : 0);
    if (entered) {
        QCOMPARE(editor->topContext(), target->toGraphicsObject());
        // Entering starts clean: no highlight, no selection.
        QVERIFY(scene.observer->selection().isEmpty());
        QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
        // The cleared selection is reported before anything else that entering sends, hence
        // first().
        QCOMPARE(scene.takeSent().first(), QStringLiteral("CurrentObjectsChanged []"));
    } else {
        // A refusal has no side effects: the selection survives and the client hears nothing.
        QCOMPARE(scene.observer->selection().size(), 1);
        QCOMPARE(scene.takeSent(), QStringList());
    }
}

void tst_ViewObserverContext::queries()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    QGraphicsObject *box = scene.item("box");
    QGraphicsObject *innermost = scene.item("innermost");
    // Has neither a parent nor a scene, so no walk up its ancestors can reach the context.
    QGraphicsRectItem loose(0, 0, 5, 5);

    QVERIFY(editor->isDirectContextChild(box));
    QVERIFY(!editor->isDirectContextChild(innermost));
    QVERIFY(!editor->isDirectContextChild(scene.root()));
    // The answer is the ancestor directly below the current context, not the direct parent: with
    // the root current, innermost maps to box. An item that is already a direct child maps to
    // itself.
    QCOMPARE(editor->contextChildOf(innermost), static_cast<QGraphicsItem *>(box));
    QCOMPARE(editor->contextChildOf(box), static_cast<QGraphicsItem *>(box));
    // The context is not a child of itself, so asking about it yields null, as do unrelated and
    // null items.
    QCOMPARE(editor->contextChildOf(scene.root()), nullptr);
    QCOMPARE(editor->contextChildOf(&loose), nullptr);
    QCOMPARE(editor->contextChildOf(nullptr), nullptr);
    QVERIFY(editor->isInContext(innermost));
    QVERIFY(!editor->isInContext(&loose));

    editor->enterItem(box);
    // The same item gives another answer once the context changes: with box current, innermost
    // maps to inner.
    QCOMPARE(editor->contextChildOf(innermost), static_cast<QGraphicsItem *>(scene.item("inner")));
    QCOMPARE(editor->contextChildOf(box), nullptr);
    // plain lies beside box under the root, so it drops out of the context once box is entered.
    QVERIFY(!editor->isInContext(scene.item("plain")));
}

void tst_ViewObserverContext::emptyStackFindsNothing()
{
    ObservedScene scene;
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // Design mode was not turned on, so nothing has been pushed; -1 is the index of an empty
    // stack.
    QCOMPARE(editor->contextIndex(), -1);
    QCOMPARE(editor->topContext(), nullptr);
    QVERIFY(!editor->isDirectContextChild(scene.item("box")));
    QCOMPARE(editor->contextChildOf(scene.item("innermost")), nullptr);
    // The point lies within box, but without a context no point counts as inside.
    QVERIFY(!editor->isPointInContext(QPoint(30, 30)));
    // Index 0 is a valid target only when there is an entry; here it must be refused without
    // reading one.
    QCOMPARE(editor->popToIndex(0), nullptr);
    QCOMPARE(editor->popToIndex(-1), nullptr);
}

void tst_ViewObserverContext::isPointInContext_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("inside");

    // An empty context name enters nothing, which leaves the root as the context.
    QTest::newRow("root, anywhere in it") << "" << QPoint(199, 199) << true;
    QTest::newRow("component, inside") << "box" << QPoint(50, 50) << true;
    // box starts at (10, 10) and its edge counts as inside: x = 10 is accepted, while x = 9 in the
    // next row is one pixel too far left.
    QTest::newRow("component, on its top-left corner") << "box" << QPoint(10, 10) << true;
    QTest::newRow("component, just outside") << "box" << QPoint(9, 50) << false;
    QTest::newRow("component, far outside") << "box" << QPoint(150, 150) << false;
}

void tst_ViewObserverContext::isPointInContext()
{
    QFETCH(QString, context);
    QFETCH(QPoint, pos);
    QFETCH(bool, inside);

    ObservedScene scene;
    scene.setDesignMode(true);
    if (!context.isEmpty())
        scene.d->subcomponentEditorTool->enterItem(scene.item(context.toLatin1().constData()));
    QCOMPARE(scene.d->subcomponentEditorTool->isPointInContext(pos), inside);
}

void tst_ViewObserverContext::destroyedContext()
{
    ObservedScene scene;
    enterInner(scene);
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // Connected after the setup, so the counts below cover only what the deletion causes.
    QSignalSpy popped(editor, &SubcomponentEditorTool::contextPopped);
    QSignalSpy pathChanged(editor, &SubcomponentEditorTool::contextPathChanged);
    scene.takeSent();

    delete scene.item("inner");

    // The destroyed level goes, the one below it is current again.
    QCOMPARE(editor->contextIndex(), 1);
    QCOMPARE(editor->topContext(), scene.item("box"));
    QCOMPARE(popped.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(scene.takeSent(),
             QStringList {QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]")});

    // Destroying a level destroys those inside it first: back to the bottom, told once.
    delete scene.item("box");
    QCOMPARE(editor->contextIndex(), 0);
    QCOMPARE(editor->topContext(), scene.root());
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated [Rectangle]")});
}

void tst_ViewObserverContext::destroyedFormerContext()
{
    ObservedScene scene;
    enterInner(scene);
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // inner leaves the stack here but stays alive, so its later deletion concerns an object the
    // editor once held.
    editor->popToIndex(1);
    scene.takeSent();

    // Once popped it is no level of the stack: a view deleting a delegate the user has stepped
    // out of leaves the user where they are.
    delete scene.item("inner");
    QCOMPARE(editor->contextIndex(), 1);
    QCOMPARE(editor->topContext(), scene.item("box"));
    QCOMPARE(scene.takeSent(), QStringList());
}

// The bottom entry itself can go (a reload deletes the root object before the new one is
// ready): from then on nothing may be found in it, and nothing may touch the dead object.
void tst_ViewObserverContext::destroyedBottomContextReadsAsNone()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // Takes the view's root off the stack so that the test's own item can be the bottom entry. The
    // view's root itself stays alive and still supplies box further down.
    editor->clear();

    auto root = new QDeclarativeItem;
    root->setSize(QSizeF(200, 200));
    auto child = new QDeclarativeItem(root);
    child->setSize(QSizeF(50, 50));
    // Without a child of its own, child would be refused by enterItem() and the stack would stay
    // one level deep.
    auto grandChild = new QDeclarativeItem(child);
    grandChild->setSize(QSizeF(10, 10));
    scene.view.scene()->addItem(root);
    root->setZValue(0.5);
    editor->pushContext(root);
    editor->enterItem(child);
    QCOMPARE(editor->contextIndex(), 1);
    scene.takeSent();

    // Also deletes child and grandChild, so both stack entries lose their object in one go.
    delete root;

    // The child's level is removed, but the bottom entry stays with a null object. An index of 0
    // therefore does not prove that a context exists; topContext() has to be checked as well.
    QCOMPARE(editor->contextIndex(), 0);
    QCOMPARE(editor->topContext(), nullptr);
    // The label outlives the object it was made from, so reading the path does not need the item.
    QCOMPARE(editor->contextPath(), QStringList {QStringLiteral("Item")});
    // Once for the child, once more for the bottom entry itself.
    QCOMPARE(scene.takeSent(),
             QStringList() << QStringLiteral("ContextPathUpdated [Item]")
                           << QStringLiteral("ContextPathUpdated [Item]"));

    // A living item outside the dead tree. Its queries must come back empty instead of comparing
    // it with a deleted context.
    QGraphicsObject *box = scene.item("box");
    QVERIFY(!editor->isDirectContextChild(box));
    QCOMPARE(editor->contextChildOf(box), nullptr);
    QVERIFY(!editor->isPointInContext(QPoint(20, 20)));
    QCOMPARE(editor->popToIndex(0), nullptr);
    QVERIFY(scene.d->editableItemsAt(QPoint(20, 20)).isEmpty());
    // The mouse events go through the whole picking and leaving path with the bottom entry dead;
    // neither may crash or move the index.
    hover(scene.viewport, QPoint(20, 20));
    ObserverTest::doubleClick(scene.viewport, QPoint(20, 20));
    QCOMPARE(editor->contextIndex(), 0);

    // The next Ready status starts over with the view's root.
    scene.view.setSource(scene.view.source());
    QCOMPARE(editor->contextIndex(), 0);
    QCOMPARE(editor->topContext(), scene.root());
}

void tst_ViewObserverContext::clearSignalsInOrder()
{
    QStringList log; // outlives the scene, whose teardown still signals
    ObservedScene scene;
    enterInner(scene);
    SubcomponentEditorTool *editor = scene.d->subcomponentEditorTool;
    // Both slots append to the same log, so its order is the order of emission, which separate
    // signal spies would not show.
    connect(
        editor, &SubcomponentEditorTool::contextPathChanged, this, [&log](const QStringList &path) {
            log.append(QStringLiteral("path [") + path.join(QLatin1Char(',')) + QLatin1Char(']'));
        });
    connect(editor, &SubcomponentEditorTool::cleared, this,
            [&log] { log.append(QStringLiteral("cleared")); });
    QSignalSpy observerCleared(scene.observer, &QDeclarativeViewObserver::inspectorContextCleared);

    editor->clear();
    // Clearing three levels emits one empty path rather than one path per level, and the path is
    // already empty when cleared() arrives.
    QCOMPARE(log, (QStringList {QStringLiteral("path []"), QStringLiteral("cleared")}));
    QCOMPARE(observerCleared.count(), 1);
    QCOMPARE(editor->contextIndex(), -1);
}

void tst_ViewObserverContext::doubleClickLeaves_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("contextIndex");

    // Deeper levels than the first are left at once.
    QTest::newRow("left button outside the context")
        << QPoint(150, 150) << int(Qt::LeftButton) << 1;
    // Only the row with the left button outside the area leaves; the right button at the same
    // point keeps index 2.
    QTest::newRow("right button outside the context")
        << QPoint(150, 150) << int(Qt::RightButton) << 2;
    QTest::newRow("inside the context's area") << QPoint(22, 22) << int(Qt::LeftButton) << 2;
}

void tst_ViewObserverContext::doubleClickLeaves()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(int, contextIndex);

    ObservedScene scene;
    enterInner(scene);
    QSignalSpy popped(scene.observer, &QDeclarativeViewObserver::inspectorContextPopped);
    scene.takeSent();

    ObserverTest::doubleClick(scene.viewport, pos, Qt::MouseButton(button));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), contextIndex);
    // Starting from index 2, the levels left equal the pops signalled: 2 - 1 = 1 for the leaving
    // row and 2 - 2 = 0 for the others.
    QCOMPARE(popped.count(), 2 - contextIndex);
    if (contextIndex == 1)
        QCOMPARE(scene.takeSent(),
                 QStringList {QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]")});
}

void tst_ViewObserverContext::hoverOutsideContextClearsHighlights()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    scene.d->subcomponentEditorTool->enterItem(scene.item("box"));
    QGraphicsObject *inner = scene.item("inner");

    scene.d->highlightObject(inner, QDeclarativeViewObserverPrivate::HighlightAsIs);
    hover(scene.viewport, QPoint(30, 30));
    // Makes sure the highlight survives movement inside box, so the clearing below can be put down
    // to leaving its area.
    QVERIFY(!scene.d->highlighter->highlightedItems().isEmpty());

    hover(scene.viewport, QPoint(150, 150));
    QVERIFY(scene.d->highlighter->highlightedItems().isEmpty());
}

void tst_ViewObserverContext::observerForwardsContextSignals()
{
    ObservedScene scene;
    QSignalSpy pushed(scene.observer, &QDeclarativeViewObserver::inspectorContextPushed);
    QSignalSpy popped(scene.observer, &QDeclarativeViewObserver::inspectorContextPopped);
    QSignalSpy cleared(scene.observer, &QDeclarativeViewObserver::inspectorContextCleared);
    scene.setDesignMode(true);
    // Turning design mode on clears the stack first, even an empty one, and then pushes the root,
    // which gives one signal of each kind.
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.last().at(0).toString(), QStringLiteral("Rectangle"));

    scene.takeSent();
    scene.d->subcomponentEditorTool->enterItem(scene.item("box"));
    QCOMPARE(pushed.last().at(0).toString(), QStringLiteral("box (Rectangle)"));
    // last() skips whatever entering may send ahead of the new path, such as a selection change.
    QCOMPARE(scene.takeSent().last(),
             QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]"));

    scene.d->subcomponentEditorTool->popToIndex(0);
    QCOMPARE(popped.count(), 1);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ContextPathUpdated [Rectangle]")});
}

void tst_ViewObserverContext::setObserverContext()
{
    ObservedScene scene;
    enterInner(scene);
    scene.takeSent();

    // The current index asks for nothing.
    scene.observer->setObserverContext(2);
    QCOMPARE(scene.takeSent(), QStringList());

    // Going back selects the context that becomes current.
    scene.observer->setObserverContext(1);
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 1);
    // Raw bytes are taken because the second message is compared by object ids rather than by its
    // described text.
    const QList<QByteArray> sent = scene.takeSentBytes();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(describe(sent.at(0)),
             QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]"));
    // The path message comes first and the selection follows, naming box, the context just
    // returned to.
    QCOMPARE(idsOf(sent.at(1)), idsFor({scene.item("box")}));
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *> {scene.item("box")});
}

void tst_ViewObserverContext::contextIndexFromClient_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("contextIndex");
    QTest::addColumn<QStringList>("sent");

    // Two levels are left, but the client gets only the final path.
    QTest::newRow("back to the root")
        << 0 << 0 << QStringList {QStringLiteral("ContextPathUpdated [Rectangle]")};
    QTest::newRow("one level back")
        << 1 << 1 << QStringList {QStringLiteral("ContextPathUpdated [Rectangle,box (Rectangle)]")};
    QTest::newRow("the current index") << 2 << 2 << QStringList();
    // Indexes out of range are ignored rather than clamped: 7 changes nothing, and -1 in the next
    // row neither empties the stack nor returns to the root.
    QTest::newRow("beyond the current index") << 7 << 2 << QStringList();
    QTest::newRow("negative index") << -1 << 2 << QStringList();
}

void tst_ViewObserverContext::contextIndexFromClient()
{
    QFETCH(int, index);
    QFETCH(int, contextIndex);
    QFETCH(QStringList, sent);

    ObservedScene scene;
    enterInner(scene);
    scene.takeSent();

    // Takes the client's route into the observer. Unlike setObserverContext(), which selects the
    // context it returns to, this one leaves the selection empty.
    scene.inject(message(ObserverProtocol::SetContextPathIdx, qint32(index)));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), contextIndex);
    // The client's index changes no selection.
    QCOMPARE(scene.takeSent(), sent);
    QVERIFY(scene.observer->selection().isEmpty());
}

void tst_ViewObserverContext::enterItemContext()
{
    ObservedScene scene;
    scene.setDesignMode(true);
    // Goes through the selection tool rather than the editor, so the tool's own checks on the item
    // come into play.
    AbstractLiveEditTool *tool = scene.d->selectionTool;

    tool->enterItemContext(nullptr);
    tool->enterItemContext(scene.item("plain")); // in the context, but nothing inside
    // Neither the null item nor the childless one moved the stack off the root.
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 0);

    tool->enterItemContext(scene.item("box"));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 1);

    // An item outside the current context is not entered.
    tool->enterItemContext(scene.item("plain"));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 1);
    // inner is inside box, the current context, so this entry is accepted and the stack grows to
    // index 2.
    tool->enterItemContext(scene.item("inner"));
    QCOMPARE(scene.d->subcomponentEditorTool->contextIndex(), 2);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a source file, not a
// header; without it the class's meta-object code would not be compiled in.
OBSERVER_TEST_MAIN(tst_ViewObserverContext)

#include "tst_viewobservercontext.moc"
