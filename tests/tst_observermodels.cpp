// The observer on the delegates of views: a delegate is a component instance of its own, picked
// and entered as a whole wherever its view is; picking ignores the delegates a clipping Flickable
// has scrolled out of sight; a delegate the view gives up leaves the context, the selection and
// the highlight at once.

#include "testmain.h"

#include "common/modelstestsupport.h"

using namespace ModelsTest;

class tst_ObserverModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickDelegate_data();
    void pickDelegate();
    void doubleClickEntersDelegate();
    void stepOutWhileScrolling_data();
    void stepOutWhileScrolling();
    void givenUpDelegate_data();
    void givenUpDelegate();
    void droppedDelegateLeavesSelection();
};

void tst_ObserverModels::pickDelegate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context"); // the item entered first, if any
    QTest::addColumn<qreal>("contentY");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("picked"); // empty: nothing

    const QString grid = QStringLiteral("repeated.qml");
    const QString scene = QStringLiteral("delegates.qml");
    QTest::newRow("a delegate in a Grid")
        << grid << QString() << 0.0 << QPoint(75, 75) << QStringLiteral("cell-d");
    QTest::newRow("the Grid between its delegates")
        << grid << QString() << 0.0 << QPoint(55, 55) << QStringLiteral("grid");
    QTest::newRow("a delegate in a Flickable's column")
        << scene << QString() << 0.0 << QPoint(20, 45) << QStringLiteral("row-b");
    QTest::newRow("a delegate's child gives the delegate")
        << scene << QString() << 0.0 << QPoint(100, 20) << QStringLiteral("row-a");
    QTest::newRow("a delegate clipped away below the Flickable")
        << scene << QString() << 0.0 << QPoint(20, 150) << QString();
    QTest::newRow("a delegate scrolled into sight")
        << scene << QString() << 60.0 << QPoint(20, 15) << QStringLiteral("row-c");
    QTest::newRow("a delegate scrolled away above the Flickable, under the root")
        << scene << QString() << 60.0 << QPoint(20, 5) << QString();
    QTest::newRow("a delegate inside a delegate gives the outer one")
        << scene << QString() << 0.0 << QPoint(160, 20) << QStringLiteral("outer-0");
    QTest::newRow("in an entered Flickable, the delegate")
        << scene << QStringLiteral("flick") << 0.0 << QPoint(20, 45) << QStringLiteral("row-b");
    QTest::newRow("in an entered delegate, its child")
        << scene << QStringLiteral("row-b") << 0.0 << QPoint(100, 50) << QStringLiteral("mark-b");
    QTest::newRow("in an entered delegate, a delegate of its own")
        << scene << QStringLiteral("outer-1") << 0.0 << QPoint(185, 90)
        << QStringLiteral("inner-1-1");
    QTest::newRow("in an entered delegate, nothing of another delegate")
        << scene << QStringLiteral("row-b") << 0.0 << QPoint(100, 20) << QString();

    const QString list = QStringLiteral("listdelegates.qml");
    QTest::newRow("a ListView's delegate")
        << list << QString() << 0.0 << QPoint(20, 45) << QStringLiteral("row-b");
    QTest::newRow("a ListView's delegate scrolled into sight")
        << list << QString() << 300.0 << QPoint(20, 15) << QStringLiteral("row-k");
    QTest::newRow("a ListView's delegate in the cache buffer, clipped away")
        << list << QString() << 0.0 << QPoint(20, 125) << QString();
    QTest::newRow("in an entered ListView delegate, its child")
        << list << QStringLiteral("row-b") << 0.0 << QPoint(100, 50) << QStringLiteral("mark-b");

    const QString path = QStringLiteral("pathdelegates.qml");
    QTest::newRow("a PathView's delegate")
        << path << QString() << 0.0 << QPoint(20, 45) << QStringLiteral("row-b");
    QTest::newRow("a PathView's delegate moved along into sight")
        << path << QString() << 300.0 << QPoint(20, 15) << QStringLiteral("row-k");
    QTest::newRow("a PathView's delegate clipped away at the end of the path")
        << path << QString() << 0.0 << QPoint(20, 125) << QString();
    QTest::newRow("in an entered PathView delegate, its child")
        << path << QStringLiteral("row-b") << 0.0 << QPoint(100, 50) << QStringLiteral("mark-b");
}

// A click selects what picking gives, and hovering highlights the same.
void tst_ObserverModels::pickDelegate()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(qreal, contentY);
    QFETCH(QPoint, pos);
    QFETCH(QString, picked);

    DelegateScene scene(file);
    if (!context.isEmpty()) {
        QGraphicsObject *entered = scene.named(context);
        QVERIFY(entered);
        scene.editor()->enterItem(entered);
        QCOMPARE(scene.editor()->topContext(), entered);
    }
    if (contentY != 0)
        scene.scrollTo(contentY);
    if (file == QLatin1String("listdelegates.qml") && pos.y() > 110)
        QVERIFY2(scene.named("row-d"), "the row below the view has no delegate in the cache");
    const QStringList expected = picked.isEmpty() ? QStringList() : QStringList {picked};

    scene.click(pos);
    QCOMPARE(scene.selected(), expected);
    scene.observer->setSelection({});
    scene.move(pos);
    QCOMPARE(scene.highlighted(), expected);
    // The first-hit pick and the whole stack agree.
    QCOMPARE(namesOf(scene.d->editableItemsAt(pos).mid(0, 1)), expected);
}

