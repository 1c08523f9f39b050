/*
 * Builds small QML scenes from strings, lets a Repeater or a ListModel act in them, and compares
 * the outcome with text written down in advance. The data functions supply fragments of QML or
 * JavaScript, and the test functions splice these into a fixed scene. Delegates carry a `label`
 * property, which QmlSnippet::labels() turns into one string separated by spaces, so a single
 * comparison covers number, order and content. Each test function makes its own QmlSnippet as a
 * local, so neither scene nor warnings pass from one row to the next. Script errors show up as
 * entries in the snippet's `warnings`, which is why several tests require that list to be empty.
 */
#include "common/qmlsnippet.h"
#include "qdeclarativeitem.h"
#include "testmain.h"

#include <QtTest/qsignalspy.h>

// Repeater over each kind of model (what its delegates are told, where they go), model changes
// reaching it live, a Repeater inside a positioner, and ListModel's script interface.
class tst_DeclarativeRepeater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // QtTest pairs a slot with the one of the same name plus `_data` and runs it once per row, so
    // the columns added there must match the QFETCH names and types here.
    void models_data();
    void models();
    void liveChanges_data();
    void liveChanges();
    void positioned_data();
    void positioned();
    void listModelScript_data();
    void listModelScript();
    void delegateMustBeItem();
    void repeaterDestroyedWithDelegates();
};

void tst_DeclarativeRepeater::initTestCase()
{
    // Set before any test makes an engine, so that QML is compiled from the strings each time and
    // no compiled form is read from or written to disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// Element type of the `people` list. The delegates read `name` either through modelData or
// directly as a role. CONSTANT tells QML that the value has no change signal, so a binding may use
// it without a complaint about a property that can't be notified.
class Person : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    // The parent owns the object; a QObject with a parent is not collected by the JavaScript
    // engine.
    Person(const QString &name, QObject *parent) : QObject(parent), m_name(name) { }
    QString name() const { return m_name; }

private:
    QString m_name;
};

// `model` is pasted in after "model: " and `label` is the JavaScript expression for a delegate's
// label. `labels` begins with "first" and ends with "last", the two fixed neighbours of the
// repeater.
void tst_DeclarativeRepeater::models_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("labels");

    // With a number as the model, modelData is the same as the index, hence pairs such as 2:2.
    QTest::newRow("integer") << QByteArray("3") << QByteArray("index + ':' + modelData") << 3
                             << QStringLiteral("first 0:0 1:1 2:2 last");
    // With nothing to repeat, the two neighbours are all that is left.
    QTest::newRow("integer zero") << QByteArray("0") << QByteArray("index") << 0
                                  << QStringLiteral("first last");
    QTest::newRow("js array") << QByteArray("['a', 'b']") << QByteArray("index + ':' + modelData")
                              << 2 << QStringLiteral("first 0:a 1:b last");
    QTest::newRow("empty js array")
        << QByteArray("[]") << QByteArray("index") << 0 << QStringLiteral("first last");
    QTest::newRow("js array of objects")
        << QByteArray("[{ n: 'x' }, { n: 'y' }]") << QByteArray("index + ':' + modelData.n") << 2
        << QStringLiteral("first 0:x 1:y last");
    // `strings` is no QML literal but a context property that models() sets; the same goes for
    // `people` below.
    QTest::newRow("string list") << QByteArray("strings") << QByteArray("index + ':' + modelData")
                                 << 3 << QStringLiteral("first 0:red 1:green 2:blue last");
    QTest::newRow("object list") << QByteArray("people")
                                 << QByteArray("index + ':' + modelData.name") << 2
                                 << QStringLiteral("first 0:ann 1:bob last");
    // The same list as in the row before, but the delegate names the property without modelData,
    // as it would a role of a ListModel.
    QTest::newRow("object list role name")
        << QByteArray("people") << QByteArray("index + ':' + name") << 2
        << QStringLiteral("first 0:ann 1:bob last");
    // The expression is joined from left to right, starting with a string, so a size of 1 is
    // appended as text: 0, ':', 'x' and 1 give 0:x1.
    QTest::newRow("list model roles")
        << QByteArray("ListModel { ListElement { name: 'x'; size: 1 }\n"
                      "ListElement { name: 'y'; size: 2 } }")
        << QByteArray("index + ':' + name + size") << 2 << QStringLiteral("first 0:x1 1:y2 last");
    QTest::newRow("list model through model.")
        << QByteArray("ListModel { ListElement { name: 'x' } }")
        << QByteArray("index + ':' + model.name") << 1 << QStringLiteral("first 0:x last");
    QTest::newRow("empty list model")
        << QByteArray("ListModel {}") << QByteArray("index") << 0 << QStringLiteral("first last");
}

