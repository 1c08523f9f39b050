/*
 * Builds small QML scenes from text and compares what item properties and mapping calls give, in
 * C++ and in script, with values worked out by hand. Each test makes its own QmlSnippet, so no
 * item state passes from one row to the next. Control runs from a table row through the snippet's
 * create() to evaluate(), which runs script against the root and returns text, so expected results
 * can be plain strings. The root is checked first, because nothing after it works without an item.
 * Several tests also compare the warnings the snippet collected, usually with an empty list.
 */
#include "common/qmlsnippet.h"
#include "qdeclarativeitem.h"
#include "testmain.h"

#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicstransform.h>

// The Item properties that layout and scripts rely on: visibility and enablement passed down,
// transforms (rotation, scale, the `transform` list), mapping between items, childAt(),
// childrenRect, the children/resources lists and the Component attached signals.
class tst_DeclarativeItemProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test pairs slots by name: the one ending in _data fills the table, then the test of the
    // same name runs once for each row. Renaming one without the other breaks the pair.
    void inherited_data();
    void inherited();
    void transforms_data();
    void transforms();
    void mapBetweenItems_data();
    void mapBetweenItems();
    void mapToNonItemWarns();
    void childAt_data();
    void childAt();
    void childrenRect_data();
    void childrenRect();
    void childrenAndResources();
    void componentSignals();
};

// Runs once, ahead of the other slots. The variable has to be set before an engine loads its first
// snippet, so that no compiled copy is written to or read from the disk cache.
void tst_DeclarativeItemProperties::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// Runs `script` in the root's context and gives its value as text.
static QString evaluate(QDeclarativeItem *root, const QString &script)
{
    // The root's context is what makes the ids of the snippet, such as p or holder, usable as
    // plain names in the script, while the root as scope object adds its own properties.
    QQmlExpression expression(QQmlEngine::contextForObject(root), root, script);
    // With several statements the value is that of the last one, so a row can change something
    // first and end with what it wants to read. An undefined result becomes an empty string.
    const QVariant value = expression.evaluate();
    // A script that throws returns its error as text, which matches no expected value and so shows
    // up in the failure message of the comparison.
    if (expression.hasError())
        return QStringLiteral("error: ") + expression.error().toString();
    return value.toString();
}

// Every script starts from a fresh chain in which p holds c and c holds g. Its last statement
// gives the value, and join() packs two or three readings into one text.
void tst_DeclarativeItemProperties::inherited_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hidden parent hides the child")
        << QStringLiteral("p.visible = false; [c.visible, g.visible].join()")
        << QStringLiteral("false,false");
    QTest::newRow("shown parent shows the child again")
        << QStringLiteral("p.visible = false; p.visible = true; c.visible")
        << QStringLiteral("true");
    // The child's own setting has to survive the parent being hidden and shown. Here g was never
    // hidden itself, yet it reads false because c above it is still hidden.
    QTest::newRow("child hidden by itself stays hidden")
        << QStringLiteral("c.visible = false; p.visible = false; p.visible = true; "
                          "[c.visible, g.visible].join()")
        << QStringLiteral("false,false");
    // Reading g as well as c shows that the state passes down more than one level.
    QTest::newRow("disabled parent disables the child")
        << QStringLiteral("p.enabled = false; [c.enabled, g.enabled].join()")
        << QStringLiteral("false,false");
    QTest::newRow("enabled parent enables the child again")
        << QStringLiteral("p.enabled = false; p.enabled = true; g.enabled")
        << QStringLiteral("true");
    // Unlike visible and enabled, these read back only what was set on the item itself: c.opacity
    // stays 1 although p is at 0.5.
    QTest::newRow("opacity and z are the item's own")
        << QStringLiteral("p.opacity = 0.5; c.z = 3; [c.opacity, p.opacity, c.z].join()")
        << QStringLiteral("1,0.5,3");
}

// The three items have no size, which is enough here as only property values are read and nothing
// is painted or hit-tested.
void tst_DeclarativeItemProperties::inherited()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\n"
                       "Item { Item { id: p; Item { id: c; Item { id: g } } } }");
    QVERIFY(root);
    QCOMPARE(evaluate(root, script), expected);
    QCOMPARE(snippet.warnings, QStringList());
}

