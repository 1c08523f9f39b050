// The color picker: which color a pick reports (items, the background, translucency), when it
// reports, the cursor, and the ColorChanged message to the client.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "colorpickertool.h"

using namespace ToolsTest;

namespace {

// How a row of pickedColor() sets up the view: no brush, an opaque brush, or the same color with
// alpha 40.
enum Background { NoBackground, BrushBackground, TranslucentBrush };

// Design mode with the color picker chosen by the client, in a shown view.
void pickerScene(ToolScene &scene)
{
    QVERIFY(scene.show());
    scene.setDesignMode(true);
    scene.inject(message(ObserverProtocol::ChangeTool, qint32(ObserverProtocol::ColorPickerTool)));
    QCOMPARE(scene.d->currentTool, scene.d->colorPickerTool);
    // Drops what was sent during the setup, so that a test sees only the messages it causes
    // itself.
    scene.takeSent();
}

// A move event names no button of its own; the left button in the held state is what makes this a
// drag and not a hover.
void drag(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

// Takes the arguments of one recorded emission, whose first entry is the color.
QColor colorOf(const QList<QVariant> &signalArguments)
{
    return signalArguments.at(0).value<QColor>();
}

} // namespace

// Apart from initialColor(), the tests prepare the scene with pickerScene(), send mouse events to
// the viewport and compare what comes out: the signals of the tool and the observer, the stored
// color and the messages to the client. Spies are created after the setup, so they count only what
// the test does.
class tst_ColorPickerTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initialColor();
    void pickedColor_data();
    void pickedColor();
    void pickOnZoomedView();
    void clickReportsOnceAtRelease();
    void dragReportsEveryMove();
    void crossCursorAtOnce();
    void colorKeptWhileAnotherToolIsActive();
};

void tst_ColorPickerTool::initialColor()
{
    ToolScene scene;
    const QColor color = scene.d->colorPickerTool->selectedColor();
    QCOMPARE(color, QColor(0, 0, 0, 255));
    // A default-constructed QColor also reads as 0, 0, 0 but has the spec Invalid, so this asks
    // for a real black.
    QCOMPARE(color.spec(), QColor::Rgb);
}

void tst_ColorPickerTool::pickedColor_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("background");
    QTest::addColumn<QColor>("expected");

    const QPoint nothing(390, 290);
    const QPoint half(330, 50);
    QTest::newRow("an item") << QPoint(25, 25) << int(BrushBackground) << QColor(Qt::red);
    QTest::newRow("the topmost of nested items")
        << QPoint(40, 40) << int(BrushBackground) << QColor(Qt::yellow);
    QTest::newRow("no item: the background brush")
        << nothing << int(BrushBackground) << QColor(10, 200, 30);
    QTest::newRow("no item, no brush: the palette's base")
        << nothing << int(NoBackground) << QColor(1, 2, 3);
    QTest::newRow("a translucent brush counts as opaque")
        << nothing << int(TranslucentBrush) << QColor(10, 200, 30);
    // #800000ff: blue at 128/255 over the background.
    QTest::newRow("half-transparent item over the brush")
        << half << int(BrushBackground) << QColor(5, 100, 143);
    // The background keeps a share of 127/255: green is 2 * 127/255, about 1, and blue 128 + 3 *
    // 127/255, about 129. Over the brush, blue is 128 + 30 * 127/255, about 143.
    QTest::newRow("half-transparent item over the base")
        << half << int(NoBackground) << QColor(0, 1, 129);
}

void tst_ColorPickerTool::pickedColor()
{
    QFETCH(QPoint, pos);
    QFETCH(int, background);
    QFETCH(QColor, expected);

    ToolScene scene;
    QPalette palette = scene.view.palette();
    // An unusual base color, so that a pick falling back to it cannot be mistaken for plain black
    // or white.
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    scene.view.setPalette(palette);
    // NoBackground matches neither branch and leaves the view without a brush from the test.
    if (background == BrushBackground)
        scene.view.setBackgroundBrush(QColor(10, 200, 30));
    else if (background == TranslucentBrush)
        scene.view.setBackgroundBrush(QColor(10, 200, 30, 40));
    pickerScene(scene);
    QSignalSpy picked(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);

    press(scene.viewport, pos);
    release(scene.viewport, pos);

    QCOMPARE(picked.count(), 1);
    const QColor color = colorOf(picked.first());
    // Blending may round either way.
    QVERIFY2(qAbs(color.red() - expected.red()) <= 1 && qAbs(color.green() - expected.green()) <= 1
                 && qAbs(color.blue() - expected.blue()) <= 1,
             qPrintable(color.name()));
    // The report is opaque even where the item or the brush is translucent.
    QCOMPARE(color.alpha(), 255);
    QCOMPARE(scene.d->colorPickerTool->selectedColor(), color);
    // The message must carry exactly the color of the signal, rounding included, so it is built
    // from the picked color and not from the expected one. name() leaves out alpha.
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ColorChanged ") + color.name()});
}