// Every kind of model, in a Column between two other children.
void tst_DeclarativeRepeater::models()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, label);
    QFETCH(int, count);
    QFETCH(QString, labels);

    QmlSnippet snippet;
    // Declared after the snippet and so destroyed before it: both Persons go first, then the
    // engine and scene.
    QObject owner;
    // Both names have to be in the context before create(), because the bindings of the scene look
    // them up while it is being made.
    snippet.engine()->rootContext()->setContextProperty(
        QStringLiteral("strings"),
        QStringList {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")});
    snippet.engine()->rootContext()->setContextProperty(
        QStringLiteral("people"),
        QVariant::fromValue(QObjectList {new Person(QStringLiteral("ann"), &owner),
                                         new Person(QStringLiteral("bob"), &owner)}));
    // The repeater stands between two labelled items, so delegates that were added at the end of
    // the Column instead of at the repeater's place would come after "last" and fail the
    // comparison.
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nColumn {\n"
                       "Item { property string label: 'first'; width: 5; height: 5 }\n"
                       "Repeater { id: r; model: "
                       + model + "\nItem { property string label: " + label
                       + "; width: 10; height: 10 } }\n"
                         "Item { property string label: 'last'; width: 5; height: 5 }\n}\n");
    // The warnings serve as the failure message, since a null root alone would not tell why the
    // QML was refused.
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    auto *repeater = snippet.object<QObject>(QStringLiteral("r"));
    QVERIFY(repeater);
    QCOMPARE(repeater->property("count").toInt(), count);
    QCOMPARE(QmlSnippet::labels(root), labels);
    // The neighbours take 5 each and a delegate takes 10, with no spacing: three delegates give
    // 40, none gives 10.
    QCOMPARE(root->height(), 10.0 + 10.0 * count);
}

// `change` is script run against the ListModel `m` holding a, b, c, or against the Repeater `r`.
// `added` and `removed` are the number of signals expected from that change alone, which tells an
// update in place from delegates being made anew.
void tst_DeclarativeRepeater::liveChanges_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("removed");

    QTest::newRow("append") << QByteArray("m.append({ name: 'd' })")
                            << QStringLiteral("0:a 1:b 2:c 3:d") << 1 << 0;
    QTest::newRow("insert at front")
        << QByteArray("m.insert(0, { name: 'z' })") << QStringLiteral("0:z 1:a 2:b 3:c") << 1 << 0;
    QTest::newRow("insert in the middle")
        << QByteArray("m.insert(2, { name: 'z' })") << QStringLiteral("0:a 1:b 2:z 3:c") << 1 << 0;
    QTest::newRow("remove first") << QByteArray("m.remove(0)") << QStringLiteral("0:b 1:c") << 0
                                  << 1;
    QTest::newRow("remove last") << QByteArray("m.remove(2)") << QStringLiteral("0:a 1:b") << 0
                                 << 1;
    // A move keeps its delegates: the order changes while both counters stay at 0.
    QTest::newRow("move down") << QByteArray("m.move(0, 2, 1)") << QStringLiteral("0:b 1:c 2:a")
                               << 0 << 0;
    QTest::newRow("move up") << QByteArray("m.move(2, 0, 1)") << QStringLiteral("0:c 1:a 2:b") << 0
                             << 0;
    // The arguments are from, to and number: a and b move as a block to start at index 1, which
    // leaves c in front.
    QTest::newRow("move two") << QByteArray("m.move(0, 1, 2)") << QStringLiteral("0:c 1:a 2:b") << 0
                              << 0;
    // The delegate for b stays and its label binding picks up the new name, so nothing is added or
    // removed.
    QTest::newRow("set") << QByteArray("m.set(1, { name: 'q' })") << QStringLiteral("0:a 1:q 2:c")
                         << 0 << 0;
    QTest::newRow("setProperty") << QByteArray("m.setProperty(2, 'name', 'q')")
                                 << QStringLiteral("0:a 1:b 2:q") << 0 << 0;
    QTest::newRow("clear") << QByteArray("m.clear()") << QString() << 0 << 3;
    // All three old delegates go and two new ones come. A number has no `name` role, so the label
    // falls back to modelData, giving 0:0 and 1:1.
    QTest::newRow("model replaced")
        << QByteArray("r.model = 2") << QStringLiteral("0:0 1:1") << 2 << 3;
    // The model is unchanged, yet a new delegate component means that all three items are dropped
    // and made again, now labelled x0 to x2.
    QTest::newRow("delegate replaced")
        << QByteArray("r.delegate = other") << QStringLiteral("x0 x1 x2") << 3 << 3;
}