// The expected points follow from y pointing down: turning by 90 degrees takes an offset (x, y)
// from the origin to (-y, x). The item's position of 50,50 is added last.
void tst_DeclarativeItemProperties::transforms_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<QPointF>("bottomRight");

    // Where the item's corners (0,0) and (40,20) land in the scene; the item is at 50,50.
    QTest::newRow("none") << QByteArray() << QPointF(50, 50) << QPointF(90, 70);
    // The centre is (20,10) in the item. Corner (0,0) lies at (-20,-10) from it, turns to
    // (10,-20), and so lands at (30,-10) in the item, which is (80,40) in the scene.
    QTest::newRow("rotation about the centre")
        << QByteArray("rotation: 90") << QPointF(80, 40) << QPointF(60, 80);
    // With the origin at (0,0) that corner stays put, and (40,20) turns to (-20,40), which is
    // (30,90) in the scene.
    QTest::newRow("rotation about the top left")
        << QByteArray("rotation: 90; transformOrigin: Item.TopLeft") << QPointF(50, 50)
        << QPointF(30, 90);
    // The bottom right corner is the fixed point. The top left is (-40,-20) away from it, doubles
    // to (-80,-40), and ends at (-40,-20) in the item, or (10,30) in the scene.
    QTest::newRow("scale about the bottom right")
        << QByteArray("scale: 2; transformOrigin: Item.BottomRight") << QPointF(10, 30)
        << QPointF(90, 70);
    QTest::newRow("Translate") << QByteArray("transform: Translate { x: 5; y: -7 }")
                               << QPointF(55, 43) << QPointF(95, 63);
    // Only origin.x is given, so y scales from 0. For the top left, x becomes 40 + (0 - 40) * 0.5
    // = 20, hence 70 in the scene; for the bottom right, y becomes 20 * 3 = 60, hence 110.
    QTest::newRow("Scale with an origin")
        << QByteArray("transform: Scale { origin.x: 40; xScale: 0.5; yScale: 3 }")
        << QPointF(70, 50) << QPointF(90, 110);
    // A Rotation in the list turns about its own origin, here the default (0,0), and not about the
    // item's transformOrigin. So (40,20) goes to (-40,-20).
    QTest::newRow("Rotation about an axis given with Qt.vector3d")
        << QByteArray("transform: Rotation { axis: Qt.vector3d(0, 0, 1); angle: 180 }")
        << QPointF(50, 50) << QPointF(10, 30);
    // The first listed applies first (as Qt Quick 2 gives, checked with qmlscene).
    QTest::newRow("list applies in order")
        << QByteArray("transform: [Rotation { origin.x: 20; origin.y: 10; axis { x: 0; y: 0; "
                      "z: 1 } angle: 90 }, Scale { xScale: 2; yScale: 0.5 }, "
                      "Translate { x: 5; y: 7 }]")
        << QPointF(115, 52) << QPointF(75, 72);
    // For the top left, scale and rotation about the centre give (40,-30), Translate gives
    // (50,-27) and Scale (150,-27), so (200,23) in the scene. Applying the list first would give
    // other numbers.
    QTest::newRow("rotation and scale come before the list")
        << QByteArray("rotation: 90; scale: 2; transform: [Translate { x: 10; y: 3 }, "
                      "Scale { xScale: 3 }]")
        << QPointF(200, 23) << QPointF(80, 103);
}

