/*
 * Checks the QML Text element and FontLoader by loading small QML snippets into a painting scene,
 * then reading back properties and painted pixels. Each data function lists property snippets with
 * the outcome expected of them, and the test of the same name fetches one row, loads it and
 * compares. All tests but the font loader one build their element through loadText(), which sets a
 * common font size so that widths and heights compare between rows. The scene is a member shared
 * by the whole run, so a test uses only the element it has just loaded.
 */
#include "common/paintingscene.h"
#include "qdeclarativefontloader.h"
#include "qdeclarativetext.h"
#include "testmain.h"

#include <QtCore/qregularexpression.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qtextlayout.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicssceneevent.h>

// Text: wrapping, eliding, line counts and heights, formats, styles and alignment (by the
// pixels it paints), links, and FontLoader.
class tst_Text : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void alignment_data();
    void alignment();
    void wrapping_data();
    void wrapping();
    void eliding_data();
    void eliding();
    void lineHeight_data();
    void lineHeight();
    void formats_data();
    void formats();
    void styles_data();
    void styles();
    void implicitSizeIsTheWholeText();
    void fontGroup();
    void links();
    void fontLoader_data();
    void fontLoader();

private:
    // Returns null when the snippet does not load, so callers verify the pointer before using it.
    QDeclarativeText *loadText(const QByteArray &properties);
    PaintingScene m_scene;
};

