/*
 * Loads QML fixture files into a real, shown view and checks them from the outside: property
 * values, stacking, painted pixels and the effect of mouse events. Around every test row, init()
 * makes a new view and cleanup() deletes it, so changes made to one scene can't reach the next
 * row. A test normally calls load() first, which sets the source and waits for the window;
 * object() then finds items by objectName, and grabView() gives the pixels. Mouse events go to the
 * view's viewport, in the same coordinates as the grabbed image. One test builds its item straight
 * from text and uses only the view's engine.
 */
#include "common/testfixture.h"
#include "qdeclarativeimage.h"
#include "qdeclarativeitem.h"
#include "qdeclarativemousearea.h"
#include "qdeclarativepen.h"
#include "qdeclarativerectangle.h"
#include "qdeclarativetext.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/qmath.h>
#include <QtCore/qregularexpression.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>

// The items of a QML scene as the observer sees them: a nested scene loads with its colours and
// bindings, stacks as declared, is hit-tested topmost first, paints, and takes mouse input
// through the view.
class tst_DeclarativeItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() before and cleanup() after each row of a table, not just once for each
    // test function.
    void init();
    void cleanup();

    void colors_data();
    void colors();
    void bindingsFollowChanges();
    void colorAndFontValues_data();
    void colorAndFontValues();
    void itemsAtPointTopmostFirst_data();
    void itemsAtPointTopmostFirst();
    void childItemsAndData();
    void fileTypeClassName();
    void textImplicitSize();
    void rendering_data();
    void rendering();
    void mouseAreas_data();
    void mouseAreas();
    void buttonClickThroughView();
    void hoverEntersAndExits();
    void builtinTypes();
    void transformOrigin_data();
    void transformOrigin();
    void itemsMadeAtRunTime();
    void imageSources_data();
    void imageSources();

private:
    void load(const QString &file);
    // Needs a loaded root, which it dereferences. The root is tested apart because findChild()
    // searches only below the object it is called on. Null comes back both for an unknown name and
    // for an object that is not a T.
    template<typename T = QObject> T *object(const QString &name) const
    {
        T *found = m_view->rootObject()->objectName() == name
            ? qobject_cast<T *>(m_view->rootObject())
            : m_view->rootObject()->findChild<T *>(name);
        // The QVERIFY in a caller names just a variable, so this warning tells which object was
        // not found.
        if (!found)
            qWarning("no object named %s", qPrintable(name));
        return found;
    }
    QImage grabView() const;

    // Owned by the fixture: set in init(), deleted and cleared in cleanup(). The items belong to
    // its scene, so pointers from object() are good only within one row.
    QDeclarativeView *m_view = nullptr;
};

// Names are relative to the items directory of the fixtures.
static QUrl fixture(const QString &name)
{
    return testFixtureUrl(QStringLiteral("items/") + name);
}

