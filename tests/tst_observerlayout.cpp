// The observer on anchored, positioned, rotated and scaled items: a click picks what shows under
// the pointer, hovering highlights it, and the selection frames follow when the layout moves
// the items.

#include "testmain.h"

#include "common/selectiontestsupport.h"

using namespace SelectionTest;

namespace {

// The laid-out scene, observed in design mode with the selection tool current.
class LayoutScene : public DesignScene
{
public:
    LayoutScene() : DesignScene(QStringLiteral("laidout.qml"), QStringLiteral("layout")) { }

    void select(const QStringList &names) { observer->setSelection(items(names)); }
};

} // namespace

class tst_ObserverLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pick_data();
    void pick();
    void framesFollowLayout();
};

void tst_ObserverLayout::pick_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QStringList>("picked");

    QTest::newRow("anchored item where its anchors put it")
        << QPoint(95, 60) << names({"anchored"});
    QTest::newRow("second item of a row") << QPoint(80, 170) << names({"row"});
    QTest::newRow("rotated item where it shows") << QPoint(230, 65) << names({"rotated"});
    QTest::newRow("rotated item, not where it was") << QPoint(255, 40) << QStringList();
    QTest::newRow("scaled item beyond its own size") << QPoint(193, 143) << names({"scaled"});
}

void tst_ObserverLayout::pick()
{
    QFETCH(QPoint, pos);
    QFETCH(QStringList, picked);
    LayoutScene scene;
    scene.mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    scene.mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(scene.selected(), picked);
    // Hovering highlights the same item.
    scene.select({});
    scene.mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    QCOMPARE(scene.highlighted(), picked);
}

void tst_ObserverLayout::framesFollowLayout()
{
    LayoutScene scene;
    scene.select(names({"anchored", "second", "rotated", "scaled"}));
    QCOMPARE(scene.frameRect("anchored"), QRectF(80, 50, 30, 20));
    QCOMPARE(scene.frameRect("second"), QRectF(60, 150, 40, 40));
    QCOMPARE(scene.frameRect("rotated"), QRectF(220, 10, 20, 60));
    QCOMPARE(scene.frameRect("scaled"), QRectF(190, 140, 40, 40));

    // The anchor target grows: the anchored item moves, and its frame with it.
    scene.item("target")->setProperty("width", 100);
    scene.item("target")->setProperty("height", 20);
    QCOMPARE(scene.frameRect("anchored"), QRectF(120, 30, 30, 20));
    // The row's first item grows: the second moves along.
    scene.item("first")->setProperty("width", 60);
    QCOMPARE(scene.frameRect("second"), QRectF(80, 150, 40, 40));
    // Hidden, the first item leaves its place to the second.
    scene.item("first")->setVisible(false);
    QCOMPARE(scene.frameRect("second"), QRectF(10, 150, 40, 40));
    // Scaled back to its own size.
    scene.item("scaled")->setScale(1);
    QCOMPARE(scene.frameRect("scaled"), QRectF(200, 150, 20, 20));
}

OBSERVER_TEST_MAIN(tst_ObserverLayout)
#include "tst_observerlayout.moc"
