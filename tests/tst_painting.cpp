/*
 * Loads small QML scenes into a PaintingScene, renders them to an image and compares chosen pixels
 * with expected colours. Where a test has rows, its _data slot fills a table of QML fragments and
 * expectations, and the test slot of the same name runs once per row. A Probes list pairs points
 * with colours and goes through checkProbes(), which allows each channel a small tolerance. Tests
 * that need the live objects find them by objectName, change them and render again. Pictures come
 * from small fixture files whose colour layout the probe points rely on, so a changed fixture
 * means new probes.
 */
#include "common/paintingscene.h"
#include "common/testfixture.h"
#include "qdeclarativeanimatedimage.h"
#include "qdeclarativeborderimage.h"
#include "qdeclarativegradientstop.h"
#include "qdeclarativeimage.h"
#include "qdeclarativerectangle.h"
#include "qdeclarativesystempalette.h"
#include "testmain.h"

#include <QtCore/qregularexpression.h>
#include <QtGui/qpalette.h>
#include <QtTest/qsignalspy.h>

// Rectangles with gradients, images in every fill mode, border images, animated images and the
// system palette, checked by the pixels they paint.
class tst_Painting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs these slots in the order declared here, initTestCase() first. A slot whose name
    // ends in _data is not a test itself: it is called to build the table for the test it is named
    // after.
    void initTestCase();
    void gradients_data();
    void gradients();
    void gradientFollowsItsStops();
    void imageFillModes_data();
    void imageFillModes();
    void aspectFitWithOneSideGiven();
    void imageLoading_data();
    void imageLoading();
    void missingImageWarnsWithItsPlace();
    void asynchronousImage();
    void requestedSourceSize();
    void borderImages_data();
    void borderImages();
    void borderImageFromGridFile();
    void animatedImage();
    void systemPalette();
    void boundingRectsCoverWhatIsPainted_data();
    void boundingRectsCoverWhatIsPainted();

private:
    // QtTest uses one instance of the class for the whole run, so this scene is shared by the
    // tests and each of them starts with its own load().
    PaintingScene m_scene;
};

using Probes = QList<QPair<QPoint, QColor>>;
// Test table columns travel in a QVariant, which needs the type declared as a metatype, at global
// scope. The alias also keeps the comma of the QPair out of the macro's argument, where the
// preprocessor would split it.
Q_DECLARE_METATYPE(Probes)

namespace {

// Anti-aliasing and gradient dithering are allowed a little slack.
bool near(const QColor &a, const QColor &b, int slack = 8)
{
    // Each channel is compared on its own and the limit is inclusive: with a slack of 8, 127
    // matches 135 but not 136. Alpha counts too, so a transparent pixel does not pass for an
    // opaque one.
    return qAbs(a.red() - b.red()) <= slack && qAbs(a.green() - b.green()) <= slack
        && qAbs(a.blue() - b.blue()) <= slack && qAbs(a.alpha() - b.alpha()) <= slack;
}

// Alpha is part of the text, since a mismatch in alpha alone would otherwise print two equal
// colours.
QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// QVERIFY2 returns from the function it stands in. A wrong pixel therefore fails the test and
// skips the remaining probes, but the calling test goes on with its next statement.
void checkProbes(const QImage &image, const Probes &probes)
{
    for (const auto &probe : probes) {
        // Probe points have to lie inside the rendered image: outside it pixelColor() gives only
        // an invalid colour.
        const QColor seen = image.pixelColor(probe.first);
        QVERIFY2(near(seen, probe.second),
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                .arg(probe.first.x())
                                .arg(probe.first.y())
                                .arg(describe(seen), describe(probe.second))));
    }
}

// Full-strength colours. QML's named 'green' is the darker #008000, so the snippets write
// '#00ff00' where Green is expected. White is what the probes expect where an item leaves the
// background bare.
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

} // namespace

