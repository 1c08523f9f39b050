// What the user sees: the view rendered to an image shows the selection frames, the marquee
// rectangle and the highlight frames where their items are, and only there.

#include "testmain.h"

#include "common/selectiontestsupport.h"

#include <QtGui/qimage.h>

using namespace SelectionTest;

namespace {

const QColor frameColor(108, 141, 221);
const QColor innerHighlight(0, 22, 159);
const QColor outerHighlight(158, 199, 255);
const QColor colorOfA(0xf0, 0xe0, 0xff);
const QColor colorOfB(0xff, 0xf0, 0xc0);
const QColor colorOfC(0xe0, 0xff, 0xe0);
const QColor colorOfD(0xff, 0xe0, 0xe0);
const QColor background(Qt::white);

QString describe(const QColor &color)
{
    return color.name();
}

} // namespace

// Compares one pixel and names it when it differs.
#define COMPARE_PIXEL(image, x, y, color)                                                          \
    QVERIFY2(QColor((image).pixel((x), (y))) == (color),                                           \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")                             \
                            .arg(x)                                                                \
                            .arg(y)                                                                \
                            .arg(describe(QColor((image).pixel((x), (y)))))                        \
                            .arg(describe(color))))

class tst_LiveSelectionToolRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sceneAlone();
    void selectionFrame();
    void frameMovesWithItsItem();
    void marqueeRectangle();
    void highlightFrame();
    void linesAreNotPicked();

private:
    QImage grab() const { return scene->view.grab().toImage(); }

    SelectionScene *scene = nullptr;
};

void tst_LiveSelectionToolRender::init()
{
    scene = new SelectionScene;
    scene->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene->view));
    QCOMPARE(scene->view.size(), QSize(300, 240));
}

void tst_LiveSelectionToolRender::cleanup()
{
    delete scene;
    scene = nullptr;
}

// Without a selection or highlight the scene shows just the application's colours.
void tst_LiveSelectionToolRender::sceneAlone()
{
    const QImage image = grab();
    COMPARE_PIXEL(image, 40, 70, colorOfA);
    COMPARE_PIXEL(image, 39, 70, colorOfB);
    COMPARE_PIXEL(image, 99, 70, colorOfA);
    COMPARE_PIXEL(image, 100, 70, colorOfB);
    COMPARE_PIXEL(image, 60, 200, background);
}

void tst_LiveSelectionToolRender::selectionFrame()
{
    // a spans 40 to 100 both ways; its frame runs along those lines.
    scene->leftPress(QPoint(50, 50));
    scene->leftRelease(QPoint(50, 50));
    QCOMPARE(scene->selected(), names({"a"}));
    const QImage image = grab();

    for (int along : {45, 70, 95}) {
        COMPARE_PIXEL(image, 40, along, frameColor); // left
        COMPARE_PIXEL(image, 100, along, frameColor); // right
        COMPARE_PIXEL(image, along, 40, frameColor); // top
        COMPARE_PIXEL(image, along, 100, frameColor); // bottom
        // Inside and outside the lines the application shows through.
        COMPARE_PIXEL(image, 41, along, colorOfA);
        COMPARE_PIXEL(image, 39, along, colorOfB);
        COMPARE_PIXEL(image, 99, along, colorOfA);
        COMPARE_PIXEL(image, 101, along, colorOfB);
        COMPARE_PIXEL(image, along, 41, colorOfA);
        COMPARE_PIXEL(image, along, 39, colorOfB);
    }
    COMPARE_PIXEL(image, 70, 70, colorOfA);

    // Clicking the background takes the frame away.
    scene->leftPress(QPoint(60, 200));
    const QImage cleared = grab();
    COMPARE_PIXEL(cleared, 40, 70, colorOfA);
    COMPARE_PIXEL(cleared, 70, 40, colorOfA);
}

void tst_LiveSelectionToolRender::frameMovesWithItsItem()
{
    scene->select(names({"a"}));
    QGraphicsObject *a = scene->item("a");
    a->setPos(55, 45);
    // The frame follows on the next pass of the event loop.
    QCoreApplication::sendPostedEvents();
    const QImage image = grab();

    COMPARE_PIXEL(image, 55, 70, frameColor);
    COMPARE_PIXEL(image, 115, 70, frameColor);
    COMPARE_PIXEL(image, 70, 45, frameColor);
    COMPARE_PIXEL(image, 70, 105, frameColor);
    // Where the frame was, b now shows.
    COMPARE_PIXEL(image, 40, 70, colorOfB);
    COMPARE_PIXEL(image, 70, 40, colorOfB);
    COMPARE_PIXEL(image, 56, 70, colorOfA);
}