namespace {

// Contains no quote characters, because the tests paste it between single quotes in QML source. At
// 14 pixels it is far wider than the 120 pixels the wrapping and eliding tests allow.
const char LongText[] = "The quick brown fox jumps over the lazy dog again and again";

// The rectangle of pixels that are not the background.
QRect inkRect(const QImage &image, const QColor &background = Qt::white)
{
    // A null rectangle united with another gives the other, so the first ink pixel sets the start.
    // Ink at (3, 5) and (7, 9) gives columns 3 to 7 and rows 5 to 9. An image of pure background
    // returns the null rectangle, for which isEmpty() is true.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Matches the exact colour only; a pixel blended by antialiasing does not count.
bool hasColor(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace

void tst_Text::initTestCase()
{
    // Set before the first snippet is loaded, so that the QML engine neither reads nor writes
    // compiled files on disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// The properties are pasted into the element's body as QML source, so several of them need
// semicolons or line breaks between them.
QDeclarativeText *tst_Text::loadText(const QByteArray &properties)
{
    // One size for every row unless a row sets its own, so that widths compare.
    const QByteArray size = properties.contains("font.pixelSize") ? "" : "font.pixelSize: 14; ";
    // QML refuses to set one property twice, which is why the default size is left out, not
    // overridden, when a row brings its own. The Rectangle keeps its default white, the background
    // inkRect() assumes.
    QDeclarativeItem *root =
        m_scene.load("Rectangle { width: 200; height: 100; Text { objectName: 'text'; " + size
                     + properties + " } }");
    return root ? m_scene.find<QDeclarativeText>("text") : nullptr;
}

void tst_Text::alignment_data()
{
    QTest::addColumn<QByteArray>("alignment");
    QTest::addColumn<int>("column"); // 0 left, 1 centre, 2 right
    QTest::addColumn<int>("row"); // 0 top, 1 centre, 2 bottom

    // With no alignment given, the defaults must put the text at the left and top.
    QTest::newRow("left top") << QByteArray() << 0 << 0;
    QTest::newRow("right") << QByteArray("horizontalAlignment: Text.AlignRight") << 2 << 0;
    QTest::newRow("centre") << QByteArray("horizontalAlignment: Text.AlignHCenter") << 1 << 0;
    QTest::newRow("bottom") << QByteArray("verticalAlignment: Text.AlignBottom") << 0 << 2;
    QTest::newRow("middle") << QByteArray("verticalAlignment: Text.AlignVCenter") << 0 << 1;
    QTest::newRow("centre middle") << QByteArray("horizontalAlignment: Text.AlignHCenter;"
                                                 " verticalAlignment: Text.AlignVCenter")
                                   << 1 << 1;
    // The same alignments must hold for rich text as for plain text.
    QTest::newRow("rich text, right bottom")
        << QByteArray("textFormat: Text.RichText; horizontalAlignment: Text.AlignRight;"
                      " verticalAlignment: Text.AlignBottom")
        << 2 << 2;
}

void tst_Text::alignment()
{
    QFETCH(QByteArray, alignment);
    QFETCH(int, column);
    QFETCH(int, row);
    // The item is far larger than the word, so each alignment leaves a clear gap. None of the
    // three letters goes below the baseline, so the ink ends there.
    QDeclarativeText *text = loadText("width: 200; height: 100; text: 'Ilk'; " + alignment);
    QVERIFY(text);
    const QRect ink = inkRect(m_scene.render());
    QVERIFY(!ink.isEmpty());
    // The ink lies in the third of the item the alignments name.
    const int expectedX[] = {0, 100, 200};
    // Measures the edge that the alignment pins: the left edge for column 0, the centre for 1, the
    // right edge for 2. QRect::right() is the last pixel inside, so ink touching the right side of
    // the item gives 199, within the tolerance of 200.
    const int x = column == 0 ? ink.left() : column == 1 ? ink.center().x() : ink.right();
    QVERIFY2(
        qAbs(x - expectedX[column]) <= 4,
        qPrintable(QStringLiteral("ink at x %1, expected near %2").arg(x).arg(expectedX[column])));
    // Same choice for the rows. Centred ink may sit a little off 50, since the space above the
    // letters differs from the descent below them.
    const int y = row == 0 ? ink.top() : row == 1 ? ink.center().y() : ink.bottom();
    const int expectedY[] = {0, 50, 100};
    // Above the ink is the font's ascent over the letters, below it the descent.
    QVERIFY2(
        qAbs(y - expectedY[row]) <= 6,
        qPrintable(QStringLiteral("ink at y %1, expected near %2").arg(y).arg(expectedY[row])));
}

void tst_Text::wrapping_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("no wrap") << QByteArray("wrapMode: Text.NoWrap") << false;
    QTest::newRow("word wrap") << QByteArray("wrapMode: Text.WordWrap") << true;
    QTest::newRow("anywhere") << QByteArray("wrapMode: Text.WrapAnywhere") << true;
    QTest::newRow("wrap") << QByteArray("wrapMode: Text.Wrap") << true;
    // Justifying stretches the lines, yet they must still stay within the item's width.
    QTest::newRow("justified") << QByteArray("wrapMode: Text.Wrap;"
                                             " horizontalAlignment: Text.AlignJustify")
                               << true;
}

void tst_Text::wrapping()
{
    QFETCH(QByteArray, properties);
    QFETCH(bool, wraps);
    QDeclarativeText *text =
        loadText("width: 120; text: '" + QByteArray(LongText) + "'; " + properties);
    QVERIFY(text);
    // Height of one line in the element's own font, used below as the measure for three lines.
    const qreal oneLine = QFontMetricsF(text->font()).height();
    if (wraps) {
        QVERIFY2(text->lineCount() >= 3, qPrintable(QString::number(text->lineCount())));
        QVERIFY(text->paintedWidth() <= 120);
        // One pixel of slack allows for rounding of the line heights.
        QVERIFY(text->paintedHeight() >= 3 * oneLine - 1);
        // No height is set in these rows, so the item takes its height from the wrapped lines.
        QCOMPARE(text->height(), text->paintedHeight());
    } else {
        QCOMPARE(text->lineCount(), 1);
        // Unwrapped text runs past the item instead of being cut.
        QVERIFY(text->paintedWidth() > 120);
    }
    // Neither elide nor a line limit is set, so even text wider than the item does not count as
    // truncated.
    QVERIFY(!text->truncated());

    // A narrower item wraps into more lines.
    QSignalSpy lines(text, &QDeclarativeText::lineCountChanged);
    // The spy is created after loading, so it records only changes caused by the narrower width.
    // Without wrapping the count stays at 1 and the signal must not come.
    const int before = text->lineCount();
    text->setWidth(60);
    QCOMPARE(text->lineCount() > before, wraps);
    QCOMPARE(lines.isEmpty(), !wraps);
}

void tst_Text::eliding_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<bool>("truncated");
    // A negative count means that the row does not check it.
    QTest::addColumn<int>("lineCount");

    QTest::newRow("none") << QByteArray("elide: Text.ElideNone") << false << 1;
    QTest::newRow("right") << QByteArray("elide: Text.ElideRight") << true << 1;
    QTest::newRow("left") << QByteArray("elide: Text.ElideLeft") << true << 1;
    QTest::newRow("middle") << QByteArray("elide: Text.ElideMiddle") << true << 1;
    QTest::newRow("wrapped, cut by the line count")
        << QByteArray("wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight")
        << true << 2;
    // Two lines of the 14 pixel font fit into 40 pixels, a third does not, so the height alone
    // decides where the text is cut.
    QTest::newRow("wrapped, cut by the height")
        << QByteArray("wrapMode: Text.WordWrap; height: 40; elide: Text.ElideRight") << true << 2;
    // A line limit alone marks the text as truncated, even when no elide mode is set.
    QTest::newRow("wrapped, line count without elide")
        << QByteArray("wrapMode: Text.WordWrap; maximumLineCount: 3") << true << 3;
    // The text needs fewer than 20 lines at this width, so the limit is never reached and nothing
    // is elided.
    QTest::newRow("wrapped, fits") << QByteArray("wrapMode: Text.WordWrap; maximumLineCount: 20;"
                                                 " elide: Text.ElideRight")
                                   << false << -1;
}

void tst_Text::eliding()
{
    QFETCH(QByteArray, properties);
    QFETCH(bool, truncated);
    QFETCH(int, lineCount);
    QDeclarativeText *text =
        loadText("width: 120; text: '" + QByteArray(LongText) + "'; " + properties);
    QVERIFY(text);
    QCOMPARE(text->truncated(), truncated);
    if (lineCount > 0)
        QCOMPARE(text->lineCount(), lineCount);
    // Only the row with neither wrapping nor eliding may paint wider than the item, so it is the
    // one left out here.
    if (truncated || text->wrapMode() != QDeclarativeText::NoWrap)
        QVERIFY2(text->paintedWidth() <= 120, qPrintable(QString::number(text->paintedWidth())));
    // What was cut off is not painted: nothing beyond the item's width.
    const QRect ink = inkRect(m_scene.render());
    // The last pixel column of a 120 pixel item is 119; the check lets a glyph reach one column
    // further. Rows that are not truncated are skipped, since unelided text may spill over.
    if (truncated)
        QVERIFY2(ink.right() < 121, qPrintable(QString::number(ink.right())));
    // The whole text stays the implicit width.
    QVERIFY(text->implicitWidth() > 120);

    // Wide enough again, nothing is cut.
    text->setWidth(2000);
    // One row fixes the height at 40; this removes that limit so that only the width matters from
    // here on.
    text->resetHeight();
    // Rows that wrap with a limit of 2 or 3 lines skip this check.
    if (text->maximumLineCount() > 10 || text->wrapMode() == QDeclarativeText::NoWrap)
        QVERIFY(!text->truncated());
}

void tst_Text::lineHeight_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<qreal>("factor"); // of the natural height; 0: fixed below
    QTest::addColumn<qreal>("fixed");

    QTest::newRow("natural") << QByteArray() << qreal(1) << qreal(0);
    QTest::newRow("double") << QByteArray("lineHeight: 2") << qreal(2) << qreal(0);
    // A factor below 1 must shrink the painted height too, although the lines then overlap.
    QTest::newRow("tight") << QByteArray("lineHeight: 0.5") << qreal(0.5) << qreal(0);
    // In this mode lineHeight is a number of pixels, not a factor, so three lines must take 90
    // pixels whatever the font.
    QTest::newRow("fixed pixels") << QByteArray("lineHeight: 30; lineHeightMode: Text.FixedHeight")
                                  << qreal(0) << qreal(30);
}

void tst_Text::lineHeight()
{
    QFETCH(QByteArray, properties);
    QFETCH(qreal, factor);
    QFETCH(qreal, fixed);
    // The doubled backslash leaves an escape for QML to turn into a line break. A real line break
    // inside the quotes would make the snippet invalid.
    QDeclarativeText *text = loadText("text: 'one\\ntwo\\nthree'; " + properties);
    QVERIFY(text);
    QCOMPARE(text->lineCount(), 3);
    // Lays out one word in the same font to learn the natural height of a line. The width of 1000
    // keeps the word on one line; the height is read only after the width is set, because that is
    // what lays the line out.
    QTextLayout probe(QStringLiteral("one"), text->font());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1000);
    const qreal natural = line.height();
    probe.endLayout();
    // The fixed row has a factor of 0, so it needs its own branch. With a natural height of 16, a
    // factor of 2 expects 3 * 16 * 2 = 96.
    const qreal expected = fixed > 0 ? 3 * fixed : 3 * natural * factor;
    QVERIFY2(
        qAbs(text->paintedHeight() - expected) <= 1,
        qPrintable(QStringLiteral("%1, expected %2").arg(text->paintedHeight()).arg(expected)));
}

