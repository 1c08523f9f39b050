/*
 * Checks the geometry and behaviour of paths and path views in two settings. The layout, index and
 * model tests build a small QML snippet with no window and read the delegates' places back as
 * text, which is compared with strings in the data tables. The mouse and highlight tests show
 * views/pathview.qml and send events to its viewport. Wherever something moves over time a
 * ManualClock stands in for real time, so a test advances by counted ticks; it is created before
 * the view and deleted after it.
 */
#include "common/manualclock.h"
#include "common/qmlsnippet.h"
#include "common/testfixture.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativeitem.h"
#include "qdeclarativepath.h"
#include "qdeclarativepathview.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtTest/qsignalspy.h>

#include <algorithm>
#include <cmath>

// Path and PathView: points and attributes along each kind of path, where the delegates stand
// for an offset, a pathItemCount and a highlight range, the current index and its moves, model
// edits, delegates made and released as the view moves, and drags and flicks on a manual
// animation clock.
class tst_DeclarativePathView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void pathPoints_data();
    void pathPoints();
    void pathAttributes();
    void layout_data();
    void layout();
    void attached();
    void currentIndex_data();
    void currentIndex();
    void modelEdits_data();
    void modelEdits();
    void delegatesOnPathOnly();
    void visualDataModel();
    void drag_data();
    void drag();
    void flick();
    void clickMakesCurrent();
    void highlightMoves_data();
    void highlightMoves();
    void slowDown_data();
    void slowDown();
    void pressAwayFromThePath_data();
    void pressAwayFromThePath();

private:
    QDeclarativeView *showFixture();
    void press(const QPoint &pos);
    void moveTo(const QPoint &pos);
    void release(const QPoint &pos);
    void tick(int count = 1);
    bool settle(QDeclarativePathView *view, int limit = 2000);

    // Created by the tests that need animations to advance by hand, null in the others; cleanup()
    // deletes it.
    ManualClock *m_clock = nullptr;
    // Set by showFixture() for the tests that use the mouse or the highlight, and null in those
    // that work on a snippet.
    QDeclarativeView *m_view = nullptr;
};

void tst_DeclarativePathView::initTestCase()
{
    // Set before the first QML is loaded, so that the snippets and the fixture are compiled from
    // source and not read from a cache file.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativePathView::cleanup()
{
    // The factor is global to the process: without this reset the row that freezes animations
    // would freeze the tests after it.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    // The view goes before the clock, so the clock outlives the animations that run on it.
    delete m_view;
    m_view = nullptr;
    delete m_clock;
    m_clock = nullptr;
}

// "label@x" of each delegate of `view` (x of its centre, to two places), in index order.
static QString placesOf(QDeclarativeItem *view, const char *property = "label")
{
    QList<QPair<int, QString>> places;
    const QList<QGraphicsItem *> children = view->childItems();
    for (QGraphicsItem *child : children) {
        // toGraphicsObject() gives null for a plain graphics item, and the cast passes null on, so
        // such a child ends up without a label and is skipped.
        auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        const QVariant label = item ? item->property(property) : QVariant();
        if (!label.isValid())
            continue;
        const qreal x = item->x() + item->width() / 2;
        places.append(
            {item->property("index").toInt(),
             label.toString() + QLatin1Char('@') + QString::number(std::round(x * 100) / 100)});
    }
    // childItems() comes in stacking order, which need not be the order of the indexes.
    std::sort(places.begin(), places.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &place : qAsConst(places))
        out << place.second;
    return out.join(QLatin1Char(' '));
}

static int delegateCount(QDeclarativeItem *view)
{
    int count = 0;
    const QList<QGraphicsItem *> children = view->childItems();
    for (QGraphicsItem *child : children)
        count += child->toGraphicsObject()->property("label").isValid();
    // isValid() adds 1 for a child that has a label and 0 for one without, so a highlight item
    // would not be counted.
    return count;
}

void tst_DeclarativePathView::pathPoints_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<bool>("closed");
    // "percent=x,y" pairs.
    QTest::addColumn<QString>("points");

    // A quarter of the 200 long line is 50.
    QTest::newRow("line") << QByteArray("PathLine { x: 200; y: 0 }") << false
                          << QStringLiteral("0=0,0 0.25=50,0 1=200,0");
    // Both lines together are 200 long, so 0.75 is 150 along: the whole first line and 50 down the
    // second.
    QTest::newRow("two lines by length")
        << QByteArray("PathLine { x: 100; y: 0 } PathLine { x: 100; y: 100 }") << false
        << QStringLiteral("0.25=50,0 0.5=100,0 0.75=100,50");
    // Half way, a quadratic curve is a quarter of each end plus half the control point: (100, 0) /
    // 2 + (100, 100) / 4 = (75, 25).
    QTest::newRow("quad") << QByteArray("PathQuad { x: 100; y: 100; controlX: 100; controlY: 0 }")
                          << false << QStringLiteral("0=0,0 0.5=75,25 1=100,100");
    // Half way, a cubic curve weighs its ends by 1/8 and its controls by 3/8: x is 37.5 + 12.5 =
    // 50, y is 37.5 + 37.5 = 75.
    QTest::newRow("cubic") << QByteArray("PathCubic { x: 100; y: 0; control1X: 0; control1Y: 100\n"
                                         "control2X: 100; control2Y: 100 }")
                           << false << QStringLiteral("0=0,0 0.5=50,75 1=100,0");
    // The second curve ends where the path starts, which is what makes it closed. The halves are
    // equally long, so 0.25 and 0.75 are the middles of the two curves.
    QTest::newRow("closed quads") << QByteArray(
        "PathQuad { x: 100; y: 0; controlX: 50; controlY: 50 }\n"
        "PathQuad { x: 0; y: 0; controlX: 50; controlY: -50 }")
                                  << true
                                  << QStringLiteral("0=0,0 0.25=50,25 0.5=100,0 0.75=50,-25");
    // The first 100 units take up half of the percents and the other 200 the rest: 0.25 is the
    // middle of the first line, 0.75 the middle of the second.
    QTest::newRow("percent bunches the first stretch")
        << QByteArray("PathLine { x: 100; y: 0 } PathPercent { value: 0.5 }\n"
                      "PathLine { x: 300; y: 0 }")
        << false << QStringLiteral("0.25=50,0 0.5=100,0 0.75=200,0 1=300,0");
    // The line covers the percents from 0.2 to 0.6, so its middle, 50, is at 0.4.
    QTest::newRow("percents at both ends")
        << QByteArray("PathPercent { value: 0.2 } PathLine { x: 100; y: 0 }\n"
                      "PathPercent { value: 0.6 }")
        << false << QStringLiteral("0.2=0,0 0.4=50,0 0.6=100,0");
}