void tst_DeclarativeItems::initTestCase()
{
    // No compiled-QML cache in the user's home from a test run.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeItems::init()
{
    m_view = new QDeclarativeView;
}

void tst_DeclarativeItems::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

// The status is compared directly after setSource(), so a fixture has to finish loading within
// that call. Waiting for the exposed window matters to the tests that grab pixels or send mouse
// events.
void tst_DeclarativeItems::load(const QString &file)
{
    m_view->setSource(fixture(file));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    QVERIFY(m_view->rootObject());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

// Grabs the viewport, not the view, so that a frame around it can't shift the pixels. The fixed
// 32-bit format makes pixel reads independent of the platform's own.
QImage tst_DeclarativeItems::grabView() const
{
    return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A name is an object name, with a property after a dot if wanted: "root.fromRgba" reads fromRgba
// of root, while "panel" alone reads its color.
void tst_DeclarativeItems::colors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");

    QTest::newRow("named") << QStringLiteral("root") << QColor(Qt::white);
    // QColor takes alpha as its last argument, so this is red at 0x80, about half opaque.
    QTest::newRow("alpha first") << QStringLiteral("raised") << QColor(255, 0, 0, 0x80);
    QTest::newRow("color property binding") << QStringLiteral("panel") << QColor(0x3d, 0x7e, 0xdb);
    // A factor of 200 halves the brightness. Script and QColor::darker() must agree on that.
    QTest::newRow("Qt.darker") << QStringLiteral("inner") << QColor(0x3d, 0x7e, 0xdb).darker(200);
    QTest::newRow("Qt.rgba") << QStringLiteral("root.fromRgba") << QColor::fromRgbF(1, 0.5, 0, 0.5);
    QTest::newRow("Qt.hsla") << QStringLiteral("root.fromHsla") << QColor(Qt::red);
    QTest::newRow("Qt.lighter") << QStringLiteral("root.lighter") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("Qt.tint") << QStringLiteral("root.tinted") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("Text color, SVG name") << QStringLiteral("label") << QColor(0, 0x80, 0);
}

void tst_DeclarativeItems::colors()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    load(QStringLiteral("scene.qml"));
    const QStringList path = name.split(QLatin1Char('.'));
    QObject *item = object(path.first());
    QVERIFY(item);
    const QByteArray property = path.count() > 1 ? path.at(1).toLatin1() : QByteArray("color");
    const QColor actual = item->property(property.constData()).value<QColor>();
    // One step of difference is allowed in each channel, since a fraction such as 0.5 is 127.5 on
    // the scale of 255 and may end as 127 or 128. Alpha counts as well, so the message prints it.
    QVERIFY2(qAbs(actual.red() - color.red()) <= 1 && qAbs(actual.green() - color.green()) <= 1
                 && qAbs(actual.blue() - color.blue()) <= 1
                 && qAbs(actual.alpha() - color.alpha()) <= 1,
             qPrintable(QStringLiteral("%1 instead of %2")
                            .arg(actual.name(QColor::HexArgb), color.name(QColor::HexArgb))));
}

void tst_DeclarativeItems::colorAndFontValues_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("result");

    // Components read as fractions from 0 to 1: 0x7e is 126, and 126 / 255 is about 0.494.
    QTest::newRow("color component") << QStringLiteral("tint.g") << QVariant(0x7e / 255.0);
    QTest::newRow("color as text")
        << QStringLiteral("tint.toString()") << QVariant(QStringLiteral("#3d7edb"));
    // A colour that is not opaque prints its alpha in front: 80 alpha, ff red, 80 green, 00 blue.
    // An opaque one has six digits only.
    QTest::newRow("translucent color as text")
        << QStringLiteral("fromRgba.toString()") << QVariant(QStringLiteral("#80ff8000"));
    QTest::newRow("string assigned from script")
        << QStringLiteral("assigned = \"#102030\"; assigned.toString()")
        << QVariant(QStringLiteral("#102030"));
    // Reading a color property gives a value, so setting one component has to be written back to
    // the property. If it changed a passing copy only, the text would still be black.
    QTest::newRow("component written from script")
        << QStringLiteral("assigned = \"black\"; assigned.b = 1; assigned.toString()")
        << QVariant(QStringLiteral("#0000ff"));
    QTest::newRow("grouped font property")
        << QStringLiteral("label.font.pixelSize") << QVariant(20);
    // The same write-back for a font, one level deeper: bold is set on the font of another object,
    // then read again.
    QTest::newRow("font written from script")
        << QStringLiteral("label.font.bold = true; label.font.bold") << QVariant(true);
}

void tst_DeclarativeItems::colorAndFontValues()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, result);
    load(QStringLiteral("scene.qml"));
    QObject *root = m_view->rootObject();
    // In the root's context and with the root as scope, names such as tint, assigned and label
    // resolve as they would in the scene's own file.
    QQmlExpression script(qmlContext(root), root, expression);
    const QVariant value = script.evaluate();
    QVERIFY2(!script.hasError(), qPrintable(script.error().toString()));
    // On two doubles QCOMPARE is a fuzzy comparison, which suits a colour fraction that may have
    // been stored with less precision.
    if (result.userType() == QMetaType::Double)
        QCOMPARE(value.toDouble(), result.toDouble());
    else
        QCOMPARE(value, result);
}

