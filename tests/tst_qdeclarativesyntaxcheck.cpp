#include "testmain.h"

#include "qdeclarativesyntaxcheck.h"

// The grammar check a client runs on QML text before it sends it to a program.
class tst_QDeclarativeSyntaxCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void document_data();
    void document();
    void binding_data();
    void binding();
};

void tst_QDeclarativeSyntaxCheck::document_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<int>("line"); // of the first error; 0: none
    QTest::addColumn<int>("column");

    QTest::newRow("an object with imports")
        << QStringLiteral("import QtQuick 1.1\nRectangle { width: 10; color: \"red\" }") << 0 << 0;
    QTest::newRow("types and properties are the program's business")
        << QStringLiteral("import Nowhere 9.9\nNoSuchType { noSuchProperty: 1 }") << 0 << 0;
    QTest::newRow("a brace missing")
        << QStringLiteral("import QtQuick 1.1\nRectangle {\n    width: 10\n") << 4 << 1;
    QTest::newRow("a binding cut short")
        << QStringLiteral("Rectangle {\n    width: 10 +\n}") << 3 << 1;
    QTest::newRow("text that declares no object")
        << QStringLiteral("import QtQuick 1.1\n") << 2 << 1;
    // Column 20 is the opening quote, not the end of the text.
    QTest::newRow("an unterminated string")
        << QStringLiteral("Item { objectName: \"open }") << 1 << 20;
}

void tst_QDeclarativeSyntaxCheck::document()
{
    QFETCH(QString, qml);
    QFETCH(int, line);
    QFETCH(int, column);
    const QList<QQmlError> errors = QDeclarativeSyntaxCheck::checkDocument(qml);
    if (line == 0) {
        // value(0) gives an empty error for an empty list, where first() would be out of range:
        // the message may be built even when the check passes.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).toString()));
        return;
    }
    QVERIFY(!errors.isEmpty());
    QVERIFY(!errors.first().description().isEmpty());
    QCOMPARE(errors.first().line(), line);
    QCOMPARE(errors.first().column(), column);
}

void tst_QDeclarativeSyntaxCheck::binding_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("line"); // of the first error; 0: none
    QTest::addColumn<int>("column");

    QTest::newRow("an expression") << QStringLiteral("parent.width / 2 + x") << 0 << 0;
    QTest::newRow("a block") << QStringLiteral("{ var w = parent.width; return w / 2 }") << 0 << 0;
    QTest::newRow("a string") << QStringLiteral("\"red\"") << 0 << 0;
    QTest::newRow("an operand missing") << QStringLiteral("parent.width *") << 1 << 15;
    QTest::newRow("on a later line") << QStringLiteral("1 +\n2 +\n") << 3 << 1;
    QTest::newRow("a second binding after a semicolon") << QStringLiteral("1; x: 2") << 1 << 1;
    // Column 5 is "Item", the start of the second object, not the brace at column 3.
    QTest::newRow("more than one object") << QStringLiteral("1 } Item { x: 2") << 1 << 5;
    // Blank text fails too, and at its start, not after the three blanks.
    QTest::newRow("nothing") << QStringLiteral("   ") << 1 << 1;
}

void tst_QDeclarativeSyntaxCheck::binding()
{
    QFETCH(QString, expression);
    QFETCH(int, line);
    QFETCH(int, column);
    const QList<QQmlError> errors = QDeclarativeSyntaxCheck::checkBinding(expression);
    if (line == 0) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).toString()));
        return;
    }
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().line(), line);
    QCOMPARE(errors.first().column(), column);
}

OBSERVER_TEST_MAIN(tst_QDeclarativeSyntaxCheck)
#include "tst_qdeclarativesyntaxcheck.moc"
