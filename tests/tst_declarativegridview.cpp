/*
 * Loads a GridView from generated QML and compares the delegates it holds, their positions and the
 * content size with values worked out from the cell size. gridScene() builds the scene, gridOf()
 * finds the view by its object name, and cells() turns the delegates into a string such as "0@0,0
 * 1@100,0", so one comparison covers both row and place. Tests then scroll, edit the model, press
 * keys or resize, and mostly read the result at once, without waiting for the event loop. Only the
 * highlight test needs time, which it moves by hand.
 */
#include "common/manualclock.h"
#include "common/viewsnippet.h"
#include "qdeclarativegridview.h"
#include "testmain.h"

// GridView: which cells have delegates and where they stand for both flows as the view
// scrolls, model edits flowing the cells again, the current cell moved by keys, the highlight
// on a manual clock, a new breadth giving lines of another length.
class tst_DeclarativeGridView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void cellsInSight_data();
    void cellsInSight();
    void modelEdits_data();
    void modelEdits();
    void keys_data();
    void keys();
    void highlightMoves();
    void newBreadth();
    void attached();
    void headerAndFooter();
};

namespace {

// A 300 × 200 grid of 100 × 50 cells: three to a line, four lines in sight.
QByteArray gridScene(const QByteArray &model, const QByteArray &properties = {},
                     const QByteArray &extra = {})
{
    // The extra text goes into the root Item, next to the grid, so it can declare models and
    // functions; the properties go into the GridView itself. Delegates are 90 × 40 in cells of 100
    // × 50, which leaves a margin, and their row property is how cells() recognises them.
    return "import QtQuick 1.1\n"
           "Item {\n"
           "  width: 300; height: 200\n"
        + extra
        + "\n"
          "  GridView {\n"
          "    id: grid\n"
          "    objectName: 'grid'\n"
          "    anchors.fill: parent\n"
          "    cellWidth: 100; cellHeight: 50\n"
          "    model: "
        + model + "\n    " + properties
        + "\n"
          "    delegate: Rectangle { property int row: index; width: 90; height: 40 }\n"
          "  }\n}\n";
}

QDeclarativeGridView *gridOf(ViewSnippet &snippet)
{
    // The name must match the objectName written by gridScene().
    return snippet.object<QDeclarativeGridView>(QStringLiteral("grid"));
}

// "row@x,y" of the delegates the grid holds, in model order, leaving out the current cell's
// when it is out of sight.
QString cells(QDeclarativeGridView *grid)
{
    // Keyed by row, so the result is in model order whatever order the child items have.
    QMap<int, QString> found;
    const QList<QGraphicsItem *> children = grid->contentItem()->childItems();
    const QRectF sight(grid->contentX(), grid->contentY(), grid->width(), grid->height());
    for (QGraphicsItem *child : children) {
        QObject *object = child->toGraphicsObject();
        const QVariant row = object->property("row");
        // Other children of the content item, such as the highlight, header and footer, have no
        // row property and are passed over.
        if (!row.isValid())
            continue;
        // The view may keep the current item after it has scrolled away, which would otherwise add
        // a cell far from the others. 90 × 40 is the delegate's size in gridScene().
        if (object == grid->currentItem()
            && !sight.intersects(QRectF(child->pos(), QSizeF(90, 40))))
            continue;
        // Twelve digits keep large positions in plain notation: with the default of six, 2000000
        // would come out as 2e+06.
        found.insert(row.toInt(),
                     QStringLiteral("%1@%2,%3")
                         .arg(row.toInt())
                         .arg(child->x(), 0, 'g', 12)
                         .arg(child->y(), 0, 'g', 12));
    }
    return QStringList(found.values()).join(QLatin1Char(' '));
}

} // namespace