// Changes made from C++ must run through the bindings at once: nothing here waits for events
// between a setter and the check.
void tst_DeclarativeItems::bindingsFollowChanges()
{
    load(QStringLiteral("scene.qml"));
    auto *root = object<QDeclarativeRectangle>(QStringLiteral("root"));
    auto *panel = object<QDeclarativeRectangle>(QStringLiteral("panel"));
    auto *inner = object<QDeclarativeRectangle>(QStringLiteral("inner"));
    auto *underline = object<QDeclarativeItem>(QStringLiteral("underline"));
    auto *label = object<QDeclarativeText>(QStringLiteral("label"));
    QVERIFY(root && panel && inner && underline && label);

    QCOMPARE(panel->width(), 150.0);
    QCOMPARE(inner->width(), 130.0);
    // The spy has to exist before the width changes. A count of 1 shows that one change of the
    // root gives one signal, not one for each step of the evaluation.
    QSignalSpy widthSpy(panel, SIGNAL(widthChanged()));
    root->setWidth(400);
    QCOMPARE(widthSpy.count(), 1);
    // The panel is half as wide as the root, 400 / 2 = 200, and the inner item 20 less, so this
    // change passes through two bindings in turn.
    QCOMPARE(panel->width(), 200.0);
    QCOMPARE(inner->width(), 180.0);

    // One property drives both colours: the panel takes the tint itself, the inner item a darker
    // form of it.
    root->setProperty("tint", QColor(Qt::red));
    QCOMPARE(panel->color(), QColor(Qt::red));
    QCOMPARE(inner->color(), QColor(Qt::red).darker(200));

    // The underline follows the text's implicit size and its position.
    QCOMPARE(underline->width(), label->width());
    QCOMPARE(underline->y(), label->y() + label->height());
    const qreal oldWidth = label->width();
    label->setText(QStringLiteral("Hello, wider world"));
    // The exact width depends on the installed font, so the test asks only that it grew.
    QVERIFY(label->width() > oldWidth);
    QCOMPARE(underline->width(), label->width());

    QCOMPARE(panel->border()->width(), 4);
    QCOMPARE(panel->border()->color(), QColor(Qt::black));
    QVERIFY(panel->border()->isValid());
    QCOMPARE(panel->radius(), 10.0);
    QCOMPARE(label->font().pixelSize(), 20);
}

// Names are listed from the top down. Stacking goes by siblings: raised has the higher z, so it
// covers panel together with everything inside panel, although inner is nested deeper.
void tst_DeclarativeItems::itemsAtPointTopmostFirst_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("names");

    QTest::newRow("raised above a later sibling and its children")
        << QPoint(35, 55) << QStringLiteral("raised inner panel root");
    QTest::newRow("child above parent") << QPoint(60, 55) << QStringLiteral("inner panel root");
    QTest::newRow("parent only") << QPoint(150, 150) << QStringLiteral("panel root");
    QTest::newRow("scene background") << QPoint(290, 100) << QStringLiteral("root");
}

void tst_DeclarativeItems::itemsAtPointTopmostFirst()
{
    QFETCH(QPoint, point);
    QFETCH(QString, names);
    load(QStringLiteral("scene.qml"));

    QStringList found;
    const QList<QGraphicsItem *> items = m_view->items(point);
    for (QGraphicsItem *item : items) {
        // Plain graphics items without a QObject side are skipped. An object without a name is
        // not: it would add an empty entry, and so an extra space, to the joined text.
        if (QGraphicsObject *object = item->toGraphicsObject())
            found.append(object->objectName());
    }
    QCOMPARE(found.join(QLatin1Char(' ')), names);
}