void tst_Painting::initTestCase()
{
    // Set before the first test loads anything; it keeps the QML engine from using compiled QML
    // cached on disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_Painting::gradients_data()
{
    // Columns have to be declared before the first row, and QFETCH must ask for them by the same
    // name and type.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<Probes>("probes");

    const QByteArray redToBlue = "gradient: Gradient { GradientStop { position: 0; color: 'red' }"
                                 " GradientStop { position: 1; color: 'blue' } }";
    // With 101 rows, row 50 is the exact middle: its centre lies at 50.5 / 101 = 0.5, which gives
    // half red and half blue. The green color must not show, as a gradient takes its place.
    QTest::newRow("top to bottom")
        << QByteArray("Rectangle { width: 40; height: 101; color: '#00ff00'; " + redToBlue + " }")
        << Probes {{{20, 0}, Red}, {{20, 100}, Blue}, {{20, 50}, QColor(127, 0, 127)}};
    // The position of a stop decides where its colour goes, not its place in the list: red is
    // declared last and still comes out on top.
    QTest::newRow("stops in any order")
        << QByteArray("Rectangle { width: 40; height: 101; gradient: Gradient {"
                      " GradientStop { position: 1; color: 'blue' }"
                      " GradientStop { position: 0; color: 'red' } } }")
        << Probes {{{20, 0}, Red}, {{20, 100}, Blue}};
    // Rows 20 and 80 lie at about 0.2 and 0.8, outside the blend between 0.3 and 0.7, so both show
    // a pure colour.
    QTest::newRow("a band between stops")
        << QByteArray("Rectangle { width: 40; height: 100; gradient: Gradient {"
                      " GradientStop { position: 0.0; color: 'red' }"
                      " GradientStop { position: 0.3; color: 'red' }"
                      " GradientStop { position: 0.7; color: 'yellow' }"
                      " GradientStop { position: 1.0; color: 'yellow' } } }")
        << Probes {{{20, 20}, Red}, {{20, 80}, Yellow}};
    QTest::newRow("one stop fills it all")
        << QByteArray("Rectangle { width: 40; height: 40; gradient: Gradient {"
                      " GradientStop { position: 0.5; color: 'yellow' } } }")
        << Probes {{{1, 1}, Yellow}, {{38, 38}, Yellow}};
    // A gradient without stops counts as none, so the plain color is painted.
    QTest::newRow("empty gradient leaves the color") << QByteArray(
        "Rectangle { width: 40; height: 40; color: '#00ff00'; gradient: Gradient {} }")
                                                     << Probes {{{20, 20}, Green}};
    // The centre of pixel (1, 1) is about 26 from the corner circle's centre at (20, 20), beyond
    // the radius of 20, so the background shows. Row 1 is already 2.5% into the gradient, about 6
    // of 255, which the slack of 8 absorbs.
    QTest::newRow("rounded corners")
        << QByteArray("Item { width: 60; height: 60; Rectangle { width: 60; height: 60;"
                      " radius: 20; "
                      + redToBlue + " } }")
        << Probes {{{1, 1}, White}, {{58, 58}, White}, {{30, 1}, Red}, {{30, 58}, Blue}};
    // The gradient spans the full height, border included: row 6 lies at 6.5 / 40 = 0.16, so blue
    // is 41. Measured from inside the border it would be 2.5 / 32 = 0.08 and blue only 20, which
    // is outside the slack.
    QTest::newRow("border over the gradient") << QByteArray(
        "Rectangle { width: 40; height: 40; border.width: 4; border.color: '#00ff00'; " + redToBlue
        + " }")
                                              << Probes {{{1, 20}, Green},
                                                         {{38, 20}, Green},
                                                         {{20, 1}, Green},
                                                         {{20, 6}, QColor(214, 0, 41)}};
}

void tst_Painting::gradients()
{
    QFETCH(QByteArray, qml);
    QFETCH(Probes, probes);
    QVERIFY(m_scene.load(qml));
    checkProbes(m_scene.render(), probes);
}

void tst_Painting::gradientFollowsItsStops()
{
    // The bottom stop's colour is bound to the top one's, and the alias lets the test write the
    // top one from the root. One write thus has to reach both ends of the gradient.
    QDeclarativeItem *root =
        m_scene.load("Rectangle { width: 40; height: 40; gradient: Gradient {"
                     " GradientStop { id: top; objectName: 'top'; position: 0; color: 'red' }"
                     " GradientStop { objectName: 'bottom'; position: 1; color: top.color } }"
                     " property alias topColor: top.color }");
    QVERIFY(root);
    QSignalSpy changes(m_scene.scene(), &QGraphicsScene::changed);
    checkProbes(m_scene.render(), {{{20, 39}, Red}});

    // A binding on a stop, through the gradient, repaints the rectangle.
    root->setProperty("topColor", QColor(Qt::blue));
    checkProbes(m_scene.render(), {{{20, 0}, Blue}, {{20, 39}, Blue}});
    // The probes render on demand, so they would pass even if no repaint had been asked for.
    // QGraphicsScene emits changed() from the event loop, and wait() accepts only an emission that
    // comes after it starts.
    QVERIFY(changes.wait(1000));

    // Moving a stop moves the colours.
    auto *bottom = m_scene.find<QDeclarativeGradientStop>("bottom");
    QVERIFY(bottom);
    // A C++ setter leaves the QML binding on this property in place. The yellow lasts because
    // top.color, which the binding reads, does not change again.
    bottom->setColor(Qt::yellow);
    // Row 30 lies at 0.76, now past the last stop, where its colour simply continues. With the
    // stop still at 1 the row would be a blend of blue and yellow.
    bottom->setPosition(0.5);
    checkProbes(m_scene.render(), {{{20, 30}, Yellow}, {{20, 0}, Blue}});
}

void tst_Painting::imageFillModes_data()
{
    QTest::addColumn<QByteArray>("fillMode");
    QTest::addColumn<QSize>("size");
    // The expected paintedWidth and paintedHeight, which differ from the item's size when the
    // aspect is kept.
    QTest::addColumn<QSizeF>("painted");
    QTest::addColumn<Probes>("probes");

    // quarters.png is 20x10: top half red left of x 5, blue after it; bottom half green.
    QTest::newRow("stretch") << QByteArray("Stretch") << QSize(40, 40) << QSizeF(40, 40)
                             << Probes {{{5, 10}, Red}, {{30, 10}, Blue}, {{20, 30}, Green}};
    // The smaller of the factors 40 / 20 = 2 and 40 / 10 = 4 wins, giving 40x20. Centring leaves
    // 10 bare rows above and below, hence white at rows 5 and 35.
    QTest::newRow("fit keeps the aspect and centres")
        << QByteArray("PreserveAspectFit") << QSize(40, 40) << QSizeF(40, 20)
        << Probes {{{20, 5}, White}, {{5, 15}, Red}, {{20, 25}, Green}, {{20, 35}, White}};
    // The larger factor, 4, wins and gives 80x40, of which 20 columns are cut on each side. Column
    // 2 shows the picture's x = 22.5 / 4 = 5.6, just past the red part, so no red remains in view.
    QTest::newRow("crop fills and cuts the sides")
        << QByteArray("PreserveAspectCrop") << QSize(40, 40) << QSizeF(80, 40)
        << Probes {{{2, 10}, Blue}, {{38, 30}, Green}};
    // Tiles repeat every 20 columns and 10 rows at natural size: (42, 22) is (2, 2) of its tile
    // and so red. The item is no whole number of tiles in either direction, so the last ones are
    // cut.
    QTest::newRow("tile repeats both ways from the top left")
        << QByteArray("Tile") << QSize(50, 25) << QSizeF(50, 25)
        << Probes {{{2, 2}, Red},   {{12, 2}, Blue}, {{22, 2}, Red},
                   {{2, 7}, Green}, {{2, 12}, Red},  {{42, 22}, Red}};
    // Across, the picture is stretched by 2, so red reaches to x 10 and column 7 is still red;
    // plain tiling would make it blue. Down, it repeats every 10 rows.
    QTest::newRow("tile vertically stretches across")
        << QByteArray("TileVertically") << QSize(40, 25) << QSizeF(40, 25)
        << Probes {{{7, 2}, Red}, {{7, 7}, Green}, {{7, 12}, Red}, {{30, 2}, Blue}};
    // Down, the picture is stretched by 2, so red reaches to row 10 and row 7 is still red;
    // across, it repeats every 20 columns.
    QTest::newRow("tile horizontally stretches down")
        << QByteArray("TileHorizontally") << QSize(50, 20) << QSizeF(50, 20)
        << Probes {{{2, 7}, Red}, {{2, 12}, Green}, {{22, 7}, Red}, {{12, 7}, Blue}};
}

void tst_Painting::imageFillModes()
{
    QFETCH(QByteArray, fillMode);
    QFETCH(QSize, size);
    QFETCH(QSizeF, painted);
    QFETCH(Probes, probes);
    QDeclarativeItem *root =
        m_scene.load(QByteArray("Image { source: 'quarters.png'; fillMode: Image.") + fillMode
                     + "; width: " + QByteArray::number(size.width())
                     + "; height: " + QByteArray::number(size.height()) + " }");
    QVERIFY(root);
    auto *image = qobject_cast<QDeclarativeImage *>(root);
    // Without asynchronous, a local picture is loaded by the time load() returns, so nothing has
    // to be waited for.
    QCOMPARE(image->status(), QDeclarativeImage::Ready);
    QCOMPARE(QSizeF(image->paintedWidth(), image->paintedHeight()), painted);
    checkProbes(m_scene.render(), probes);
}

// The side left out follows from the one given and the picture's 2:1 aspect, not from its natural
// size: 60 wide makes 30 high, 40 high makes 80 wide.
void tst_Painting::aspectFitWithOneSideGiven()
{
    QDeclarativeItem *root =
        m_scene.load("Item { Image { objectName: 'wide'; source: 'quarters.png'; width: 60;"
                     " fillMode: Image.PreserveAspectFit }"
                     " Image { objectName: 'tall'; source: 'quarters.png'; height: 40;"
                     " fillMode: Image.PreserveAspectFit } }");
    QVERIFY(root);
    auto *wide = m_scene.find<QDeclarativeImage>("wide");
    auto *tall = m_scene.find<QDeclarativeImage>("tall");
    QCOMPARE(QSizeF(wide->width(), wide->height()), QSizeF(60, 30));
    QCOMPARE(QSizeF(tall->width(), tall->height()), QSizeF(80, 40));
    QCOMPARE(QSizeF(tall->paintedWidth(), tall->paintedHeight()), QSizeF(80, 40));
}

void tst_Painting::imageLoading_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<int>("status");
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<QSize>("sourceSize");

    QTest::newRow("png beside the scene")
        << QByteArray("Image { source: 'quarters.png' }") << int(QDeclarativeImage::Ready)
        << qreal(1) << QSize(20, 10);
    QTest::newRow("uncached") << QByteArray("Image { source: 'quarters.png'; cache: false }")
                              << int(QDeclarativeImage::Ready) << qreal(1) << QSize(20, 10);
    // This file exists, so it is its content that fails to load as a picture; the missing border
    // image below fails on opening.
    QTest::newRow("not a picture") << QByteArray("Image { source: 'ninepatch.sci' }")
                                   << int(QDeclarativeImage::Error) << qreal(0) << QSize(0, 0);
    QTest::newRow("no source") << QByteArray("Image {}") << int(QDeclarativeImage::Null) << qreal(0)
                               << QSize(0, 0);
    QTest::newRow("border image") << QByteArray("BorderImage { source: 'ninepatch.png' }")
                                  << int(QDeclarativeImage::Ready) << qreal(1) << QSize(30, 30);
    QTest::newRow("border image, missing")
        << QByteArray("BorderImage { source: 'nosuchimage.png' }") << int(QDeclarativeImage::Error)
        << qreal(0) << QSize(0, 0);
}

