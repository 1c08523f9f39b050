/*
 * Builds small QML scenes from strings and compares the resulting rectangle of an item, and the
 * warnings collected on the way, with expected values. The table-driven tests wrap a row's body
 * with scene(), create it through a QmlSnippet, fetch the item with the id `t` and check its x, y,
 * width and height. Other tests change a target after creation, from script or through setters, or
 * work on the QDeclarativeAnchors object directly. The snippet is local to the test function, so
 * nothing carries over between rows. The expected numbers rest on the fixed sizes in scene().
 */
#include "common/qmlsnippet.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativeitem.h"
#include "testmain.h"

#include <QtTest/qsignalspy.h>

// Anchors: where they place an item (margins, offsets, fill, centerIn, siblings), that they
// follow their targets, the warnings for anchors Qt Quick refuses, and the API that state changes
// and animations use.
class tst_DeclarativeAnchors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void geometry_data();
    void geometry();
    void followsTargets_data();
    void followsTargets();
    void anchoredAxisIsKept();
    void refusedAnchors_data();
    void refusedAnchors();
    void loopEndsWithWarning();
    void resetLeavesItemInPlace();
    void anchorLinesOfItems();
    void suspendedAnchorsComputeGeometry();
    void anchorsInsideComponentMadeLater();
};