// Points by percent along each kind of path, and a PathView's delegates centred on them.
void tst_DeclarativePathView::pathPoints()
{
    QFETCH(QByteArray, elements);
    QFETCH(bool, closed);
    QFETCH(QString, points);

    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\nmodel: 4; highlightRangeMode: PathView.NoHighlightRange\n"
        "delegate: Item { width: 10; height: 6; property int index: model.index\n"
        "property string label: index }\n"
        "path: Path { id: p; startX: 0; startY: 0\n"
        + elements + "\n}\n}\n");
    // A snippet that fails to build gives a null root, and the collected QML warnings then become
    // the failure message.
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    QDeclarativePath *path = view->path();
    QVERIFY(path);
    QCOMPARE(path->isClosed(), closed);
    const QStringList pairs = points.split(QLatin1Char(' '));
    for (const QString &pair : pairs) {
        // "0.25=50,0" is cut at the equals sign into the percent 0.25 and the point, which is cut
        // again at the comma.
        const qreal percent = pair.section(QLatin1Char('='), 0, 0).toDouble();
        const QStringList xy = pair.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        const QPointF expected(xy.at(0).toDouble(), xy.at(1).toDouble());
        const QPointF point = path->pointAt(percent);
        // The distance to the expected point has to be under half a unit, which leaves room for
        // curves measured by approximate length.
        QVERIFY2(QLineF(point, expected).length() < 0.5,
                 qPrintable(QStringLiteral("%1: %2,%3").arg(pair).arg(point.x()).arg(point.y())));
    }
    // The delegates go a quarter apart, centred on the path.
    const QList<QGraphicsItem *> children = view->childItems();
    // Exactly four children: the loop below relies on each of them being a delegate with an index.
    QCOMPARE(children.count(), 4);
    for (QGraphicsItem *child : children) {
        auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        // Half of the delegate's 10 by 6 size, as pos() is its top left corner.
        const QPointF centre = item->pos() + QPointF(5, 3);
        // The expected place comes from pointAt() itself and not from the table, so an
        // approximation in the curve is on both sides and the tolerance can be much smaller than
        // above. Dividing by 4.0 keeps the fraction: index 1 is at 0.25.
        const QPointF expected = path->pointAt(item->property("index").toInt() / 4.0);
        QVERIFY(QLineF(centre, expected).length() < 0.01);
    }
}