// A ListModel edited from script: the repeater's delegates follow, in a Row that lays them out
// again, and itemAdded/itemRemoved tell of each delegate made or dropped.
void tst_DeclarativeRepeater::liveChanges()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, labels);
    QFETCH(int, added);
    QFETCH(int, removed);

    QmlSnippet snippet;
    // The change() function zeroes both counters first, so signals sent while the scene was made
    // don't count. The handlers throw if itemAt() does not yet return the item just added, or if a
    // removed item is null; a throw ends up in the warnings, which are required to be empty after
    // the change.
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nRow {\n"
                       "property int added: 0; property int removed: 0\n"
                       "function change() { added = 0; removed = 0; "
                       + change
                       + " }\n"
                         "ListModel { id: m; ListElement { name: 'a' } ListElement { name: 'b' }\n"
                         "ListElement { name: 'c' } }\n"
                         "Component { id: other; Item { property string label: 'x' + index; width: "
                         "4; height: 4 } }\n"
                         "Repeater { id: r; model: m\n"
                         "onItemAdded: { if (item !== itemAt(index)) throw 'itemAdded'; ++added }\n"
                         "onItemRemoved: { if (!item) throw 'itemRemoved'; ++removed }\n"
                         "Item { property string label: index + ':' + (model.name !== undefined ? "
                         "model.name : modelData)\n"
                         "width: 10; height: 10 } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(QmlSnippet::labels(root), QStringLiteral("0:a 1:b 2:c"));
    QMetaObject::invokeMethod(root, "change");
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(QmlSnippet::labels(root), labels);
    QCOMPARE(root->property("added").toInt(), added);
    QCOMPARE(root->property("removed").toInt(), removed);
    auto *repeater = snippet.object<QObject>(QStringLiteral("r"));
    // Labels contain no spaces themselves, so the number of delegates is one more than the number
    // of spaces: "0:a 1:b" has one space and two delegates. The empty string needs its own case,
    // or it would count as one.
    const int count = labels.isEmpty() ? 0 : labels.count(QLatin1Char(' ')) + 1;
    QCOMPARE(repeater->property("count").toInt(), count);
    // The Row laid them out in their new order.
    const QList<QGraphicsItem *> children = root->childItems();
    // Running sum of the widths so far, which is where the next item must start: 0, 10, 20 for the
    // usual delegates, 0, 4, 8 for those of the `other` component.
    qreal x = 0;
    for (QGraphicsItem *child : children) {
        auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        // The repeater is a child of the Row as well but has no width, so it is passed over here.
        if (!item || item->width() <= 0)
            continue;
        QCOMPARE(item->x(), x);
        x += item->width();
    }
}

