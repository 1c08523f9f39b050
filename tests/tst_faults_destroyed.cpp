// Objects the observer is holding on to (selected, highlighted, entered as editing contexts) go
// away: deleted by the application at once or later, destroyed by its script, or destroyed by
// the client. The observer lets go of them, tells the client what is left, and everything a user
// or client does afterwards still works.

#include "testmain.h"

#include "common/faultsupport.h"
#include "qdeclarativeengine.h"

using namespace FaultTest;

class tst_FaultsDestroyed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heldObjectGoesAway_data();
    void heldObjectGoesAway();
    void everythingGoesAtOnce_data();
    void everythingGoesAtOnce();
    void destroyObjectTwiceInOneTurn();
    void destroyObjectOnTheEngineItself_data();
    void destroyObjectOnTheEngineItself();
};

namespace {

QString removalName(Removal how)
{
    switch (how) {
    case Removal::Delete:
        return QStringLiteral("deleted");
    case Removal::DeleteLater:
        return QStringLiteral("deleted later");
    case Removal::Script:
        return QStringLiteral("destroyed by script");
    case Removal::DestroyObject:
        return QStringLiteral("DestroyObject");
    }
    return QString();
}

// What is still alive of a list of guarded objects.
QList<QGraphicsObject *> alive(const QList<QPointer<QGraphicsObject>> &objects)
{
    QList<QGraphicsObject *> result;
    for (const QPointer<QGraphicsObject> &object : objects) {
        if (object)
            result.append(object.data());
    }
    return result;
}

} // namespace

void tst_FaultsDestroyed::heldObjectGoesAway_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Removal>("how");

    const QStringList roles = {QStringLiteral("selected"), QStringLiteral("selected with a child"),
                               QStringLiteral("client-selected"),
                               QStringLiteral("highlighted in context"), QStringLiteral("context")};
    // leaf lies inside middle inside outer; made was created by the scene's script.
    const QStringList targets = {QStringLiteral("leaf"), QStringLiteral("middle"),
                                 QStringLiteral("outer"), QStringLiteral("made"),
                                 QStringLiteral("root")};
    for (const QString &role : roles) {
        for (const QString &target : targets) {
            for (Removal how :
                 {Removal::Delete, Removal::DeleteLater, Removal::Script, Removal::DestroyObject}) {
                if (how == Removal::Script && target != QLatin1String("made"))
                    continue;
                // A client's DestroyObject of the root is refused (the scene would be lost); the
                // application can still take the root down every other way.
                if (how == Removal::DestroyObject && target == QLatin1String("root"))
                    continue;
                if (role == QLatin1String("selected with a child")
                    && target == QLatin1String("leaf"))
                    continue;
                const QString row =
                    role + QLatin1Char(' ') + target + QLatin1String(", ") + removalName(how);
                QTest::newRow(qPrintable(row)) << role << target << how;
            }
        }
    }
}