// Attribute values between the points that give them; not given at the start they are 0 there,
// not given at the end they go back to the start's value.
void tst_DeclarativePathView::pathAttributes()
{
    QmlSnippet snippet;
    QObject *root = snippet.create(
        "import QtQuick 1.1\nItem { property variant path: Path {\n"
        "PathAttribute { name: 's'; value: 1 }\nPathLine { x: 100; y: 0 }\n"
        "PathAttribute { name: 's'; value: 0.5 }\nPathAttribute { name: 'o'; value: 2 }\n"
        "PathLine { x: 200; y: 0 }\nPathAttribute { name: 'e'; value: 4 }\n"
        "PathAttribute { name: 'o'; value: 3 }\n} }\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    auto *path = qvariant_cast<QDeclarativePath *>(root->property("path"));
    QVERIFY(path);
    // Names are listed once, in the order in which they first appear in the path, though "s" and
    // "o" are both given twice.
    QCOMPARE(path->attributes(),
             (QStringList {QStringLiteral("s"), QStringLiteral("o"), QStringLiteral("e")}));
    struct Row
    {
        const char *name;
        qreal percent;
        qreal value;
    };
    // The path is 200 long, so the attributes in its middle belong to 0.5. "s" goes 1, 0.5 and
    // back to 1, which makes 0.75 at both quarters; "o" goes 0, 2, 3 and is 2.5 at 0.75; "e" rises
    // from 0 to 4 and passes 2 half way. A name the path does not have reads as 0.
    const Row rows[] = {{"s", 0, 1},      {"s", 0.25, 0.75},  {"s", 0.5, 0.5}, {"s", 0.75, 0.75},
                        {"s", 1, 1},      {"o", 0, 0},        {"o", 0.25, 1},  {"o", 0.5, 2},
                        {"o", 0.75, 2.5}, {"o", 1, 3},        {"e", 0, 0},     {"e", 0.5, 2},
                        {"e", 1, 4},      {"missing", 0.5, 0}};
    for (const Row &row : rows) {
        const qreal value = path->attributeAt(QLatin1String(row.name), row.percent);
        // An absolute tolerance, because several expected values are 0 and the relative comparison
        // in QCOMPARE leaves no room there.
        QVERIFY2(qAbs(value - row.value) < 1e-9,
                 qPrintable(QStringLiteral("%1 at %2: %3")
                                .arg(QLatin1String(row.name))
                                .arg(row.percent)
                                .arg(value)));
    }
}

void tst_DeclarativePathView::layout_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("scales"); // PathView.sc of each delegate, by index

    // Five items on 200 units are 40 apart. The attribute falls from 1 to 0.5 at x 100 and rises
    // back to 1, so at 40 it is 1 - 0.5 * 0.4 = 0.8.
    QTest::newRow("every item spread along the path")
        << QByteArray() << QStringLiteral("0*@0 1@40 2@80 3@120 4@160")
        << QStringLiteral("0@1 1@0.8 2@0.6 3@0.6 4@0.8");
    // An item stands at (index + offset) / count along the path: item 4 comes to 5 / 5, which
    // wraps to the start and makes it the current one.
    QTest::newRow("offset moves the items on")
        << QByteArray("offset: 1") << QStringLiteral("0@40 1@80 2@120 3@160 4*@0")
        << QStringLiteral("0@0.8 1@0.6 2@0.6 3@0.8 4@1");
    // Half way between two items the current one is still 0: 5 - 0.5 = 4.5 rounds up to 5, which
    // wraps to 0.
    QTest::newRow("half an offset")
        << QByteArray("offset: 0.5") << QStringLiteral("0*@20 1@60 2@100 3@140 4@180")
        << QStringLiteral("0@0.9 1@0.7 2@0.5 3@0.7 4@0.9");
    // 6 wraps to 1, hence the places of the row with offset 1. An empty last column leaves the
    // attribute unchecked.
    QTest::newRow("offset wraps round the count")
        << QByteArray("offset: 6") << QStringLiteral("0@40 1@80 2@120 3@160 4*@0") << QString();
    // The spacing is now 200 / 3, and items 3 and 4 are off the path, with no delegate.
    QTest::newRow("pathItemCount spreads fewer items")
        << QByteArray("pathItemCount: 3") << QStringLiteral("0*@0 1@66.67 2@133.33")
        << QStringLiteral("0@1 1@0.67 2@0.67");
    // With five items and three places, index + offset wraps at 5 and is on the path below 3: item
    // 0 is at 2.5, item 3 at 5.5 - 5 = 0.5 and item 4 at 1.5, while items 1 and 2 are at 3.5 and
    // 4.5 and stay off.
    QTest::newRow("pathItemCount with an offset")
        << QByteArray("pathItemCount: 3; offset: 2.5") << QStringLiteral("0@166.67 3*@33.33 4@100")
        << QString();
    QTest::newRow("pathItemCount above the count shows them all")
        << QByteArray("pathItemCount: 8") << QStringLiteral("0*@0 1@40 2@80 3@120 4@160")
        << QString();
    // The range shifts all places by half the path: item 3 would be at 120, and 120 + 100 wraps to
    // 20.
    QTest::newRow("highlight range in the middle")
        << QByteArray("preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5")
        << QStringLiteral("0*@100 1@140 2@180 3@20 4@60") << QString();
    // Offset 1 brings item 4 to the range at 100. Its neighbours stand a third of the path, 66.67,
    // to each side.
    QTest::newRow("highlight range with pathItemCount")
        << QByteArray("preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5\n"
                      "pathItemCount: 3; offset: 1")
        << QStringLiteral("0@166.67 3@33.33 4*@100") << QString();
    // Places count from the start of the path again, and the current index stays 0 although offset
    // 1 puts item 4 there.
    QTest::newRow("no highlight range ignores its place")
        << QByteArray("preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5\n"
                      "highlightRangeMode: PathView.NoHighlightRange; pathItemCount: 3; offset: 1")
        << QStringLiteral("0*@66.67 1@133.33 4@0") << QString();
    // Item 2 at the range means offset 5 - 2 = 3, so item 0 is 3 * 40 past 100, which wraps to 20.
    QTest::newRow("current index given puts it at the range")
        << QByteArray("preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5\n"
                      "currentIndex: 2")
        << QStringLiteral("0@20 1@60 2*@100 3@140 4@180") << QString();
    QTest::newRow("empty model") << QByteArray("model: 0") << QString() << QString();
}