// Two opposite corners are mapped because one alone can't tell apart, for example, a turn about
// the top left from no turn at all.
void tst_DeclarativeItemProperties::transforms()
{
    QFETCH(QByteArray, item);
    QFETCH(QPointF, topLeft);
    QFETCH(QPointF, bottomRight);
    QmlSnippet snippet;
    // The row's text is pasted into the inner item as further property bindings. The root sits at
    // the scene's origin without a transform, so scene and root coordinates agree.
    QDeclarativeItem *root = snippet.create("import QtQuick 1.1\nItem { width: 200; height: 200\n"
                                            "Item { id: t; x: 50; y: 50; width: 40; height: 20; "
                                            + item + " } }");
    // The warnings serve as the message, so a row whose QML does not compile says why.
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    QDeclarativeItem *t = snippet.object(QStringLiteral("t"));
    // Rotation goes through sine and cosine, so a corner may miss its whole number by a tiny
    // amount; an exact comparison would be too strict.
    auto near = [](const QPointF &a, const QPointF &b) {
        return qAbs(a.x() - b.x()) < 1e-3 && qAbs(a.y() - b.y()) < 1e-3;
    };
    const QPointF mappedTopLeft = t->mapToScene(QPointF(0, 0));
    const QPointF mappedBottomRight = t->mapToScene(QPointF(40, 20));
    QVERIFY2(near(mappedTopLeft, topLeft),
             qPrintable(QStringLiteral("%1,%2").arg(mappedTopLeft.x()).arg(mappedTopLeft.y())));
    QVERIFY2(
        near(mappedBottomRight, bottomRight),
        qPrintable(QStringLiteral("%1,%2").arg(mappedBottomRight.x()).arg(mappedBottomRight.y())));
    // What script sees is the same.
    QCOMPARE(evaluate(root,
                      QStringLiteral("var p = t.mapToItem(null, 40, 20); "
                                     "Math.round(p.x) + ',' + Math.round(p.y)")),
             QStringLiteral("%1,%2").arg(qRound(bottomRight.x())).arg(qRound(bottomRight.y())));
}

// Each script assigns p, which the test declares in front of it and reads after it. Positions go
// up to the scene and down again into the target.
void tst_DeclarativeItemProperties::mapBetweenItems_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // Point (1,2) in a is (11,7) in the scene; less b's position of (40,45) that is (-29,-38).
    QTest::newRow("to a sibling") << QStringLiteral("p = a.mapToItem(b, 1, 2)")
                                  << QStringLiteral("-29,-38");
    // The opposite way: (1,2) in b is (41,47) in the scene, and (31,42) in a.
    QTest::newRow("from a sibling")
        << QStringLiteral("p = a.mapFromItem(b, 1, 2)") << QStringLiteral("31,42");
    // Point (10,20) in a is (20,25) in the scene. That is (20,0) from r's corner, and undoing the
    // quarter turn gives (0,-20).
    QTest::newRow("to a child of a rotated item")
        << QStringLiteral("p = a.mapToItem(inner, 10, 20)") << QStringLiteral("0,-20");
    // A null item stands for the scene itself in both mapping functions.
    QTest::newRow("to the scene") << QStringLiteral("p = inner.mapToItem(null, 0, 0)")
                                  << QStringLiteral("0,25");
    QTest::newRow("from the scene")
        << QStringLiteral("p = inner.mapFromItem(null, 0, 25)") << QStringLiteral("0,0");
}

void tst_DeclarativeItemProperties::mapBetweenItems()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nItem {\n"
                       "    Item { id: a; x: 10; y: 5 }\n"
                       "    Item { id: b; x: 40; y: 45 }\n"
                       "    Item { id: r; y: 25; width: 10; height: 10; rotation: 90; "
                       "transformOrigin: Item.TopLeft\n"
                       "        Item { id: inner } }\n"
                       "}");
    QVERIFY(root);
    // Rounding removes the small errors a rotation leaves. A tiny negative value rounds to minus
    // zero, which script still prints as "0".
    QCOMPARE(
        evaluate(root,
                 QStringLiteral("var p; %1; Math.round(p.x) + ',' + Math.round(p.y)").arg(script)),
        expected);
    QCOMPARE(snippet.warnings, QStringList());
}

// A target that is a plain object, not an Item, must give a warning and an undefined result, not
// an exception.
void tst_DeclarativeItemProperties::mapToNonItemWarns()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create("import QtQuick 1.1\n"
                                            "Item { id: a\n"
                                            "    QtObject { id: o } }");
    QVERIFY(root);
    // String() makes undefined visible as a word; without it evaluate() would return an empty
    // text, the same as for an empty string.
    QCOMPARE(evaluate(root, QStringLiteral("String(a.mapToItem(o, 1, 2))")),
             QStringLiteral("undefined"));
    QCOMPARE(snippet.warnings,
             QStringList(QStringLiteral("file:///snippets/snippet.qml:2:1: QML Item: mapToItem() "
                                        "given argument \"QObject\" which is neither null nor an "
                                        "Item")));
}

