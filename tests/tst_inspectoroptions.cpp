/*
 * Checks how InspectorOptions turns a list of arguments into a host, a port and a program to
 * start, or into a refusal with a message. Each row of parse_data() is one command line with its
 * expected outcome, and parse() runs once per row on a fresh options object. Rows are written as
 * plain text and split into words by w(), so they read as they would be typed.
 */
#include "testmain.h"

#include "inspectoroptions.h"

// The inspector's command line.
class tst_InspectorOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
};

namespace {
QString s(const char *text)
{
    return QString::fromLatin1(text);
}
// Words of a command line; none of these holds a space.
QStringList w(const char *text)
{
    // Runs of spaces give no empty arguments, but an argument that holds a space would come apart
    // into two.
    return s(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

void tst_InspectorOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // a part of the message; empty: accepted
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("program");

    const QStringList none;
    // With no port given anywhere the command line is still accepted, and the port reads -1.
    QTest::newRow("nothing given") << QStringList() << QString() << QString() << -1 << none;
    QTest::newRow("host and port")
        << w("--host 10.0.0.2 --port 4000") << QString() << s("10.0.0.2") << 4000 << none;
    QTest::newRow("with equals signs")
        << w("--host=localhost --port=4001") << QString() << s("localhost") << 4001 << none;
    // The port is taken from the program's own option, here 4002 from "port:4002,block", and the
    // program's words stay unchanged.
    QTest::newRow("the program tells the port")
        << w("-- qmlhost -qmljsdebugger=port:4002,block scene.qml") << QString() << QString()
        << 4002 << w("qmlhost -qmljsdebugger=port:4002,block scene.qml");
    // The added option goes directly after the program's name, ahead of its other arguments.
    QTest::newRow("a program without a debugger option is given the port")
        << w("--port 4003 -- qmlhost scene.qml") << QString() << QString() << 4003
        << w("qmlhost -qmljsdebugger=port:4003 scene.qml");
    // After "--" a "--port" belongs to the program: the 9 is passed on, and 4004 is the port.
    QTest::newRow("the program's own options stay its own")
        << w("-- qmlhost --port 9 -qmljsdebugger=port:4004 s.qml") << QString() << QString() << 4004
        << w("qmlhost --port 9 -qmljsdebugger=port:4004 s.qml");
    QTest::newRow("two different ports")
        << w("--port 4005 -- qmlhost -qmljsdebugger=port:4006 s.qml") << s("different ports")
        << QString() << -1 << none;
    QTest::newRow("a port that is not a number")
        << w("--port abc") << s("not a port number") << QString() << -1 << none;
    // 70000 is numeric but above 65535, the highest TCP port; it gets the same message as "abc".
    QTest::newRow("a port out of range")
        << w("--port 70000") << s("not a port number") << QString() << -1 << none;
    QTest::newRow("a missing value")
        << w("--port") << s("needs a value") << QString() << -1 << none;
    QTest::newRow("an unknown option")
        << w("--colour") << s("unknown option") << QString() << -1 << none;
    QTest::newRow("a program without --")
        << w("qmlhost scene.qml") << s("after '--'") << QString() << -1 << none;
    QTest::newRow("-- and nothing after it")
        << w("--") << s("followed by the program") << QString() << -1 << none;
    QTest::newRow("a bad debugger option in the program")
        << w("-- qmlhost -qmljsdebugger=port:x s.qml") << s("-qmljsdebugger") << QString() << -1
        << none;
}

void tst_InspectorOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QStringList, program);

    InspectorOptions options;
    QString why;
    // The list starts with a program name, as argv does; the row's arguments follow it.
    const bool ok = options.parse(QStringList {QStringLiteral("inspector")} + arguments, &why);
    // A refused row ends here, so its host, port and program columns are fillers that are not
    // compared.
    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(why.contains(error), qPrintable(why));
        return;
    }
    QVERIFY2(ok, qPrintable(why));
    QCOMPARE(options.host, host);
    QCOMPARE(options.port, port);
    QCOMPARE(options.program, program);
}

OBSERVER_TEST_MAIN(tst_InspectorOptions)
#include "tst_inspectoroptions.moc"
