/*
 * Builds small QML documents from strings in which a Repeater takes its rows from a
 * VisualDataModel, and compares the delegates' labels with an expected text such as "0:a 1:b 2:c".
 * The data tables supply fragments of QML or script that are pasted into the document, and
 * QmlSnippet creates it and collects the warnings. The rootIndex and liveChanges tests check the
 * starting labels first, then call the document's change() function and read the labels again
 * without running the event loop, so updates must arrive synchronously. Context properties are set
 * before creation because the bindings are evaluated then.
 */
#include "common/qmlsnippet.h"
#include "qdeclarativeitem.h"
#include "testmain.h"

#include <QtGui/qstandarditemmodel.h>

// VisualDataModel as the model of a Repeater: what its delegates see for each kind of model it
// wraps, its root index walking into and out of a tree model, and model changes reaching the
// delegates through it.
class tst_DeclarativeVisualDataModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void models_data();
    void models();
    void rootIndex_data();
    void rootIndex();
    void liveChanges_data();
    void liveChanges();
};

void tst_DeclarativeVisualDataModel::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// Two rows with children: "a" (a1, a2) and "b" (b1), then "c" without any.
static QStandardItemModel *treeModel(QObject *parent)
{
    // The caller's object owns the model, and appendRow() passes the items to it, so nothing is
    // freed by hand.
    auto *model = new QStandardItemModel(parent);
    auto *a = new QStandardItem(QStringLiteral("a"));
    a->appendRow(new QStandardItem(QStringLiteral("a1")));
    a->appendRow(new QStandardItem(QStringLiteral("a2")));
    auto *b = new QStandardItem(QStringLiteral("b"));
    b->appendRow(new QStandardItem(QStringLiteral("b1")));
    model->appendRow(a);
    model->appendRow(b);
    model->appendRow(new QStandardItem(QStringLiteral("c")));
    return model;
}

void tst_DeclarativeVisualDataModel::models_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QString>("labels");

    QTest::newRow("integer") << QByteArray("3") << QByteArray("index + ':' + modelData")
                             << QStringLiteral("0:0 1:1 2:2");
    QTest::newRow("js array") << QByteArray("['x', 'y']") << QByteArray("index + ':' + modelData")
                              << QStringLiteral("0:x 1:y");
    QTest::newRow("string list") << QByteArray("strings") << QByteArray("index + ':' + modelData")
                                 << QStringLiteral("0:red 1:green");
    // index + ':' is already a string, so the number in size is appended as text: 0, ':', 'p' and
    // 1 give 0:p1.
    QTest::newRow("list model roles")
        << QByteArray("ListModel { ListElement { name: 'p'; size: 1 }\n"
                      "ListElement { name: 'q'; size: 2 } }")
        << QByteArray("index + ':' + name + size") << QStringLiteral("0:p1 1:q2");
    QTest::newRow("list model through model.")
        << QByteArray("ListModel { ListElement { name: 'p' } }")
        << QByteArray("index + ':' + model.name") << QStringLiteral("0:p");
    QTest::newRow("item model display role")
        << QByteArray("tree") << QByteArray("index + ':' + display + ':' + hasModelChildren")
        << QStringLiteral("0:a:true 1:b:true 2:c:false");
    // With no rows the label expression is never evaluated, and the expected text is empty.
    QTest::newRow("empty") << QByteArray("[]") << QByteArray("index") << QString();
}

// The Repeater has no delegate of its own: the VisualDataModel's makes the items.
void tst_DeclarativeVisualDataModel::models()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, label);
    QFETCH(QString, labels);

    QmlSnippet snippet;
    QObject owner;
    snippet.engine()->rootContext()->setContextProperty(
        QStringLiteral("strings"), QStringList {QStringLiteral("red"), QStringLiteral("green")});
    snippet.engine()->rootContext()->setContextProperty(QStringLiteral("tree"), treeModel(&owner));
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nColumn {\n"
                       "VisualDataModel { id: vdm; model: "
                       + model + "\ndelegate: Item { property string label: " + label
                       + "; width: 10; height: 10 } }\n"
                         "Repeater { id: r; model: vdm }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // A document can be created and still log errors, for example from a label that uses an
    // unknown name, so warnings are checked as well.
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(QmlSnippet::labels(root), labels);
    // Labels are separated by single spaces and contain none themselves: "0:x 1:y" has one space,
    // so 2 rows. The empty text needs its own case, since 0 spaces + 1 would give 1.
    const int count = labels.isEmpty() ? 0 : labels.count(QLatin1Char(' ')) + 1;
    QCOMPARE(snippet.object<QObject>(QStringLiteral("r"))->property("count").toInt(), count);
    QCOMPARE(snippet.object<QObject>(QStringLiteral("vdm"))->property("count").toInt(), count);
    // Each delegate is 10 high and the Column sets no spacing, so 3 rows give 30 and an empty
    // model 0.
    QCOMPARE(root->height(), 10.0 * count);
}