// Where the delegates of five items stand on a 200 long line for each setting, and what the
// path's attribute says to each.
void tst_DeclarativePathView::layout()
{
    QFETCH(QByteArray, properties);
    QFETCH(QString, places);
    QFETCH(QString, scales);

    QmlSnippet snippet;
    // The default model is left out when the row gives its own, since QML refuses a property that
    // is set twice.
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\nwidth: 400; height: 400\n"
        + QByteArray(properties.contains("model:") ? "" : "model: 5\n") + properties
        + "\ndelegate: Item { width: 10; height: 10; property int index: model.index\n"
          "property string label: index + (PathView.isCurrentItem ? '*' : '')\n"
          "property real sc: PathView.sc }\n"
          "path: Path { startX: 0; startY: 0\nPathAttribute { name: 'sc'; value: 1 }\n"
          "PathLine { x: 100; y: 0 }\nPathAttribute { name: 'sc'; value: 0.5 }\n"
          "PathLine { x: 200; y: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(placesOf(root), places);
    if (!scales.isEmpty()) {
        QStringList found;
        const QStringList list = placesOf(root, "sc").split(QLatin1Char(' '));
        // placesOf gives "value@x"; what matters here is the value, by index.
        for (int i = 0; i < list.count(); ++i)
            found << QStringLiteral("%1@%2").arg(i).arg(
                std::round(list.at(i).section(QLatin1Char('@'), 0, 0).toDouble() * 100) / 100);
        QCOMPARE(found.join(QLatin1Char(' ')), scales);
    }
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    // An empty places string means an empty model, the one case where a missing current item is
    // accepted.
    QVERIFY(view->currentItem() || places.isEmpty());
    if (view->currentItem())
        QVERIFY(view->currentItem()->property("label").toString().endsWith(QLatin1Char('*')));
}

// PathView.view, onPath and isCurrentItem, and an attribute following the delegate as the
// offset changes.
void tst_DeclarativePathView::attached()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\nid: view; model: 3\n"
        "delegate: Item { property int index: model.index; property string label: index\n"
        "property bool sameView: PathView.view === view\n"
        "property bool onPath: PathView.onPath; property bool current: PathView.isCurrentItem\n"
        "property real fade: PathView.fade; scale: PathView.fade }\n"
        "path: Path { PathAttribute { name: 'fade'; value: 1 }\n"
        "PathLine { x: 300; y: 0 }\nPathAttribute { name: 'fade'; value: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    QDeclarativeItem *second = nullptr;
    const QList<QGraphicsItem *> children = view->childItems();
    for (QGraphicsItem *child : children) {
        auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        QVERIFY(item->property("sameView").toBool());
        QVERIFY(item->property("onPath").toBool());
        // The offset starts at 0, so the first item is at the range and is the current one.
        QCOMPARE(item->property("current").toBool(), item->property("index").toInt() == 0);
        // Kept for the checks after the offset changes. All three items stay on the path then, so
        // this delegate lives on.
        if (item->property("index").toInt() == 1)
            second = item;
    }
    QVERIFY(second);
    // Item 1 of 3 is a third of the way along, where an attribute falling from 1 to 0 has 2/3
    // left.
    QCOMPARE(second->property("fade").toReal(), 1 - 1.0 / 3);
    QCOMPARE(second->scale(), 1 - 1.0 / 3);
    // Moves item 1 to two thirds and item 2 to (2 + 1) / 3, which wraps to the start. The range is
    // enforced here, so item 2 becomes current without the index being set.
    view->setOffset(1);
    QCOMPARE(second->property("fade").toReal(), 1 - 2.0 / 3);
    QCOMPARE(second->scale(), 1 - 2.0 / 3);
    QVERIFY(!second->property("current").toBool());
    QCOMPARE(view->currentIndex(), 2);
    QCOMPARE(view->currentItem()->property("index").toInt(), 2);
    QVERIFY(view->currentItem()->property("current").toBool());
    QCOMPARE(snippet.warnings, QStringList());
}

void tst_DeclarativePathView::currentIndex_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("current");
    QTest::addColumn<qreal>("offset");
    // Between which offsets (before wrapping) the offset is half way through the move;
    // empty: no move, it is there at once.
    QTest::addColumn<QPointF>("between");

    // A null point marks the rows with no move. Rows that move have a second value above 0, so
    // none of them is null.
    const QPointF atOnce;
    // With the range at the start of the path the offset for an index is 5 - index, wrapped at 5.
    // Index 1 needs 4, one step back from 0 (the same place as 5) against four steps forward.
    QTest::newRow("next index goes back one, the short way")
        << QByteArray() << QByteArray("view.currentIndex = 1") << 1 << qreal(4) << QPointF(4, 5);
    // Index 3 needs offset 2: two steps forward are shorter than three back.
    QTest::newRow("two on goes forward round the end")
        << QByteArray() << QByteArray("view.currentIndex = 3") << 3 << qreal(2) << QPointF(0, 2);
    // Offset 1 goes down to 0, one step, and not up through the four others.
    QTest::newRow("increment from the last wraps to the first")
        << QByteArray("currentIndex: 4") << QByteArray("view.incrementCurrentIndex()") << 0
        << qreal(0) << QPointF(0, 1);
    QTest::newRow("decrement from the first wraps to the last")
        << QByteArray() << QByteArray("view.decrementCurrentIndex()") << 4 << qreal(1)
        << QPointF(0, 1);
    // 7 wraps to 7 - 5 = 2, which needs offset 3: two steps back from 5.
    QTest::newRow("an index past the end wraps")
        << QByteArray() << QByteArray("view.currentIndex = 7") << 2 << qreal(3) << QPointF(3, 5);
    // The index changes alone, as no range asks for the item to be brought to it.
    QTest::newRow("no highlight range leaves the offset")
        << QByteArray("highlightRangeMode: PathView.NoHighlightRange")
        << QByteArray("view.currentIndex = 2") << 2 << qreal(0) << atOnce;
    QTest::newRow("no move duration jumps")
        << QByteArray("highlightMoveDuration: 0") << QByteArray("view.currentIndex = 3") << 3
        << qreal(2) << atOnce;
    // The other way round from the rows above: offset 2 puts item 5 - 2 = 3 at the range, and the
    // index follows.
    QTest::newRow("offset makes the item at the range current")
        << QByteArray() << QByteArray("view.offset = 2") << 3 << qreal(2) << atOnce;
    QTest::newRow("offset leaves the current index without the range enforced")
        << QByteArray("highlightRangeMode: PathView.ApplyRange") << QByteArray("view.offset = 2")
        << 0 << qreal(2) << atOnce;
}