void tst_DeclarativeItems::childItemsAndData()
{
    load(QStringLiteral("scene.qml"));
    auto *panel = object<QDeclarativeItem>(QStringLiteral("panel"));
    auto *root = object<QDeclarativeItem>(QStringLiteral("root"));
    QVERIFY(panel && root);

    // Items declared inside an item are its child items and QObject children both.
    QCOMPARE(panel->childItems().count(), 3);
    for (QGraphicsItem *child : panel->childItems()) {
        // Two separate links: parentItem() decides position and stacking, parent() decides who
        // deletes the child. Both have to point to the panel.
        QCOMPARE(child->parentItem(), panel);
        QCOMPARE(child->toGraphicsObject()->parent(), panel);
    }
    QCOMPARE(panel->parentItem(), root);
    QCOMPARE(root->scene(), m_view->scene());
    // In the item's own coordinates, so it starts at 0,0 wherever the panel stands. The border, 4
    // wide, adds nothing to it.
    QCOMPARE(panel->boundingRect(), QRectF(0, 0, 150, 120));
    QCOMPARE(panel->zValue(), 0.0);
    QCOMPARE(object<QDeclarativeItem>(QStringLiteral("raised"))->zValue(), 1.0);
}

void tst_DeclarativeItems::fileTypeClassName()
{
    load(QStringLiteral("scene.qml"));
    QObject *button = object(QStringLiteral("button"));
    QVERIFY(button);
    // The engine makes up a class name for a type that comes from a QML file and ends it with a
    // running number, so only the start can be compared.
    const QString className = QLatin1String(button->metaObject()->className());
    QVERIFY2(className.startsWith(QLatin1String("Button_QMLTYPE_")), qPrintable(className));
    // The generated type still derives from the C++ class of its root element, so the cast works.
    QVERIFY(qobject_cast<QDeclarativeRectangle *>(button));
    // Our own types keep their class names.
    QCOMPARE(object(QStringLiteral("panel"))->metaObject()->className(), "QDeclarativeRectangle");
}

// Expected sizes come from the label's own font, not from fixed numbers, so the test holds with
// whatever font is installed. They are rounded up: an advance of 52.3 would give 53.
void tst_DeclarativeItems::textImplicitSize()
{
    load(QStringLiteral("scene.qml"));
    auto *label = object<QDeclarativeText>(QStringLiteral("label"));
    QVERIFY(label);
    const QFontMetricsF metrics(label->font());
    QCOMPARE(label->implicitWidth(), qreal(qCeil(metrics.horizontalAdvance(label->text()))));
    QCOMPARE(label->implicitHeight(), qreal(qCeil(metrics.height())));
    QCOMPARE(label->width(), label->implicitWidth());

    // A bigger font makes a bigger text; a set width stays.
    const qreal smallHeight = label->height();
    // The getter's font is copied, changed and set again as a whole, which is what lets the label
    // notice the change.
    QFont font = label->font();
    font.setPixelSize(40);
    label->setFont(font);
    // From 20 to 40 pixels the height should about double; the factor of 1.5 leaves room for
    // rounding and for the font's own metrics.
    QVERIFY(label->height() > smallHeight * 1.5);
    // From here the width is set by hand and no longer follows the text, while implicitWidth goes
    // on telling what the text would need.
    label->setWidth(10);
    label->setText(QStringLiteral("much longer text"));
    QCOMPARE(label->width(), 10.0);
    QVERIFY(label->implicitWidth() > 10);
}

