// What stays on the screen: the view repaints only what changed, and after frames, highlight
// boxes, the marquee and the subcomponent mask move, fade and disappear, the picture the window
// holds is pixel for pixel the one a full repaint of the scene gives: nothing is left behind.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include "subcomponentmasklayeritem.h"

#include <QtCore/qtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>

using namespace SelectionTest;

namespace {

// The area each paint event of a widget covers.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Empty when the two images are the same, else where they first differ.
QString difference(const QImage &screen, const QImage &rendered)
{
    if (screen.size() != rendered.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) != rendered.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3 on the screen, %4 when repainted")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(screen.pixel(x, y)).name(), QColor(rendered.pixel(x, y)).name());
        }
    }
    return QString();
}

enum Gesture {
    FrameMoves,
    FrameGoes,
    AncestorMovesFrame,
    BoxFadesAndMoves,
    BoxGoes,
    MarqueeGrowsShrinksEnds,
    MaskFadesFollowsGoes,
    TextWiderThanItsItemMoves,
};

} // namespace

// Once the view has caught up, the window and a full repaint agree. The view is painted afresh
// only then: a scene painted while it has changes pending takes them as painted, and the window
// would never get them.
#define VERIFY_ON_SCREEN()                                                                         \
    do {                                                                                           \
        catchUp();                                                                                 \
        const QString differs = difference(onScreen(), rendered());                                \
        QVERIFY2(differs.isEmpty(), qPrintable(differs));                                          \
    } while (false)

class tst_OverlayRepaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void repaintsOnlyWhatChanged();
    void noTraces_data();
    void noTraces();
    void framesAreCutAtTheViewsEdge();

private:
    // What the window shows, as the backing store holds it.
    QImage onScreen() const
    {
        QWindow *window = scene->view.windowHandle();
        return window->screen()
            ->grabWindow(scene->view.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The view painted afresh, all of it.
    QImage rendered() const
    {
        return scene->view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The posted events a change sets off: the scene's updates, then the repaint they ask for.
    static void catchUp()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
    }
    QTimer *highlightTimer() const { return scene->highlighter()->findChild<QTimer *>(); }
    void stepFade() { QVERIFY(QMetaObject::invokeMethod(scene->highlighter(), "animTimeout")); }

    SelectionScene *scene = nullptr;
};

void tst_OverlayRepaint::init()
{
    scene = new SelectionScene(QStringLiteral("repaint.qml"));
    scene->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene->view));
    QCOMPARE(scene->view.size(), QSize(300, 240));
    VERIFY_ON_SCREEN();
}

void tst_OverlayRepaint::cleanup()
{
    delete scene;
    scene = nullptr;
}

// A frame that moves a few pixels repaints around where it was and is, not the whole view.
void tst_OverlayRepaint::repaintsOnlyWhatChanged()
{
    QCOMPARE(scene->view.viewportUpdateMode(), QGraphicsView::BoundingRectViewportUpdate);
    scene->select(names({"a"}));
    VERIFY_ON_SCREEN();

    PaintRecorder recorder(scene->viewport);
    scene->item("a")->setX(14);
    catchUp();
    const QRect painted = recorder.painted.boundingRect();
    VERIFY_ON_SCREEN();
    // a and its frame covered (40, 40) to (100, 100) and cover (44, 40) to (104, 100) now; the
    // view repaints two pixels around.
    QCOMPARE(painted, QRect(QPoint(38, 38), QPoint(105, 101)));
}

void tst_OverlayRepaint::noTraces_data()
{
    QTest::addColumn<int>("gesture");
    QTest::newRow("a frame moves with its item") << int(FrameMoves);
    QTest::newRow("a frame goes with the selection") << int(FrameGoes);
    QTest::newRow("an ancestor moves a frame") << int(AncestorMovesFrame);
    QTest::newRow("a highlight box fades in and moves") << int(BoxFadesAndMoves);
    QTest::newRow("a highlight box goes") << int(BoxGoes);
    QTest::newRow("the marquee grows, shrinks and ends") << int(MarqueeGrowsShrinksEnds);
    QTest::newRow("the mask fades in, follows its context and goes") << int(MaskFadesFollowsGoes);
    QTest::newRow("a text wider than its item moves") << int(TextWiderThanItsItemMoves);
}