// A double click enters the delegate's component: the path names it, what is inside it is picked.
void tst_ObserverModels::doubleClickEntersDelegate()
{
    DelegateScene scene;
    scene.doubleClick(QPoint(20, 45));
    QGraphicsObject *row = scene.named("row-b");
    QCOMPARE(scene.editor()->topContext(), row);
    QCOMPARE(
        scene.editor()->contextPath(),
        QStringList({QStringLiteral("root (Rectangle)"), QStringLiteral("row-b (Rectangle)")}));
    QVERIFY(scene.takeSent().contains(
        QStringLiteral("ContextPathUpdated [root (Rectangle),row-b (Rectangle)]")));
    QCOMPARE(scene.selected(), names({"row-b"}));
    QCOMPARE(scene.editor()->mask()->contextItem(), row);

    scene.click(QPoint(100, 50));
    QCOMPARE(scene.selected(), names({"mark-b"}));
}

void tst_ObserverModels::stepOutWhileScrolling_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qreal>("scrolledTo");
    QTest::addColumn<QString>("picked"); // at (20, 15) once scrolled there

    QTest::newRow("a Flickable's delegate")
        << QStringLiteral("delegates.qml") << 80.0 << QStringLiteral("row-c");
    QTest::newRow("a ListView's delegate")
        << QStringLiteral("listdelegates.qml") << 80.0 << QStringLiteral("row-c");
    QTest::newRow("a ListView's delegate scrolled away during the fade")
        << QStringLiteral("listdelegates.qml") << 300.0 << QStringLiteral("row-k");
}

// The mask follows the entered delegate as its view scrolls, and a double click outside the
// delegate steps out while the view keeps moving, even where the view gives the delegate up
// before the mask has faded out.
void tst_ObserverModels::stepOutWhileScrolling()
{
    QFETCH(QString, file);
    QFETCH(qreal, scrolledTo);
    QFETCH(QString, picked);

    DelegateScene scene(file);
    QPointer<QGraphicsObject> row = scene.named("row-c");
    scene.doubleClick(QPoint(20, 75));
    QCOMPARE(scene.editor()->topContext(), row.data());
    scene.finishFade();
    SubcomponentMaskLayerItem *mask = scene.editor()->mask();

    scene.scrollTo(40);
    QCOMPARE(mask->contextItem(), row.data());
    QVERIFY(mask->holeRect().contains(QRectF(10, 30, 120, 30)));
    scene.click(QPoint(100, 40));
    QCOMPARE(scene.selected(), names({"mark-c"}));

    scene.doubleClick(QPoint(250, 200));
    for (qreal y = 45; y <= scrolledTo; y += 5)
        scene.scrollTo(y);
    QTRY_COMPARE(scene.editor()->contextIndex(), 0);
    QVERIFY(!mask->isVisible());
    QCOMPARE(scene.takeSent().last(), QStringLiteral("ContextPathUpdated [root (Rectangle)]"));
    // At the top level again, the delegates are picked where the view has scrolled them.
    scene.click(QPoint(20, 15));
    QCOMPARE(scene.selected(), QStringList {picked});
    QCOMPARE(scene.editor()->contextIndex(), 0);
}

void tst_ObserverModels::givenUpDelegate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("role");

    const QStringList roles = {
        QStringLiteral("selected"), QStringLiteral("child selected"),
        QStringLiteral("hovered"),  QStringLiteral("client-selected"),
        QStringLiteral("context"),  QStringLiteral("context, child selected")};
    const struct
    {
        const char *file;
        const char *how;
    } ways[] = {{"delegates.qml", "row removed"},
                {"listdelegates.qml", "row removed"},
                {"listdelegates.qml", "scrolled out"},
                {"pathdelegates.qml", "row removed"},
                {"pathdelegates.qml", "scrolled out"}};
    for (const auto &way : ways) {
        for (const QString &role : roles) {
            QTest::addRow("%s, %s, %s", way.file, way.how, qPrintable(role))
                << QString::fromLatin1(way.file) << QString::fromLatin1(way.how) << role;
        }
    }
    QTest::newRow("an outer delegate of the selected one, made anew")
        << QStringLiteral("delegates.qml") << QStringLiteral("model changed")
        << QStringLiteral("outer of selected");
}