// A new current index moves the offset over highlightMoveDuration, on the animation clock,
// keeping the new index all the way.
void tst_DeclarativePathView::currentIndex()
{
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, script);
    QFETCH(int, current);
    QFETCH(qreal, offset);
    QFETCH(QPointF, between);

    // Created before the view, so that its moves run on this clock from the start. cleanup()
    // deletes it.
    m_clock = new ManualClock;
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\nid: view; model: 5\n"
        + QByteArray(properties.contains("Duration") ? "" : "highlightMoveDuration: 320\n")
        + properties + "\nfunction change() { " + script
        + " }\n"
          "property int indexChanges: 0; onCurrentIndexChanged: indexChanges++\n"
          "delegate: Item { property string label: index }\n"
          "path: Path { PathLine { x: 200; y: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    // A currentIndex given in the snippet may have been counted while loading, so the count starts
    // afresh before the change.
    root->setProperty("indexChanges", 0);
    QVERIFY(QMetaObject::invokeMethod(root, "change"));
    QCOMPARE(view->currentIndex(), current);
    const bool moves = !between.isNull();
    if (!moves) {
        QCOMPARE(view->offset(), offset);
        QVERIFY(!view->isMoving());
    } else {
        QVERIFY(view->isMoving());
        tick(10); // about half of the 320 ms
        // The new index has to hold while the offset is still on its way, although other items
        // pass the range meanwhile.
        QCOMPARE(view->currentIndex(), current);
        const qreal at = view->offset() >= between.y() ? view->offset() - 5 : view->offset();
        QVERIFY2(at > between.x() && at < between.y(), qPrintable(QString::number(view->offset())));
        QVERIFY(settle(view));
        QCOMPARE(view->offset(), offset);
    }
    QCOMPARE(view->currentIndex(), current);
    // A single change shows that the index went straight to its new value. The row that ends on 0
    // without a move is the one where it stays as it was, so none is expected there; wrapping from
    // 4 to 0 also ends on 0 but does count.
    QCOMPARE(root->property("indexChanges").toInt(), current == 0 && !moves ? 0 : 1);
    QCOMPARE(snippet.warnings, QStringList());
}

void tst_DeclarativePathView::modelEdits_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("places");
    QTest::addColumn<int>("current");

    // Before: a@120 b@160 c*@0 d@40 e@80, current 2.
    QTest::newRow("append after") << QByteArray("m.append({ name: 'f' })")
                                  << QStringLiteral("a@133.33 b@166.67 c*@0 d@33.33 e@66.67 f@100")
                                  << 2;
    // Six items are 33.33 apart. Item c is now index 3, so a at index 1 is four places past it, at
    // 133.33.
    QTest::newRow("insert before the current keeps it current")
        << QByteArray("m.insert(0, { name: 'z' })")
        << QStringLiteral("z@100 a@133.33 b@166.67 c*@0 d@33.33 e@66.67") << 3;
    // d takes over index 2 and place 0. With four items left the spacing is 50.
    QTest::newRow("removing the current makes the next current")
        << QByteArray("m.remove(2)") << QStringLiteral("a@100 b@150 d*@0 e@50") << 2;
    // c slips from index 2 to 1 and keeps its place at 0, while the others close up to a spacing
    // of 50.
    QTest::newRow("remove before the current")
        << QByteArray("m.remove(0)") << QStringLiteral("b@150 c*@0 d@50 e@100") << 1;
    // The places are counted from c, now index 0, so the order round the path changes though c
    // itself stays put.
    QTest::newRow("moving the current takes the index along")
        << QByteArray("m.move(2, 0, 1)") << QStringLiteral("c*@0 a@40 b@80 d@120 e@160") << 0;
    // d and e go to the front as a pair, which pushes c from index 2 to 4. Going by the places,
    // the others follow in their new order.
    QTest::newRow("move two others")
        << QByteArray("m.move(3, 0, 2)") << QStringLiteral("d@40 e@80 a@120 b@160 c*@0") << 4;
    QTest::newRow("set a row") << QByteArray("m.set(2, { name: 'q' })")
                               << QStringLiteral("a@120 b@160 q*@0 d@40 e@80") << 2;
    // Index 2 no longer exists, so the last remaining row, b, becomes current.
    QTest::newRow("removing the last rows with the current")
        << QByteArray("m.remove(2, 3)") << QStringLiteral("a@100 b*@0") << 1;
    // With no rows left the index falls back to 0 and no delegate remains.
    QTest::newRow("clear") << QByteArray("m.clear()") << QString() << 0;
    // The new list has two rows, so index 2 comes down to the last one, 1. Its entries are plain
    // strings, which the delegate reads through modelData.
    QTest::newRow("model replaced")
        << QByteArray("view.model = ['x', 'y']") << QStringLiteral("x@100 y*@0") << 1;
}

