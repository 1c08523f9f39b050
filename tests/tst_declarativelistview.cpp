/*
 * Drives a declarative list view through its C++ API, QML script and synthetic input, and compares
 * rows, positions, counts and warnings with worked-out values. listScene() assembles the QML text,
 * a ViewSnippet loads it and gathers warnings, and listOf() fetches the view that the checks then
 * read. Most tests are pairs, a `_data` function filling a table and a test function run once for
 * each of its rows. Unless a scene says otherwise, row n starts at 25 × n and the viewport is 300
 * high, which is where the expected numbers come from. Tests that wait for animations create a
 * ManualClock before the snippet and advance it tick by tick, letting the event loop run so that
 * started animations can join it.
 */
#include "common/manualclock.h"
#include "common/viewsnippet.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativelistview.h"
#include "testmain.h"

#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtTest/qsignalspy.h>

// ListView: which rows have delegates and where they stand for each kind of model as the view
// scrolls, model edits applied live, the current row with keys and the highlight on a manual
// clock, sections, header and footer, positioning and the attached properties.
class tst_DeclarativeListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test pairs a slot with its `_data` slot by name, so renaming one without the other leaves
    // the test without its table. The order here is also the order in which the tests run.
    void delegatesInSight_data();
    void delegatesInSight();
    void modelEdits_data();
    void modelEdits();
    void keys_data();
    void keys();
    void currentIndex_data();
    void currentIndex();
    void highlightMoves_data();
    void highlightMoves();
    void sections_data();
    void sections();
    void headerAndFooter();
    void positionViewAtIndex_data();
    void positionViewAtIndex();
    void indexAt();
    void delayRemove();
    void variableSizes();
    void snapToItem_data();
    void snapToItem();
    void hugeModelStaysSmall();
    void delegateMustBeItem();
};

namespace {

// A vertical list 100 × 300 whose delegates are 25 high: twelve rows in sight.
QByteArray listScene(const QByteArray &model, const QByteArray &properties = {},
                     const QByteArray &extra = {}, const QByteArray &delegate = {})
{
    // The pieces are pasted in as QML source, so `model` may be a number, an array literal or the
    // id of a model declared in `extra`. `extra` lands in the root item, which lets a test invoke
    // its functions on the root object and lets delegates reach `added` and `removed`.
    // `properties` goes inside the view ahead of the delegate.
    return "import QtQuick 1.1\n"
           "Item {\n"
           "  width: 100; height: 300\n"
           "  property int added: 0\n"
           "  property int removed: 0\n"
        + extra
        + "\n"
          "  ListView {\n"
          "    id: list\n"
          "    objectName: 'list'\n"
          "    anchors.fill: parent\n"
          "    model: "
        + model + "\n    " + properties + "\n"
        + (delegate.isEmpty() ? QByteArray("    delegate: Rectangle { property int row: index; "
                                           "width: 100; height: 25 }\n")
                              : "    delegate: " + delegate + "\n")
        + "  }\n}\n";
}

// Looks at the direct children of the content item and returns the first with that object name, or
// null when there is none. Children are taken to be graphics objects, since the result of
// toGraphicsObject() is used unchecked.
QDeclarativeItem *childNamed(QDeclarativeItemView *view, const QString &name)
{
    const QList<QGraphicsItem *> children = view->contentItem()->childItems();
    for (QGraphicsItem *child : children) {
        if (child->toGraphicsObject()->objectName() == name)
            return qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
    }
    return nullptr;
}

// Relies on the name `list` that listScene() gives the view.
QDeclarativeListView *listOf(ViewSnippet &snippet)
{
    return snippet.object<QDeclarativeListView>(QStringLiteral("list"));
}

} // namespace

void tst_DeclarativeListView::initTestCase()
{
    // Qt Test calls this once before the first test function, so the variable is set before a
    // snippet loads any QML, and no compiled copy from an earlier run is picked up.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// `span` reads "first..last (count)" for the rows that have delegates. `firstRows` is a prefix of
// the "row@y" list, so a case spells out two rows and leaves the rest to `span`.
void tst_DeclarativeListView::delegatesInSight_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<qreal>("scrollTo");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("firstRows");
    QTest::addColumn<qreal>("contentSize");

    const QByteArray none;
    const QByteArray listModel =
        "ListModel { id: people; Component.onCompleted: { for (var i = 0; i < 100; ++i) "
        "append({ name: 'p' + i }) } }";
    // 300 / 25 gives twelve rows, 0 to 11. Row 12 would start at 300, exactly on the bottom edge,
    // and gets no delegate.
    QTest::newRow("integer at the top")
        << QByteArray("1000") << none << none << 0.0 << QStringLiteral("0..11 (12)")
        << QStringLiteral("0@0 1@25") << 25000.0;
    QTest::newRow("integer scrolled")
        << QByteArray("1000") << none << none << 1000.0 << QStringLiteral("40..51 (12)")
        << QStringLiteral("40@1000 41@1025") << 25000.0;
    // Row 40 covers 1000 to 1025 and still shows 15 pixels, while the bottom edge at 1310 cuts row
    // 52, which starts at 1300. Both ends count, hence 13.
    QTest::newRow("integer scrolled by part of a row")
        << QByteArray("1000") << none << none << 1010.0 << QStringLiteral("40..52 (13)")
        << QStringLiteral("40@1000 41@1025") << 25000.0;
    // The buffer widens the range 1000..1300 to 950..1350, which adds two rows at each end: 950 /
    // 25 = 38 up to row 53, ending at 1350.
    QTest::newRow("cache buffer both ways")
        << QByteArray("1000") << QByteArray("cacheBuffer: 50") << none << 1000.0
        << QStringLiteral("38..53 (16)") << QStringLiteral("38@950 39@975") << 25000.0;
    // 24700 is the furthest the view can scroll: 25000 of content less the 300 in sight.
    QTest::newRow("scrolled to the end")
        << QByteArray("1000") << none << none << 24700.0 << QStringLiteral("988..999 (12)")
        << QStringLiteral("988@24700 989@24725") << 25000.0;
    QTest::newRow("far into a huge model")
        << QByteArray("100000") << none << none << 2000000.0 << QStringLiteral("80000..80011 (12)")
        << QStringLiteral("80000@2000000 80001@2000025") << 2500000.0;
    // With spacing the rows start 30 apart, so 300 / 30 makes row 10 the first. There is no
    // spacing after the last row: 1000 × 30 − 5 = 29995.
    QTest::newRow("spacing") << QByteArray("1000") << QByteArray("spacing: 5") << none << 300.0
                             << QStringLiteral("10..19 (10)") << QStringLiteral("10@300 11@330")
                             << 29995.0;
    // Three rows are 75 long, shorter than the view, and the content height is still that of the
    // rows, not of the viewport.
    QTest::newRow("js array") << QByteArray("['a', 'b', 'c']") << none << none << 0.0
                              << QStringLiteral("0..2 (3)") << QStringLiteral("0@0 1@25") << 75.0;
    QTest::newRow("empty model") << QByteArray("0") << none << none << 0.0 << QStringLiteral("none")
                                 << QString() << 0.0;
    // The rows are appended by script in the model's completion handler rather than declared, and
    // the view has to have all 100 of them by the time loading ends.
    QTest::newRow("list model filled by script")
        << QByteArray("people") << none << listModel << 500.0 << QStringLiteral("20..31 (12)")
        << QStringLiteral("20@500 21@525") << 2500.0;
    // The model's own rectangles are the delegates, so each carries a fixed `row`. The range
    // 250..550 cuts item 1 (200..400) and item 2 (400..600), and the other two stay out of the
    // span.
    QTest::newRow("visual item model")
        << QByteArray("items") << none
        << QByteArray("VisualItemModel { id: items\n"
                      "Rectangle { property int row: 0; width: 100; height: 200 }\n"
                      "Rectangle { property int row: 1; width: 100; height: 200 }\n"
                      "Rectangle { property int row: 2; width: 100; height: 200 }\n"
                      "Rectangle { property int row: 3; width: 100; height: 200 } }")
        << 250.0 << QStringLiteral("1..2 (2)") << QStringLiteral("1@200 2@400") << 800.0;
}