void tst_LiveSelectionToolRender::marqueeRectangle()
{
    scene->d->_q_changeToMarqueeSelectTool();
    // Over the empty background, from (60, 200) to (150, 230): snapped to pixel centres, the
    // outline covers columns 60 and 150 and rows 200 and 230.
    scene->leftPress(QPoint(60, 200));
    scene->advance(60);
    scene->leftDrag(QPoint(150, 230));
    QVERIFY(scene->tool()->marquee().marquee().isVisible());
    const QImage image = grab();

    const QColor outline(Qt::black);
    COMPARE_PIXEL(image, 60, 215, outline);
    COMPARE_PIXEL(image, 150, 215, outline);
    COMPARE_PIXEL(image, 100, 200, outline);
    COMPARE_PIXEL(image, 100, 230, outline);
    // Inside, the white background under a translucent grey.
    const QColor inside(image.pixel(100, 215));
    QVERIFY2(inside != background && inside.red() == inside.green()
                 && inside.green() == inside.blue() && inside.red() > 200,
             qPrintable(describe(inside)));
    COMPARE_PIXEL(image, 61, 215, inside);
    COMPARE_PIXEL(image, 149, 229, inside);
    // Outside, nothing.
    COMPARE_PIXEL(image, 59, 215, background);
    COMPARE_PIXEL(image, 151, 215, background);
    COMPARE_PIXEL(image, 100, 199, background);
    COMPARE_PIXEL(image, 100, 231, background);

    scene->leftRelease(QPoint(150, 230));
    const QImage after = grab();
    COMPARE_PIXEL(after, 60, 215, background);
    COMPARE_PIXEL(after, 100, 215, background);
}

void tst_LiveSelectionToolRender::highlightFrame()
{
    // Hovering c highlights it: c spans 20 to 120.
    scene->move(QPoint(115, 115));
    QCOMPARE(scene->highlighted(), names({"c"}));
    QTRY_COMPARE(scene->highlighter()->fadeStep(), 10);
    const QImage image = grab();

    for (int along : {25, 70, 115}) {
        COMPARE_PIXEL(image, 20, along, innerHighlight);
        COMPARE_PIXEL(image, 19, along, outerHighlight);
        COMPARE_PIXEL(image, 120, along, innerHighlight);
        COMPARE_PIXEL(image, 121, along, outerHighlight);
        COMPARE_PIXEL(image, along, 20, innerHighlight);
        COMPARE_PIXEL(image, along, 19, outerHighlight);
        COMPARE_PIXEL(image, along, 120, innerHighlight);
        COMPARE_PIXEL(image, along, 121, outerHighlight);
    }
    // One pixel in from the inner line, and two out from it, the application shows.
    COMPARE_PIXEL(image, 21, 70, colorOfC);
    COMPARE_PIXEL(image, 18, 70, colorOfD);

    // A move takes both lines along and leaves the faded-in outer one as it was.
    scene->item("c")->setX(25);
    QCoreApplication::sendPostedEvents();
    const QImage moved = grab();
    COMPARE_PIXEL(moved, 25, 70, innerHighlight);
    COMPARE_PIXEL(moved, 24, 70, outerHighlight);
    COMPARE_PIXEL(moved, 20, 70, colorOfD);
    COMPARE_PIXEL(moved, 19, 70, colorOfD);

    // Leaving the item takes the frame away.
    scene->move(QPoint(60, 200));
    const QImage gone = grab();
    COMPARE_PIXEL(gone, 25, 70, colorOfC);
}

// The lines lie over the items, yet clicks and hovering reach the item beneath them.
void tst_LiveSelectionToolRender::linesAreNotPicked()
{
    scene->select(names({"b"}));
    scene->move(QPoint(30, 70));
    QTRY_COMPARE(scene->highlighter()->fadeStep(), 10);
    const QImage image = grab();
    // b's left edge carries both its selection frame and its highlight.
    const QColor onEdge(image.pixel(30, 70));
    QVERIFY2(onEdge == frameColor || onEdge == innerHighlight, qPrintable(describe(onEdge)));
    QCOMPARE(scene->highlighted(), names({"b"}));

    scene->leftPress(QPoint(30, 70), Qt::ShiftModifier);
    QCOMPARE(scene->selected(), names({"b"}));
    scene->leftPress(QPoint(30, 70), Qt::ControlModifier);
    QCOMPARE(scene->selected(), QStringList());
    scene->leftPress(QPoint(29, 70));
    QCOMPARE(scene->selected(), names({"c"}));
}

OBSERVER_TEST_MAIN(tst_LiveSelectionToolRender)
#include "tst_liveselectiontoolrender.moc"