// A ListModel edited from script: the delegates keep to their rows, the current index to its
// item, and the current item stays at the range.
void tst_DeclarativePathView::modelEdits()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, places);
    QFETCH(int, current);

    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\nid: view; currentIndex: 2\n"
        "function change() { "
        + change
        + " }\n"
          "model: ListModel { id: m\nListElement { name: 'a' } ListElement { name: 'b' }\n"
          "ListElement { name: 'c' } ListElement { name: 'd' } ListElement { name: 'e' } }\n"
          "delegate: Item { property int index: model.index\n"
          "property string label: (model.name !== undefined ? model.name : modelData)\n"
          "+ (PathView.isCurrentItem ? '*' : '') }\n"
          "path: Path { PathLine { x: 200; y: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // The starting layout is checked first, so a wrong start is not mistaken for the effect of the
    // edit.
    QCOMPARE(placesOf(root), QStringLiteral("a@120 b@160 c*@0 d@40 e@80"));
    QVERIFY(QMetaObject::invokeMethod(root, "change"));
    QCOMPARE(snippet.warnings, QStringList());
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    QCOMPARE(view->currentIndex(), current);
    QCOMPARE(placesOf(root), places);
    // The entries are separated by single spaces, so "x@100 y*@0" with its one space stands for
    // two rows. Empty text has to be treated apart, or it would count as one.
    QCOMPARE(view->count(), places.isEmpty() ? 0 : places.count(QLatin1Char(' ')) + 1);
}

// Only the items on the path have delegates: moving the offset makes the ones that come on and
// releases the ones that go off.
void tst_DeclarativePathView::delegatesOnPathOnly()
{
    QmlSnippet snippet;
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nPathView {\nmodel: 100000; pathItemCount: 5\n"
                       "property int made: 0; property int gone: 0\n"
                       "delegate: Item { property string label: index\n"
                       "Component.onCompleted: made++; Component.onDestruction: gone++ }\n"
                       "path: Path { PathLine { x: 500; y: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    auto *view = qobject_cast<QDeclarativePathView *>(root);
    QCOMPARE(delegateCount(view), 5);
    QCOMPARE(root->property("made").toInt(), 5);
    // Brings items 99997 to 99999 onto the path and pushes 2, 3 and 4 off: three more made, three
    // gone.
    view->setOffset(3);
    // Released delegates are destroyed by deferred deletion, and no event loop runs here, so the
    // pending deletions are carried out by hand before the counters are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(delegateCount(view), 5);
    QCOMPARE(root->property("made").toInt(), 8);
    QCOMPARE(root->property("gone").toInt(), 3);
    // Between two places one more item is partly on.
    view->setOffset(3.5);
    QCOMPARE(delegateCount(view), 5);
    view->setPathItemCount(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(delegateCount(view), 2);
    // What was made less what is gone has to equal the two delegates left, whatever the number
    // made on the way.
    QCOMPARE(root->property("made").toInt() - root->property("gone").toInt(), 2);
    QCOMPARE(snippet.warnings, QStringList());
}

// A VisualDataModel as the model: its delegate, `index` and roles.
void tst_DeclarativePathView::visualDataModel()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nPathView {\n"
        "model: VisualDataModel { model: ListModel { ListElement { name: 'a' }\n"
        "ListElement { name: 'b' } }\n"
        "delegate: Item { property int index: model.index; property string label: name\n"
        "+ index + (PathView.isCurrentItem ? '*' : '') } }\n"
        "path: Path { PathLine { x: 100; y: 0 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    // Two items on a path of 100 are 50 apart; the label joins the role, the index and the current
    // mark.
    QCOMPARE(placesOf(root), QStringLiteral("a0*@0 b1@50"));
}

// Reports failure by returning null, because QVERIFY and QCOMPARE leave with a bare return, which
// a function with a result cannot do. The callers wrap it in QVERIFY. The view is stored in m_view
// before any check, so cleanup() frees it after a failure too.
QDeclarativeView *tst_DeclarativePathView::showFixture()
{
    // The clock comes first, so that animations started while the fixture loads already run on it.
    m_clock = new ManualClock;
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("views/pathview.qml")));
    if (m_view->status() != QDeclarativeView::Ready)
        return nullptr;
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view))
        return nullptr;
    return m_view;
}