void tst_DeclarativeAnchors::initTestCase()
{
    // Set before the first test creates an engine, so that the QML is compiled from its source and
    // not taken from a cache file.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// Every row is the body of a 200x100 root item holding `a` (a sibling at 10,20 sized 50x30); the
// item `t` is checked.
static QByteArray scene(const QByteArray &body)
{
    return "import QtQuick 1.1\n"
           "Item {\n"
           "    width: 200; height: 100\n"
           "    Item { id: a; x: 10; y: 20; width: 50; height: 30 }\n"
        + body + "\n}\n";
}

// The expected rectangle is x, y, width and height in the parent's coordinates. Two rows hold -1
// where the value depends on a font; geometry() replaces it before comparing.
void tst_DeclarativeAnchors::geometry_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("left to parent, margin")
        << QByteArray("Item { id: t; width: 5; height: 5; anchors.left: parent.left; "
                      "anchors.leftMargin: 7 }")
        << QRectF(7, 0, 5, 5);
    // The right edge lies at 200 - 3 = 197, so x is 197 - 5 = 192.
    QTest::newRow("right to parent, margin")
        << QByteArray("Item { id: t; width: 5; height: 5; anchors.right: parent.right; "
                      "anchors.rightMargin: 3 }")
        << QRectF(192, 0, 5, 5);
    // With both edges anchored the width is derived, 200 - 10 - 10 = 180, so the row gives none.
    QTest::newRow("left and right stretch")
        << QByteArray("Item { id: t; height: 5; anchors.left: parent.left; "
                      "anchors.right: parent.right; anchors.margins: 10 }")
        << QRectF(10, 0, 180, 5);
    // A bottom margin of 0 has to count as set, not as absent: the height is 100 - 10 - 0 = 90,
    // where falling back to `margins` would give 80.
    QTest::newRow("top and bottom stretch, own margins win over margins")
        << QByteArray("Item { id: t; width: 5; anchors.top: parent.top; "
                      "anchors.bottom: parent.bottom; anchors.margins: 10; "
                      "anchors.bottomMargin: 0 }")
        << QRectF(0, 10, 5, 90);
    // An edge and a centre line fix the size too: with the left edge at 10 and the centre at 100,
    // half the width is 90 and the whole is 180.
    QTest::newRow("left and horizontalCenter give the width")
        << QByteArray("Item { id: t; height: 5; anchors.left: parent.left; anchors.leftMargin: 10; "
                      "anchors.horizontalCenter: parent.horizontalCenter }")
        << QRectF(10, 0, 180, 5);
    // The bottom edge is at 90 and the centre at 50, so half the height is 40 and the item spans
    // 10 to 90.
    QTest::newRow("bottom and verticalCenter give the height")
        << QByteArray("Item { id: t; width: 5; anchors.bottom: parent.bottom; "
                      "anchors.bottomMargin: 10; anchors.verticalCenter: parent.verticalCenter }")
        << QRectF(0, 10, 5, 80);
    // x = 100 - 20 / 2 - 5 = 85 and y = 50 - 10 / 2 + 4 = 49.
    QTest::newRow("centre lines with offsets")
        << QByteArray("Item { id: t; width: 20; height: 10; "
                      "anchors.horizontalCenter: parent.horizontalCenter; "
                      "anchors.verticalCenter: parent.verticalCenter; "
                      "anchors.horizontalCenterOffset: -5; anchors.verticalCenterOffset: 4 }")
        << QRectF(85, 49, 20, 10);
    // Exact centring would put x at 100 - 2.5 = 97.5, but the whole pixel 98 is expected. It takes
    // an odd width to show the difference.
    QTest::newRow("centre on a whole pixel")
        << QByteArray("Item { id: t; width: 5; height: 5; "
                      "anchors.horizontalCenter: parent.horizontalCenter }")
        << QRectF(98, 0, 5, 5);
    // leftMargin replaces `margins` on its own side, so the width is 200 - 1 - 5 = 194, while the
    // height loses 5 at both ends.
    QTest::newRow("fill parent with margins")
        << QByteArray("Item { id: t; anchors.fill: parent; anchors.margins: 5; "
                      "anchors.leftMargin: 1 }")
        << QRectF(1, 5, 194, 90);
    QTest::newRow("fill wins over explicit size")
        << QByteArray("Item { id: t; width: 300; height: 300; anchors.fill: a }")
        << QRectF(10, 20, 50, 30);
    // Centring 10x10 on (35, 35) gives 30 on both axes. The offset adds 3 to x; the margins of 4
    // must have no effect.
    QTest::newRow("centerIn sibling ignores margins")
        << QByteArray("Item { id: t; width: 10; height: 10; anchors.centerIn: a; "
                      "anchors.margins: 4; anchors.horizontalCenterOffset: 3 }")
        << QRectF(33, 30, 10, 10);
    QTest::newRow("right of a sibling")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.left: a.right; "
                      "anchors.leftMargin: 2; anchors.top: a.bottom }")
        << QRectF(62, 50, 4, 4);
    // The right margin pushes away from the target: 10 - 2 - 4 = 4.
    QTest::newRow("left of a sibling")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.right: a.left; "
                      "anchors.rightMargin: 2 }")
        << QRectF(4, 0, 4, 4);
    // The target comes after the item that refers to it, so the anchor has to work whatever the
    // order of declaration: 40 + 11 = 51.
    QTest::newRow("sibling declared later")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.top: later.bottom }\n"
                      "Item { id: later; y: 40; height: 11 }")
        << QRectF(0, 51, 4, 4);
    // `middle` is itself placed by an anchor, from 60 to 66. `t` has to end up beside its final
    // place, not beside the x of 0 it would have without the anchor.
    QTest::newRow("chain of siblings")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.left: middle.right }\n"
                      "Item { id: middle; width: 6; anchors.left: a.right }")
        << QRectF(66, 0, 4, 4);
    // The item's own baseline lies 3 below its top, so y = 50 + 1 - 3 = 48. The two offsets pull
    // in opposite directions: the item's moves it up, the anchor's moves it down.
    QTest::newRow("baseline to a sibling's bottom, with offset")
        << QByteArray("Item { id: t; width: 4; height: 4; baselineOffset: 3; "
                      "anchors.baseline: a.bottom; anchors.baselineOffset: 1 }")
        << QRectF(0, 48, 4, 4);
    // If the label had no baseline offset, the handler would move `t` to x = -1 and the comparison
    // would fail on x.
    QTest::newRow("baseline to a text's baseline")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.baseline: label.baseline }\n"
                      "Text { id: label; y: 10; text: \"Hj\"; font.pixelSize: 20 }\n"
                      "Component.onCompleted: if (label.baselineOffset <= 0) t.x = -1")
        << QRectF(0, -1, 4, 4); // y is checked against the text's ascent below
    // An empty text is 0 wide, so its left edge falls on the parent's right edge at 200.
    QTest::newRow("implicit size of a text follows")
        << QByteArray("Text { id: t; text: \"\"; anchors.right: parent.right }")
        << QRectF(200, 0, 0, -1); // height: one line of the default font
}