// Positions are the viewport's: with the view zoomed the pixel shows another scene point.
void tst_ColorPickerTool::pickOnZoomedView()
{
    ToolScene scene;
    pickerScene(scene);
    scene.view.setTransform(QTransform::fromScale(4, 4));
    // At scale 4 this rect covers 400 x 300 pixels from the viewport's origin, so pixel (10, 10)
    // shows x = 200 + 10 / 4 = 202.5 and y = 20 + 10 / 4 = 22.5.
    scene.view.setSceneRect(QRectF(200, 20, 100, 75));
    QSignalSpy picked(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);

    press(scene.viewport, QPoint(10, 10));
    release(scene.viewport, QPoint(10, 10)); // scene (202.5, 22.5): plain
    release(scene.viewport, QPoint(350, 20)); // scene (287.5, 25): between plain and half

    // The second release had no press before it and reports all the same.
    QCOMPARE(picked.count(), 2);
    QCOMPARE(colorOf(picked.at(0)), QColor(0, 255, 0));
    QCOMPARE(colorOf(picked.at(1)), scene.view.palette().color(QPalette::Base));
}

void tst_ColorPickerTool::clickReportsOnceAtRelease()
{
    ToolScene scene;
    pickerScene(scene);
    QSignalSpy toolPicked(scene.d->colorPickerTool, &ColorPickerTool::selectedColorChanged);
    QSignalSpy picked(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);

    press(scene.viewport, QPoint(25, 25));
    // Neither the press nor a move without a held button reports.
    hover(scene.viewport, QPoint(240, 60));
    QCOMPARE(picked.count(), 0);
    QCOMPARE(scene.takeSent(), QStringList());

    release(scene.viewport, QPoint(240, 60));
    QCOMPARE(toolPicked.count(), 1);
    QCOMPARE(picked.count(), 1);
    // The color comes from where the button was released, not from the red item where it was
    // pressed.
    QCOMPARE(colorOf(picked.first()), QColor(0, 255, 0));
    QCOMPARE(scene.takeSent(), QStringList {QStringLiteral("ColorChanged #00ff00")});
}

// Every move with the button held reports, also when the color stays the same.
void tst_ColorPickerTool::dragReportsEveryMove()
{
    ToolScene scene;
    pickerScene(scene);
    QSignalSpy picked(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);

    press(scene.viewport, QPoint(25, 25));
    drag(scene.viewport, QPoint(26, 25));
    drag(scene.viewport, QPoint(27, 25));
    drag(scene.viewport, QPoint(240, 60));
    release(scene.viewport, QPoint(240, 60));

    QList<QColor> colors;
    for (const QList<QVariant> &args : qAsConst(picked))
        colors.append(colorOf(args));
    const QColor red(Qt::red), green(0, 255, 0);
    // Three moves and the release make four reports; the press adds none. The repeated red and
    // green show that equal colors are not merged.
    QCOMPARE(colors, (QList<QColor> {red, red, green, green}));
    QCOMPARE(scene.takeSent().size(), 4);
}

void tst_ColorPickerTool::crossCursorAtOnce()
{
    ToolScene scene;
    pickerScene(scene);
    // No mouse event has been sent yet: choosing the tool is enough to set the cursor, and leaving
    // it below is enough to restore the arrow.
    QCOMPARE(scene.view.cursor().shape(), Qt::CrossCursor);

    scene.d->_q_changeToZoomTool();
    QCOMPARE(scene.view.cursor().shape(), Qt::ArrowCursor);
}

void tst_ColorPickerTool::colorKeptWhileAnotherToolIsActive()
{
    ToolScene scene;
    pickerScene(scene);
    press(scene.viewport, QPoint(25, 25));
    release(scene.viewport, QPoint(25, 25));
    // Created after the first pick, so any count above zero would come from the tool changes or
    // from the click made with the other tool.
    QSignalSpy picked(scene.observer, &QDeclarativeViewObserver::selectedColorChanged);
    scene.takeSent();

    scene.d->_q_changeToSingleSelectTool();
    press(scene.viewport, QPoint(240, 60));
    release(scene.viewport, QPoint(240, 60));
    scene.d->_q_changeToColorPickerTool();

    // The click at (240, 60) went to the selection tool, so the picker still holds the red of its
    // own last pick and does not report it again on return.
    QCOMPARE(scene.d->colorPickerTool->selectedColor(), QColor(Qt::red));
    QCOMPARE(picked.count(), 0);
    // Changing tools and selecting may send messages of their own, so only ColorChanged is ruled
    // out.
    QVERIFY(!scene.takeSent().join(QLatin1Char(' ')).contains(QLatin1String("ColorChanged")));
}

OBSERVER_TEST_MAIN(tst_ColorPickerTool)

#include "tst_colorpickertool.moc"