void tst_DeclarativeItemProperties::childAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("expected");

    QTest::newRow("only one there") << QPointF(2, 2) << QStringLiteral("low");
    QTest::newRow("topmost of two") << QPointF(12, 12) << QStringLiteral("high");
    // At (32,2) lie raised and plain, with plain declared later. Declaration order alone would
    // find plain; z: 1 puts raised on top.
    QTest::newRow("higher z wins over a later sibling")
        << QPointF(32, 2) << QStringLiteral("raised");
    QTest::newRow("hidden child is passed over") << QPointF(52, 2) << QStringLiteral("below");
    // The 20 x 4 item at x 70 turns about its centre (80,2), so it covers x 78 to 82 and y -8 to
    // 12, which takes in (80,10).
    QTest::newRow("rotated child where it shows") << QPointF(80, 10) << QStringLiteral("rotated");
    // Point (88,2) is inside the rectangle before rotation, 70 to 90 by 0 to 4, but outside the
    // turned one.
    QTest::newRow("rotated child not where it was") << QPointF(88, 2) << QString();
    // The point is inside the 200 x 200 root, yet no child is there: childAt() answers for
    // children and does not fall back to the item itself.
    QTest::newRow("nothing there") << QPointF(150, 150) << QString();
}

void tst_DeclarativeItemProperties::childAt()
{
    QFETCH(QPointF, point);
    QFETCH(QString, expected);
    QmlSnippet snippet;
    // The pairs that overlap do so on purpose: low with high, raised with plain, below with
    // hidden. Moving one changes which item a row should find.
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nItem { width: 200; height: 200\n"
        "    Item { objectName: 'low'; width: 20; height: 20 }\n"
        "    Item { objectName: 'high'; x: 10; y: 10; width: 20; height: 20 }\n"
        "    Item { objectName: 'raised'; x: 30; width: 10; height: 10; z: 1 }\n"
        "    Item { objectName: 'plain'; x: 30; width: 10; height: 10 }\n"
        "    Item { objectName: 'below'; x: 50; width: 10; height: 10 }\n"
        "    Item { objectName: 'hidden'; x: 50; width: 10; height: 10; visible: false }\n"
        "    Item { objectName: 'rotated'; x: 70; width: 20; height: 4; rotation: 90 }\n"
        "}");
    QVERIFY(root);
    // Both the C++ call and the script call are checked. No child is null in either, which the
    // test turns into an empty name.
    QDeclarativeItem *found = root->childAt(point.x(), point.y());
    QCOMPARE(found ? found->objectName() : QString(), expected);
    QCOMPARE(evaluate(root,
                      QStringLiteral("var c = childAt(%1, %2); c ? c.objectName : ''")
                          .arg(point.x())
                          .arg(point.y())),
             expected);
}

// Built, a covers (3,4) to (8,9) and b covers (20,30) to (25,35), so the union is 22 wide and 31
// high. Each change row expects a different rectangle, so a script that did nothing would fail.
void tst_DeclarativeItemProperties::childrenRect_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRectF>("expected");

    // Hidden children count, the item's own origin does not (as Qt Quick gives).
    QTest::newRow("as built") << QString() << QRectF(3, 4, 22, 31);
    QTest::newRow("child moves") << QStringLiteral("a.x = -7") << QRectF(-7, 4, 32, 31);
    // The bottom edge moves to 30 + 50 = 80, and 80 - 4 gives the height of 76.
    QTest::newRow("child grows") << QStringLiteral("b.height = 50") << QRectF(3, 4, 22, 76);
    // The new child sits at y 0, so the top edge moves up as the right edge goes out to 101: width
    // 101 - 3 = 98, height 35 - 0.
    QTest::newRow("child added") << QStringLiteral(
        "Qt.createQmlObject('import QtQuick 1.1; Item { x: 100; width: 1; "
        "height: 1 }', holder)") << QRectF(3, 0, 98, 35);
    QTest::newRow("child destroyed") << QStringLiteral("b.destroy()") << QRectF(3, 4, 5, 5);
    // Taking a away from holder, without destroying it, must shrink the rectangle to b alone.
    QTest::newRow("child moved elsewhere")
        << QStringLiteral("a.parent = holder.parent") << QRectF(20, 30, 5, 5);
}