void tst_DeclarativeAnchors::geometry()
{
    QFETCH(QByteArray, body);
    QFETCH(QRectF, expected);
    QmlSnippet snippet;
    QVERIFY2(snippet.create(scene(body)), qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    QVERIFY(t);
    // A row with the right rectangle still fails if creating it logged a warning.
    QCOMPARE(snippet.warnings, QStringList());
    QRectF actual(t->x(), t->y(), t->width(), t->height());
    // The label is at y 10 and `t` has a baseline offset of 0, so the top of `t` belongs on the
    // label's baseline. Requiring more than 10 first makes sure the 20 pixel font gave a real
    // ascent to compare with.
    if (QByteArray(QTest::currentDataTag()) == "baseline to a text's baseline") {
        auto *label = snippet.object(QStringLiteral("label"));
        QVERIFY(label->baselineOffset() > 10);
        expected.moveTop(10 + label->baselineOffset());
    }
    // A negative height marks the font-dependent row, where the text's implicit height is the
    // reference.
    if (expected.height() < 0)
        expected.setHeight(t->implicitHeight());
    QCOMPARE(actual, expected);
}

// `change` is a script run once the scene exists, and `expected` is the rectangle after it. A
// width of -1 marks the text row, whose size depends on the font.
void tst_DeclarativeAnchors::followsTargets_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRectF>("expected");

    const QByteArray fill("Item { id: t; anchors.fill: parent; anchors.margins: 5 }");
    QTest::newRow("fill follows the parent's size")
        << fill << QStringLiteral("width = 300; height = 50") << QRectF(5, 5, 290, 40);
    QTest::newRow("fill follows the margins")
        << fill << QStringLiteral("t.anchors.margins = 0") << QRectF(0, 0, 200, 100);
    const QByteArray rightOf("Item { id: t; width: 4; height: 4; anchors.left: a.right; "
                             "anchors.verticalCenter: a.verticalCenter }");
    // The right edge of `a` goes to 100 + 50 = 150 and its vertical centre to 15; less half the
    // item's height, y is 13.
    QTest::newRow("right of a sibling that moves")
        << rightOf << QStringLiteral("a.x = 100; a.y = 0") << QRectF(150, 13, 4, 4);
    // A change of size alone has to move the follower: the right edge is 10 + 80 = 90, and the
    // centre 20 + 5 = 25 gives y = 23.
    QTest::newRow("right of a sibling that grows")
        << rightOf << QStringLiteral("a.width = 80; a.height = 10") << QRectF(90, 23, 4, 4);
    const QByteArray right("Item { id: t; width: 4; height: 4; anchors.right: parent.right }");
    // Growth has to go to the left: x = 200 - 10 = 190.
    QTest::newRow("right edge keeps its place when the item grows")
        << right << QStringLiteral("t.width = 10") << QRectF(190, 0, 10, 4);
    // Adds a vertical anchor to an item that has a horizontal one: y becomes 20 - 4 = 16 and x
    // stays at 196.
    QTest::newRow("a new anchor from script")
        << right << QStringLiteral("t.anchors.bottom = a.top") << QRectF(196, 16, 4, 4);
    // The binding to `parent.right` is evaluated again for the new parent, so x is now counted
    // within `a`: 50 - 4 = 46.
    QTest::newRow("anchors follow a new parent")
        << right << QStringLiteral("t.parent = a") << QRectF(46, 0, 4, 4);
    QTest::newRow("implicit size feeds the anchors")
        << QByteArray("Text { id: t; text: \"x\"; anchors.right: parent.right }")
        << QStringLiteral("t.text = \"a longer text\"") << QRectF(-1, 0, -1, -1);
}

void tst_DeclarativeAnchors::followsTargets()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, change);
    QFETCH(QRectF, expected);
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(scene(body));
    QVERIFY(root);
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    QVERIFY(t);
    // With the root as the scope object, a bare `width` in the script means the root's width; `t`
    // and `a` are found as ids through the context.
    QQmlExpression expression(QQmlEngine::contextForObject(root), root, change);
    expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(snippet.warnings, QStringList());
    // The rectangle is built from the item's current width, so it would also fit a text that had
    // not changed. The minimum of 30 is there to show that the longer text took effect.
    if (expected.width() < 0) {
        // A text: its size comes from the text, its right edge stays on the parent's.
        QVERIFY(t->width() > 30);
        expected = QRectF(200 - t->width(), 0, t->width(), t->height());
    }
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), expected);
}

void tst_DeclarativeAnchors::anchoredAxisIsKept()
{
    // An anchored axis goes back where the anchors put it; the free axis takes what it is given.
    QmlSnippet snippet;
    QVERIFY(snippet.create(scene("Item { id: t; width: 4; height: 4; anchors.left: parent.left; "
                                 "anchors.leftMargin: 3 }")));
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    // The anchor with its margin of 3 wins over the 100 written here, while y has no anchor and
    // keeps its 40.
    t->setX(100);
    t->setY(40);
    QCOMPARE(t->pos(), QPointF(3, 40));
}

