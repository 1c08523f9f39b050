/*
 * Checks QML positioners from the outside: a data row supplies QML text, scene() wraps it in a
 * root Item, and a QmlSnippet local to the test builds it. layoutOf() then flattens the resulting
 * geometry into one string, so a row can state a whole layout as its expected text. The tests for
 * changes also run a piece of JavaScript in the scene's own context, where the ids resolve, before
 * they read the result. The anchor tests compare the collected warnings instead of geometry. No
 * scene outlives its test function call, so rows can be added or reordered freely.
 */
#include "common/qmlsnippet.h"
#include "qdeclarativebasepositioner.h"
#include "qdeclarativeitem.h"
#include "testmain.h"

// Row, Column, Grid and Flow: where they put their children (spacing, hidden and empty children
// left out, cells, wrapping), that they lay out again when the children change, the Positioner
// attached properties and the warning for anchors that fight them.
class tst_DeclarativePositioners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test finds these slots by name: a slot with the suffix _data fills the table, and the
    // slot without it runs once for each row. Renaming one of a pair without the other separates
    // the test from its rows.
    void layout_data();
    void layout();
    void relayout_data();
    void relayout();
    void attached_data();
    void attached();
    void anchorsInsidePositioners_data();
    void anchorsInsidePositioners();
    void explicitSizeStays();
    void childMadeInCpp();
};