void tst_Painting::imageLoading()
{
    QFETCH(QByteArray, qml);
    QFETCH(int, status);
    QFETCH(qreal, progress);
    QFETCH(QSize, sourceSize);
    // The expectation has to be set before load(), during which the warning is printed. QtTest
    // also fails a test whose expected message never comes. The pattern fits both Image and
    // BorderImage.
    if (status == QDeclarativeImage::Error)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QML .*Image: ")));
    // The rows hold both Image and BorderImage, so the cast goes to the base class. If the load
    // fails the cast yields null too, which the next line catches.
    auto *image = qobject_cast<QDeclarativeImageBase *>(m_scene.load(qml));
    QVERIFY(image);
    QCOMPARE(int(image->status()), status);
    QCOMPARE(image->progress(), progress);
    QCOMPARE(image->sourceSize(), sourceSize);
    // An item given no size takes that of its picture, or 0x0 when there is none.
    QCOMPARE(QSizeF(image->width(), image->height()), QSizeF(sourceSize));
}

void tst_Painting::missingImageWarnsWithItsPlace()
{
    // As Qt Quick 1 prints it: where the item is (the import line comes first), which element,
    // what it could not open.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^file://.*/painting/scene.qml:4:5: QML Image: Cannot open: "
                             "file://.*/painting/nosuchimage.png$")));
    QVERIFY(m_scene.load("Item {\n"
                         "  width: 10\n"
                         "    Image { source: 'nosuchimage.png' }\n"
                         "}"));
}