// A refused anchor has to leave the geometry as if it had not been written, so the expected
// rectangles come from the remaining properties and anchors.
void tst_DeclarativeAnchors::refusedAnchors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QRectF>("expected");

    // The scene's fifth line is the row's first.
    const QString at = QStringLiteral("file:///snippets/snippet.qml:5:1: QML Item: ");
    QTest::newRow("child of a sibling")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.left: inner.right }\n"
                      "Item { x: 50; Item { id: inner; width: 10 } }")
        << at + QStringLiteral("Cannot anchor to an item that isn't a parent or sibling.")
        << QRectF(0, 0, 4, 4);
    // `fill` would have changed the size as well, so 4x4 shows that neither position nor size was
    // taken from `inner`.
    QTest::newRow("fill an item elsewhere")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.fill: inner }\n"
                      "Item { x: 50; Item { id: inner; width: 10 } }")
        << at + QStringLiteral("Cannot anchor to an item that isn't a parent or sibling.")
        << QRectF(0, 0, 4, 4);
    // Being parent and child is not enough: an item may anchor to its parent, but not to its own
    // child.
    QTest::newRow("own child") << QByteArray(
        "Item { id: t; width: 4; height: 4; anchors.centerIn: own\n"
        "    Item { id: own; x: 20; width: 10 } }")
                               << at
            + QStringLiteral("Cannot anchor to an item that isn't a parent or sibling.")
                               << QRectF(0, 0, 4, 4);
    QTest::newRow("itself") << QByteArray(
        "Item { id: t; width: 4; height: 4; anchors.top: t.bottom }")
                            << at + QStringLiteral("Cannot anchor item to self.")
                            << QRectF(0, 0, 4, 4);
    QTest::newRow("horizontal edge to a vertical one")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.left: a.bottom }")
        << at + QStringLiteral("Cannot anchor a horizontal edge to a vertical edge.")
        << QRectF(0, 0, 4, 4);
    QTest::newRow("vertical edge to a horizontal one")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.top: a.right }")
        << at + QStringLiteral("Cannot anchor a vertical edge to a horizontal edge.")
        << QRectF(0, 0, 4, 4);
    // The anchor set last is the one refused.
    QTest::newRow("left, right and horizontalCenter")
        << QByteArray("Item { id: t; height: 4; anchors.horizontalCenter: a.horizontalCenter\n"
                      "    anchors.left: parent.left; anchors.right: a.right }")
        << at
            + QStringLiteral(
                "Cannot specify left, right, and horizontalCenter anchors at the same time.")
        << QRectF(0, 0, 70, 4);
    // The top at 0 and the centre at 35 are in force when the bottom anchor is refused, so the
    // height is 2 * 35 = 70. The width of 70 in the row before comes about in the same way.
    QTest::newRow("top, bottom and verticalCenter")
        << QByteArray("Item { id: t; width: 4; anchors.verticalCenter: a.verticalCenter\n"
                      "    anchors.top: parent.top; anchors.bottom: a.bottom }")
        << at
            + QStringLiteral(
                "Cannot specify top, bottom, and verticalCenter anchors at the same time.")
        << QRectF(0, 0, 4, 70);
    // The baseline anchor stays in force and puts y at 50; the refused top anchor would have put
    // it at 20.
    QTest::newRow("baseline and top")
        << QByteArray("Item { id: t; width: 4; height: 4; anchors.baseline: a.bottom\n"
                      "    anchors.top: a.top }")
        << at
            + QStringLiteral("Baseline anchor cannot be used in conjunction with top, bottom, "
                             "or verticalCenter anchors.")
        << QRectF(0, 50, 4, 4);
}

void tst_DeclarativeAnchors::refusedAnchors()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, warning);
    QFETCH(QRectF, expected);
    QmlSnippet snippet;
    QVERIFY(snippet.create(scene(body)));
    QCOMPARE(snippet.warnings, QStringList(warning));
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), expected);
}

void tst_DeclarativeAnchors::loopEndsWithWarning()
{
    // Two siblings each to the right of the other: following each other would never end.
    QmlSnippet snippet;
    QVERIFY(snippet.create(scene("Item { id: t; width: 4; anchors.left: u.right }\n"
                                 "Item { id: u; width: 4; anchors.left: t.right }")));
    // How many warnings come is left open, and their beginnings may differ between `t` and `u`, so
    // their endings are compared. Getting here at all shows that the mutual updates were cut
    // short.
    QVERIFY(!snippet.warnings.isEmpty());
    for (const QString &warning : qAsConst(snippet.warnings))
        QVERIFY2(warning.endsWith(QLatin1String("Possible anchor loop detected on horizontal "
                                                "anchor.")),
                 qPrintable(warning));
}