void tst_DeclarativeGridView::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeGridView::cellsInSight_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QPointF>("scrollTo");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("firstCells");
    QTest::addColumn<QSizeF>("contentSize");

    QTest::newRow("left to right at the top")
        << QByteArray("100") << QByteArray() << QPointF() << QStringLiteral("0..11 (12)")
        << QStringLiteral("0@0,0 1@100,0 2@200,0 3@0,50") << QSizeF(300, 1700);
    QTest::newRow("left to right scrolled")
        << QByteArray("100") << QByteArray() << QPointF(0, 500) << QStringLiteral("30..41 (12)")
        << QStringLiteral("30@0,500 31@100,500") << QSizeF(300, 1700);
    QTest::newRow("left to right scrolled by part of a line")
        << QByteArray("100") << QByteArray() << QPointF(0, 520) << QStringLiteral("30..44 (15)")
        << QStringLiteral("30@0,500") << QSizeF(300, 1700);
    QTest::newRow("cache buffer") << QByteArray("100") << QByteArray("cacheBuffer: 50")
                                  << QPointF(0, 500) << QStringLiteral("27..44 (18)")
                                  << QStringLiteral("27@0,450") << QSizeF(300, 1700);
    QTest::newRow("last line short")
        << QByteArray("100") << QByteArray() << QPointF(0, 1500) << QStringLiteral("90..99 (10)")
        << QStringLiteral("90@0,1500 91@100,1500") << QSizeF(300, 1700);
    // 2000000 / 50 = 40000 lines, times three is cell 120000. Only the twelve cells in sight have
    // delegates, however large the model is.
    QTest::newRow("far into a huge model")
        << QByteArray("300000") << QByteArray() << QPointF(0, 2000000)
        << QStringLiteral("120000..120011 (12)") << QStringLiteral("120000@0,2000000")
        << QSizeF(300, 5000000);
    // Here the height sets the length of a line: 200 / 50 = 4 cells to a column. That makes 25
    // columns of 100, so the content is 2500 wide and grows sideways.
    QTest::newRow("top to bottom")
        << QByteArray("100") << QByteArray("flow: GridView.TopToBottom") << QPointF()
        << QStringLiteral("0..11 (12)") << QStringLiteral("0@0,0 1@0,50 2@0,100 3@0,150 4@100,0")
        << QSizeF(2500, 200);
    QTest::newRow("top to bottom scrolled")
        << QByteArray("100") << QByteArray("flow: GridView.TopToBottom") << QPointF(1000, 0)
        << QStringLiteral("40..51 (12)") << QStringLiteral("40@1000,0 41@1000,50")
        << QSizeF(2500, 200);
}

void tst_DeclarativeGridView::cellsInSight()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, properties);
    QFETCH(QPointF, scrollTo);
    QFETCH(QString, span);
    QFETCH(QString, firstCells);
    QFETCH(QSizeF, contentSize);

    ViewSnippet snippet;
    // Without a current item no delegate is kept for a cell out of sight, which would disturb the
    // span.
    QVERIFY2(snippet.load(gridScene(model, "currentIndex: -1; " + properties)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeGridView *grid = gridOf(snippet);
    QVERIFY(grid);
    grid->setContentX(scrollTo.x());
    grid->setContentY(scrollTo.y());
    QCOMPARE(snippet.warnings, QStringList());
    // The span checks which cells exist, while the string below checks only where the first of
    // them stand.
    QCOMPARE(ViewSnippet::span(grid), span);
    QVERIFY2(cells(grid).startsWith(firstCells), qPrintable(cells(grid)));
    QCOMPARE(QSizeF(grid->contentWidth(), grid->contentHeight()), contentSize);
}

void tst_DeclarativeGridView::modelEdits_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("firstCells");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<qreal>("contentHeight");

    // 10 rows named c0..c9, cell 4 current.
    QTest::newRow("insert at the front flows the cells on")
        << QByteArray("m.insert(0, { name: 'x' })")
        << QStringLiteral("0@0,0 1@100,0 2@200,0 3@0,50 4@100,50") << 5 << 200.0;
    // Nine cells fill exactly three lines, so the height drops from 200 to 150, and the current
    // cell moves from 4 to 3.
    QTest::newRow("remove flows them back")
        << QByteArray("m.remove(0)") << QStringLiteral("0@0,0 1@100,0 2@200,0 3@0,50") << 3
        << 150.0;
    // The index stays 4 and now means the row that followed the removed one.
    QTest::newRow("remove the current cell")
        << QByteArray("m.remove(4)") << QStringLiteral("0@0,0 1@100,0 2@200,0 3@0,50 4@100,50") << 4
        << 150.0;
    // Row 9 passes in front of the current cell, which moves from 4 to 5 while the count stays the
    // same.
    QTest::newRow("move") << QByteArray("m.move(9, 0, 1)") << QStringLiteral("0@0,0 1@100,0") << 5
                          << 200.0;
    // Twelve cells fill the fourth line, which ten had only begun, so the height stays 200.
    QTest::newRow("append a line") << QByteArray("m.append({ name: 'x' }); m.append({ name: 'y' })")
                                   << QStringLiteral("0@0,0") << 4 << 200.0;
    QTest::newRow("clear") << QByteArray("m.clear()") << QString() << -1 << 0.0;
}