// Points are pixels of the grabbed viewport. They keep away from edges, except the two rows that
// look at the border and the rounded corner.
void tst_DeclarativeItems::rendering_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");

    const QColor tint(0x3d, 0x7e, 0xdb);
    QTest::newRow("root fill") << QPoint(290, 5) << QColor(Qt::white);
    QTest::newRow("panel fill") << QPoint(100, 150) << tint;
    QTest::newRow("panel border") << QPoint(100, 41) << QColor(Qt::black);
    // This is the last pixel of the panel's rectangle, which a radius of 10 leaves unpainted, so
    // the white of the root is seen.
    QTest::newRow("rounded corner shows the parent") << QPoint(169, 159) << QColor(Qt::white);
    QTest::newRow("nested fill") << QPoint(100, 60) << tint.darker(200);
    // Red at alpha 0x80 over white: red stays 255, and the other two keep 255 * (1 - 128 / 255) =
    // 127.
    QTest::newRow("half-transparent over white") << QPoint(15, 20) << QColor(255, 127, 127);
    QTest::newRow("image left half") << QPoint(210, 30) << QColor(Qt::red);
    QTest::newRow("image right half") << QPoint(270, 30) << QColor(Qt::blue);
    QTest::newRow("file type") << QPoint(240, 165) << QColor(0x80, 0x80, 0x80);
}

void tst_DeclarativeItems::rendering()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, color);
    load(QStringLiteral("scene.qml"));
    const QImage image = grabView();
    // The points assume one image pixel for each view unit. On a display with a scale of 2 the
    // image would be 600 x 400, and the test stops here instead of reading wrong places.
    QCOMPARE(image.size(), QSize(300, 200));
    const QColor pixel = image.pixelColor(point);
    // Blending may be off by one step.
    QVERIFY2(qAbs(pixel.red() - color.red()) <= 1 && qAbs(pixel.green() - color.green()) <= 1
                 && qAbs(pixel.blue() - color.blue()) <= 1,
             qPrintable(QStringLiteral("%1 instead of %2").arg(pixel.name(), color.name())));
}

// Each log is the complete text the scene writes for one click, so an extra handler call fails the
// row just as a lacking one does.
void tst_DeclarativeItems::mouseAreas_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("log");

    QTest::newRow("disabled area lets the click through")
        << QPoint(25, 50) << int(Qt::LeftButton) << QStringLiteral("below;");
    QTest::newRow("declined press goes to the area below")
        << QPoint(75, 50) << int(Qt::LeftButton) << QStringLiteral("below;");
    // The handler gets positions in the area's own coordinates: x 110 in the view is 10 in an area
    // that starts at 100.
    QTest::newRow("press, release, click with local position")
        << QPoint(110, 30) << int(Qt::LeftButton)
        << QStringLiteral("pressed;released;clicked:10,30;");
    QTest::newRow("right button to the area that accepts it")
        << QPoint(175, 50) << int(Qt::RightButton) << QStringLiteral("right:true;");
    QTest::newRow("left button passes an area for the right one")
        << QPoint(175, 50) << int(Qt::LeftButton) << QStringLiteral("below;");
    // Nothing may be logged at all; the same point gives "below;" with the left button.
    QTest::newRow("right button accepted by no one")
        << QPoint(25, 50) << int(Qt::RightButton) << QStringLiteral("");
}

void tst_DeclarativeItems::mouseAreas()
{
    QFETCH(QPoint, point);
    QFETCH(int, button);
    QFETCH(QString, log);
    load(QStringLiteral("mouseareas.qml"));

    // Sends a press and a release to the viewport, the widget on which a graphics view receives
    // its mouse input. Both are handled before the call returns, so the log can be read at once.
    QTest::mouseClick(m_view->viewport(), Qt::MouseButton(button), Qt::NoModifier, point);
    QCOMPARE(m_view->rootObject()->property("log").toString(), log);
}

