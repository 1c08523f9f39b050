// The wire format as the protocol library writes and reads it: every builder against its bytes,
// and what the reader makes of messages that break off.
//
// Expected bytes are written out as hex, never produced with QDataStream, so that the table pins
// the format itself.

#include "testmain.h"

#include "observermessage.h"
#include "observermessagewriter.h"
#include "observerprotocol.h"

using P = ObserverProtocol;
using W = ObserverMessageWriter;

// Checks the protocol library in both directions: builder output is compared with hand-written
// bytes and then decoded, cut-off messages are decoded and compared as text, and the kind is read
// on its own. Qt Test runs each check once per row of the function with the same name plus
// "_data", so the two names must stay paired and the column names must match the QFETCH variables.
// The checks share no state, so a row can be added or moved freely.
class tst_ObserverMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builders_data();
    void builders();
    void damagedMessages_data();
    void damagedMessages();
    void kindOf_data();
    void kindOf();
};

namespace {

// The spaces only set the fields apart for the eye: "00000013 00" gives five bytes, a four-byte
// kind and a one-byte flag.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QString s(const char *text)
{
    return QLatin1String(text);
}

} // namespace

// Integers are 32 bits wide, high byte first. A string is its length in bytes and then UTF-16, so
// "a" is 00000002 0061, and a list starts with its count.
void tst_ObserverMessage::builders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    // A speed goes as a 64-bit double: 0.5 is 2 to the power -1, so the exponent bits are 1023 - 1
    // = 0x3fe and the rest is zero.
    QTest::newRow("animation speed changed")
        << W::animationSpeedChanged(0.5) << hex("00000000 3fe0000000000000");
    QTest::newRow("animation paused changed")
        << W::animationPausedChanged(false) << hex("00000013 00");
    // Each 8-bit channel is widened to 16 bits, so 255 becomes ffff.
    QTest::newRow("colour changed: spec, alpha, red, green, blue, padding")
        << W::colorChanged(QColor(255, 0, 0)) << hex("00000003 01 ffff ffff 0000 0000 0000");
    QTest::newRow("context path updated") << W::contextPathUpdated({s("a"), s("b")})
                                          << hex("00000004 00000002 00000002 0061 00000002 0062");
    QTest::newRow("no current objects") << W::currentObjectsChanged({}) << hex("00000006 00000000");
    QTest::newRow("reloaded") << W::reloaded() << hex("0000000b");
    // Modes and tools are numbered separately: zoom is 6 here as a mode and 3 in the next row as a
    // tool, so swapping the two enums fails.
    QTest::newRow("tool changed carries the mode")
        << W::toolChanged(P::ZoomMode) << hex("00000011 00000006");
    QTest::newRow("change tool carries the tool")
        << W::changeTool(P::ZoomTool) << hex("00000001 00000003");
    QTest::newRow("clear component cache") << W::clearComponentCache() << hex("00000002");
    QTest::newRow("create object: text, parent, imports, file name")
        << W::createObject(s("a"), 7, {s("i")}, s("f"))
        << hex("00000005 00000002 0061 00000007 00000001 00000002 0069 00000002 0066");
    // A null string is the length ffffffff with no bytes after it, unlike an empty one, whose
    // length is 0.
    QTest::newRow("create object without a file name sends a null string")
        << W::createObject(s("a"), 7, {}, QString())
        << hex("00000005 00000002 0061 00000007 00000000 ffffffff");
    QTest::newRow("destroy object") << W::destroyObject(9) << hex("00000007 00000009");
    QTest::newRow("move object: object, new parent")
        << W::moveObject(4, 1) << hex("00000008 00000004 00000001");
    QTest::newRow("object id list")
        << W::objectIdList({3}, {s("x")}) << hex("00000009 00000001 00000003 00000002 0078");
    // The count follows the ids, not the names, so it stays 2 here.
    QTest::newRow("an id beyond the names goes with a null string")
        << W::objectIdList({3, 4}, {s("x")})
        << hex("00000009 00000002 00000003 00000002 0078 00000004 ffffffff");
    QTest::newRow("reload") << W::reload() << hex("0000000a");
    QTest::newRow("set animation paused") << W::setAnimationPaused(true) << hex("00000012 01");
    QTest::newRow("set animation speed")
        << W::setAnimationSpeed(2.0) << hex("0000000c 4000000000000000");
    QTest::newRow("set context path index")
        << W::setContextPathIndex(-1) << hex("0000000d ffffffff");
    QTest::newRow("set current objects")
        << W::setCurrentObjects({1, 2}) << hex("0000000e 00000002 00000001 00000002");
    QTest::newRow("set design mode") << W::setDesignMode(false) << hex("0000000f 00");
    QTest::newRow("show app on top") << W::showAppOnTop(true) << hex("00000010 01");
}