// `places` holds the x,y of each child in order, then a bar and the size of the positioner as
// width x height.
void tst_DeclarativeRepeater::positioned_data()
{
    QTest::addColumn<QByteArray>("scene");
    QTest::addColumn<QString>("places");

    // A step is 10 plus the spacing of 1, so columns start at 0, 11 and 22. The Grid is 3 * 10 + 2
    // = 32 wide and, with two rows, 21 high.
    QTest::newRow("grid of five in three columns")
        << QByteArray("Grid { id: p; columns: 3; spacing: 1\n"
                      "Repeater { model: 5; Item { width: 10; height: 10 } } }")
        << QStringLiteral("0,0 11,0 22,0 0,11 11,11|32x21");
    // Heights 5, 10, 10 and 3 add up to 28 and set the starts at 0, 5, 15 and 25; the width is
    // that of the widest child.
    QTest::newRow("column with a repeater between items")
        << QByteArray("Column { id: p; Item { width: 5; height: 5 }\n"
                      "Repeater { model: 2; Item { width: 10; height: 10 } }\n"
                      "Item { width: 5; height: 3 } }")
        << QStringLiteral("0,0 0,5 0,15 0,25|10x28");
    // Each delegate starts where the widths before it end: 0, 3, 3 + 5 = 8. The last one ends at
    // 15 and is the tallest, at 7.
    QTest::newRow("delegates sized from the model")
        << QByteArray("Row { id: p; Repeater { model: [3, 5, 7]\n"
                      "Item { width: modelData; height: modelData } } }")
        << QStringLiteral("0,0 3,0 8,0|15x7");
    // The model supplies the items itself, so the Repeater is given no delegate.
    QTest::newRow("visual item model")
        << QByteArray("Column { id: p; Repeater { model: VisualItemModel {\n"
                      "Item { width: 10; height: 4 } Item { width: 6; height: 6 } } } }")
        << QStringLiteral("0,0 0,4|10x10");
}

// Where a positioner puts a repeater's delegates; the repeater itself takes no room.
void tst_DeclarativeRepeater::positioned()
{
    QFETCH(QByteArray, scene);
    QFETCH(QString, places);

    QmlSnippet snippet;
    QVERIFY2(snippet.create("import QtQuick 1.1\nItem {\n" + scene + "\n}\n"),
             qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    auto *positioner = snippet.object(QStringLiteral("p"));
    QVERIFY(positioner);
    QStringList found;
    const QList<QGraphicsItem *> children = positioner->childItems();
    for (QGraphicsItem *child : children) {
        // qstrcmp() gives 0 for equal names, so the repeater's own entry is the one left out. The
        // class name must match exactly, and every child in these scenes has to be a
        // QGraphicsObject, as the pointer is used unchecked.
        if (qstrcmp(child->toGraphicsObject()->metaObject()->className(), "QDeclarativeRepeater"))
            found << QStringLiteral("%1,%2").arg(child->x()).arg(child->y());
    }
    QCOMPARE(found.join(QLatin1Char(' '))
                 + QStringLiteral("|%1x%2").arg(positioner->width()).arg(positioner->height()),
             places);
}

// Each script is the body of a function run against a ListModel `m` that starts with a and b; what
// it returns is compared as text.
void tst_DeclarativeRepeater::listModelScript_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("result");

    QTest::newRow("count and get")
        << QByteArray("return m.count + ':' + m.get(1).name") << QStringLiteral("2:b");
    // The role `n` is in neither of the ListElements and arrives with the appended object; index 2
    // is the new last entry.
    QTest::newRow("append then count")
        << QByteArray("m.append({ name: 'c', n: 3 }); return m.count + ':' + m.get(2).n")
        << QStringLiteral("3:3");
    QTest::newRow("insert") << QByteArray("m.insert(0, { name: 'z' }); return m.get(0).name")
                            << QStringLiteral("z");
    QTest::newRow("remove") << QByteArray("m.remove(0); return m.count + ':' + m.get(0).name")
                            << QStringLiteral("1:b");
    QTest::newRow("move") << QByteArray("m.move(0, 1, 1); return m.get(0).name + m.get(1).name")
                          << QStringLiteral("ba");
    QTest::newRow("set") << QByteArray("m.set(0, { name: 'q' }); return m.get(0).name")
                         << QStringLiteral("q");
    QTest::newRow("setProperty") << QByteArray(
        "m.setProperty(1, 'name', 'w'); return m.get(1).name")
                                 << QStringLiteral("w");
    // What get() returns is tied to the model: writing to it changes the entry that a second get()
    // reads.
    QTest::newRow("get is live") << QByteArray("m.get(0).name = 'e'; return m.get(0).name")
                                 << QStringLiteral("e");
    QTest::newRow("clear") << QByteArray("m.clear(); return m.count") << QStringLiteral("0");
}