void tst_OverlayRepaint::noTraces()
{
    QFETCH(int, gesture);
    QGraphicsObject *a = scene->item("a");
    QGraphicsObject *b = scene->item("b");
    QGraphicsObject *group = scene->item("group");

    switch (Gesture(gesture)) {
    case FrameMoves:
        scene->select(names({"a", "group"}));
        VERIFY_ON_SCREEN();
        for (int step = 0; step < 4; ++step) {
            a->setPos(a->x() + 7, a->y() + 3);
            VERIFY_ON_SCREEN();
        }
        a->setProperty("width", 20);
        VERIFY_ON_SCREEN();
        break;
    case FrameGoes:
        scene->select(names({"a", "group"}));
        VERIFY_ON_SCREEN();
        scene->select(names({"group"}));
        VERIFY_ON_SCREEN();
        scene->select(QStringList());
        VERIFY_ON_SCREEN();
        break;
    case AncestorMovesFrame:
        scene->select(names({"a"}));
        VERIFY_ON_SCREEN();
        b->setPos(b->x() + 11, b->y() + 5);
        VERIFY_ON_SCREEN();
        b->setRotation(10);
        VERIFY_ON_SCREEN();
        break;
    case BoxFadesAndMoves:
        scene->move(QPoint(200, 60)); // over group's child: the group is framed
        QCOMPARE(scene->highlighted(), names({"group"}));
        highlightTimer()->stop();
        VERIFY_ON_SCREEN();
        for (int step = 1; step <= 10; ++step) {
            stepFade();
            if (step % 3 == 0)
                group->setX(group->x() - 4);
            VERIFY_ON_SCREEN();
        }
        break;
    case BoxGoes:
        scene->move(QPoint(60, 60));
        QCOMPARE(scene->highlighted(), names({"b"}));
        highlightTimer()->stop();
        for (int step = 1; step <= 5; ++step)
            stepFade();
        VERIFY_ON_SCREEN();
        scene->move(QPoint(200, 200)); // the background: no highlight
        QCOMPARE(scene->highlighted(), QStringList());
        VERIFY_ON_SCREEN();
        break;
    case MarqueeGrowsShrinksEnds:
        scene->d->_q_changeToMarqueeSelectTool();
        scene->leftPress(QPoint(60, 150));
        scene->advance(60);
        for (const QPoint &to : {QPoint(150, 200), QPoint(250, 230), QPoint(90, 170)}) {
            scene->leftDrag(to);
            QVERIFY(scene->tool()->marquee().marquee().isVisible());
            VERIFY_ON_SCREEN();
        }
        scene->leftRelease(QPoint(90, 170));
        QVERIFY(!scene->tool()->marquee().marquee().isVisible());
        VERIFY_ON_SCREEN();
        break;
    case MaskFadesFollowsGoes: {
        SubcomponentEditorTool *tool = scene->d->subcomponentEditorTool;
        QTimer *timer = tool->findChild<QTimer *>();
        tool->enterItem(group);
        QVERIFY(tool->mask()->isVisible());
        timer->stop();
        for (int step = 0; step < 4; ++step) {
            QVERIFY(QMetaObject::invokeMethod(tool, "animate"));
            VERIFY_ON_SCREEN();
        }
        group->setPos(group->x() - 20, group->y() + 15);
        VERIFY_ON_SCREEN();
        scene->d->_q_changeContextPathIndex(0);
        VERIFY_ON_SCREEN();
        break;
    }
    case TextWiderThanItsItemMoves: {
        QGraphicsObject *label = scene->item("label");
        scene->select(names({"label"}));
        VERIFY_ON_SCREEN();
        label->setPos(label->x() + 9, label->y() + 6);
        VERIFY_ON_SCREEN();
        label->setProperty("clip", true);
        VERIFY_ON_SCREEN();
        label->setProperty("clip", false);
        VERIFY_ON_SCREEN();
        break;
    }
    }
}

// A delegate half scrolled out of a clipping Flickable shows half a frame and half a highlight,
// and they follow it as the view scrolls on, leaving nothing outside the view.
void tst_OverlayRepaint::framesAreCutAtTheViewsEdge()
{
    delete scene;
    scene = new SelectionScene(QStringLiteral("clipped.qml"));
    scene->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene->view));
    const QColor frameColor(108, 141, 221);
    const QColor white(Qt::white);

    // straddling covers (60, 130) to (100, 170) of the scene; the view ends at y = 150.
    scene->select(names({"straddling"}));
    VERIFY_ON_SCREEN();
    QImage image = onScreen();
    QCOMPARE(QColor(image.pixel(60, 140)), frameColor);
    QCOMPARE(QColor(image.pixel(60, 155)), white);
    QCOMPARE(QColor(image.pixel(80, 169)), white);

    scene->item("flick")->setProperty("contentY", 30);
    VERIFY_ON_SCREEN();
    image = onScreen();
    QCOMPARE(QColor(image.pixel(60, 120)), frameColor);
    QCOMPARE(QColor(image.pixel(80, 100)), frameColor); // the top edge, scrolled up with it
    QCOMPARE(QColor(image.pixel(80, 140)), frameColor); // the bottom edge, in sight now
    QCOMPARE(QColor(image.pixel(60, 155)), white);

    // Its highlight is cut the same way: scrolled up to (60, 30), it shows from y = 50 on.
    scene->select(QStringList());
    scene->highlighter()->highlightItems({scene->item("straddling")});
    highlightTimer()->stop();
    scene->item("flick")->setProperty("contentY", 100);
    VERIFY_ON_SCREEN();
    image = onScreen();
    QCOMPARE(QColor(image.pixel(60, 60)), QColor(0, 22, 159));
    QCOMPARE(QColor(image.pixel(80, 50)), QColor(0, 22, 159));
    QCOMPARE(QColor(image.pixel(80, 30)), white);
    QCOMPARE(QColor(image.pixel(59, 40)), white);
}

OBSERVER_TEST_MAIN(tst_OverlayRepaint)
#include "tst_overlayrepaint.moc"
