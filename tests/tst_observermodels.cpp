// The observer on a Repeater's delegates: a click picks the delegate under the pointer, hovering
// highlights it, and a delegate the model drops leaves the selection.

#include "testmain.h"

#include "fixtures/selection/selectiontestsupport.h"

using namespace SelectionTest;

class tst_ObserverModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickDelegate();
    void droppedDelegateLeavesSelection();
};

void tst_ObserverModels::pickDelegate()
{
    ObservedScene scene(QStringLiteral("../models/repeated.qml"));
    scene.setDesignMode(true);
    const QPoint pos(75, 75); // the fourth cell, second row, second column
    sendMouse(scene.viewport, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    sendMouse(scene.viewport, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton,
              Qt::NoModifier);
    // Each delegate has a context of its own under the file's, and picking takes the nearest
    // item of the current context: the Grid.
    QEXPECT_FAIL("", "picking does not yet treat a delegate as part of its view's context",
                 Continue);
    QCOMPARE(namesOf(scene.observer->selection()), names({"cell-d"}));
    scene.observer->setSelection({});
    sendMouse(scene.viewport, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QEXPECT_FAIL("", "picking does not yet treat a delegate as part of its view's context",
                 Continue);
    QCOMPARE(namesOf(scene.d->highlighter->highlightedItems()), names({"cell-d"}));
}

// A selected delegate the model drops goes from the selection, with nothing stale left.
void tst_ObserverModels::droppedDelegateLeavesSelection()
{
    ObservedScene scene(QStringLiteral("../models/repeated.qml"));
    scene.setDesignMode(true);
    QGraphicsObject *cell = nullptr;
    const QList<QGraphicsItem *> items = scene.root()->childItems().last()->childItems();
    for (QGraphicsItem *item : items) {
        if (item->toGraphicsObject()->objectName() == QLatin1String("cell-d"))
            cell = item->toGraphicsObject();
    }
    QVERIFY(cell);
    scene.observer->setSelection({cell});
    QCOMPARE(namesOf(scene.observer->selection()), names({"cell-d"}));
    QVERIFY(QMetaObject::invokeMethod(scene.root(), "dropLast"));
    QTRY_VERIFY(scene.observer->selection().isEmpty());
}

OBSERVER_TEST_MAIN(tst_ObserverModels)
#include "tst_observermodels.moc"