void tst_Text::formats_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("rich");

    // A lone less-than sign is not a tag, so automatic detection must keep this text plain.
    QTest::newRow("auto, plain") << QByteArray("AutoText") << QByteArray("a < b") << false;
    QTest::newRow("auto, markup") << QByteArray("AutoText") << QByteArray("<b>bold</b>") << true;
    // The same string as in the markup rows, so only the format can make the difference.
    QTest::newRow("plain shows the tags")
        << QByteArray("PlainText") << QByteArray("<b>bold</b>") << false;
    QTest::newRow("rich") << QByteArray("RichText") << QByteArray("<b>bold</b>") << true;
    QTest::newRow("styled") << QByteArray("StyledText") << QByteArray("<b>bold</b>") << true;
}

void tst_Text::formats()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, text);
    QFETCH(bool, rich);
    QDeclarativeText *item = loadText("textFormat: Text." + format + "; text: '" + text + "'");
    QVERIFY(item);
    QCOMPARE(item->isRichText(), rich);
    const QFontMetricsF metrics(item->font());
    // Only rows with tags have anything to compare; "a < b" skips this.
    if (text.startsWith('<')) {
        // Markup takes the room of its text; shown plain, the tags take room too.
        const qreal tags = metrics.horizontalAdvance(QString::fromLatin1(text));
        // The metrics measure the string with its tags as literal characters. Interpreted markup
        // paints just the word "bold" and falls well below that width, while plain text comes
        // close to it. The margin of 10 pixels keeps small measuring differences from deciding the
        // result.
        QCOMPARE(item->paintedWidth() < tags - 10, rich);
    }
    QCOMPARE(item->lineCount(), 1);
    QVERIFY(!inkRect(m_scene.render()).isEmpty());
}