void tst_DeclarativeVisualDataModel::rootIndex_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("labels");

    QTest::newRow("into the first row")
        << QByteArray("vdm.rootIndex = vdm.modelIndex(0)") << QStringLiteral("0:a1 1:a2");
    QTest::newRow("into the second row")
        << QByteArray("vdm.rootIndex = vdm.modelIndex(1)") << QStringLiteral("0:b1");
    // Row c exists but has no children: the result is an empty list, not the top level again.
    QTest::newRow("into a row without children")
        << QByteArray("vdm.rootIndex = vdm.modelIndex(2)") << QString();
    // The second assignment runs with a as the root, whose parent is the top level, so the three
    // first labels return.
    QTest::newRow("in and back out")
        << QByteArray("vdm.rootIndex = vdm.modelIndex(0); vdm.rootIndex = vdm.parentModelIndex()")
        << QStringLiteral("0:a 1:b 2:c");
}

// A delegate of a tree model enters a row by setting the root index, as a file browser does.
void tst_DeclarativeVisualDataModel::rootIndex()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, labels);

    QmlSnippet snippet;
    QObject owner;
    snippet.engine()->rootContext()->setContextProperty(QStringLiteral("tree"), treeModel(&owner));
    // The script sits in a function of the root item, so it runs only when called from C++. Here
    // the delegate is the VisualDataModel's default property, not an explicit delegate: as in
    // models().
    QDeclarativeItem *root =
        snippet.create("import QtQuick 1.1\nItem {\n"
                       "function change() { "
                       + script
                       + " }\n"
                         "VisualDataModel { id: vdm; model: tree\n"
                         "Item { property string label: index + ':' + display } }\n"
                         "Repeater { model: vdm }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(QmlSnippet::labels(root), QStringLiteral("0:a 1:b 2:c"));
    // The return value tells that change() could be called; trouble inside the script is looked
    // for in the warnings.
    QVERIFY(QMetaObject::invokeMethod(root, "change"));
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(QmlSnippet::labels(root), labels);
}

void tst_DeclarativeVisualDataModel::liveChanges_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("labels");

    QTest::newRow("append") << QByteArray("m.append({ name: 'd' })")
                            << QStringLiteral("0:a 1:b 2:c 3:d");
    // Rows behind the insertion keep their names but must get new indices: a goes from 0 to 1.
    QTest::newRow("insert at front")
        << QByteArray("m.insert(0, { name: 'z' })") << QStringLiteral("0:z 1:a 2:b 3:c");
    QTest::newRow("remove") << QByteArray("m.remove(1)") << QStringLiteral("0:a 1:c");
    // Arguments are from, to and count: moving one row from 0 to 2 turns a, b, c into b, c, a.
    QTest::newRow("move") << QByteArray("m.move(0, 2, 1)") << QStringLiteral("0:b 1:c 2:a");
    QTest::newRow("set") << QByteArray("m.set(1, { name: 'q' })") << QStringLiteral("0:a 1:q 2:c");
    QTest::newRow("clear") << QByteArray("m.clear()") << QString();
    // An integer model has no name role, so the label falls back to modelData.
    QTest::newRow("model replaced") << QByteArray("vdm.model = 2") << QStringLiteral("0:0 1:1");
    // The x labels can come only from the other component, so all three delegates were made anew.
    QTest::newRow("delegate replaced")
        << QByteArray("vdm.delegate = other") << QStringLiteral("x0 x1 x2");
}

// A ListModel edited from script reaches the Repeater through the VisualDataModel.
void tst_DeclarativeVisualDataModel::liveChanges()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, labels);

    QmlSnippet snippet;
    QDeclarativeItem *root = snippet.create(
        "import QtQuick 1.1\nItem {\n"
        "function change() { "
        + change
        + " }\n"
          "ListModel { id: m; ListElement { name: 'a' } ListElement { name: 'b' }\n"
          "ListElement { name: 'c' } }\n"
          "Component { id: other; Item { property string label: 'x' + index } }\n"
          "VisualDataModel { id: vdm; model: m\n"
          "Item { property string label: index + ':' + (model.name !== undefined ? model.name "
          ": modelData) } }\n"
          "Repeater { id: r; model: vdm }\n}\n");
    QVERIFY2(root, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(QmlSnippet::labels(root), QStringLiteral("0:a 1:b 2:c"));
    QVERIFY(QMetaObject::invokeMethod(root, "change"));
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(QmlSnippet::labels(root), labels);
    const int count = labels.isEmpty() ? 0 : labels.count(QLatin1Char(' ')) + 1;
    QCOMPARE(snippet.object<QObject>(QStringLiteral("r"))->property("count").toInt(), count);
}

OBSERVER_TEST_MAIN(tst_DeclarativeVisualDataModel)
#include "tst_declarativevisualdatamodel.moc"