// ListModel under our module is Qt's own: its script interface is whole.
void tst_DeclarativeRepeater::listModelScript()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, result);

    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nItem {\nfunction run() { " + script
        + " }\nListModel { id: m; ListElement { name: 'a' } ListElement { name: 'b' } }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QVariant value;
    // A QML function without declared types returns a QVariant, so the return argument has to be
    // of that type for the call to be matched.
    QVERIFY(QMetaObject::invokeMethod(root, "run", Q_RETURN_ARG(QVariant, value)));
    QCOMPARE(value.toString(), result);
    // A script that raised an error would show here, even if its result happened to compare equal.
    QCOMPARE(snippet.warnings, QStringList());
}

// A delegate that is no item shows nothing, and says so once.
void tst_DeclarativeRepeater::delegateMustBeItem()
{
    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nItem {\nRepeater { id: r; model: 3; QtObject {} }\n}\n");
    QVERIFY(root);
    // One warning for three rows of the model: the complaint is not repeated for each index.
    QCOMPARE(snippet.warnings.count(), 1);
    QVERIFY2(snippet.warnings.first().contains(QLatin1String("Delegate must be of Item type")),
             qPrintable(snippet.warnings.first()));
    auto *repeater = snippet.object<QObject>(QStringLiteral("r"));
    // The count still tells the size of the model, not the number of delegates that could be
    // shown.
    QCOMPARE(repeater->property("count").toInt(), 3);
    // The one child is the repeater itself.
    QCOMPARE(root->childItems().count(), 1);
}

// The delegates go with the repeater, and no earlier than it goes with its parent.
void tst_DeclarativeRepeater::repeaterDestroyedWithDelegates()
{
    QmlSnippet snippet;
    // The first repeater sits in a `holder` of its own, so it can be deleted while the second one,
    // directly in the root, lives on.
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nItem {\nItem { id: holder\n"
                       "Repeater { id: r; model: 3; Item { property string label: index } } }\n"
                       "Repeater { model: 2; Item { property string label: index } }\n}\n");
    QVERIFY(root);
    auto *holder = snippet.object(QStringLiteral("holder"));
    QCOMPARE(QmlSnippet::labels(holder), QStringLiteral("0 1 2"));
    // A QPointer becomes null when its object is destroyed, so it can still be asked after the
    // delete below.
    QPointer<QObject> delegate = holder->childItems().last()->toGraphicsObject();
    QVERIFY(delegate);
    delete snippet.object<QObject>(QStringLiteral("r"));
    QVERIFY(!delegate);
    // The delegates were children of `holder`, not of the repeater, so none may be left behind
    // there.
    QCOMPARE(holder->childItems().count(), 0);
    // The other one goes with the whole scene (under the sanitizers: nothing deleted twice).
    QCOMPARE(QmlSnippet::labels(root), QStringLiteral("0 1"));
}

// The .moc include below is needed because classes with Q_OBJECT are defined in this source file
// and not in a header.
OBSERVER_TEST_MAIN(tst_DeclarativeRepeater)
#include "tst_declarativerepeater.moc"