void tst_Painting::asynchronousImage()
{
    // cache: false keeps a copy loaded by an earlier test from being used, so the load really is
    // pending. The handler notes the status and width at each change; by the order checked below,
    // 2 is Loading and 1 is Ready.
    auto *image = qobject_cast<QDeclarativeImage *>(
        m_scene.load("Image { source: 'quarters.png'; asynchronous: true; cache: false;"
                     " property var seen: []\n"
                     " onStatusChanged: seen.push(status + ':' + width) }"));
    QVERIFY(image);
    // The result is delivered through the event loop, which has not run since the load;
    // QTRY_COMPARE below runs it.
    QCOMPARE(image->status(), QDeclarativeImage::Loading);
    QCOMPARE(image->progress(), qreal(0));
    QTRY_COMPARE(image->status(), QDeclarativeImage::Ready);
    QCOMPARE(image->progress(), qreal(1));
    // The handler sees the loaded size already.
    QCOMPARE(image->property("seen").toStringList(),
             (QStringList {QStringLiteral("2:0"), QStringLiteral("1:20")}));

    // A new source while one is on its way: only the newest arrives.
    QSignalSpy ready(image, &QDeclarativeImage::statusChanged);
    // The fragment makes this URL differ from the current source, though it names the same
    // picture.
    image->setSource(testFixtureUrl(QStringLiteral("painting/quarters.png#first")));
    image->setSource(testFixtureUrl(QStringLiteral("painting/ninepatch.png")));
    QTRY_COMPARE(image->status(), QDeclarativeImage::Ready);
    QCOMPARE(image->sourceSize(), QSize(30, 30));
    // The first setSource() goes from Ready to Loading, the second changes nothing as the status
    // is Loading already, and the arrival makes it Ready. A late arrival of the first picture
    // would show up as its 20x10 size or as further changes.
    QCOMPARE(ready.count(), 2); // Loading, Ready

    // Gone while a load is on its way: nothing arrives at a dead item.
    image->setSource(testFixtureUrl(QStringLiteral("painting/quarters.png")));
    // The pointer in image dangles from here on.
    m_scene.clear();
    // Runs the pending events now, so a result for the deleted item would do its harm in this test
    // and not in a later one.
    QTest::qWait(0);
}