void tst_DeclarativePathView::press(const QPoint &pos)
{
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

void tst_DeclarativePathView::moveTo(const QPoint &pos)
{
    // QTest's own move would move the pointer without the button held.
    QMouseEvent move(QEvent::MouseMove, pos, m_view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
}

void tst_DeclarativePathView::release(const QPoint &pos)
{
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// Delivers pending events before each step of the clock, so that what the last step or mouse event
// posted is handled before time goes on.
void tst_DeclarativePathView::tick(int count)
{
    for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        m_clock->tick();
    }
}

// Ticks until the view stops, and returns false if it is still moving after `limit` ticks, so a
// move that does not end fails the test and does not hang it.
bool tst_DeclarativePathView::settle(QDeclarativePathView *view, int limit)
{
    for (int i = 0; i < limit && view->isMoving(); ++i)
        tick();
    return !view->isMoving();
}

void tst_DeclarativePathView::drag_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("dx");
    QTest::addColumn<qreal>("held");
    QTest::addColumn<qreal>("settled");
    QTest::addColumn<int>("current");

    // The fixture has eight items 50 pixels apart, so 70 pixels are an offset of 70 / 50 = 1.4. It
    // snaps to 1, which puts item 8 - 1 = 7 at the range.
    QTest::newRow("a drag to the right moves the items on and snaps to the nearer item")
        << QByteArray("StrictlyEnforceRange") << 70 << qreal(1.4) << qreal(1) << 7;
    // 80 pixels give 1.6, which is nearer to 2, hence item 6.
    QTest::newRow("a drag past half an item snaps to the next one")
        << QByteArray("StrictlyEnforceRange") << 80 << qreal(1.6) << qreal(2) << 6;
    // -1.6 wraps to 8 - 1.6 = 6.4 and snaps to 6, hence item 2.
    QTest::newRow("a drag to the left wraps the offset round")
        << QByteArray("StrictlyEnforceRange") << -80 << qreal(6.4) << qreal(6) << 2;
    // Neither the snap nor the change of current index takes place, so the offset stays at 1.4 and
    // the index at 0.
    QTest::newRow("without an enforced range the items stay where they are let go")
        << QByteArray("ApplyRange") << 70 << qreal(1.4) << qreal(1.4) << 0;
}

// A held drag along the path: the items follow the pointer; let go, they come to rest on an
// item when the range is enforced.
void tst_DeclarativePathView::drag()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, dx);
    QFETCH(qreal, held);
    QFETCH(qreal, settled);
    QFETCH(int, current);

    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    // The mode is given as the name of its enum value, which setProperty() converts.
    view->setProperty("highlightRangeMode", QString::fromLatin1(mode));
    QSignalSpy started(view, &QDeclarativePathView::movementStarted);
    QSignalSpy ended(view, &QDeclarativePathView::movementEnded);
    QSignalSpy flickStarted(view, &QDeclarativePathView::flickStarted);

    // On the current delegate, in the middle.
    const QPoint origin(200, 100);
    press(origin);
    tick();
    for (int i = 1; i <= 10; ++i) {
        moveTo(origin + QPoint(dx * i / 10, 0));
        tick();
    }
    QVERIFY(view->isMoving());
    // The offset accounts for the whole way from the press, so the distance needed to recognise a
    // drag is not taken off.
    QVERIFY2(qAbs(view->offset() - held) < 0.01, qPrintable(QString::number(view->offset())));
    tick(20); // held still: no flick
    release(origin + QPoint(dx, 0));
    QVERIFY(settle(view));
    QVERIFY2(qAbs(view->offset() - settled) < 1e-6, qPrintable(QString::number(view->offset())));
    QCOMPARE(view->currentIndex(), current);
    // The drag and the snap after it are one movement, with one start and one end.
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(flickStarted.count(), 0);
    // The press on the delegate's MouseArea was taken from it: no click.
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), 0);
}

// A fast release flicks: the items go on, slowing down, and stop on an item.
void tst_DeclarativePathView::flick()
{
    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    QSignalSpy flickStarted(view, &QDeclarativePathView::flickStarted);
    QSignalSpy flickEnded(view, &QDeclarativePathView::flickEnded);
    QSignalSpy ended(view, &QDeclarativePathView::movementEnded);

    // 10 pixels a 16 ms tick to the right: 625 pixels, 12.5 items a second.
    QPoint pos(200, 100);
    press(pos);
    for (int i = 0; i < 6; ++i) {
        // The clock advances before each move, so the 10 pixels are spread over one tick and the
        // view can work out a speed from them.
        tick();
        pos.rx() += 10;
        moveTo(pos);
    }
    const qreal released = view->offset();
    release(pos);
    QVERIFY(view->isFlicking());
    QCOMPARE(flickStarted.count(), 1);
    // Summed up step by step, since the offset wraps at 8 and its end value alone would not tell
    // how far the items went.
    qreal travelled = 0;
    qreal last = view->offset();
    for (int i = 0; i < 2000 && view->isMoving(); ++i) {
        tick();
        qreal step = view->offset() - last;
        // Going from 7.9 to 0.3 gives -7.6; floor(-0.95 + 0.5) is -1, so 8 is added and the step
        // is 0.4. This holds as long as one tick moves the items by less than half the count.
        step -= std::floor(step / 8 + 0.5) * 8; // across the wrap
        QVERIFY2(step >= -1e-9, "a flick never turns back");
        travelled += step;
        last = view->offset();
    }
    QVERIFY(!view->isMoving());
    QCOMPARE(flickEnded.count(), 1);
    QCOMPARE(ended.count(), 1);
    // v^2 / 2a = 12.5^2 / (2 * 1000 / 50) items, on to the next whole item.
    const qreal reach = 12.5 * 12.5 / 40;
    // The reach is 156.25 / 40, about 3.9 items. Going on to a whole item can add up to one more,
    // and the remaining 0.2 and 0.1 are slack.
    QVERIFY2(travelled > reach - 0.2 && travelled < reach + 1.1,
             qPrintable(QString::number(travelled)));
    QCOMPARE(view->offset(), std::floor(view->offset()));
    QVERIFY(view->offset() != released);
    // Offset 0 gives 8, which the remainder brings back to index 0.
    QCOMPARE(view->currentIndex(), int(8 - view->offset()) % 8);
    QCOMPARE(view->currentItem()->property("label").toString(),
             QString::number(view->currentIndex()));
}

