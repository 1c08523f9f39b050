// The observer over a scrolled Flickable: it picks and frames the items where the scrolled
// content shows them, and in design mode a drag selects instead of scrolling.

#include "testmain.h"

#include "common/selectiontestsupport.h"

using namespace SelectionTest;

namespace {

class FlickableScene : public DesignScene
{
public:
    FlickableScene() : DesignScene(QStringLiteral("flickable.qml"), QStringLiteral("views"))
    {
        // Scrolled so that the marker at (20, 200) of the content shows at (20, 50).
        item("flick")->setProperty("contentY", 150);
        takeSent();
    }
};

} // namespace

class tst_ObserverFlickable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickInScrolledContent();
    void designModeDragDoesNotScroll();
};

void tst_ObserverFlickable::pickInScrolledContent()
{
    FlickableScene scene;
    scene.click(QPoint(30, 60));
    // At the top level a click picks the Flickable, the root's child that holds the marker.
    QCOMPARE(scene.selected(), names({"flick"}));
    // Inside the content's context it picks the marker where the scrolled content shows it.
    scene.d->subcomponentEditorTool->pushContext(scene.item("page"));
    scene.click(QPoint(30, 60));
    QCOMPARE(scene.selected(), names({"marker"}));
    QCOMPARE(scene.frameRect("marker"), QRectF(20, 50, 40, 40));
    // Scrolled further, the frame follows the marker.
    scene.item("flick")->setProperty("contentY", 180);
    QCOMPARE(scene.frameRect("marker"), QRectF(20, 20, 40, 40));
}

void tst_ObserverFlickable::designModeDragDoesNotScroll()
{
    FlickableScene scene;
    scene.mouse(QEvent::MouseButtonPress, QPoint(100, 150), Qt::LeftButton, Qt::LeftButton);
    for (int y = 140; y >= 50; y -= 10)
        scene.mouse(QEvent::MouseMove, QPoint(100, y), Qt::NoButton, Qt::LeftButton);
    scene.mouse(QEvent::MouseButtonRelease, QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(scene.item("flick")->property("contentY").toReal(), 150.0);
    QCOMPARE(scene.item("flick")->property("moving").toBool(), false);
    QCOMPARE(scene.root()->property("clicks").toInt(), 0);
    // Out of design mode the same drag scrolls.
    scene.setDesignMode(false);
    scene.mouse(QEvent::MouseButtonPress, QPoint(100, 150), Qt::LeftButton, Qt::LeftButton);
    for (int y = 140; y >= 50; y -= 10)
        scene.mouse(QEvent::MouseMove, QPoint(100, y), Qt::NoButton, Qt::LeftButton);
    QVERIFY(scene.item("flick")->property("contentY").toReal() > 150.0);
    scene.mouse(QEvent::MouseButtonRelease, QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
}

OBSERVER_TEST_MAIN(tst_ObserverFlickable)
#include "tst_observerflickable.moc"