void tst_Painting::requestedSourceSize()
{
    QDeclarativeItem *root = m_scene.load(
        "Item { Image { objectName: 'both'; source: 'quarters.png';"
        " sourceSize.width: 10; sourceSize.height: 10 }"
        " Image { objectName: 'width'; source: 'quarters.png'; sourceSize.width: widthAsked }"
        " Image { objectName: 'larger'; source: 'quarters.png'; sourceSize.width: 200 }"
        " Image { objectName: 'natural'; source: 'quarters.png' }"
        " property int widthAsked: 8 }");
    QVERIFY(root);
    auto pixmapSize = [this](const char *name) {
        return m_scene.find<QDeclarativeImage>(name)->pixmap().size();
    };
    // The picture fits the size asked for, its aspect kept; the size reads back as asked.
    QCOMPARE(pixmapSize("both"), QSize(10, 5));
    // The request and the result differ: the factor is the smaller of 10 / 20 and 10 / 10, so the
    // pixmap is 10x5 while sourceSize still says 10x10.
    QCOMPARE(m_scene.find<QDeclarativeImage>("both")->sourceSize(), QSize(10, 10));
    QCOMPARE(pixmapSize("width"), QSize(8, 4));
    // A side that was not asked for reads back as 0.
    QCOMPARE(m_scene.find<QDeclarativeImage>("width")->sourceSize(), QSize(8, 0));
    // The item's own size follows the decoded pixmap, not the file's 20 pixels.
    QCOMPARE(m_scene.find<QDeclarativeImage>("width")->width(), qreal(8));
    // Never decoded larger than the picture is.
    QCOMPARE(pixmapSize("larger"), QSize(20, 10));
    // With nothing asked for, sourceSize reports the picture's own size.
    QCOMPARE(m_scene.find<QDeclarativeImage>("natural")->sourceSize(), QSize(20, 10));

    // A binding on one side decodes again; the other side, never set, does not hold it back.
    root->setProperty("widthAsked", 16);
    // The height follows from the new width, 16 * 10 / 20 = 8. Were the earlier height of 4 taken
    // as a limit, the pixmap would stay at 8x4.
    QCOMPARE(pixmapSize("width"), QSize(16, 8));
    QCOMPARE(m_scene.find<QDeclarativeImage>("width")->sourceSize(), QSize(16, 0));
}