void tst_DeclarativeItems::buttonClickThroughView()
{
    load(QStringLiteral("scene.qml"));
    auto *area = object<QDeclarativeMouseArea>(QStringLiteral("buttonArea"));
    QObject *button = object(QStringLiteral("button"));
    QVERIFY(area && button);
    // Both spies are made before the first press, as signals sent earlier would not be counted.
    QSignalSpy clicked(area, SIGNAL(clicked(QDeclarativeMouseEvent *)));
    QSignalSpy pressedChanged(area, SIGNAL(pressedChanged()));

    const QPoint point(230, 160);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(area->pressed());
    // No hover move came before, so the press itself has to mark the area as hovered.
    QVERIFY(area->hovered());
    // The colour comes from a binding on the pressed state and is read between press and release,
    // the only time it applies.
    QCOMPARE(button->property("color").value<QColor>(), QColor(0xff, 0xa5, 0x00));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(!area->pressed());
    QCOMPARE(clicked.count(), 1);
    // One change for the press and one for the release. It is compared before the second press
    // below, which adds more.
    QCOMPARE(pressedChanged.count(), 2);
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), 1);

    // A press that ends outside the area is no click.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // The area got the press and so keeps the mouse until the release, even with the pointer
    // outside. It is then up to the area to see that no click took place.
    QTest::mouseMove(m_view->viewport(), QPoint(20, 20));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(m_view->rootObject()->property("clicks").toInt(), 1);
}

void tst_DeclarativeItems::hoverEntersAndExits()
{
    load(QStringLiteral("mouseareas.qml"));
    auto *hover = object<QDeclarativeMouseArea>(QStringLiteral("hover"));
    QVERIFY(hover);
    // Starts from a known place outside the area, so that the next move really enters it.
    QTest::mouseMove(m_view->viewport(), QPoint(120, 50));
    QTest::mouseMove(m_view->viewport(), QPoint(225, 50));
    // The move may reach the item only when events are processed, so the state is polled instead
    // of being read once.
    QTRY_VERIFY(hover->hovered());
    // x 225 in the view is 25 in the area, which starts at 200.
    QCOMPARE(hover->mouseX(), 25.0);
    QTest::mouseMove(m_view->viewport(), QPoint(120, 50));
    QTRY_VERIFY(!hover->hovered());
    // Exactly one of each: the first move, outside the area, must have logged nothing.
    QCOMPARE(m_view->rootObject()->property("log").toString(), QStringLiteral("entered;exited;"));
}

void tst_DeclarativeItems::builtinTypes()
{
    load(QStringLiteral("builtins.qml"));
    QObject *root = m_view->rootObject();
    QCOMPARE(root->property("completed").toInt(), 1);
    // An object held in a QML property arrives as a QObject pointer inside the QVariant. It stays
    // the scene's; the test only looks at it.
    auto *holder = root->property("holder").value<QObject *>();
    QVERIFY(holder);
    QCOMPARE(holder->property("value").toInt(), 7);
    // The count grows while events are processed, so it is polled until it reaches 3 or the
    // default time limit runs out.
    QTRY_COMPARE(root->property("ticks").toInt(), 3);
}

// Half a turn about a point takes the corner (0,0) to twice that point: the centre (10,5) gives
// (20,10), Right at (20,5) gives (40,10), and BottomRight at (20,10) gives (40,20).
void tst_DeclarativeItems::transformOrigin_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QPointF>("topLeft");

    // A 20 x 10 item turned half round: where its own top-left corner lands.
    QTest::newRow("default is the centre") << QString() << QPointF(20, 10);
    QTest::newRow("TopLeft") << QStringLiteral("TopLeft") << QPointF(0, 0);
    QTest::newRow("Right") << QStringLiteral("Right") << QPointF(40, 10);
    QTest::newRow("BottomRight") << QStringLiteral("BottomRight") << QPointF(40, 20);
}

void tst_DeclarativeItems::transformOrigin()
{
    QFETCH(QString, origin);
    QFETCH(QPointF, topLeft);
    // An empty origin leaves the property out of the QML altogether, which tests the default and
    // not a value set to it.
    const QString setting =
        origin.isEmpty() ? QString() : QStringLiteral("transformOrigin: Item.") + origin;
    QDeclarativeComponent component(m_view->engine());
    component.setData(QStringLiteral("import QtQuick 1.1\nItem { width: 10; height: 10; "
                                     "rotation: 180; %1 }")
                          .arg(setting)
                          .toUtf8(),
                      QUrl());
    // The item has no parent, so the scoped pointer deletes it, also when a check below ends the
    // test early. Without a parent its scene coordinates are simply its own transform applied.
    QScopedPointer<QObject> object(component.create());
    auto *item = qobject_cast<QDeclarativeItem *>(object.data());
    QVERIFY2(item, qPrintable(component.errorString()));
    // The origin follows later size changes.
    item->setWidth(20);
    QCOMPARE(item->mapToScene(QPointF(0, 0)), topLeft);
}