// A click without a drag reaches the delegate, which makes itself current: the view moves it
// to the middle.
void tst_DeclarativePathView::clickMakesCurrent()
{
    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    // 300 is 100 pixels right of the middle at 200, which is two items on: index 2.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), 1);
    QCOMPARE(view->currentIndex(), 2);
    QVERIFY(settle(view));
    QCOMPARE(view->offset(), 6.0);
    // The delegate is 40 wide, so 20 from its left edge is its centre.
    QCOMPARE(view->currentItem()->x() + 20, 200.0);
    // The highlight stands behind the current item.
    QDeclarativeItem *highlight = view->highlightItem();
    QVERIFY(highlight);
    QCOMPARE(highlight->objectName(), QStringLiteral("highlight"));
    QCOMPARE(highlight->pos() + QPointF(24, 24), QPointF(200, 100));
    // childItems() lists the children from the bottom of the stack up, so the first one is drawn
    // behind the others.
    QCOMPARE(view->childItems().first(), highlight);
}

void tst_DeclarativePathView::highlightMoves_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("offsetMoves");

    QTest::newRow("without a range the highlight goes to the item")
        << QByteArray("NoHighlightRange") << false;
    QTest::newRow("with a range it is the item that comes")
        << QByteArray("StrictlyEnforceRange") << true;
}

// A new current index: the highlight moves along the path to the current item over
// highlightMoveDuration, unless the offset brings the item to it.
void tst_DeclarativePathView::highlightMoves()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, offsetMoves);

    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    // Mode and duration are set before the index changes, so they apply to the move that follows.
    view->setProperty("highlightRangeMode", QString::fromLatin1(mode));
    view->setHighlightMoveDuration(320);
    QDeclarativeItem *highlight = view->highlightItem();
    QVERIFY(highlight);
    const qreal start = view->currentItem()->x() + 20;
    QCOMPARE(highlight->x() + 24, start);
    view->setCurrentIndex(2);
    tick(10);
    const qreal halfway = highlight->x() + 24;
    // With a range the highlight stays while the item comes to it. Without one the highlight has
    // 100 pixels to go, two items, and after 10 of about 20 ticks has to be clearly between both
    // ends.
    if (offsetMoves)
        QCOMPARE(halfway, start);
    else
        QVERIFY2(halfway > start + 10 && halfway < start + 100 - 10,
                 qPrintable(QString::number(halfway)));
    // 25 ticks in all, more than the 20 that 320 ms take at 16 ms each, so the move is over.
    tick(15);
    QCOMPARE(highlight->x() + 24, view->currentItem()->x() + 20);
    // Bringing item 2 to the range takes offset 8 - 2 = 6.
    QCOMPARE(view->offset(), offsetMoves ? 6.0 : 0.0);
}

void tst_DeclarativePathView::slowDown_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("ticks"); // until the move to a new current index is over (-1: never)

    // 320 ms at 16 ms a tick are 20 ticks, and a factor of 4 makes that 80.
    QTest::newRow("normal speed") << qreal(1) << 20;
    QTest::newRow("four times slower") << qreal(4) << 80;
    QTest::newRow("frozen") << qreal(0) << -1;
}

// The animation slow-down reaches the view's moves, which run on the animation timer.
void tst_DeclarativePathView::slowDown()
{
    QFETCH(qreal, factor);
    QFETCH(int, ticks);

    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    view->setHighlightMoveDuration(320);
    // Set before the index changes, so the whole move runs at this speed. cleanup() puts the
    // factor back to 1.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(factor);
    view->setCurrentIndex(1);
    int took = 0;
    // The limit of 200 is well above the 80 ticks of the slowest row that ends, and it is what
    // ends the loop in the frozen row.
    for (; took < 200 && view->isMoving(); ++took)
        tick();
    if (ticks < 0) {
        QVERIFY(view->isMoving());
        QCOMPARE(view->offset(), 0.0);
    } else {
        QVERIFY(!view->isMoving());
        // Two ticks of leeway for the ones at which the move starts and is seen to be over.
        QVERIFY2(qAbs(took - ticks) <= 2, qPrintable(QString::number(took)));
        // Item 1 at the range is offset 8 - 1 = 7.
        QCOMPARE(view->offset(), 7.0);
    }
}

void tst_DeclarativePathView::pressAwayFromThePath_data()
{
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("drags");

    // The press is 50 away from the path, so a margin of 60 takes it in and one of 40 does not.
    // The last row has the wide margin and shows that interactive overrules it.
    QTest::newRow("without a drag margin only the delegates start a drag")
        << qreal(0) << true << false;
    QTest::newRow("within the drag margin") << qreal(60) << true << true;
    QTest::newRow("beyond the drag margin") << qreal(40) << true << false;
    QTest::newRow("a view that is not interactive") << qreal(60) << false << false;
}

void tst_DeclarativePathView::pressAwayFromThePath()
{
    QFETCH(qreal, margin);
    QFETCH(bool, interactive);
    QFETCH(bool, drags);

    QVERIFY(showFixture());
    auto *view = m_view->rootObject()->findChild<QDeclarativePathView *>(QStringLiteral("view"));
    QVERIFY(view);
    view->setDragMargin(margin);
    view->setInteractive(interactive);
    // 50 below the path, clear of the delegates.
    const QPoint origin(225, 150);
    press(origin);
    for (int i = 1; i <= 10; ++i) {
        tick();
        moveTo(origin + QPoint(5 * i, 0));
    }
    // The pointer rests before the release, as in drag(), so no flick carries the view on.
    tick(20);
    release(origin + QPoint(50, 0));
    QVERIFY(settle(view));
    // The 50 pixels are exactly one item, so a drag ends on offset 1 with nothing left to snap.
    QCOMPARE(view->offset(), drags ? 1.0 : 0.0);
}

OBSERVER_TEST_MAIN(tst_DeclarativePathView)
#include "tst_declarativepathview.moc"