void tst_DeclarativeAnchors::resetLeavesItemInPlace()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        scene("Item { id: t; height: 4; anchors.left: a.right; anchors.right: parent.right }"));
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    // From the right edge of `a` at 60 to the parent's at 200 makes 140, the width that has to
    // survive the reset.
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), QRectF(60, 0, 140, 4));
    // Assigning undefined to a resettable property in QML calls its reset function, which is how a
    // script removes an anchor.
    QQmlExpression(QQmlEngine::contextForObject(root), root,
                   QStringLiteral("t.anchors.right = undefined"))
        .evaluate();
    QVERIFY(!(t->anchors()->usedAnchors() & QDeclarativeAnchors::RightAnchor));
    // The width stays; the left edge still follows.
    root->setWidth(400);
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), QRectF(60, 0, 140, 4));
    // The right edge of `a` moves to 50, which shows that removing one anchor left the other at
    // work.
    snippet.object(QStringLiteral("a"))->setX(0);
    QCOMPARE(t->x(), 50.0);
    QCOMPARE(snippet.warnings, QStringList());
}

void tst_DeclarativeAnchors::anchorLinesOfItems()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(scene("property variant line: a.verticalCenter"));
    QVERIFY(root);
    const QVariant value = root->property("line");
    // An anchor line reaches C++ as a value holding the item and the edge, so a variant property
    // can carry it. The toString() check below needs a string conversion registered for the type.
    QVERIFY(value.canConvert<QDeclarativeAnchorLine>());
    const auto line = value.value<QDeclarativeAnchorLine>();
    QCOMPARE(line.item, snippet.object(QStringLiteral("a")));
    QCOMPARE(line.anchorLine, QDeclarativeAnchorLine::VCenter);
    QVERIFY(line.isVertical());
    QCOMPARE(value.toString(), QStringLiteral("QDeclarativeItem.verticalCenter"));
}

void tst_DeclarativeAnchors::suspendedAnchorsComputeGeometry()
{
    // The way a state change moves anchors with an animation: suspend, set the new anchors, read
    // where they lead, resume.
    QmlSnippet snippet;
    QVERIFY(snippet.create(scene("Item { id: t; width: 4; height: 4 }")));
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    QDeclarativeItem *a = snippet.object(QStringLiteral("a"));
    QDeclarativeAnchors *anchors = t->anchors();
    anchors->setSuspended(true);
    anchors->setFill(a);
    QSignalSpy moved(t, &QGraphicsObject::xChanged);
    // geometry() returns where the anchors lead while the item is still at its old place. The next
    // check and the spy make sure that asking for it moves nothing.
    QCOMPARE(anchors->geometry(), QRectF(10, 20, 50, 30));
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), QRectF(0, 0, 4, 4));
    // `fill` has no flag of its own in this check; it is reported as anchors on the four edges.
    QCOMPARE(anchors->usedAnchors(),
             QDeclarativeAnchors::LeftAnchor | QDeclarativeAnchors::RightAnchor
                 | QDeclarativeAnchors::TopAnchor | QDeclarativeAnchors::BottomAnchor);
    // A change of the target during the suspension is not passed on at once, but it must not be
    // lost: after resuming, the width is the new 60 and not the 50 read before.
    a->setWidth(60);
    QCOMPARE(moved.count(), 0);
    anchors->setSuspended(false);
    QCOMPARE(QRectF(t->x(), t->y(), t->width(), t->height()), QRectF(10, 20, 60, 30));
    anchors->resetFill();
    // The item keeps the width of 60 it got from `fill`. With its right edge on the left edge of
    // `a` at 10, x = 10 - 60 = -50.
    anchors->setLine(QDeclarativeAnchors::RightAnchor, a->left());
    QCOMPARE(anchors->right(), a->left());
    QCOMPARE(t->x(), -50.0);
}

void tst_DeclarativeAnchors::anchorsInsideComponentMadeLater()
{
    // A component made at run time places its items once they are complete.
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        scene("Component { id: c; Item { width: 10; height: 10; anchors.centerIn: parent } }\n"
              "property variant made: c.createObject(a)"));
    QVERIFY(root);
    auto *made = qvariant_cast<QDeclarativeItem *>(root->property("made"));
    QVERIFY(made);
    // `parent` is the `a` given to createObject(), so the position is (50 - 10) / 2 = 20 and (30 -
    // 10) / 2 = 10.
    QCOMPARE(made->pos(), QPointF(20, 10));
    QCOMPARE(snippet.warnings, QStringList());
}

OBSERVER_TEST_MAIN(tst_DeclarativeAnchors)
#include "tst_declarativeanchors.moc"