void tst_DeclarativePositioners::initTestCase()
{
    // Qt Test calls initTestCase before the other test slots, so the variable is set before they
    // build their scenes. With it set, the QML engine compiles from source and doesn't reuse
    // compiled files left by an earlier run.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// The positioner `p` is the scene's only child; `layout` reads "x,y x,y ...|WxH" over its
// children in order.
static QByteArray scene(const QByteArray &positioner)
{
    return "import QtQuick 1.1\nItem {\n" + positioner + "\n}\n";
}

static QString layoutOf(QDeclarativeItem *positioner)
{
    QStringList places;
    const QList<QGraphicsItem *> children = positioner->childItems();
    // Hidden and empty children are listed as well, so the expected string needs a place for each
    // child, even one the positioner skips.
    for (QGraphicsItem *child : children)
        places << QStringLiteral("%1,%2").arg(child->x()).arg(child->y());
    return places.join(QLatin1Char(' '))
        + QStringLiteral("|%1x%2").arg(positioner->width()).arg(positioner->height());
}

void tst_DeclarativePositioners::layout_data()
{
    QTest::addColumn<QByteArray>("positioner");
    QTest::addColumn<QString>("expected");

    // Each x is the previous x plus width plus spacing: 0, then 0+10+2=12, then 12+5+2=19. The
    // total width is 19+3=22, with no spacing after the last child, and the height is that of the
    // tallest child, 20.
    QTest::newRow("row with spacing")
        << QByteArray("Row { id: p; spacing: 2; Item { width: 10; height: 10 }\n"
                      "Item { width: 5; height: 20 } Item { width: 3; height: 3 } }")
        << QStringLiteral("0,0 12,0 19,0|22x20");
    // One zero dimension is enough to be left out. The three skipped children keep their initial
    // 0,0, add no spacing and don't count for the height, so the last child comes at 10+2=12 and
    // the row is 10 high despite the hidden child's 20.
    QTest::newRow("row leaves out hidden and empty children")
        << QByteArray("Row { id: p; spacing: 2; Item { width: 10; height: 10 }\n"
                      "Item { width: 5; height: 20; visible: false } Item { width: 0; height: 9 }\n"
                      "Item { width: 9; height: 0 } Item { width: 3; height: 3 } }")
        << QStringLiteral("0,0 0,0 0,0 0,0 12,0|15x10");
    // A Row sets only x. The y of 5 survives and isn't added to the height, which stays 10 rather
    // than 15. The vertical centre anchor is therefore free to work: (10-4)/2=3.
    QTest::newRow("row keeps y") << QByteArray(
        "Row { id: p; Item { y: 5; width: 10; height: 10 }\n"
        "Item { width: 4; height: 4; anchors.verticalCenter: parent.verticalCenter }"
        " }") << QStringLiteral("0,5 10,3|14x10");
    QTest::newRow("column with spacing") << QByteArray(
        "Column { id: p; spacing: 3; Item { width: 10; height: 10 }\n"
        "Item { width: 20; height: 5; visible: false } Item { width: 5; height: 4 } }")
                                         << QStringLiteral("0,0 0,0 0,13|10x17");
    // The anchor is resolved against the column's final width, that of its widest child:
    // (10-4)/2=3.
    QTest::newRow("column centres a child on its own width")
        << QByteArray("Column { id: p; Item { width: 10; height: 10 }\n"
                      "Item { width: 4; height: 4; "
                      "anchors.horizontalCenter: parent.horizontalCenter } }")
        << QStringLiteral("0,0 3,10|10x14");
    // Skipped children take no cell, so three remain for two columns. The 5 wide child comes at
    // 10+1=11 and the 3 wide one starts the second row at 10+1=11. The size is 10+1+5=16 by
    // 10+1+3=14.
    QTest::newRow("grid, two columns, empty cells left out")
        << QByteArray("Grid { id: p; columns: 2; spacing: 1; Item { width: 10; height: 10 }\n"
                      "Item { width: 0; height: 20 } Item { width: 5; height: 5 }\n"
                      "Item { width: 7; height: 3; visible: false } Item { width: 3; height: 3 } }")
        << QStringLiteral("0,0 0,0 11,0 0,0 0,11|16x14");
    // Neither rows nor columns is set, so the fifth child starts a second row. Column widths are
    // 10, 10, 1 and 1, which gives x of 0, 15, 30 and 36 and a width of 37. The first row is as
    // high as its tallest child, so the second starts at 20+5=25.
    QTest::newRow("grid, four columns unless told")
        << QByteArray("Grid { id: p; spacing: 5; Item { width: 10; height: 10 }\n"
                      "Item { width: 10; height: 20 } Item { width: 1; height: 1 }\n"
                      "Item { width: 1; height: 1 } Item { width: 2; height: 2 } }")
        << QStringLiteral("0,0 15,0 30,0 36,0 0,25|37x27");
    // Three children in two rows need two columns, 3/2 rounded up. The third child then opens the
    // second row, below the 20 high first one.
    QTest::newRow("grid, rows give the columns")
        << QByteArray("Grid { id: p; rows: 2; Item { width: 10; height: 10 }\n"
                      "Item { width: 5; height: 20 } Item { width: 5; height: 5 } }")
        << QStringLiteral("0,0 10,0 0,20|15x25");
    // The same children and rows as in the row before, but filled downwards: the second child goes
    // below the first and the third starts a new column at x 10. Row heights are 10 and 20, hence
    // 30 in all.
    QTest::newRow("grid, top to bottom")
        << QByteArray("Grid { id: p; rows: 2; flow: Grid.TopToBottom\n"
                      "Item { width: 10; height: 10 } Item { width: 5; height: 20 }\n"
                      "Item { width: 5; height: 5 } }")
        << QStringLiteral("0,0 0,10 10,0|15x30");
    // One row of two columns has no cell for the third child. It keeps its own x of 3 and adds
    // nothing to the size: 10+5+10=25 wide.
    QTest::newRow("grid, children beyond the cells stay")
        << QByteArray("Grid { id: p; rows: 1; columns: 2; spacing: 5\n"
                      "Item { width: 10; height: 10 } Item { width: 10; height: 20 }\n"
                      "Item { x: 3; width: 10; height: 20 } }")
        << QStringLiteral("0,0 15,0 3,0|25x20");
    // The second child ends at 12+10=22 and fits into 25. The third would end at 24+5=29, so it
    // wraps to y 20+2=22. The fourth would end at 7+20=27 and wraps again, to 22+5+2=29, which
    // makes the height 29+4=33.
    QTest::newRow("flow wraps at its width")
        << QByteArray("Flow { id: p; width: 25; spacing: 2; Item { width: 10; height: 10 }\n"
                      "Item { width: 10; height: 20 } Item { width: 5; height: 5 }\n"
                      "Item { width: 20; height: 4 } }")
        << QStringLiteral("0,0 12,0 0,22 0,29|25x33");
    QTest::newRow("flow without a width does not wrap") << QByteArray(
        "Flow { id: p; Item { width: 10; height: 10 } Item { width: 10; height: 20 } }")
                                                        << QStringLiteral("0,0 10,0|20x20");
    // Two children fill 20 of the 25; a third would reach 30, so it starts a column at x 10, the
    // width of the widest child before it. The explicit height of 25 is kept.
    QTest::newRow("flow top to bottom wraps at its height")
        << QByteArray("Flow { id: p; height: 25; flow: Flow.TopToBottom\n"
                      "Item { width: 10; height: 10 } Item { width: 4; height: 10 }\n"
                      "Item { width: 5; height: 10 } }")
        << QStringLiteral("0,0 0,10 10,0|15x25");
    // The width comes from the two anchors rather than from a width property. The children need 20
    // and the parent gives 15, so the second one wraps below the first.
    QTest::newRow("flow anchored to its parent wraps at that width")
        << QByteArray("width: 15\n"
                      "Flow { id: p; anchors.left: parent.left; anchors.right: parent.right\n"
                      "Item { width: 10; height: 10 } Item { width: 10; height: 20 } }")
        << QStringLiteral("0,0 0,10|15x30");
}

void tst_DeclarativePositioners::layout()
{
    QFETCH(QByteArray, positioner);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    QVERIFY2(snippet.create(scene(positioner)),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // A layout with the right numbers still fails if building it gave a warning, for example about
    // anchors.
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(layoutOf(snippet.object(QStringLiteral("p"))), expected);
}

void tst_DeclarativePositioners::relayout_data()
{
    QTest::addColumn<QByteArray>("positioner");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");

    const QByteArray row(
        "Row { id: p; spacing: 2; Item { id: a; width: 10; height: 10 }\n"
        "Item { id: b; width: 5; height: 5 } Item { id: c; width: 3; height: 3 } }");
    QTest::newRow("child grows") << row << QStringLiteral("a.width = 20")
                                 << QStringLiteral("0,0 22,0 29,0|32x10");
    // Once placed, a child that gets hidden stays where it was. So b still reports x 12, the very
    // place c now moves into; in layout_data() the hidden child reads 0 because it was never
    // placed.
    QTest::newRow("child hidden") << row << QStringLiteral("b.visible = false")
                                  << QStringLiteral("0,0 12,0 12,0|15x10");
    QTest::newRow("child shown again")
        << row << QStringLiteral("b.visible = false; b.visible = true")
        << QStringLiteral("0,0 12,0 19,0|22x10");
    // With a left out, its spacing goes too: b starts at 0 and c at 5+2=7. The height falls to 5,
    // as a's height of 10 no longer counts.
    QTest::newRow("child loses its width")
        << row << QStringLiteral("a.width = 0") << QStringLiteral("0,0 0,0 7,0|10x5");
    QTest::newRow("spacing") << row << QStringLiteral("p.spacing = 0")
                             << QStringLiteral("0,0 10,0 15,0|18x10");
    // The new child is appended after c, at 19+3+2=24, and its height of 40 becomes the row's.
    QTest::newRow("child added")
        << row
        << QStringLiteral("Qt.createQmlObject('import QtQuick 1.1; Item { width: 4; height: 40 }',"
                          " p)")
        << QStringLiteral("0,0 12,0 19,0 24,0|28x40");
    QTest::newRow("child destroyed")
        << row << QStringLiteral("b.destroy()") << QStringLiteral("0,0 12,0|15x10");
    QTest::newRow("child moved elsewhere")
        << row << QStringLiteral("a.parent = p.parent")
        << QStringLiteral("0,0 7,0|10x5"); // b and c; a is no child any more
    // The height of a text depends on the font, so the expected "x-1" is a placeholder that
    // relayout() replaces with the measured height. Only the places and the width, 7+5=12, are
    // really checked here.
    QTest::newRow("implicit size of a text")
        << QByteArray("Row { id: p; Text { id: t; text: \"\" } Item { width: 5; height: 5 } }")
        << QStringLiteral("t.text = 'x'; t.width = 7") << QStringLiteral("0,0 7,0|12x-1");
    const QByteArray grid("Grid { id: p; columns: 2; Item { width: 10; height: 10 }\n"
                          "Item { width: 5; height: 5 } Item { width: 3; height: 3 } }");
    QTest::newRow("grid columns") << grid << QStringLiteral("p.columns = 3")
                                  << QStringLiteral("0,0 10,0 15,0|18x10");
    // Filled downwards, the first two children share column one and the third opens column two at
    // x 10. The size is 10+3=13 by 10+5=15.
    QTest::newRow("grid flow") << grid << QStringLiteral("p.rows = 2; p.flow = Grid.TopToBottom")
                               << QStringLiteral("0,0 0,10 10,0|13x15");
    QTest::newRow("flow narrower")
        << QByteArray("Flow { id: p; width: 30; Item { width: 10; height: 10 }\n"
                      "Item { width: 10; height: 5 } }")
        << QStringLiteral("p.width = 15") << QStringLiteral("0,0 0,10|15x15");
}

void tst_DeclarativePositioners::relayout()
{
    QFETCH(QByteArray, positioner);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(scene(positioner));
    QVERIFY(root);
    QDeclarativeItem *p = snippet.object(QStringLiteral("p"));
    // The root's context is the one in which the ids a, b, c, p and t are known. The change may
    // hold several statements, so it can pass through a state in between, as hiding and showing
    // again does.
    QQmlExpression expression(QQmlEngine::contextForObject(root), root, change);
    expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    // A destroyed child goes with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(snippet.warnings, QStringList());
    // Cutting two characters removes "-1" and keeps the "x", so "12x-1" becomes "12x" followed by
    // the height just read from p.
    if (expected.endsWith(QLatin1String("x-1")))
        expected = expected.left(expected.size() - 2) + QString::number(p->height());
    QCOMPARE(layoutOf(p), expected);
}

void tst_DeclarativePositioners::attached_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");

    // Each group reads "index first last" for a, b and c. The empty b isn't positioned and gets
    // index -1, and the count passes over it, so c has index 1 and is the last.
    QTest::newRow("as built") << QString()
                              << QStringLiteral("0 true false|-1 false false|1 false true");
    // With a hidden and b empty, c is the only positioned child and is first and last at once.
    QTest::newRow("first hidden") << QStringLiteral("a.visible = false")
                                  << QStringLiteral("-1 false false|-1 false false|0 true true");
    QTest::newRow("empty one gets a size")
        << QStringLiteral("b.width = 1")
        << QStringLiteral("0 true false|1 false false|2 false true");
}

void tst_DeclarativePositioners::attached()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    // The items hold their Positioner values in bound properties, and places() reads those. After
    // a change the new values show up only if the attached object has signalled them, so the test
    // covers the notifications as well as the numbers.
    QDeclarativeItem *root = snippet.create(
        scene("function places() {\n"
              "    var all = [a, b, c], text = [];\n"
              "    for (var i = 0; i < all.length; ++i)\n"
              "        text.push(all[i].index + ' ' + all[i].first + ' ' + all[i].last);\n"
              "    return text.join('|');\n"
              "}\n"
              "Column {\n"
              "    Item { id: a; width: 5; height: 5; property int index: Positioner.index\n"
              "        property bool first: Positioner.isFirstItem\n"
              "        property bool last: Positioner.isLastItem }\n"
              "    Item { id: b; width: 0; height: 5; property int index: Positioner.index\n"
              "        property bool first: Positioner.isFirstItem\n"
              "        property bool last: Positioner.isLastItem }\n"
              "    Item { id: c; width: 5; height: 5; property int index: Positioner.index\n"
              "        property bool first: Positioner.isFirstItem\n"
              "        property bool last: Positioner.isLastItem }\n"
              "}"));
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QQmlContext *context = QQmlEngine::contextForObject(root);
    if (!change.isEmpty())
        QQmlExpression(context, root, change).evaluate();
    QCOMPARE(QQmlExpression(context, root, QStringLiteral("places()")).evaluate().toString(),
             expected);
    QCOMPARE(snippet.warnings, QStringList());
}