void tst_FaultsDestroyed::heldObjectGoesAway()
{
    QFETCH(QString, role);
    QFETCH(QString, target);
    QFETCH(Removal, how);

    // Taking an item down while it and one of its children are selected crashes inside the
    // observer today (below), so those rows run in a child process of this suite.
    if ((target == QLatin1String("root") || role == QLatin1String("selected with a child"))
        && !inChild()) {
        const ChildRun run = runRowInChild("heldObjectGoesAway", 60000);
        QVERIFY(run.started && run.finished);
        // An item's child items are deleted from its QGraphicsItem destructor. Each one that was
        // selected leaves the selection through _q_removeFromSelection; had that cast the object
        // already in ~QObject, or had the frames measured the parent, whose boundingRect() is
        // pure virtual by then, the child would stop with a sanitizer report or an abort.
        QVERIFY2(run.passed, run.output.constData());
        return;
    }

    FaultScene scene;
    QVERIFY(scene.root());
    QPointer<QGraphicsObject> victim = scene.item(target);
    QPointer<QGraphicsObject> side = scene.item(QStringLiteral("side"));
    QVERIFY(victim && side);
    // Every item of the scene, to tell afterwards which of them went along with the victim.
    QList<QPointer<QGraphicsObject>> all;
    all.append(scene.root());
    const QList<QGraphicsObject *> children = scene.root()->findChildren<QGraphicsObject *>();
    for (QGraphicsObject *child : children)
        all.append(child);
    QList<int> ids;
    for (QGraphicsObject *object : alive(all))
        ids.append(idOf(object));

    scene.inject(message(ObserverProtocol::SetDesignMode, true));
    QCOMPARE(scene.contextPath().size(), 1);

    if (role == QLatin1String("selected")) {
        scene.observer->setSelection({victim.data(), side.data()});
        QCOMPARE(scene.observer->selection().size(), 2);
    } else if (role == QLatin1String("selected with a child")) {
        QGraphicsItem *child = victim->childItems().value(0);
        QVERIFY(child);
        scene.observer->setSelection({victim.data(), child, side.data()});
        QCOMPARE(scene.observer->selection().size(), 3);
    } else if (role == QLatin1String("client-selected")) {
        scene.inject(message(ObserverProtocol::SetCurrentObjects, qint32(2), qint32(idOf(victim)),
                             qint32(idOf(side))));
        QCOMPARE(scene.highlighted().size(), 2);
    } else if (role == QLatin1String("highlighted in context")) {
        // As the selection tool frames what lies under the pointer: the context's child.
        scene.d->highlightObject(target == QLatin1String("root") ? side.data() : victim.data(),
                                 QDeclarativeViewObserverPrivate::HighlightInContext);
        QCOMPARE(scene.highlighted().size(), 1);
    } else {
        // Down to the deepest item that has children of its own, through every level.
        const QString deepest =
            target == QLatin1String("made") ? QStringLiteral("madeChild") : QStringLiteral("leaf");
        scene.enterAt(scene.centreOf(deepest));
        scene.enterAt(scene.centreOf(deepest));
        QCOMPARE(scene.contextPath().size(), target == QLatin1String("made") ? 2 : 3);
    }
    scene.takeSent();

    QObject *victimAddress = victim.data();
    QVERIFY(scene.remove(victimAddress, how));
    QVERIFY(!victim);

    const QList<QGraphicsObject *> survivors = alive(all);
    const QStringList sent = scene.takeSent();

    // Nothing the observer holds is dead, and the client hears about what is left.
    const QList<QGraphicsItem *> selection = scene.observer->selection();
    for (QGraphicsItem *item : selection)
        QVERIFY(survivors.contains(item->toGraphicsObject()));
    const QList<QGraphicsObject *> highlighted = scene.highlighted();
    for (QGraphicsObject *item : highlighted)
        QVERIFY(survivors.contains(item));
    if (QGraphicsObject *top = scene.topContext())
        QVERIFY(survivors.contains(top));

    if (role.startsWith(QLatin1String("selected"))) {
        const QList<QGraphicsItem *> expected = survivors.contains(side.data())
            ? QList<QGraphicsItem *> {side.data()}
            : QList<QGraphicsItem *>();
        QCOMPARE(selection, expected);
        QVERIFY2(!sent.isEmpty(), "the client was not told about the shrunk selection");
        const QString expectedMessage = expected.isEmpty()
            ? QStringLiteral("CurrentObjectsChanged []")
            : QStringLiteral("CurrentObjectsChanged [%1]").arg(idOf(side));
        QCOMPARE(sent.last(), expectedMessage);
    } else if (role == QLatin1String("client-selected")) {
        QCOMPARE(highlighted.size(), survivors.contains(side.data()) ? 1 : 0);
    } else if (role == QLatin1String("context")) {
        if (target == QLatin1String("root")) {
            QVERIFY(!scene.topContext());
        } else if (target == QLatin1String("leaf")) {
            // Only a child of the current context went; the context stays.
            QCOMPARE(scene.contextPath().size(), 3);
        } else if (target == QLatin1String("middle")) {
            // The destroyed level goes with those above it; the outer one stays current.
            QCOMPARE(scene.contextPath().size(), 2);
            QVERIFY(sent.contains(QStringLiteral("ContextPathUpdated [%1]")
                                      .arg(scene.contextPath().join(QLatin1Char(',')))));
        } else {
            QCOMPARE(scene.contextPath().size(), 1);
            QVERIFY(sent.contains(
                QStringLiteral("ContextPathUpdated [%1]").arg(scene.contextPath().value(0))));
        }
    }

    // Whatever comes next must not reach the dead.
    scene.pokeEverything(ids);
    const QList<QGraphicsItem *> after = scene.observer->selection();
    for (QGraphicsItem *item : after)
        QVERIFY(alive(all).contains(item->toGraphicsObject()));
}

void tst_FaultsDestroyed::everythingGoesAtOnce_data()
{
    QTest::addColumn<Removal>("how");
    QTest::newRow("root deleted") << Removal::Delete;
    QTest::newRow("root deleted later") << Removal::DeleteLater;
    // A client's DestroyObject of the root is refused: the live-editing suite shows that.
}