void tst_ObserverMessage::builders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // What is written reads back whole.
    const ObserverMessage decoded = ObserverMessage::decode(bytes);
    QVERIFY(decoded.complete);
    QCOMPARE(decoded.byteSize, bytes.size());
}

// fieldsRead counts only fields that were read whole. A list that breaks off still shows its
// entries in the text but adds nothing to the count.
void tst_ObserverMessage::damagedMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldsRead");

    QTest::newRow("too short for a kind") << hex("0000") << "Unknown kind -1 (2 bytes)" << 0;
    QTest::newRow("a kind without a key") << hex("00000063") << "Unknown kind 99 (4 bytes)" << 0;
    QTest::newRow("a missing flag reads false")
        << hex("0000000f") << "SetDesignMode false (truncated)" << 0;
    QTest::newRow("a path that breaks off keeps the entries that are there")
        << hex("00000004 00000003 00000002 0061") << "ContextPathUpdated [\"a\"] (truncated)" << 0;
    // Two imports are announced and one is there, so only the text and the parent count.
    QTest::newRow("imports that break off end the reading")
        << hex("00000005 00000002 0061 00000007 00000002 00000002 0069")
        << "CreateObject parent 7 [\"a\"] imports [\"i\"] file \"\" (truncated)" << 2;
    QTest::newRow("a missing file name leaves the imports whole")
        << hex("00000005 00000002 0061 00000007 00000001 00000002 0069")
        << "CreateObject parent 7 [\"a\"] imports [\"i\"] file \"\" (truncated)" << 3;
    // The count claims 2147483647 ids but only four bytes follow, so the result must come from the
    // bytes present, not from the count.
    QTest::newRow("ids beyond the bytes are not there")
        << hex("0000000e 7fffffff 00000001") << "SetCurrentObjects [1] (truncated)" << 0;
    // The count is -1, yet the field itself is whole: one field read and no "(truncated)".
    QTest::newRow("a negative count reads as none")
        << hex("0000000e ffffffff") << "SetCurrentObjects []" << 1;
    // Id 4 is whole, but its name announces four bytes and has one. The pair is dropped together,
    // so no id is left without its name.
    QTest::newRow("an id whose name is cut off is left out")
        << hex("00000009 00000002 00000003 00000002 0078 00000004 00000004 00")
        << "ObjectIdList [3=x] (truncated)" << 0;
}

void tst_ObserverMessage::damagedMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, fieldsRead);
    const ObserverMessage decoded = ObserverMessage::decode(bytes);
    QCOMPARE(decoded.toText(), text);
    QCOMPARE(decoded.fieldsRead, fieldsRead);
}

void tst_ObserverMessage::kindOf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");

    QTest::newRow("a whole message") << W::reload() << int(P::Reload);
    // Four bytes are enough, even though the mode that belongs to this message is absent.
    QTest::newRow("a kind alone") << hex("00000011") << int(P::ToolChanged);
    QTest::newRow("empty") << QByteArray() << -1;
    // Must give -1 and not 0, since 0 is a real kind, that of the animation speed change.
    QTest::newRow("three bytes") << hex("000000") << -1;
}

void tst_ObserverMessage::kindOf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QCOMPARE(P::kindOf(bytes), kind);
}

OBSERVER_TEST_MAIN(tst_ObserverMessage)

#include "tst_observermessage.moc"