void tst_DeclarativePositioners::anchorsInsidePositioners_data()
{
    QTest::addColumn<QByteArray>("positioner");
    QTest::addColumn<QString>("warning");

    const QString at = QStringLiteral("file:///snippets/snippet.qml:3:1: ");
    QTest::newRow("row, horizontal anchor")
        << QByteArray("Row { Item { width: 5; height: 5; anchors.right: parent.right } }")
        << at
            + QStringLiteral("QML Row: Cannot specify left, right, horizontalCenter, fill or "
                             "centerIn anchors for items inside Row");
    // The child has no size of its own, yet the warning is still expected: having an empty child
    // doesn't excuse the anchor.
    QTest::newRow("row, fill") << QByteArray("Row { Item { anchors.fill: parent } }")
                               << at
            + QStringLiteral("QML Row: Cannot specify left, right, horizontalCenter, fill or "
                             "centerIn anchors for items inside Row");
    QTest::newRow("row, vertical anchor is fine")
        << QByteArray("Row { Item { width: 5; height: 5; anchors.bottom: parent.bottom } }")
        << QString();
    QTest::newRow("column, vertical anchor")
        << QByteArray("Column { Item { width: 5; height: 5; anchors.top: parent.top } }")
        << at
            + QStringLiteral("QML Column: Cannot specify top, bottom, verticalCenter, fill or "
                             "centerIn anchors for items inside Column");
    QTest::newRow("column, baseline is fine")
        << QByteArray("Column { Item { width: 5; height: 5; anchors.baseline: parent.top } }")
        << QString();
    QTest::newRow("grid, any anchor")
        << QByteArray("Grid { Item { width: 5; height: 5; anchors.left: parent.left } }")
        << at + QStringLiteral("QML Grid: Cannot specify anchors for items inside Grid");
    QTest::newRow("flow, any anchor")
        << QByteArray("Flow { Item { width: 5; height: 5; anchors.top: parent.top } }")
        << at + QStringLiteral("QML Flow: Cannot specify anchors for items inside Flow");
}