void tst_DeclarativeItemProperties::childrenRect()
{
    QFETCH(QString, change);
    QFETCH(QRectF, expected);
    QmlSnippet snippet;
    // The holder stands at x 10 to show that the rectangle is in the holder's own coordinates;
    // that offset appears in no expected value.
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nItem {\n"
        "    property variant rect: holder.childrenRect\n"
        "    Item { id: holder; x: 10\n"
        "        Item { id: a; x: 3; y: 4; width: 5; height: 5 }\n"
        "        Item { id: b; x: 20; y: 30; width: 5; height: 5; visible: false } }\n"
        "}");
    QVERIFY(root);
    if (!change.isEmpty())
        evaluate(root, change);
    // destroy() only posts a deferred delete, and no event loop runs here. Without this call b
    // would still be a child when the rectangle is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The binding follows too.
    QCOMPARE(root->property("rect").toRectF(), expected);
    QCOMPARE(snippet.warnings, QStringList());
}

// Objects declared in an item's body are sorted by type: items become children and others become
// resources, while data lists both.
void tst_DeclarativeItemProperties::childrenAndResources()
{
    QmlSnippet snippet;
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\n"
                       "Item {\n"
                       "    Item { objectName: 'first'; z: 2 }\n"
                       "    Timer { objectName: 'timer' }\n"
                       "    Item { objectName: 'second' }\n"
                       "    resources: [ QtObject { objectName: 'extra' } ]\n"
                       "    Item { id: holder; children: [ Item { id: third } ] }\n"
                       "}");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // In the order declared, whatever the stacking.
    QCOMPARE(evaluate(root,
                      QStringLiteral("var n = []; for (var i = 0; i < children.length; ++i) "
                                     "n.push(children[i].objectName); n.join()")),
             QStringLiteral("first,second,"));
    // Only membership is tested, not order or count, so the test does not depend on where timer
    // and extra stand in the list.
    const QString resources = evaluate(root,
                                       QStringLiteral("var n = []; "
                                                      "for (var i = 0; i < resources.length; "
                                                      "++i) n.push(resources[i].objectName);"
                                                      " n.join()"));
    QVERIFY2(resources.contains(QLatin1String("timer"))
                 && resources.contains(QLatin1String("extra"))
                 && !resources.contains(QLatin1String("first")),
             qPrintable(resources));
    // Three items, first, second and the holder, plus timer and extra make five. The item third
    // belongs to the holder and does not count.
    QCOMPARE(evaluate(root, QStringLiteral("data.length")), QStringLiteral("5"));
    // An item given to `children` is a child item like those declared.
    QDeclarativeItem *third = snippet.object(QStringLiteral("third"));
    QVERIFY(third);
    QCOMPARE(third->parentItem(), snippet.object(QStringLiteral("holder")));
}

// The log shows the order: the root's handler starts first, and createObject() runs the new item's
// completed handler before it returns.
void tst_DeclarativeItemProperties::componentSignals()
{
    QmlSnippet snippet;
    // The inner item has no log of its own, so the name resolves to the root's property through
    // the context the Component was declared in.
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\n"
        "Item {\n"
        "    property string log\n"
        "    property variant made\n"
        "    Component { id: c; Item { Component.onCompleted: log += 'completed;'\n"
        "                              Component.onDestruction: log += 'destroyed;' } }\n"
        "    Component.onCompleted: { log += 'root;'; made = c.createObject(this) }\n"
        "}");
    QVERIFY(root);
    QCOMPARE(root->property("log").toString(), QStringLiteral("root;completed;"));
    // A direct delete runs the destruction handler at once, so the log can be read on the next
    // line without processing events. The root must still be alive, as the handler writes to it.
    delete qvariant_cast<QObject *>(root->property("made"));
    QCOMPARE(root->property("log").toString(), QStringLiteral("root;completed;destroyed;"));
}

// The class is declared in a source file, so the moc output has to be included here as well, or
// its meta-object would be undefined at link time.
OBSERVER_TEST_MAIN(tst_DeclarativeItemProperties)
#include "tst_declarativeitemproperties.moc"