void tst_DeclarativeItems::itemsMadeAtRunTime()
{
    load(QStringLiteral("builtins.qml"));
    QGraphicsObject *root = m_view->rootObject();
    // Both functions run in the same loaded scene, so the second item is made while the first is
    // still there.
    const char *makers[] = {"make", "makeFromText"};
    for (const char *maker : makers) {
        QVariant result;
        // A function written in QML returns its result as a QVariant, so the return argument must
        // have that type or the call is not matched.
        QVERIFY(QMetaObject::invokeMethod(root, maker, Q_RETURN_ARG(QVariant, result)));
        auto *item = qobject_cast<QDeclarativeItem *>(result.value<QObject *>());
        // The function's name is the message, as the loop would otherwise hide which of the two
        // failed.
        QVERIFY2(item, maker);
        // Made under an item, it is a child item in the scene, not just a QObject child.
        QCOMPARE(item->parentItem(), root);
        QCOMPARE(item->parent(), root);
        QCOMPARE(item->scene(), m_view->scene());
    }
}

void tst_DeclarativeItems::imageSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");

    QTest::newRow("file beside the scene")
        << QStringLiteral("file") << int(QDeclarativeImage::Ready) << QSize(8, 8);
    // The item is set to 16 x 16 while the picture has 8 x 8, so its sourceSize must stay 8 x 8
    // and the picture is stretched.
    QTest::newRow("resource, with a size of its own")
        << QStringLiteral("resource") << int(QDeclarativeImage::Ready) << QSize(16, 16);
    // An image that can't be loaded takes no space: width and height are 0, as they are with no
    // source at all.
    QTest::newRow("missing file") << QStringLiteral("missing") << int(QDeclarativeImage::Error)
                                  << QSize(0, 0);
    QTest::newRow("not fetched from the network")
        << QStringLiteral("remote") << int(QDeclarativeImage::Error) << QSize(0, 0);
    QTest::newRow("no source") << QStringLiteral("none") << int(QDeclarativeImage::Null)
                               << QSize(0, 0);
}

void tst_DeclarativeItems::imageSources()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QSize, size);
    // All the images are in one scene, so both warnings come in every row, also in those about a
    // good image. They must be announced before load(), and Qt Test fails a row in which an
    // announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nosuchimage.png")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("127.0.0.1")));
    load(QStringLiteral("images.qml"));
    auto *image = object<QDeclarativeImage>(name);
    QVERIFY(image);
    QCOMPARE(int(image->status()), status);
    QCOMPARE(QSize(qRound(image->width()), qRound(image->height())), size);
    QCOMPARE(image->sourceSize(), status == QDeclarativeImage::Ready ? QSize(8, 8) : QSize(0, 0));
    if (status == QDeclarativeImage::Ready) {
        const QImage shot = grabView();
        // A quarter and three quarters of the width, at half height: (2,4) and (6,4) for 8 x 8,
        // (4,8) and (12,8) for 16 x 16. These stay clear of the middle, where stretching could mix
        // the two colours.
        const QPointF left = image->mapToScene(size.width() / 4.0, size.height() / 2.0);
        const QPointF right = image->mapToScene(size.width() * 3 / 4.0, size.height() / 2.0);
        // Scene positions serve directly as image pixels, which holds as long as the view shows
        // the scene unscaled from its origin.
        QCOMPARE(shot.pixelColor(left.toPoint()), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(right.toPoint()), QColor(Qt::blue));
    }
}

// As the class is declared in this source file, its moc output is included right after, which
// gives Qt Test the list of slots to run.
OBSERVER_TEST_MAIN(tst_DeclarativeItems)
#include "tst_declarativeitems.moc"