void tst_Text::styles_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<bool>("styleColorShows");
    QTest::addColumn<int>("shift"); // where the style colour shows: -1 above, 1 below, 0 around

    // The style colour is set in this row as well, but must not be painted.
    QTest::newRow("normal") << QByteArray("Normal") << false << 0;
    QTest::newRow("outline") << QByteArray("Outline") << true << 0;
    QTest::newRow("raised") << QByteArray("Raised") << true << 1;
    QTest::newRow("sunken") << QByteArray("Sunken") << true << -1;
}

void tst_Text::styles()
{
    QFETCH(QByteArray, style);
    QFETCH(bool, styleColorShows);
    QFETCH(int, shift);
    // The offset of 10 pixels leaves room for the style colour above and to the left of the
    // letter. The large size gives strokes with pixels of pure text colour.
    QDeclarativeText *text =
        loadText("x: 10; y: 10; text: 'I'; font.pixelSize: 30; color: '#000000';"
                 " styleColor: '#ff0000'; style: Text."
                 + style);
    QVERIFY(text);
    const QImage image = m_scene.render();
    QCOMPARE(hasColor(image, Qt::red), styleColorShows);
    if (!styleColorShows)
        return;
    // The style colour shows at the side the style names, and where the text's colour is not.
    QRect red;
    // Pixels blended at the edges of the letter equal neither colour and enter neither rectangle.
    QRect black;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::red)
                red |= QRect(x, y, 1, 1);
            else if (c == Qt::black)
                black |= QRect(x, y, 1, 1);
        }
    }
    // The edge comparisons below mean nothing if no pure black pixel was found.
    QVERIFY(!black.isEmpty());
    // A shifted copy sticks out by exactly one row: if the black ends in row 40, raised text must
    // show red down to row 41. An outline has to stick out at both the top and the bottom.
    if (shift > 0)
        QCOMPARE(red.bottom(), black.bottom() + 1);
    else if (shift < 0)
        QCOMPARE(red.top(), black.top() - 1);
    else
        QVERIFY2(red.top() < black.top() && red.bottom() > black.bottom(),
                 qPrintable(QStringLiteral("red %1..%2, black %3..%4")
                                .arg(red.top())
                                .arg(red.bottom())
                                .arg(black.top())
                                .arg(black.bottom())));
}

void tst_Text::implicitSizeIsTheWholeText()
{
    QDeclarativeText *text = loadText("text: 'abc def'");
    QVERIFY(text);
    // With no size set, the item takes the size of its text.
    QCOMPARE(text->width(), text->paintedWidth());
    QCOMPARE(text->height(), text->paintedHeight());
    const qreal whole = text->width();
    text->setWrapMode(QDeclarativeText::WordWrap);
    // Half the width forces a break at the only space, giving two lines. The implicit width must
    // still be that of the unbroken text, which is why it was stored before this call.
    text->setWidth(whole / 2);
    QCOMPARE(text->lineCount(), 2);
    QCOMPARE(text->implicitWidth(), whole);
    QCOMPARE(text->height(), text->paintedHeight());

    // Empty text keeps the height of one line.
    text->setText(QString());
    QVERIFY(text->height() > 0);
}