void tst_Painting::borderImages_data()
{
    QTest::addColumn<QByteArray>("modes");
    QTest::addColumn<Probes>("probes");

    // ninepatch.png: 30x30, border 10, red corners, blue middle, edges green then yellow.
    // Drawn 65 wide: the top edge's 10 pixels fill 45.
    const Probes corners {
        {{5, 5}, Red}, {{60, 5}, Red}, {{5, 25}, Red}, {{60, 25}, Red}, {{32, 15}, Blue}};
    // The edge is stretched 4.5 times: pixel 17 falls at 7.5 / 4.5 = 1.7 of its 10 pixels, still
    // green, and pixel 47 at 8.3, yellow.
    QTest::newRow("stretch") << QByteArray("Stretch")
                             << (corners + Probes {{{17, 5}, Green}, {{47, 5}, Yellow}});
    // Tiles keep their 10 pixels and start at x 10, so 17 and 47 are both at 7 in a tile, yellow,
    // and 42 is at 2, green. Pixel 47 tells this mode from Round, pixel 17 from Stretch.
    QTest::newRow("repeat") << QByteArray(
        "Repeat") << (corners + Probes {{{17, 5}, Yellow}, {{42, 5}, Green}, {{47, 5}, Yellow}});
    // Five whole tiles of 9 pixels: 46 starts a tile.
    QTest::newRow("round") << QByteArray("Round")
                           << (corners + Probes {{{17, 5}, Yellow}, {{47, 5}, Green}});
}

void tst_Painting::borderImages()
{
    QFETCH(QByteArray, modes);
    QFETCH(Probes, probes);
    // The height is the picture's own 30, so only the horizontal mode has any effect.
    QVERIFY(m_scene.load("BorderImage { source: 'ninepatch.png'; width: 65; height: 30;"
                         " border { left: 10; top: 10; right: 10; bottom: 10 }"
                         " horizontalTileMode: BorderImage."
                         + modes + " }"));
    checkProbes(m_scene.render(), probes);
}