// Selected, highlighted and entered all at the same time, then the root goes: the view is left
// empty and the observer with nothing.
void tst_FaultsDestroyed::everythingGoesAtOnce()
{
    QFETCH(Removal, how);

    FaultScene scene;
    QPointer<QGraphicsObject> root = scene.root();
    const QList<int> ids = {idOf(scene.item(QStringLiteral("leaf"))),
                            idOf(scene.item(QStringLiteral("middle"))),
                            idOf(scene.item(QStringLiteral("side"))), idOf(root)};
    scene.inject(message(ObserverProtocol::SetDesignMode, true));
    scene.enterAt(scene.centreOf(QStringLiteral("leaf")));
    scene.enterAt(scene.centreOf(QStringLiteral("leaf")));
    QCOMPARE(scene.contextPath().size(), 3);
    scene.inject(message(ObserverProtocol::SetCurrentObjects, qint32(1), qint32(ids.at(0))));
    hover(scene.viewport(), scene.centreOf(QStringLiteral("leaf")));
    scene.observer->setSelection({scene.item(QStringLiteral("leaf"))});
    scene.takeSent();

    QVERIFY(scene.remove(root, how));
    QVERIFY(!root);
    QVERIFY(!scene.view.rootObject());
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *>());
    QCOMPARE(scene.highlighted(), QList<QGraphicsObject *>());
    QVERIFY(!scene.topContext());
    QVERIFY(scene.takeSent().contains(QStringLiteral("CurrentObjectsChanged []")));

    scene.pokeEverything(ids);
    QCOMPARE(scene.observer->selection(), QList<QGraphicsItem *>());
}

// Two DestroyObject messages for the same object, and one for its parent, before the event loop
// runs: the object is deleted once.
void tst_FaultsDestroyed::destroyObjectTwiceInOneTurn()
{
    FaultScene scene;
    QPointer<QGraphicsObject> middle = scene.item(QStringLiteral("middle"));
    QPointer<QGraphicsObject> outer = scene.item(QStringLiteral("outer"));
    scene.inject(message(ObserverProtocol::SetDesignMode, true));
    scene.observer->setSelection({middle.data()});
    scene.takeSent();

    const QByteArray destroyMiddle = message(ObserverProtocol::DestroyObject, qint32(idOf(middle)));
    scene.inject(destroyMiddle);
    scene.inject(destroyMiddle);
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(outer))));
    QVERIFY(middle && outer);
    processDeferredDeletes();
    QVERIFY(!middle && !outer);
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("CurrentObjectsChanged []")});
    QVERIFY(scene.item(QStringLiteral("side")));
}

void tst_FaultsDestroyed::destroyObjectOnTheEngineItself_data()
{
    QTest::addColumn<QString>("target");
    // The engine debugger hands out ids for engines and contexts as well as for objects.
    QTest::newRow("the engine") << "engine";
    QTest::newRow("the root context") << "root context";
    QTest::newRow("the scene's context") << "scene context";
    QTest::newRow("a rectangle's border") << "border";
}

// A client that names the engine, one of its contexts or an object an item made for itself (a
// rectangle's border) in DestroyObject: the application goes on with its scene, and paints it.
void tst_FaultsDestroyed::destroyObjectOnTheEngineItself()
{
    QFETCH(QString, target);
    if (!inChild()) {
        const ChildRun run = runRowInChild("destroyObjectOnTheEngineItself", 60000);
        QVERIFY(run.started && run.finished);
        // Were the engine or a context deleted, the view would go on using what it no longer
        // has.
        QVERIFY2(run.passed, run.output.constData());
        return;
    }

    FaultScene scene;
    QObject *victim = nullptr;
    if (target == QLatin1String("engine"))
        victim = scene.view.engine();
    else if (target == QLatin1String("root context"))
        victim = scene.view.rootContext();
    else if (target == QLatin1String("border"))
        victim = scene.root()->property("border").value<QObject *>();
    else
        victim = QDeclarativeEngine::contextForObject(scene.root());
    QVERIFY(victim);
    QPointer<QObject> guard = victim;
    scene.inject(message(ObserverProtocol::SetDesignMode, true));
    announceReady();
    scene.inject(message(ObserverProtocol::DestroyObject, qint32(idOf(victim))));
    processDeferredDeletes();
    QVERIFY(guard);
    scene.pokeEverything({idOf(scene.root())});
    QVERIFY(!scene.view.grab().isNull());
}

OBSERVER_TEST_MAIN(tst_FaultsDestroyed)

#include "tst_faults_destroyed.moc"