void tst_Text::fontGroup()
{
    QDeclarativeText *text =
        loadText("text: 'x'; font.weight: Font.DemiBold; font.capitalization: Font.AllUppercase;"
                 " font.letterSpacing: 2; font.wordSpacing: 3; font.strikeout: true;"
                 " font.overline: true; font.italic: true; font.family: 'DejaVu Sans'");
    QVERIFY(text);
    const QFont font = text->font();
    QCOMPARE(font.weight(), int(QFont::DemiBold));
    QCOMPARE(font.capitalization(), QFont::AllUppercase);
    QCOMPARE(font.letterSpacing(), qreal(2));
    QCOMPARE(font.wordSpacing(), qreal(3));
    QVERIFY(font.strikeOut());
    QVERIFY(font.overline());
    QVERIFY(font.italic());
    // QFont::family() returns the family asked for, so this passes whether or not the font is
    // installed.
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    // The size was not part of this snippet; it comes from loadText(), and setting the other font
    // properties must not disturb it.
    QCOMPARE(font.pixelSize(), 14);
}

void tst_Text::links()
{
    // The handler stores the link in a property added to the Text itself, so the test can read it
    // from C++. The format is not set, so the tag has to be detected.
    QDeclarativeText *text =
        loadText("text: 'plain words <a href=\"http://example.com/a\">the link</a>';"
                 " property string got\n onLinkActivated: got = link");
    QVERIFY(text);
    QVERIFY(text->isRichText());
    // Sends a press and then a release, as a click needs both. On release no button is held any
    // more, so buttons() is empty while button() still names the left one. The Text lies at the
    // origin of its parent, so one position serves for scene and item.
    auto click = [this](const QPointF &pos) {
        for (QEvent::Type type :
             {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(pos);
            event.setPos(pos);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton
                                                                     : Qt::NoButton);
            QCoreApplication::sendEvent(m_scene.scene(), &event);
        }
    };
    const qreal y = text->height() / 2;
    click(QPointF(5, y)); // on the plain words
    QCOMPARE(text->property("got").toString(), QString());
    // The link ends the line, so a point 5 pixels before the painted end falls on it.
    click(QPointF(text->paintedWidth() - 5, y));
    QCOMPARE(text->property("got").toString(), QStringLiteral("http://example.com/a"));
}

void tst_Text::fontLoader_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    // A regular expression for the warning the load must give; empty when none is expected.
    QTest::addColumn<QString>("warning");

    // Needs the DejaVu fonts installed at this path.
    QTest::newRow("font file") << QByteArray("source: 'file:///usr/share/fonts/truetype/dejavu/"
                                             "DejaVuSansMono.ttf'")
                               << int(QDeclarativeFontLoader::Ready)
                               << QStringLiteral("DejaVu Sans Mono") << QString();
    QTest::newRow("missing file") << QByteArray("source: 'nosuchfont.ttf'")
                                  << int(QDeclarativeFontLoader::Error) << QString()
                                  << QStringLiteral("QML FontLoader: Cannot load font: file:");
    QTest::newRow("not a font") << QByteArray("source: 'quarters.png'")
                                << int(QDeclarativeFontLoader::Error) << QString()
                                << QStringLiteral("Cannot load font: .*quarters.png");
    QTest::newRow("installed family")
        << QByteArray("name: 'DejaVu Serif'") << int(QDeclarativeFontLoader::Ready)
        << QStringLiteral("DejaVu Serif") << QString();
    // The status reports the error, but the name keeps what was asked for.
    QTest::newRow("unknown family")
        << QByteArray("name: 'No Such Family Anywhere'") << int(QDeclarativeFontLoader::Error)
        << QStringLiteral("No Such Family Anywhere") << QString();
    QTest::newRow("nothing") << QByteArray() << int(QDeclarativeFontLoader::Null) << QString()
                             << QString();
}

void tst_Text::fontLoader()
{
    QFETCH(QByteArray, properties);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    // The expectation has to be in place before loading, when the warning is printed. QTest also
    // fails the row if the message never comes.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(m_scene.load("Item { FontLoader { id: loader; objectName: 'loader'; " + properties
                         + " }"
                           " Text { objectName: 'text'; text: 'x'; font.family: loader.name } }"));
    auto *loader = m_scene.find<QDeclarativeFontLoader>("loader");
    QVERIFY(loader);
    QCOMPARE(int(loader->status()), status);
    QCOMPARE(loader->name(), name);
    // The Text binds its family to the loader's name, so this shows that the name reached an
    // element using it.
    if (status == QDeclarativeFontLoader::Ready)
        QCOMPARE(m_scene.find<QDeclarativeText>("text")->font().family(), name);
}

OBSERVER_TEST_MAIN(tst_Text)
#include "tst_text.moc"