// The delegates made are those of the rows in sight (and the cache buffer), wherever the view
// has been scrolled to; the content is as long as all the rows.
void tst_DeclarativeListView::delegatesInSight()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, extra);
    QFETCH(qreal, scrollTo);
    QFETCH(QString, span);
    QFETCH(QString, firstRows);
    QFETCH(qreal, contentSize);

    ViewSnippet snippet;
    // No current row: its delegate would live on out of sight.
    QVERIFY2(snippet.load(listScene(model, "currentIndex: -1; " + properties, extra)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    QVERIFY(list);
    list->setContentY(scrollTo);
    // No event loop runs between the scroll and these checks, so the delegates have to be made and
    // given back within setContentY() itself.
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(ViewSnippet::span(list), span);
    QVERIFY2(ViewSnippet::rows(list).startsWith(firstRows), qPrintable(ViewSnippet::rows(list)));
    QCOMPARE(list->contentHeight(), contentSize);
    // Back to the top: the first rows again, the others given back.
    list->setContentY(0);
    // An empty model has no row 0 to look for.
    if (list->count() > 0)
        QVERIFY2(ViewSnippet::rows(list).startsWith(QStringLiteral("0@0")),
                 qPrintable(ViewSnippet::rows(list)));
}

// `rows` is a prefix of the delegates shown, in row order. `added` and `removed` count the
// attached signals that delegates heard, not the changes in the model, so an edit to a row without
// a delegate leaves them at 0.
void tst_DeclarativeListView::modelEdits_data()
{
    QTest::addColumn<qreal>("scrollTo");
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("removed");

    // 50 rows named r0..r49, row 2 current; the delegates show index:name.
    QTest::newRow("append out of sight")
        << 0.0 << QByteArray("m.append({ name: 'x' })") << QStringLiteral("0:r0@0 1:r1@25 2:r2@50")
        << 51 << 2 << 0 << 0;
    // The new row is in sight and hears onAdd once. r2 was current at index 2 and is now at index
    // 3, so the current index goes along.
    QTest::newRow("insert at the top")
        << 0.0 << QByteArray("m.insert(0, { name: 'x' })")
        << QStringLiteral("0:x@0 1:r0@25 2:r1@50 3:r2@75") << 51 << 3 << 1 << 0;
    QTest::newRow("insert in sight")
        << 0.0 << QByteArray("m.insert(1, { name: 'x' })")
        << QStringLiteral("0:r0@0 1:x@25 2:r1@50 3:r2@75") << 51 << 3 << 1 << 0;
    // contentY stays at 500, so index 20 is still on top but now holds r19. The new row 0 is far
    // above the view, gets no delegate, and so `added` is 0.
    QTest::newRow("insert above the view moves the rows down")
        << 500.0 << QByteArray("m.insert(0, { name: 'x' })")
        << QStringLiteral("20:r19@500 21:r20@525") << 51 << 3 << 0 << 0;
    // The removed row lies before the current one, so r2 stays current and its index falls from 2
    // to 1.
    QTest::newRow("remove in sight closes the gap")
        << 0.0 << QByteArray("m.remove(1)") << QStringLiteral("0:r0@0 1:r2@25 2:r3@50") << 49 << 1
        << 0 << 1;
    // The index stays 2 while the row behind it changes from r2 to r3.
    QTest::newRow("remove the current row: the next one is current")
        << 0.0 << QByteArray("m.remove(2)") << QStringLiteral("0:r0@0 1:r1@25 2:r3@50") << 49 << 2
        << 0 << 1;
    QTest::newRow("remove above the view moves the rows up")
        << 500.0 << QByteArray("m.remove(0)") << QStringLiteral("20:r21@500 21:r22@525") << 49 << 1
        << 0 << 0;
    // The first two removals pull the current index from 2 to 0. The third takes the current row
    // itself, and r3 moves up into index 0 and becomes current.
    QTest::newRow("remove several") << 0.0 << QByteArray("m.remove(0); m.remove(0); m.remove(0)")
                                    << QStringLiteral("0:r3@0 1:r4@25") << 47 << 0 << 0 << 3;
    // r0 goes to index 3 and r1, r2 and r3 each move up one, so the current r2 ends at index 1. A
    // move is neither an add nor a remove, and both counters stay 0.
    QTest::newRow("move down in sight")
        << 0.0 << QByteArray("m.move(0, 3, 1)")
        << QStringLiteral("0:r1@0 1:r2@25 2:r3@50 3:r0@75 4:r4@100") << 50 << 1 << 0 << 0;
    QTest::newRow("move the current row")
        << 0.0 << QByteArray("m.move(2, 0, 1)") << QStringLiteral("0:r2@0 1:r0@25 2:r1@50") << 50
        << 0 << 0 << 0;
    // r40 had no delegate before and needs one now, yet `added` stays 0 because the row was
    // already in the model. The current row is pushed from 2 to 3.
    QTest::newRow("move in from out of sight")
        << 0.0 << QByteArray("m.move(40, 0, 1)") << QStringLiteral("0:r40@0 1:r0@25 2:r1@50") << 50
        << 3 << 0 << 0;
    QTest::newRow("set") << 0.0 << QByteArray("m.set(1, { name: 'x' })")
                         << QStringLiteral("0:r0@0 1:x@25 2:r2@50") << 50 << 2 << 0 << 0;
    QTest::newRow("setProperty") << 0.0 << QByteArray("m.setProperty(0, 'name', 'x')")
                                 << QStringLiteral("0:x@0 1:r1@25") << 50 << 2 << 0 << 0;
    // The twelve delegates in sight each hear onRemove, the current row's among them, and the
    // current index drops to -1.
    QTest::newRow("clear") << 0.0 << QByteArray("m.clear()") << QString() << 0 << -1 << 0 << 12;
    // At 950 the view shows rows 38 to 49. The count is 12 and not 13: the delegate kept for the
    // current row 2, far above, is not counted.
    QTest::newRow("clear when scrolled to the end")
        << 950.0 << QByteArray("m.clear()") << QString() << 0 << -1 << 0 << 12;
    // 45 rows are 1125 long, so the furthest scroll is now 825, where row 33 starts. All five
    // removed rows were in sight at 950.
    QTest::newRow("remove at the end pulls the view back")
        << 950.0 << QByteArray("m.remove(45, 5)") << QStringLiteral("33:r33@825") << 45 << 2 << 0
        << 5;
}

// ListModel edits reach the view at once: the rows in sight are laid out again, reusing the
// delegates of the rows that stayed; new rows hear `ListView.onAdd`, removed ones
// `ListView.onRemove`; the current row follows its row.
void tst_DeclarativeListView::modelEdits()
{
    QFETCH(qreal, scrollTo);
    QFETCH(QByteArray, edit);
    QFETCH(QString, rows);
    QFETCH(int, count);
    QFETCH(int, currentIndex);
    QFETCH(int, added);
    QFETCH(int, removed);

    ViewSnippet snippet;
    // `label` binds the index and the name together, so a reused delegate that kept an old index
    // or old data would show up in the text.
    const QByteArray delegate =
        "Rectangle { id: d; property int row: index; property string label: index + ':' + name\n"
        "width: 100; height: 25\n"
        "ListView.onAdd: added++\n"
        "ListView.onRemove: removed++ }";
    // edit() zeroes both counters before it changes the model, so whatever was counted while the
    // 50 rows were filled in does not leak into the result.
    QVERIFY2(snippet.load(listScene(
                 "m", "currentIndex: 2",
                 "ListModel { id: m; Component.onCompleted: { for (var i = 0; i < 50; ++i) "
                 "append({ name: 'r' + i }) } }\n"
                 "function edit() { added = 0; removed = 0; "
                     + edit + " }",
                 delegate)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    QCOMPARE(list->count(), 50);
    list->setContentY(scrollTo);
    // Row 2 must have a delegate even when the view stands at 500 or 950 and the row is out of
    // sight.
    QDeclarativeItem *before = list->currentItem();
    QVERIFY(before);
    // The root lives in this thread, so the call is direct and the edit is complete on return. The
    // checks that follow see the view without an event loop pass in between.
    QMetaObject::invokeMethod(snippet.root(), "edit");
    QCOMPARE(snippet.warnings, QStringList());

    // "index:name@y" of each delegate.
    QVector<QPair<int, QString>> found;
    const QList<QGraphicsItem *> children = list->contentItem()->childItems();
    for (QGraphicsItem *child : children) {
        QObject *object = child->toGraphicsObject();
        // property() gives an invalid variant for a name the object doesn't have, which leaves out
        // content children that are not row delegates.
        if (!object->property("row").isValid())
            continue;
        // The current row's delegate lives on out of sight.
        if (object == list->currentItem()
            && (child->y() + 25 <= list->contentY() || child->y() >= list->contentY() + 300))
            continue;
        found.append(qMakePair(object->property("row").toInt(),
                               object->property("label").toString() + QLatin1Char('@')
                                   + QString::number(child->y())));
    }
    // The order of the children is not the order of the rows. Sorting by number rather than by
    // text keeps row 10 after row 2.
    std::sort(found.begin(), found.end(),
              [](const QPair<int, QString> &a, const QPair<int, QString> &b) {
                  return a.first < b.first;
              });
    QStringList labels;
    for (const QPair<int, QString> &entry : qAsConst(found))
        labels << entry.second;
    const QString shown = labels.join(QLatin1Char(' '));
    QVERIFY2(shown.startsWith(rows), qPrintable(shown));
    // Any string starts with an empty one, so the cleared cases need this exact comparison to
    // prove that no row is left.
    if (rows.isEmpty())
        QCOMPARE(shown, QString());
    QCOMPARE(list->count(), count);
    QCOMPARE(list->currentIndex(), currentIndex);
    QCOMPARE(snippet.root()->property("added").toInt(), added);
    QCOMPARE(snippet.root()->property("removed").toInt(), removed);
    if (currentIndex >= 0) {
        QVERIFY(list->currentItem());
        // The delegate's own `row` is bound to its index, so this checks that the current item and
        // the current index speak of the same row.
        QCOMPARE(list->currentItem()->property("row").toInt(), currentIndex);
        // The false asks for the attached object without creating it. The delegate uses ListView
        // handlers, so one must already exist, and a null here is a failure.
        auto *attached = qobject_cast<QDeclarativeListViewAttached *>(
            qmlAttachedPropertiesObject<QDeclarativeListView>(list->currentItem(), false));
        QVERIFY(attached);
        QVERIFY(attached->isCurrentItem());
        QCOMPARE(attached->view(), list);
    } else {
        QVERIFY(!list->currentItem());
    }
    // Never more than a screen (and a row) of delegates.
    QVERIFY(found.count() <= 13);
}

// Twenty rows are 500 long, so contentY ranges from 0 to 200. Row 19 in sight means 200.
void tst_DeclarativeListView::keys_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<qreal>("contentY");

    const QList<int> down {Qt::Key_Down};
    QTest::newRow("down") << QByteArray() << down << 1 << 0.0;
    QTest::newRow("down three times")
        << QByteArray() << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3 << 0.0;
    QTest::newRow("up at the top stays") << QByteArray() << QList<int> {Qt::Key_Up} << 0 << 0.0;
    QTest::newRow("up at the top wraps to the end")
        << QByteArray("keyNavigationWraps: true") << QList<int> {Qt::Key_Up} << 19 << 200.0;
    QTest::newRow("down at the end stays") << QByteArray("currentIndex: 19") << down << 19 << 200.0;
    QTest::newRow("down at the end wraps to the top")
        << QByteArray("currentIndex: 19; keyNavigationWraps: true") << down << 0 << 0.0;
    // Row 11 ends exactly at 300. Row 12 ends at 325, so the view scrolls by the 25 pixels needed
    // to show it whole.
    QTest::newRow("down past the view scrolls it")
        << QByteArray("currentIndex: 11") << down << 12 << 25.0;
    QTest::newRow("left and right are not a vertical list's")
        << QByteArray() << QList<int> {Qt::Key_Right, Qt::Key_Right} << 0 << 0.0;
    // Two presses of Right lead to row 2 and the final Down is not taken. contentY stays 0 because
    // this list scrolls in x.
    QTest::newRow("a horizontal list takes right")
        << QByteArray("orientation: ListView.Horizontal")
        << QList<int> {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << 2 << 0.0;
    QTest::newRow("not interactive: no keys")
        << QByteArray("interactive: false") << down << 0 << 0.0;
    // The result is 5 and not 6: the attached handler takes the press and the view doesn't step on
    // from there.
    QTest::newRow("Keys go first")
        << QByteArray("Keys.onDownPressed: currentIndex = 5") << down << 5 << 0.0;
}

// Keys typed into the window move the current row (Up/Down, or Left/Right across), wrapping
// at the ends when asked; the view keeps the current row in sight.
void tst_DeclarativeListView::keys()
{
    QFETCH(QByteArray, properties);
    QFETCH(QList<int>, keys);
    QFETCH(int, currentIndex);
    QFETCH(qreal, contentY);

    ViewSnippet snippet;
    // The focus in the scene becomes active focus once the window is shown, which is why show()
    // comes before the check below.
    QVERIFY2(snippet.load(listScene("20", "focus: true; " + properties)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    snippet.show();
    QDeclarativeListView *list = listOf(snippet);
    // Without active focus the keys would not reach the list, and the cases that expect no
    // movement would pass for the wrong reason.
    QVERIFY(list->hasActiveFocus());
    for (int key : qAsConst(keys))
        QTest::keyClick(snippet.view(), Qt::Key(key));
    QCOMPARE(list->currentIndex(), currentIndex);
    QCOMPARE(list->contentY(), contentY);
    QCOMPARE(snippet.warnings, QStringList());
}

// `script` runs after loading, as the body of run(). Where it is empty, the case checks the state
// that loading alone produced.
void tst_DeclarativeListView::currentIndex_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<qreal>("contentY");

    QTest::newRow("first row by default")
        << QByteArray("20") << QByteArray() << QByteArray() << 0 << 0.0;
    QTest::newRow("none in an empty model")
        << QByteArray("0") << QByteArray() << QByteArray() << -1 << 0.0;
    // Row 15 ends at 400, so the view has already scrolled by 100 when loading ends.
    QTest::newRow("set before completion")
        << QByteArray("20") << QByteArray("currentIndex: 15") << QByteArray() << 15 << 100.0;
    QTest::newRow("cleared") << QByteArray("20") << QByteArray("currentIndex: -1") << QByteArray()
                             << -1 << 0.0;
    QTest::newRow("increment") << QByteArray("20") << QByteArray()
                               << QByteArray("list.incrementCurrentIndex()") << 1 << 0.0;
    QTest::newRow("increment at the end stays")
        << QByteArray("20") << QByteArray("currentIndex: 19")
        << QByteArray("list.incrementCurrentIndex()") << 19 << 200.0;
    QTest::newRow("increment wraps")
        << QByteArray("20") << QByteArray("currentIndex: 19; keyNavigationWraps: true")
        << QByteArray("list.incrementCurrentIndex()") << 0 << 0.0;
    // The current row starts at 0, so one step back goes round to row 19 and the view jumps to its
    // furthest scroll.
    QTest::newRow("decrement wraps") << QByteArray("20") << QByteArray("keyNavigationWraps: true")
                                     << QByteArray("list.decrementCurrentIndex()") << 19 << 200.0;
    // The row's end is brought to the bottom edge: 50000 × 25 + 25 − 300 = 1249725.
    QTest::newRow("far into a huge model")
        << QByteArray("100000") << QByteArray() << QByteArray("list.currentIndex = 50000") << 50000
        << 1249725.0;
    // Ten rows are 250 long and fit in the view, so contentY is 0 whichever row is current.
    QTest::newRow("a new model keeps a valid index")
        << QByteArray("20") << QByteArray("currentIndex: 3") << QByteArray("list.model = 10") << 3
        << 0.0;
    QTest::newRow("a new model without the row starts at the top")
        << QByteArray("20") << QByteArray("currentIndex: 15") << QByteArray("list.model = 10") << 0
        << 0.0;
    // The range is 25 high, one row exactly, and starts 100 below the view's top. Row 10 starts at
    // 250, so contentY has to be 250 − 100 = 150.
    QTest::newRow("highlight range: the row is kept inside it")
        << QByteArray("20")
        << QByteArray("highlightRangeMode: ListView.ApplyRange; preferredHighlightBegin: 100; "
                      "preferredHighlightEnd: 125")
        << QByteArray("list.currentIndex = 10") << 10 << 150.0;
    // Row 2 starts at 50 and would need contentY −50 to reach the range. The view stops at 0 and
    // the row stays above the range.
    QTest::newRow("highlight range: bounded by the content")
        << QByteArray("20")
        << QByteArray("highlightRangeMode: ListView.ApplyRange; preferredHighlightBegin: 100; "
                      "preferredHighlightEnd: 125")
        << QByteArray("list.currentIndex = 2") << 2 << 0.0;
    // Here the dependency runs the other way: the range starts at 150 + 100 = 250 in the content,
    // where row 10 starts, so that row becomes current.
    QTest::newRow("strict range: a scroll makes the row in the range current")
        << QByteArray("20")
        << QByteArray("highlightRangeMode: ListView.StrictlyEnforceRange; "
                      "preferredHighlightBegin: 100; preferredHighlightEnd: 125")
        << QByteArray("list.contentY = 150") << 10 << 150.0;
    // The index is -1 while the model is empty. The first append makes row 0 current and the
    // second leaves it there.
    QTest::newRow("first rows of an empty model")
        << QByteArray("m") << QByteArray() << QByteArray("m.append({ n: 1 }); m.append({ n: 2 })")
        << 0 << 0.0;
}

// The current row: where it starts, what moves it, and the view scrolled to keep it in sight
// (without a highlight, at once).
void tst_DeclarativeListView::currentIndex()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, script);
    QFETCH(int, currentIndex);
    QFETCH(qreal, contentY);

    ViewSnippet snippet;
    // The model `m` and run() are declared for every case, used or not, so the same scene and the
    // same call serve the whole table.
    QVERIFY2(snippet.load(listScene(model, properties,
                                    "ListModel { id: m }\nfunction run() { " + script + " }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    QMetaObject::invokeMethod(snippet.root(), "run");
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(list->currentIndex(), currentIndex);
    QCOMPARE(list->contentY(), contentY);
    if (currentIndex >= 0) {
        QDeclarativeItem *item = list->currentItem();
        QVERIFY(item);
        QCOMPARE(item->property("row").toInt(), currentIndex);
        // The delegate has to stand at its exact place, which for a row reached by a long jump
        // means its position was not built up from the rows in between.
        QCOMPARE(item->y(), 25.0 * currentIndex);
        QVERIFY(item->isVisible());
    } else {
        QVERIFY(!list->currentItem());
    }
    // Only a screen of delegates, even for a current row far away.
    QVERIFY(list->contentItem()->childItems().count() <= 14);
}

void tst_DeclarativeListView::highlightMoves_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<qreal>("slowDown");
    QTest::addColumn<int>("ticksToArrive");

    // 125 pixels at 400 a second: a little over 300 ms, 20 ticks of 16 ms.
    QTest::newRow("at the move speed") << QByteArray() << 1.0 << 20;
    // 100 ms is less than the 312.5 ms the speed would need, so the duration decides: 100 / 16
    // rounds up to 7 ticks.
    QTest::newRow("a duration shorter than the speed's")
        << QByteArray("highlightMoveDuration: 100") << 1.0 << 7;
    // 125 pixels at 2000 a second take 62.5 ms, just under 4 ticks.
    QTest::newRow("a faster speed") << QByteArray("highlightMoveSpeed: 2000") << 1.0 << 4;
    // Four times 312.5 ms is 1250 ms, a little over 78 ticks, so 80 covers it.
    QTest::newRow("slowed down four times") << QByteArray() << 4.0 << 80;
}

// The highlight eases to the new current row on the animation timer, so the observer's
// slow-down slows it too; the view follows it while it moves.
void tst_DeclarativeListView::highlightMoves()
{
    QFETCH(QByteArray, properties);
    QFETCH(qreal, slowDown);
    QFETCH(int, ticksToArrive);

    // Declared before the snippet and so destroyed after it: the scene's animations are gone
    // before the clock is.
    ManualClock clock;
    ViewSnippet snippet;
    QVERIFY2(snippet.load(listScene(
                 "100",
                 "highlight: Rectangle { objectName: 'highlight'; color: 'red' }\n" + properties)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    QDeclarativeItem *highlight = list->highlightItem();
    QVERIFY(highlight);
    QCOMPARE(highlight->objectName(), QStringLiteral("highlight"));
    // It stands behind the delegates with the current row's size.
    QCOMPARE(highlight->zValue(), 0.0);
    QCOMPARE(highlight->y(), 0.0);
    QCOMPARE(highlight->width(), 100.0);
    QCOMPARE(highlight->height(), 25.0);

    // The factor is set through a static call and not on this view. It is put back to 1 below,
    // before the part whose tick limits assume normal speed.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(slowDown);
    list->setCurrentIndex(5);
    // The highlight must not jump: setting the index starts a move and leaves the position as it
    // was.
    QCOMPARE(highlight->y(), 0.0);
    // A started animation joins the clock from the event loop.
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // Half-way in ticks the highlight has to be strictly between 0 and 5 × 25 = 125. This fails
    // both for a jump and for an animation that ignores the slow-down.
    clock.tick(ticksToArrive / 2);
    QVERIFY2(highlight->y() > 0 && highlight->y() < 125,
             qPrintable(QString::number(highlight->y())));
    // The two extra ticks give some slack and make up for the integer halves: for 7 ticks it is 3
    // and then 5.
    clock.tick(ticksToArrive / 2 + 2);
    QCOMPARE(highlight->y(), 125.0);
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);

    // Far down: the view follows the highlight as it goes.
    list->setCurrentIndex(40);
    QTRY_VERIFY(QUnifiedTimer::instance()->runningAnimationCount() > 0);
    // `last` holds the previous contentY, so the loop can check that the view goes steadily down
    // and never back.
    qreal last = 0;
    // The limit turns a stuck animation into a failure below rather than an endless loop. At 400
    // pixels a second the 875 pixels need about 137 ticks.
    for (int tick = 0; tick < 400 && highlight->y() < 1000; ++tick) {
        clock.tick();
        QVERIFY(list->contentY() >= last);
        last = list->contentY();
        // The highlight's lower edge must stay within the viewport at each tick. The half pixel
        // allows for rounding between the two positions.
        QVERIFY(highlight->y() + 25 <= list->contentY() + 300 + 0.5);
    }
    QCOMPARE(highlight->y(), 1000.0);
    // Row 40 ends at 1025, and 1025 − 300 = 725. Row 29 starts there, which makes it the first of
    // the twelve.
    QCOMPARE(list->contentY(), 725.0);
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("29..40 (12)"));

    // Scrolled away by a script: a highlight still on its way no longer pulls the view back.
    auto run = [&clock](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            QCoreApplication::processEvents();
            clock.tick();
        }
    };
    // Two ticks are enough to get the highlight moving up from 1000 while leaving it far from its
    // goal, so the scroll comes in the middle of a move.
    list->setCurrentIndex(0);
    run(2);
    QVERIFY(highlight->y() < 1000);
    list->setContentY(2000);
    run(400);
    // The highlight finishes its way to row 0 although the view now stands 2000 further down and
    // stays there.
    QCOMPARE(highlight->y(), 0.0);
    QCOMPARE(list->contentY(), 2000.0);
    // A new current row makes the view follow again. It comes from below this time, so row 40
    // stops at the top edge, at 1000 and not at 725.
    list->setCurrentIndex(40);
    run(400);
    QCOMPARE(highlight->y(), 1000.0);
    QCOMPARE(list->contentY(), 1000.0);

    // Not following: the highlight stays where the application puts it.
    list->setHighlightFollowsCurrentItem(false);
    // Row 38 starts at 950, so a highlight that still followed would leave 1000.
    list->setCurrentIndex(38);
    clock.tick(50);
    QCOMPARE(highlight->y(), 1000.0);
}

// `layout` lists section delegates as "[section]y" and rows as "name@y", from top to bottom.
// `attached` holds "previous|own|next" for each row, with an empty part before the first row and
// after the last.
void tst_DeclarativeListView::sections_data()
{
    QTest::addColumn<QByteArray>("criteria");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("attached");

    // Rows: ann, anna, bob, carl, cora; section headers 10 high.
    QTest::newRow("full string")
        << QByteArray("ViewSection.FullString")
        << QStringLiteral("[ann]0 ann@10 [anna]35 anna@45 [bob]70 bob@80 [carl]105 carl@115 "
                          "[cora]140 cora@150")
        << QStringLiteral("|ann|anna ann|anna|bob anna|bob|carl bob|carl|cora carl|cora|");
    // Three headers are needed for five rows. anna shares the a with ann and follows directly at
    // 10 + 25 = 35, while bob waits for the header at 60.
    QTest::newRow("first character")
        << QByteArray("ViewSection.FirstCharacter")
        << QStringLiteral("[a]0 ann@10 anna@35 [b]60 bob@70 [c]95 carl@105 cora@130")
        << QStringLiteral("|a|a a|a|b a|b|c b|c|c c|c|");
}

// Rows whose section differs from the row before get the section delegate in front of them;
// each delegate knows its own section and its neighbours'.
void tst_DeclarativeListView::sections()
{
    QFETCH(QByteArray, criteria);
    QFETCH(QString, layout);
    QFETCH(QString, attached);

    ViewSnippet snippet;
    QVERIFY2(snippet.load(listScene(
                 "m",
                 "section.property: 'name'; section.criteria: " + criteria
                     + "\nsection.delegate: Rectangle { property string head: section; "
                       "width: 100; height: 10 }",
                 "ListModel { id: m\n"
                 "ListElement { name: 'ann' } ListElement { name: 'anna' }\n"
                 "ListElement { name: 'bob' } ListElement { name: 'carl' }\n"
                 "ListElement { name: 'cora' } }",
                 "Rectangle { property string label: name; width: 100; height: 25\n"
                 "property string sections: ListView.previousSection + '|' + ListView.section "
                 "+ '|' + ListView.nextSection }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);

    QVector<QPair<qreal, QString>> shown;
    QStringList sections;
    const QList<QGraphicsItem *> children = list->contentItem()->childItems();
    // Children come in no layout order, so a map keyed by y sorts them from top to bottom. Headers
    // and rows all have a height, so no two of them share a key.
    QMap<qreal, QString> byY;
    for (QGraphicsItem *child : children) {
        QObject *object = child->toGraphicsObject();
        if (object->property("head").isValid())
            byY.insert(child->y(),
                       QLatin1Char('[') + object->property("head").toString() + QStringLiteral("]")
                           + QString::number(child->y()));
        else if (object->property("label").isValid())
            byY.insert(child->y(),
                       object->property("label").toString() + QLatin1Char('@')
                           + QString::number(child->y()));
    }
    QCOMPARE(QStringList(byY.values()).join(QLatin1Char(' ')), layout);
    QMap<qreal, QString> sectionsByY;
    for (QGraphicsItem *child : children) {
        QObject *object = child->toGraphicsObject();
        if (object->property("sections").isValid())
            sectionsByY.insert(child->y(), object->property("sections").toString());
    }
    QCOMPARE(QStringList(sectionsByY.values()).join(QLatin1Char(' ')), attached);
    // The view stands at its top, so the current section is that of the first row.
    QCOMPARE(list->currentSection(),
             criteria.endsWith("FullString") ? QStringLiteral("ann") : QStringLiteral("a"));
    QCOMPARE(snippet.warnings, QStringList());

    // A renamed row changes sections live.
    QMetaObject::invokeMethod(snippet.object<QObject>(QStringLiteral("m")), "setProperty",
                              Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("name")),
                              Q_ARG(QVariant, QStringLiteral("ann")));
    int heads = 0;
    const QList<QGraphicsItem *> after = list->contentItem()->childItems();
    for (QGraphicsItem *child : after)
        heads += child->toGraphicsObject()->property("head").isValid() ? 1 : 0;
    // Row 2 changes from bob to ann, giving ann, anna, ann, carl, cora. By full string each
    // differs from the one before, so five headers remain although ann appears twice. By first
    // letter the rows read a a a c c, which leaves two.
    QCOMPARE(heads, criteria.endsWith("FullString") ? 5 : 2);
}

// The header stands before the first row and the footer after the last; both are in the
// content's length, and rows follow a header that changes size.
void tst_DeclarativeListView::headerAndFooter()
{
    ViewSnippet snippet;
    QVERIFY2(snippet.load(
                 listScene("20",
                           "header: Rectangle { objectName: 'header'; width: 100; height: 30 }\n"
                           "footer: Rectangle { objectName: 'footer'; width: 100; height: 40 }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    auto *header = childNamed(list, QStringLiteral("header"));
    QVERIFY(header);
    QCOMPARE(header->y(), 0.0);
    // The header's 30 pixels push the rows down. Row 10 starts at 280 and is cut by the bottom
    // edge, so eleven rows are in sight rather than twelve.
    QVERIFY(ViewSnippet::rows(list).startsWith(QStringLiteral("0@30 1@55")));
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("0..10 (11)"));
    QCOMPARE(list->contentHeight(), 30.0 + 20 * 25 + 40);
    // The footer stands at 530, below the first screen, so the view goes there before the footer
    // is looked up.
    list->positionViewAtEnd();
    auto *footer = childNamed(list, QStringLiteral("footer"));
    QVERIFY(footer);
    QCOMPARE(footer->y(), 530.0);
    // The content is 30 + 500 + 40 = 570 long, and the footer's end meets the bottom edge at 270.
    QCOMPARE(list->contentY(), 570.0 - 300);

    // Row 0 has to be in sight again, since the check below expects the list of rows to start with
    // it.
    list->positionViewAtBeginning();
    // The rows must move and the content grow by the 20 pixels within this call, as no events are
    // processed before the checks.
    header->setHeight(50);
    QVERIFY2(ViewSnippet::rows(list).startsWith(QStringLiteral("0@50 1@75")),
             qPrintable(ViewSnippet::rows(list)));
    QCOMPARE(list->contentHeight(), 50.0 + 20 * 25 + 40);
    QCOMPARE(snippet.warnings, QStringList());
}

// With 1000 rows the furthest scroll is 24700. Row 100 covers 2500 to 2525, which gives most of
// the values below.
void tst_DeclarativeListView::positionViewAtIndex_data()
{
    QTest::addColumn<qreal>("from");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qreal>("contentY");

    QTest::newRow("beginning") << 0.0 << 100 << int(QDeclarativeItemView::Beginning) << 2500.0;
    // The row's middle at 2512.5 is put on the view's middle: 2512.5 − 150 = 2362.5.
    QTest::newRow("center") << 0.0 << 100 << int(QDeclarativeItemView::Center) << 2362.5;
    QTest::newRow("end") << 0.0 << 100 << int(QDeclarativeItemView::End) << 2225.0;
    QTest::newRow("visible: already in sight")
        << 0.0 << 5 << int(QDeclarativeItemView::Visible) << 0.0;
    // The row is brought in by the shortest way. Coming from above, that is its end at the bottom
    // edge, the same place as End.
    QTest::newRow("visible: below") << 0.0 << 100 << int(QDeclarativeItemView::Visible) << 2225.0;
    // At 10 the view shows the lower 15 pixels of row 0. Visible accepts that and leaves the view
    // alone, while Contain in the next case scrolls back to 0.
    QTest::newRow("visible: partly in sight is enough")
        << 10.0 << 0 << int(QDeclarativeItemView::Visible) << 10.0;
    QTest::newRow("contain: partly in sight is not")
        << 10.0 << 0 << int(QDeclarativeItemView::Contain) << 0.0;
    // The row lies above the view, so its start is brought to the top edge and not its end to the
    // bottom.
    QTest::newRow("contain: above")
        << 5000.0 << 100 << int(QDeclarativeItemView::Contain) << 2500.0;
    // Row 995 starts at 24875, past the furthest scroll, so the view stops at 24700 with the row
    // further down in sight.
    QTest::newRow("beginning near the end stops at the end")
        << 0.0 << 995 << int(QDeclarativeItemView::Beginning) << 24700.0;
    QTest::newRow("a row that does not exist")
        << 0.0 << 5000 << int(QDeclarativeItemView::Beginning) << 0.0;
}

void tst_DeclarativeListView::positionViewAtIndex()
{
    QFETCH(qreal, from);
    QFETCH(int, index);
    QFETCH(int, mode);
    QFETCH(qreal, contentY);

    ViewSnippet snippet;
    QVERIFY(snippet.load(listScene("1000")));
    QDeclarativeListView *list = listOf(snippet);
    list->setContentY(from);
    list->positionViewAtIndex(index, mode);
    QCOMPARE(list->contentY(), contentY);
    // The target row must have its delegate as soon as the call returns, for example "100@2500".
    // The case with index 5000 has no such row and just checks that the view didn't move.
    if (index < 1000)
        QVERIFY(
            ViewSnippet::rows(list).contains(QStringLiteral("%1@%2").arg(index).arg(index * 25)));
}

void tst_DeclarativeListView::indexAt()
{
    ViewSnippet snippet;
    // Row n covers 30 × n to 30 × n + 25, and the 5 pixels after it belong to no row.
    QVERIFY(snippet.load(listScene("1000", "spacing: 5")));
    QDeclarativeListView *list = listOf(snippet);
    QCOMPARE(list->indexAt(10, 10), 0);
    QCOMPARE(list->indexAt(10, 31), 1);
    QCOMPARE(list->indexAt(10, 27), -1); // in the spacing
    QCOMPARE(list->indexAt(150, 10), -1); // beside the delegates
    QCOMPARE(list->indexAt(10, 3000), -1); // no delegate that far down
    // The points are in content coordinates, so the same point finds a row once the view has
    // scrolled there: 3000 / 30 = 100.
    list->setContentY(3000);
    QCOMPARE(list->indexAt(10, 3000), 100);
}

// A delegate that sets ListView.delayRemove in its onRemove stays in the content until it
// clears it again.
void tst_DeclarativeListView::delayRemove()
{
    ViewSnippet snippet;
    // `keep` starts as true, so onRemove holds the delegate back. Setting it to false later runs
    // onKeepChanged, which lifts the delay from within the delegate.
    QVERIFY2(
        snippet.load(listScene(
            "m", "",
            "ListModel { id: m; ListElement { n: 0 } ListElement { n: 1 } ListElement { n: 2 } }\n"
            "function removeSecond() { m.remove(1) }",
            "Rectangle { id: d; property int row: index; width: 100; height: 25\n"
            "property bool keep: true\n"
            "onKeepChanged: if (!keep) ListView.delayRemove = false\n"
            "ListView.onRemove: ListView.delayRemove = keep }")),
        qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    // The delegate is found before the removal, while its row is still 1. Afterwards its index is
    // -1 and it could not be looked up by row.
    QDeclarativeItem *second = nullptr;
    const QList<QGraphicsItem *> children = list->contentItem()->childItems();
    for (QGraphicsItem *child : children) {
        if (child->toGraphicsObject()->property("row").toInt() == 1)
            second = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
    }
    QVERIFY(second);
    // The pointer turns null when the item is destroyed, which lets the test tell a delegate that
    // was held back from one that is gone.
    QPointer<QDeclarativeItem> watch(second);
    QMetaObject::invokeMethod(snippet.root(), "removeSecond");
    // The model's row is gone at once, and the count doesn't wait for the delegate.
    QCOMPARE(list->count(), 2);
    QVERIFY(watch);
    QCOMPARE(watch->parentItem(), list->contentItem());
    // It stays where it was (its index is gone); the rows after it close up.
    QCOMPARE(ViewSnippet::rows(list), QStringLiteral("-1@25 0@0 1@25"));
    watch->setProperty("keep", false);
    // Once released, the item is either destroyed already or out of the content.
    QVERIFY(!watch || !watch->parentItem());
    // The deletion may be left to the event loop, which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(!watch);
    QCOMPARE(snippet.warnings, QStringList());
}

// Delegates of different sizes are laid out one after the other, and follow one that grows.
void tst_DeclarativeListView::variableSizes()
{
    ViewSnippet snippet;
    // Even rows are 10 high and odd rows 50, so each pair takes 60 and row 2 starts at 60, row 4
    // at 120.
    QVERIFY2(snippet.load(listScene(
                 "100", "", "",
                 "Rectangle { property int row: index; width: 100; height: index % 2 ? 50 : 10 }")),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeListView *list = listOf(snippet);
    QVERIFY(ViewSnippet::rows(list).startsWith(QStringLiteral("0@0 1@10 2@60 3@70 4@120")));
    // Five pairs fill the 300 pixels exactly, and fifty pairs make the content 3000 long.
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("0..9 (10)"));
    QCOMPARE(list->contentHeight(), 3000.0);
    // The first child need not be row 0. The loop replaces this starting value with the delegate
    // whose `row` is 0.
    auto *first = qobject_cast<QDeclarativeItem *>(
        list->contentItem()->childItems().first()->toGraphicsObject());
    for (QGraphicsItem *child : list->contentItem()->childItems()) {
        if (child->toGraphicsObject()->property("row").toInt() == 0)
            first = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
    }
    // Row 0 grows from 10 to 110, so row 1 moves from 10 to 110 and row 2 from 60 to 160.
    first->setHeight(110);
    QVERIFY(ViewSnippet::rows(list).startsWith(QStringLiteral("0@0 1@110 2@160")));
    // Scrolled down and back, the rows still meet.
    list->setContentY(2000);
    list->setContentY(0);
    // Where row 1 starts is left open. The height of 110 was set on one delegate and not in the
    // model, so a newly made delegate for row 0 would be 10 high again.
    QVERIFY2(ViewSnippet::rows(list).startsWith(QStringLiteral("0@0 1@")),
             qPrintable(ViewSnippet::rows(list)));
    QCOMPARE(snippet.warnings, QStringList());
}

// `drag` is the distance moved after the drag threshold has been passed. One more pixel counts, so
// a drag of 60 leaves the view at 61 before any snapping.
void tst_DeclarativeListView::snapToItem_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("drag");
    QTest::addColumn<qreal>("contentY");

    QTest::newRow("no snap: the view stays where the drag left it")
        << QByteArray("ListView.NoSnap") << 60 << 61.0;
    // 61 is 11 away from the row start at 50 and 14 away from the one at 75.
    QTest::newRow("snap to item: back to the nearer row")
        << QByteArray("ListView.SnapToItem") << 60 << 50.0;
    // 71 is 4 short of the row start at 75, so the view goes forward rather than back.
    QTest::newRow("snap to item: on to the nearer row")
        << QByteArray("ListView.SnapToItem") << 70 << 75.0;
    // The drag ends at 121, close to the row start at 125, but it began on row 0 and may go no
    // further than row 1.
    QTest::newRow("snap one item: one row on at most")
        << QByteArray("ListView.SnapOneItem") << 120 << 25.0;
}

// A drag let go without a flick: with a snap mode the view eases to a row's start, on the
// animation timer.
void tst_DeclarativeListView::snapToItem()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, drag);
    QFETCH(qreal, contentY);

    ManualClock clock;
    ViewSnippet snippet;
    QVERIFY(snippet.load(listScene("100", "snapMode: " + mode)));
    snippet.show();
    QDeclarativeListView *list = listOf(snippet);
    // The threshold depends on the platform, so it is read here and the drag is measured from it.
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    QWidget *viewport = snippet.view()->viewport();
    // QTest's own move would move the pointer without the button held.
    auto moveTo = [viewport](const QPoint &pos) {
        // A move event has no button of its own. The held left button goes into the set of pressed
        // buttons, which is what makes this a drag.
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(viewport, &move);
    };
    // The pointer moves up from here by the threshold, one pixel and up to 120 more, so it starts
    // low in the 300 high view. Moving up raises contentY.
    QPoint at(50, 250);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // Past the drag threshold first, then the drag itself in small steps.
    at.ry() -= threshold + 1;
    moveTo(at);
    // qMin() shortens the last step, so the moves add up to exactly `drag` even when it isn't a
    // multiple of 10.
    for (int moved = 0; moved < drag; moved += 10) {
        at.ry() -= qMin(10, drag - moved);
        QCoreApplication::processEvents();
        clock.tick();
        moveTo(at);
    }
    // The drag counts from where the pointer left the threshold: one pixel before the steps.
    QCOMPARE(list->contentY(), qreal(drag + 1));
    // Held still long enough for no flick.
    QCoreApplication::processEvents();
    clock.tick(10);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // The release may start the snap animation, which needs the event loop to join the clock. 40
    // ticks of 16 ms leave it 640 ms to finish.
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::processEvents();
        clock.tick();
    }
    QCOMPARE(list->contentY(), contentY);
    // The view must have come to rest at the expected place and not just be passing it.
    QVERIFY(!list->isMoving());
}

// A model of 100,000 rows: a screen of delegates when shown and after a long way down.
void tst_DeclarativeListView::hugeModelStaysSmall()
{
    ViewSnippet snippet;
    // Without a current row no delegate is kept out of sight, so the children can be counted
    // against one screen of rows.
    QVERIFY(snippet.load(listScene("100000", "currentIndex: -1")));
    QDeclarativeListView *list = listOf(snippet);
    QCOMPARE(list->count(), 100000);
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("0..11 (12)"));
    for (int step = 1; step <= 50; ++step) {
        list->setContentY(step * 1000.0);
        // Counting at each step catches delegates that pile up on the way, which a single check at
        // the end could miss. Each step lands on a row start, as 1000 is 40 rows.
        QVERIFY(list->contentItem()->childItems().count() <= 13);
    }
    list->positionViewAtEnd();
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("99988..99999 (12)"));
}

// Loading succeeds and the count still gives the model's three rows, but none gets a delegate. The
// three rows together give one warning, not one each.
void tst_DeclarativeListView::delegateMustBeItem()
{
    ViewSnippet snippet;
    QVERIFY(snippet.load(listScene("3", "", "", "QtObject { }")));
    QDeclarativeListView *list = listOf(snippet);
    QCOMPARE(list->count(), 3);
    QCOMPARE(ViewSnippet::span(list), QStringLiteral("none"));
    QCOMPARE(snippet.warnings.count(), 1);
    QVERIFY2(snippet.warnings.first().contains(QStringLiteral("Delegate must be of Item type")),
             qPrintable(snippet.warnings.first()));
}

// The class is declared with Q_OBJECT in this source file and not in a header, so its moc output
// has to be included here, after the class.
OBSERVER_TEST_MAIN(tst_DeclarativeListView)
#include "tst_declarativelistview.moc"
