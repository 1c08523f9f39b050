// MoveObject that would make an object its own ancestor: under itself, under its child or under
// a deeper descendant. Such a move must change nothing; a parent loop would hang or crash the
// application the next time anything walks up the tree or deletes it.

#include "testmain.h"

#include "common/faultsupport.h"
#include "qdeclarativeengine.h"

using namespace FaultTest;

namespace {

// Whether walking up the QObject parents from the object ends without coming back to it.
bool endsWithoutLoop(QObject *object)
{
    QList<QObject *> seen;
    for (QObject *o = object; o; o = o->parent()) {
        if (seen.contains(o))
            return false;
        seen.append(o);
    }
    return true;
}

} // namespace

class tst_FaultsMoveObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cycleChangesNothing_data();
    void cycleChangesNothing();
    void engineAndContextsStayPut_data();
    void engineAndContextsStayPut();
};

void tst_FaultsMoveObject::cycleChangesNothing_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("newParent");

    QTest::newRow("item under itself") << "outer"
                                       << "outer";
    QTest::newRow("item under its child") << "outer"
                                          << "middle";
    QTest::newRow("item under its grandchild") << "outer"
                                               << "leaf";
    QTest::newRow("root under a descendant") << "root"
                                             << "leaf";
    QTest::newRow("root under itself") << "root"
                                       << "root";
    QTest::newRow("non-visual object under itself") << "helper"
                                                    << "helper";
}

void tst_FaultsMoveObject::cycleChangesNothing()
{
    QFETCH(QString, object);
    QFETCH(QString, newParent);

    // Were the move made, it would hang inside the graphics item code or leave a parent loop
    // behind: run it in a child process of this same suite, which is given a few seconds.
    if (!inChild()) {
        const ChildRun run = runRowInChild("cycleChangesNothing");
        QVERIFY(run.started);
        QVERIFY2(run.passed, run.finished ? run.output.constData() : "the move hung");
        return;
    }

    FaultScene scene;
    auto find = [&scene](const QString &name) -> QObject * {
        if (name == QLatin1String("root"))
            return scene.root();
        return scene.root()->findChild<QObject *>(name);
    };
    QObject *moved = find(object);
    QObject *target = find(newParent);
    QVERIFY(moved && target);
    QObject *parentBefore = moved->parent();
    auto item = qobject_cast<QGraphicsObject *>(moved);
    QGraphicsItem *parentItemBefore = item ? item->parentItem() : nullptr;

    announceReady();
    scene.inject(message(ObserverProtocol::MoveObject, qint32(idOf(moved)), qint32(idOf(target))));

    const bool parentKept = moved->parent() == parentBefore;
    const bool noLoop = endsWithoutLoop(moved) && endsWithoutLoop(target);
    // Undo a loop before checking, or tearing the scene down would recurse without end.
    if (!parentKept)
        moved->setParent(parentBefore);
    QVERIFY(endsWithoutLoop(moved));
    QVERIFY(parentKept);
    QVERIFY(noLoop);
    if (item)
        QCOMPARE(item->parentItem(), parentItemBefore);
}

void tst_FaultsMoveObject::engineAndContextsStayPut_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("newParent");

    // The engine debugger hands out ids for the engine and its contexts as well.
    QTest::newRow("the engine under an item") << "engine"
                                              << "side";
    QTest::newRow("the root context under an item") << "root context"
                                                    << "side";
    QTest::newRow("the scene's context under an item") << "scene context"
                                                       << "side";
    QTest::newRow("an item under the engine") << "side"
                                              << "engine";
    QTest::newRow("the root under its context") << "root"
                                                << "scene context";
}

// Moved under an item, the engine or a context would die with it while the view still uses it;
// an item moved under them would be deleted by the engine behind the scene's back. Such a move
// must change nothing, and taking the item away afterwards must leave the application running.
void tst_FaultsMoveObject::engineAndContextsStayPut()
{
    QFETCH(QString, object);
    QFETCH(QString, newParent);

    if (!inChild()) {
        const ChildRun run = runRowInChild("engineAndContextsStayPut", 60000);
        QVERIFY(run.started && run.finished);
        QVERIFY2(run.passed, run.output.constData());
        return;
    }

    FaultScene scene;
    auto find = [&scene](const QString &name) -> QObject * {
        if (name == QLatin1String("engine"))
            return scene.view.engine();
        if (name == QLatin1String("root context"))
            return scene.view.rootContext();
        if (name == QLatin1String("scene context"))
            return QDeclarativeEngine::contextForObject(scene.root());
        return scene.item(name);
    };
    QObject *moved = find(object);
    QObject *target = find(newParent);
    QVERIFY(moved && target);
    QPointer<QObject> engine = scene.view.engine();
    QObject *parentBefore = moved->parent();
    announceReady();

    scene.inject(message(ObserverProtocol::MoveObject, qint32(idOf(moved)), qint32(idOf(target))));
    const bool parentKept = moved->parent() == parentBefore;
    // Put back what moved, so that the child reports instead of crashing in the teardown.
    if (!parentKept)
        moved->setParent(parentBefore);
    QVERIFY2(parentKept, "moved from where it belongs");

    delete scene.item(QStringLiteral("side"));
    scene.pokeEverything({idOf(scene.root())});
    QVERIFY(engine);
}

OBSERVER_TEST_MAIN(tst_FaultsMoveObject)

#include "tst_faults_moveobject.moc"
