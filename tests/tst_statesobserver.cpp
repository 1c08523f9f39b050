// The observer on a scene that a transition changes: the selection frames and the hover
// highlight stay on an item while the transition moves and resizes it.

#include "testmain.h"

#include "common/observertestsupport.h"

#include "boundingbox.h"
#include "boundingboxpolygonitem.h"
#include "boundingrecthighlighter.h"
#include "common/manualclock.h"
#include "liveselectiontool.h"

#include <QtCore/private/qabstractanimation_p.h>

using namespace ObserverTest;

// The item is selected and highlighted before the transition starts, so both outlines exist
// already and have to be carried along. Time moves by hand through the clock, which makes the
// midpoint an exact position to compare and not a matter of timing.
class tst_StatesObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void framesFollowATransition();
};

void tst_StatesObserver::initTestCase()
{
    // Runs ahead of the test function, so the variable is in place when the scene loads its QML.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_StatesObserver::framesFollowATransition()
{
    // Declared before the scene, so it also outlives it.
    ManualClock clock;
    ObservedScene scene(QStringLiteral("../states/transition.qml"));
    QCOMPARE(scene.view.status(), QDeclarativeView::Ready);
    scene.setDesignMode(true);
    QGraphicsObject *box = scene.item("box");
    QVERIFY(box);
    scene.observer->setSelection({box});
    scene.d->highlighter->highlightItems({box});

    const SelectionFrameSet &frames = scene.d->selectionTool->frames();
    // A missing frame gives a null rectangle, which fails the comparison instead of crashing.
    auto frame = [&frames, box] {
        QGraphicsPolygonItem *polygon = frames.frameFor(box);
        return polygon ? polygon->polygon().boundingRect() : QRectF();
    };
    auto highlight = [&scene, box] {
        const QList<BoundingBox *> boxes = scene.d->highlighter->boxes();
        for (BoundingBox *candidate : boxes) {
            if (candidate->trackedItem == box)
                return candidate->innerPolygon->polygon().boundingRect();
        }
        return QRectF();
    };
    QCOMPARE(frame(), QRectF(10, 10, 40, 30));
    QCOMPARE(highlight(), QRectF(10, 10, 40, 30));

    scene.root()->setProperty("state", QStringLiteral("moved"));
    // The wait processes events until an animation is registered as running, so the ticks below
    // count towards the transition.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    clock.tick(5);
    // Halfway: x 90, y 50, width 60.
    QCOMPARE(box->x(), 90.0);
    // Between 10 and 170, 10 and 90, 40 and 80; the height stays 30.
    QCOMPARE(frame(), QRectF(90, 50, 60, 30));
    QCOMPARE(highlight(), QRectF(90, 50, 60, 30));
    // Five ticks made half the way, so ten run past the end, where the outlines have to stay put.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        clock.tick();
    }
    QCOMPARE(frame(), QRectF(170, 90, 80, 30));
    QCOMPARE(highlight(), QRectF(170, 90, 80, 30));
}

OBSERVER_TEST_MAIN(tst_StatesObserver)
#include "tst_statesobserver.moc"