void tst_DeclarativeGridView::modelEdits()
{
    QFETCH(QByteArray, edit);
    QFETCH(QString, firstCells);
    QFETCH(int, currentIndex);
    QFETCH(qreal, contentHeight);

    ViewSnippet snippet;
    // The model is filled when its component completes and edit() is a function of the root item,
    // so both go into the extra text. The next checks make sure that all ten rows and current cell
    // 4 are there before the edit.
    QVERIFY2(snippet.load(gridScene(
                 "m", "currentIndex: 4",
                 "ListModel { id: m; Component.onCompleted: { for (var i = 0; i < 10; ++i) "
                 "append({ name: 'c' + i }) } }\n"
                 "function edit() { "
                     + edit + " }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeGridView *grid = gridOf(snippet);
    QCOMPARE(grid->count(), 10);
    QCOMPARE(grid->currentIndex(), 4);
    QMetaObject::invokeMethod(snippet.root(), "edit");
    QCOMPARE(snippet.warnings, QStringList());
    QVERIFY2(cells(grid).startsWith(firstCells), qPrintable(cells(grid)));
    // Any string starts with an empty one, so a cleared grid needs this exact comparison.
    if (firstCells.isEmpty())
        QCOMPARE(cells(grid), QString());
    QCOMPARE(grid->currentIndex(), currentIndex);
    QCOMPARE(grid->contentHeight(), contentHeight);
    // The delegate must have followed the index, not just the number. After clear there is no
    // current item to ask.
    if (currentIndex >= 0)
        QCOMPARE(grid->currentItem()->property("row").toInt(), currentIndex);
}

void tst_DeclarativeGridView::keys_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<qreal>("contentY");

    // 20 cells in lines of three, cell 4 current (the middle of the second line).
    QTest::newRow("right") << QByteArray() << QList<int> {Qt::Key_Right} << 5 << 0.0;
    QTest::newRow("left") << QByteArray() << QList<int> {Qt::Key_Left} << 3 << 0.0;
    QTest::newRow("down a line") << QByteArray() << QList<int> {Qt::Key_Down} << 7 << 0.0;
    QTest::newRow("up a line") << QByteArray() << QList<int> {Qt::Key_Up} << 1 << 0.0;
    QTest::newRow("up at the top line stays")
        << QByteArray() << QList<int> {Qt::Key_Up, Qt::Key_Up} << 1 << 0.0;
    QTest::newRow("down past the view scrolls it")
        << QByteArray() << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 13 << 50.0;
    // 20 cells make seven lines. Cell 18 is in the last, which ends at 350, so the view stands at
    // 350 - 200 = 150. A line further would be cell 21, which does not exist.
    QTest::newRow("down at the last line stays")
        << QByteArray("currentIndex: 18") << QList<int> {Qt::Key_Down} << 18 << 150.0;
    // Wrapping takes the view back to the top as well, hence contentY 0.
    QTest::newRow("right at the end wraps")
        << QByteArray("currentIndex: 19; keyNavigationWraps: true") << QList<int> {Qt::Key_Right}
        << 0 << 0.0;
    QTest::newRow("top to bottom: down is the next cell")
        << QByteArray("flow: GridView.TopToBottom") << QList<int> {Qt::Key_Down} << 5 << 0.0;
    // A column holds four cells, so the next column is 4 + 4 = 8. It ends at x = 300 and needs no
    // scrolling.
    QTest::newRow("top to bottom: right is the next column")
        << QByteArray("flow: GridView.TopToBottom") << QList<int> {Qt::Key_Right} << 8 << 0.0;
}

void tst_DeclarativeGridView::keys()
{
    QFETCH(QByteArray, properties);
    QFETCH(QList<int>, keys);
    QFETCH(int, currentIndex);
    QFETCH(qreal, contentY);

    // Rows that set their own currentIndex must not get the default too, since QML refuses a
    // property set twice in one object.
    if (!properties.contains("currentIndex"))
        properties.prepend("currentIndex: 4; ");
    ViewSnippet snippet;
    QVERIFY2(snippet.load(gridScene("20", "focus: true; " + properties)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // Shown before the keys are sent, because the grid needs active focus to receive them.
    snippet.show();
    QDeclarativeGridView *grid = gridOf(snippet);
    QVERIFY(grid->hasActiveFocus());
    // qAsConst keeps the loop from detaching the shared list.
    for (int key : qAsConst(keys))
        QTest::keyClick(snippet.view(), Qt::Key(key));
    QCOMPARE(grid->currentIndex(), currentIndex);
    QCOMPARE(grid->contentY(), contentY);
    QCOMPARE(snippet.warnings, QStringList());
}

// The highlight takes highlightMoveDuration (150 ms by default) to reach the new cell, on the
// animation timer; it keeps its own size.
void tst_DeclarativeGridView::highlightMoves()
{
    // Comes before the snippet so that it outlives the view whose animation it drives.
    ManualClock clock;
    ViewSnippet snippet;
    QVERIFY2(snippet.load(gridScene("20", "highlight: Rectangle { width: 60; height: 30 }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeGridView *grid = gridOf(snippet);
    QDeclarativeItem *highlight = grid->highlightItem();
    QVERIFY(highlight);
    QCOMPARE(highlight->pos(), QPointF(0, 0));
    grid->setCurrentIndex(4);
    // Setting the index moves nothing yet: the highlight waits for the clock.
    QCOMPARE(highlight->pos(), QPointF(0, 0));
    // The animation joins the timer only after events have been processed. Ticks given before that
    // would not move it.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Five ticks of 16 ms are 80 of the 150 ms, so the highlight is on its way in both directions.
    // Ten are 160 ms, past the end, and it stands exactly on cell 4.
    clock.tick(5);
    QVERIFY(highlight->x() > 0 && highlight->x() < 100);
    QVERIFY(highlight->y() > 0 && highlight->y() < 50);
    clock.tick(5);
    QCOMPARE(highlight->pos(), QPointF(100, 50));
    QCOMPARE(QSizeF(highlight->width(), highlight->height()), QSizeF(60, 30));
    // With no duration the highlight goes to the new cell within the call, so no tick is needed.
    grid->setHighlightMoveDuration(0);
    grid->setCurrentIndex(0);
    QCOMPARE(highlight->pos(), QPointF(0, 0));
}

// A wider view holds more cells to a line: the cells flow again.
void tst_DeclarativeGridView::newBreadth()
{
    ViewSnippet snippet;
    QVERIFY(snippet.load(gridScene("20", "currentIndex: -1")));
    QDeclarativeGridView *grid = gridOf(snippet);
    QObject *root = snippet.root();
    // The grid fills the root, so it becomes 400 wide and holds four cells to a line. 20 cells
    // then make five lines, 250 high, of which the first four are in sight: cells 0 to 15.
    root->setProperty("width", 400);
    QVERIFY2(cells(grid).startsWith(QStringLiteral("0@0,0 1@100,0 2@200,0 3@300,0 4@0,50")),
             qPrintable(cells(grid)));
    QCOMPARE(grid->contentHeight(), 250.0);
    QCOMPARE(ViewSnippet::span(grid), QStringLiteral("0..15 (16)"));
    // Lines twice as high: two of them fit in 200, cells 0 to 7, and all five make 500.
    grid->setCellHeight(100);
    QCOMPARE(ViewSnippet::span(grid), QStringLiteral("0..7 (8)"));
    QCOMPARE(grid->contentHeight(), 500.0);
}

// GridView.view and GridView.isCurrentItem reach the delegates.
void tst_DeclarativeGridView::attached()
{
    ViewSnippet snippet;
    // The grid is the root here, with four cells to a line and two lines, so all eight are in
    // sight. It has no highlight, header or footer, because the loop below expects each child of
    // the content item to be a delegate.
    QVERIFY2(
        snippet.load("import QtQuick 1.1\n"
                     "GridView { id: grid; width: 200; height: 100; cellWidth: 50; cellHeight: 50\n"
                     "model: 8; currentIndex: 2\n"
                     "delegate: Item { property int row: index; width: 50; height: 50\n"
                     "property bool current: GridView.isCurrentItem\n"
                     "property bool mine: GridView.view === grid } }\n"),
        qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    auto *grid = qobject_cast<QDeclarativeGridView *>(snippet.root());
    QVERIFY(grid);
    QString current;
    const QList<QGraphicsItem *> children = grid->contentItem()->childItems();
    for (QGraphicsItem *child : children) {
        QObject *object = child->toGraphicsObject();
        QVERIFY(object->property("mine").toBool());
        // The rows are joined into one string, so a second current delegate would show up as an
        // extra digit.
        if (object->property("current").toBool())
            current += QString::number(object->property("row").toInt());
    }
    QCOMPARE(current, QStringLiteral("2"));
    // A line down is four cells, from 2 to 6. The second pass expects "6" alone, so the old
    // delegate must have dropped its flag.
    grid->moveCurrentIndexDown();
    current.clear();
    for (QGraphicsItem *child : grid->contentItem()->childItems()) {
        if (child->toGraphicsObject()->property("current").toBool())
            current += QString::number(child->toGraphicsObject()->property("row").toInt());
    }
    QCOMPARE(current, QStringLiteral("6"));
    QCOMPARE(snippet.warnings, QStringList());
}

// The header comes before the first line and the footer after the last, in the content's
// length.
void tst_DeclarativeGridView::headerAndFooter()
{
    ViewSnippet snippet;
    QVERIFY2(snippet.load(gridScene("10",
                                    "header: Rectangle { objectName: 'header'; width: 300; "
                                    "height: 30 }\n"
                                    "footer: Rectangle { objectName: 'footer'; width: 300; "
                                    "height: 20 }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeGridView *grid = gridOf(snippet);
    // The header is 30 high, so the first line starts at 30 and the second at 80.
    QVERIFY2(cells(grid).startsWith(QStringLiteral("0@0,30 1@100,30 2@200,30 3@0,80")),
             qPrintable(cells(grid)));
    // Ten cells make four lines, so the sum is 30 + 200 + 20 = 250. The footer starts after the
    // lines, at 230.
    QCOMPARE(grid->contentHeight(), 30.0 + 4 * 50 + 20);
    QGraphicsItem *footer = nullptr;
    for (QGraphicsItem *child : grid->contentItem()->childItems()) {
        if (child->toGraphicsObject()->objectName() == QLatin1String("footer"))
            footer = child;
    }
    QVERIFY(footer);
    QCOMPARE(footer->y(), 230.0);
    QCOMPARE(snippet.warnings, QStringList());
    // A cell is the row's, its delegate's margin too.
    QCOMPARE(grid->indexAt(150, 75), 1);
    // 195 is 95 into its column, past the delegate's width of 90 but inside the cell. Likewise y =
    // 75 is 45 below the header, past its height of 40.
    QCOMPARE(grid->indexAt(195, 75), 1);
    QCOMPARE(grid->indexAt(205, 125), 5);
    QCOMPARE(grid->indexAt(150, 10), -1); // the header
}

OBSERVER_TEST_MAIN(tst_DeclarativeGridView)
#include "tst_declarativegridview.moc"