void tst_DeclarativePositioners::anchorsInsidePositioners()
{
    QFETCH(QByteArray, positioner);
    QFETCH(QString, warning);
    QmlSnippet snippet;
    // A conflicting anchor is only a warning, so the scene must still be created.
    QVERIFY(snippet.create(scene(positioner)));
    // The whole list is compared: exactly one warning where there is a conflict, none where the
    // anchor acts only across the positioner's direction.
    QCOMPARE(snippet.warnings, warning.isEmpty() ? QStringList() : QStringList(warning));
}

void tst_DeclarativePositioners::explicitSizeStays()
{
    // The children's size is the implicit size: an explicit one wins and stays.
    QmlSnippet snippet;
    QDeclarativeItem *root =
        snippet.create(scene("Row { id: p; width: 100; Item { id: a; width: 10; height: 10 } }"));
    QVERIFY(root);
    QDeclarativeItem *p = snippet.object(QStringLiteral("p"));
    // Growing the child triggers a new layout while the width is explicit. The implicit width
    // follows to 30 and the width stays 100; the height was never set, so it still follows the
    // child and is 10.
    snippet.object(QStringLiteral("a"))->setWidth(30);
    QCOMPARE(p->width(), 100.0);
    QCOMPARE(p->implicitWidth(), 30.0);
    QCOMPARE(p->height(), 10.0);
}

void tst_DeclarativePositioners::childMadeInCpp()
{
    // A child given its parent in its constructor is no object yet when the positioner hears of
    // it: it is laid out a moment later.
    QmlSnippet snippet;
    QVERIFY(snippet.create(scene("Row { id: p; Item { width: 10; height: 10 } }")));
    QDeclarativeItem *p = snippet.object(QStringLiteral("p"));
    auto *child = new QDeclarativeItem(p);
    child->setSize(QSizeF(5, 5));
    // The retrying comparison runs the event loop until the late layout has happened; a plain
    // comparison straight after the constructor could come too early. The x is 10 because the
    // first child is 10 wide and there is no spacing.
    QTRY_COMPARE(child->x(), 10.0);
    QCOMPARE(p->width(), 15.0);
    delete child;
    // Removal, unlike the addition above, must take effect at once: the width is compared without
    // waiting for events.
    QCOMPARE(p->width(), 10.0);
}

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// here, after the full class declaration, or its meta-object code would be missing at link time.
OBSERVER_TEST_MAIN(tst_DeclarativePositioners)
#include "tst_declarativepositioners.moc"