// The model drops the delegate's row, or the ListView scrolls it out of sight: the view takes the
// delegate out of the item tree and deletes it on a later pass. What the observer held of it goes
// at once, and the client hears.
void tst_ObserverModels::givenUpDelegate()
{
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(QString, role);

    DelegateScene scene(file);
    QPointer<QGraphicsObject> row = scene.named("row-b");
    QPointer<QGraphicsObject> mark = scene.named("mark-b");
    QPointer<QGraphicsObject> inner = scene.named("inner-1-0"); // delegates.qml only
    QVERIFY(row && mark);
    const int rowId = idOf(row);
    LiveSelectionTool *tool = scene.d->selectionTool;

    if (role == QLatin1String("selected")) {
        scene.click(QPoint(20, 45));
        QCOMPARE(scene.selected(), names({"row-b"}));
    } else if (role == QLatin1String("child selected")) {
        scene.observer->setSelection({mark.data(), scene.named("row-a")});
    } else if (role == QLatin1String("hovered")) {
        scene.move(QPoint(20, 45));
        QCOMPARE(scene.highlighted(), names({"row-b"}));
    } else if (role == QLatin1String("client-selected")) {
        scene.inject(message(ObserverProtocol::SetCurrentObjects, qint32(1), qint32(rowId)));
        QCOMPARE(scene.highlighted(), names({"row-b"}));
    } else if (role.startsWith(QLatin1String("context"))) {
        scene.doubleClick(QPoint(20, 45));
        QCOMPARE(scene.editor()->topContext(), row.data());
        if (role.endsWith(QLatin1String("child selected"))) {
            scene.click(QPoint(100, 50));
            QCOMPARE(scene.selected(), names({"mark-b"}));
        }
    } else if (role == QLatin1String("outer of selected")) {
        scene.editor()->enterItem(scene.named("outer-1"));
        scene.click(QPoint(160, 90));
        QCOMPARE(scene.selected(), names({"inner-1-0"}));
    }
    scene.takeSent();

    // The outer Grid's Repeater makes its delegates anew for a new model.
    const bool outer = how == QLatin1String("model changed");
    const bool scrolled = how == QLatin1String("scrolled out");
    QPointer<QGraphicsObject> victim = outer ? scene.named("outer-1") : row.data();
    if (outer)
        QVERIFY(
            scene.root()->findChild<QObject *>(QStringLiteral("cells"))->setProperty("model", 1));
    else if (scrolled)
        scene.scrollTo(300);
    else
        QVERIFY(QMetaObject::invokeMethod(scene.root(), "dropRow", Q_ARG(QVariant, 1)));

    // Before the view deletes the delegate: nothing of it is held, framed or shown.
    const QStringList sent = scene.takeSent();
    QVERIFY(scene.observer->selection().size() <= 1);
    QVERIFY(!scene.observer->selection().contains(row.data()));
    QVERIFY(!scene.observer->selection().contains(mark.data()));
    QVERIFY(!scene.observer->selection().contains(inner.data()));
    QCOMPARE(tool->frames().frameFor(row), nullptr);
    QCOMPARE(tool->frames().frameFor(mark), nullptr);
    if (inner)
        QCOMPARE(tool->frames().frameFor(inner), nullptr);
    QVERIFY(!scene.highlighted().contains(QStringLiteral("row-b")));
    QCOMPARE(scene.d->highlighter->boxes().size(), scene.highlighted().size());
    if (role.contains(QLatin1String("selected")) && role != QLatin1String("client-selected")) {
        QVERIFY2(!sent.isEmpty(), "the client was not told about the shrunk selection");
        // The other selected row stays unless the view gave it up too, as a PathView moved
        // along by ten rows does.
        QGraphicsObject *other = scene.named("row-a");
        const QString expected = role == QLatin1String("child selected") && other
            ? QStringLiteral("CurrentObjectsChanged [%1]").arg(idOf(other))
            : QStringLiteral("CurrentObjectsChanged []");
        QVERIFY2(sent.contains(expected), qPrintable(sent.join(QLatin1Char('\n'))));
    }
    if (role.startsWith(QLatin1String("context")) || outer) {
        QCOMPARE(scene.editor()->contextIndex(), 0);
        QVERIFY(sent.contains(QStringLiteral("ContextPathUpdated [root (Rectangle)]")));
        QVERIFY(!scene.editor()->mask()->isVisible());
    }

    // Once it is deleted, nothing changes any more and nothing reaches the dead.
    QTRY_VERIFY(!victim);
    QCOMPARE(scene.takeSent(), QStringList());
    const QStringList next =
        outer ? names({"row-b"}) : (scrolled ? names({"row-l"}) : names({"row-c"}));
    scene.move(QPoint(20, 45));
    QCOMPARE(scene.highlighted(), next);
    scene.click(QPoint(20, 45));
    QCOMPARE(scene.selected(), next);
}

// A selected delegate the model drops goes from the selection, with nothing stale left.
void tst_ObserverModels::droppedDelegateLeavesSelection()
{
    DelegateScene scene(QStringLiteral("repeated.qml"));
    QGraphicsObject *cell = scene.named("cell-d");
    QVERIFY(cell);
    scene.observer->setSelection({cell});
    QCOMPARE(scene.selected(), names({"cell-d"}));
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "dropLast"));
    QVERIFY(scene.observer->selection().isEmpty());
}

OBSERVER_TEST_MAIN(tst_ObserverModels)
#include "tst_observermodels.moc"