void tst_Painting::borderImageFromGridFile()
{
    // The QML sets neither borders nor tile modes; they have to come from the .sci file, along
    // with the picture it names.
    auto *image = qobject_cast<QDeclarativeBorderImage *>(
        m_scene.load("BorderImage { source: 'ninepatch.sci'; width: 65; height: 30 }"));
    QVERIFY(image);
    QCOMPARE(image->status(), QDeclarativeImage::Ready);
    QCOMPARE(image->horizontalTileMode(), QDeclarativeBorderImage::Repeat);
    QCOMPARE(image->verticalTileMode(), QDeclarativeBorderImage::Repeat);
    QCOMPARE(image->sourceSize(), QSize(30, 30));
    // Yellow at x 17 shows that the edge is really repeated; stretched, it would be green there.
    checkProbes(m_scene.render(), {{{5, 5}, Red}, {{17, 5}, Yellow}, {{32, 15}, Blue}});
}

void tst_Painting::animatedImage()
{
    auto *image = qobject_cast<QDeclarativeAnimatedImage *>(
        m_scene.load("AnimatedImage { source: 'frames.gif'; width: 8; height: 8 }"));
    QVERIFY(image);
    QCOMPARE(image->status(), QDeclarativeImage::Ready);
    QCOMPARE(image->frameCount(), 3);
    QVERIFY(image->isPlaying());
    QSignalSpy frames(image, &QDeclarativeAnimatedImage::frameChanged);
    // Runs the event loop until the animation has moved off its first frame by itself.
    QTRY_VERIFY(image->currentFrame() != 0);

    // Paused first, so that the animation's timer cannot move on from the frame chosen by hand.
    image->setPaused(true);
    image->setCurrentFrame(2);
    QCOMPARE(image->currentFrame(), 2);
    checkProbes(m_scene.render(), {{{4, 4}, Blue}});
    image->setCurrentFrame(1);
    checkProbes(m_scene.render(), {{{4, 4}, Green}});

    image->setPlaying(false);
    QVERIFY(!image->isPlaying());

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Error Reading Animated Image File")));
    // The object had a working animation until now, so this also checks that a failed source
    // replaces the Ready status.
    image->setSource(testFixtureUrl(QStringLiteral("painting/ninepatch.sci")));
    QCOMPARE(image->status(), QDeclarativeImage::Error);
}

void tst_Painting::systemPalette()
{
    QDeclarativeItem *root =
        m_scene.load("Rectangle { width: 10; height: 10; color: palette.window;"
                     " SystemPalette { id: palette; objectName: 'palette' }"
                     " SystemPalette { id: disabled; objectName: 'disabled';"
                     " colorGroup: SystemPalette.Disabled } }");
    QVERIFY(root);
    auto *palette = m_scene.find<QDeclarativeSystemPalette>("palette");
    auto *disabled = m_scene.find<QDeclarativeSystemPalette>("disabled");
    // Expected values are read from the application's palette, as the actual colours depend on the
    // platform.
    const QPalette app = QGuiApplication::palette();
    QCOMPARE(palette->window(), app.color(QPalette::Active, QPalette::Window));
    QCOMPARE(palette->highlightedText(), app.color(QPalette::Active, QPalette::HighlightedText));
    QCOMPARE(disabled->text(), app.color(QPalette::Disabled, QPalette::Text));

    // A new application palette reaches the bindings.
    QPalette changed = app;
    changed.setColor(QPalette::Window, QColor(1, 2, 3));
    QGuiApplication::setPalette(changed);
    // Read with no event loop in between: the new palette has to reach the binding within
    // setPalette().
    QCOMPARE(qobject_cast<QDeclarativeRectangle *>(root)->color(), QColor(1, 2, 3));
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    QGuiApplication::setPalette(app);
}

void tst_Painting::boundingRectsCoverWhatIsPainted_data()
{
    QTest::addColumn<QByteArray>("qml");

    QTest::newRow("rectangle with border")
        << QByteArray("Rectangle { width: 30; height: 20; border.width: 5; color: 'red' }");
    QTest::newRow("rounded gradient")
        << QByteArray("Rectangle { width: 30; height: 20; radius: 8; gradient: Gradient {"
                      " GradientStop { position: 0; color: 'red' } } }");
    // Each name serves as row name and as enum value in the QML. At 33x17 neither side is a
    // multiple of the picture's 20x10 and the aspect differs, so cropping gives 34x17, wider than
    // the item, and tiles are cut.
    const char *modes[] = {"Stretch", "PreserveAspectFit", "PreserveAspectCrop",
                           "Tile",    "TileVertically",    "TileHorizontally"};
    for (const char *mode : modes)
        QTest::newRow(mode) << QByteArray("Image { source: 'quarters.png'; width: 33; height: 17;"
                                          " fillMode: Image.")
                + mode + " }";
    QTest::newRow("mirrored image")
        << QByteArray("Image { source: 'quarters.png'; width: 33; mirror: true }");
    // The top and bottom borders need 20 pixels together, more than the 12 there are.
    QTest::newRow("border image") << QByteArray(
        "BorderImage { source: 'ninepatch.png'; width: 50; height: 12;"
        " border { left: 10; top: 10; right: 10; bottom: 10 } }");
    // Text reaches past a small item: aligned right it starts left of it.
    QTest::newRow("text wider than its item")
        << QByteArray("Text { width: 20; height: 5; text: 'Some long words'; font.pixelSize: 16;"
                      " font.italic: true }");
    // The alignment sends the overflow to the left and upwards, and the outline adds pixels around
    // the glyphs.
    QTest::newRow("text aligned right and bottom past its item")
        << QByteArray("Text { width: 20; height: 5; text: 'Some long words';"
                      " horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignBottom;"
                      " style: Text.Outline; styleColor: 'red' }");
    // The doubled backslash leaves an escape for QML to turn into a line break.
    QTest::newRow("centred lines")
        << QByteArray("Text { width: 30; text: 'one\\nthree three\\ntwo';"
                      " horizontalAlignment: Text.AlignHCenter; style: Text.Raised }");
    QTest::newRow("rich text") << QByteArray(
        "Text { width: 30; text: '<b>bold</b> <i>italic</i> <big>big</big>' }");
}

void tst_Painting::boundingRectsCoverWhatIsPainted()
{
    QFETCH(QByteArray, qml);
    QDeclarativeItem *item = m_scene.load(qml);
    QVERIFY(item);
    // Moved away from the image's edges, so that anything painted left of the item or above it
    // still lands in the image and is seen.
    item->setPos(100, 100);
    // Whatever the item paints lies inside the rectangle it reports (the view repaints only
    // that rectangle when the item changes).
    const QImage image = m_scene.render(QRectF(0, 0, 300, 300), Qt::transparent);
    // Rounded outwards, so a pixel that an edge only partly covers counts as inside: an edge at
    // 116.5 becomes 117. The rendered area starts at the scene's origin, so scene coordinates
    // serve as pixel coordinates.
    const QRect bounds = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The background is transparent, so any alpha above 0 means paint, even the faintest
            // anti-aliased edge.
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            ++painted;
            QVERIFY2(bounds.contains(x, y),
                     qPrintable(QStringLiteral("(%1, %2) outside %3,%4 %5x%6")
                                    .arg(x)
                                    .arg(y)
                                    .arg(bounds.x())
                                    .arg(bounds.y())
                                    .arg(bounds.width())
                                    .arg(bounds.height())));
        }
    }
    // An item that painted nothing would otherwise pass without one pixel having been checked.
    QVERIFY(painted > 0);
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class; without it the program would not link.
OBSERVER_TEST_MAIN(tst_Painting)
#include "tst_painting.moc"
