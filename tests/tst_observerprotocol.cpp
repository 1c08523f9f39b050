// The observer's wire format, byte by byte, in both directions.
//
// Expected bytes are written out as hex, never produced with QDataStream, so that the table pins
// the format itself and not merely what this Qt's stream happens to write. "{name}" in a pattern
// stands for the debug id of the scene object with that objectName, "{dead}" for the id of an
// object that no longer exists.

#include "testmain.h"

#include "common/testfixture.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

#include <functional>

// Drives a QDeclarativeViewObserver on a small QML scene and compares the bytes that leave the
// debug service with hex patterns. wire_data() only describes the cases: a builder collects steps
// and patterns, and add() copies the result into the test's data. For one such row, init() makes a
// fresh view and observer, then wire() runs the setup, clears the recorded messages, resolves the
// patterns, acts, checks state and last compares what was sent. Steps receive the test object as
// an argument, so they use the scene that exists when they run.
class tst_ObserverProtocol;
using Step = std::function<void(tst_ObserverProtocol &)>;

// One row of the wire table: what to prepare (its messages are not counted), what the
// application or the client then does, what must go out, which warnings must appear and what
// state must result.
struct Row
{
    Step setup;
    Step trigger;
    // Runs after the trigger and the injected messages but before the replies are compared, so
    // messages sent while it waits for events still count.
    Step check;
    QStringList inject;
    // Left empty, this is a check too: the row then demands that nothing was sent.
    QStringList replies;
    QStringList warnings;

    // The setters return a reference to the same row, so a chain can start from a temporary Row();
    // that temporary lives until the end of the statement, by which time add() has copied it.
    Row &given(Step s)
    {
        setup = std::move(s);
        return *this;
    }
    Row &call(Step s)
    {
        trigger = std::move(s);
        return *this;
    }
    Row &in(const char *hex)
    {
        inject.append(QLatin1String(hex));
        return *this;
    }
    Row &out(const char *hex)
    {
        replies.append(QLatin1String(hex));
        return *this;
    }
    Row &warns(const char *text)
    {
        warnings.append(QLatin1String(text));
        return *this;
    }
    Row &then(Step s)
    {
        check = std::move(s);
        return *this;
    }
    void add(const char *name) const { QTest::newRow(name) << *this; }
};
// Needed because QTest's data columns store and fetch values through the meta-type system.
Q_DECLARE_METATYPE(Row)

// "Rectangle", the title of the fixture's root item, as a QString on the wire.
#define ROOT_TITLE "00000012 00520065006300740061006e0067006c0065"
// "a (Rectangle)"
#define A_TITLE "0000001a 00610020002800520065006300740061006e0067006c00650029"

class tst_ObserverProtocol : public QObject
{
    Q_OBJECT
public:
    QDeclarativeObserverService *service() const { return QDeclarativeObserverService::instance(); }

    // Searches the whole scene, not just the root's children. Plain graphics items have no QObject
    // part and are skipped; null means no item has that name.
    QGraphicsObject *item(const char *name) const
    {
        const QList<QGraphicsItem *> items = view->scene()->items();
        for (QGraphicsItem *i : items) {
            QGraphicsObject *o = i->toGraphicsObject();
            if (o && o->objectName() == QLatin1String(name))
                return o;
        }
        return nullptr;
    }

    // Also finds objects that are not graphics items, such as "plain", which the scene's item list
    // cannot contain. The root may be null when the view has none.
    QObject *named(const char *name) const
    {
        if (QObject *o = item(name))
            return o;
        QObject *root = view->rootObject();
        return root ? root->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }

    // Keeps the order and the repeats of the names, which the selection rows rely on. An unknown
    // name puts a null into the list.
    QList<QGraphicsItem *> items(std::initializer_list<const char *> names) const
    {
        QList<QGraphicsItem *> list;
        for (const char *n : names)
            list.append(item(n));
        return list;
    }

    // A failing QVERIFY in here leaves only this helper, not the step or test that called it;
    // wire() therefore asks for failures after a step.
    void designOn()
    {
        observer->setDesignModeBehavior(true);
        QVERIFY(observer->designModeBehavior());
    }

    // Resolves and delivers at once, so it suits setup steps, where the objects named still exist.
    // Replies it causes are dropped when wire() clears the spy.
    void inject(const char *hex)
    {
        QByteArray bytes;
        QVERIFY(resolve(QLatin1String(hex), &bytes));
        service()->injectMessage(bytes);
    }

    // Replaces the placeholders and turns the hex text into bytes.
    bool resolve(QString pattern, QByteArray *bytes) const
    {
        static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
        // Spaces only group the digits for the reader. They go first so that the match offsets
        // below refer to the final text.
        pattern.remove(QLatin1Char(' '));
        QRegularExpressionMatch m;
        // Matches again from the start after a replacement, since the lengths and offsets change.
        // It ends because the inserted digits contain no braces.
        while ((m = placeholder.match(pattern)).hasMatch()) {
            int id = deadId;
            if (m.captured(1) != QLatin1String("dead")) {
                QObject *o = named(m.captured(1).toLatin1().constData());
                if (!o) {
                    qWarning("no object named %s", qPrintable(m.captured(1)));
                    // The output is left untouched on failure, and the caller's QVERIFY turns this
                    // into a failed test.
                    return false;
                }
                id = QDeclarativeDebugService::idForObject(o);
            }
            // An id takes exactly four bytes on the wire, hence eight digits padded with zeros: id
            // 26 becomes 0000001a. The cast keeps the bit pattern of a negative id.
            pattern.replace(m.capturedStart(), m.capturedLength(),
                            QStringLiteral("%1").arg(quint32(id), 8, 16, QLatin1Char('0')));
        }
        *bytes = QByteArray::fromHex(pattern.toLatin1());
        return true;
    }

    // The objectName of a fresh object made from the file on the view's engine.
    QString createName(const QString &file) const
    {
        // A new component for each call, so that a stale result can only come from the engine's
        // cache and not from a component kept here.
        QDeclarativeComponent component(view->engine(), QUrl::fromLocalFile(file));
        QScopedPointer<QObject> object(component.create());
        // The error text stands in for the name, so a failed load shows its reason in the caller's
        // QCOMPARE.
        return object ? object->objectName() : component.errorString();
    }

    // One entry per messageSent emission, oldest first, in lower-case hex without spaces. The
    // expected patterns are brought to the same form before they are compared.
    QStringList sentHex() const
    {
        QStringList list;
        for (const QList<QVariant> &args : *sent)
            list.append(QString::fromLatin1(args.at(0).toByteArray().toHex()));
        return list;
    }

    QDeclarativeView *view = nullptr;
    // The view owns the observer through the parent passed in init(). The guarded pointer turns
    // null when the view takes it along, which cleanup() checks.
    QPointer<QDeclarativeViewObserver> observer;
    // Watches the service rather than the observer, so it can exist before the observer does and
    // catch what its constructor sends.
    QScopedPointer<QSignalSpy> sent;
    QScopedPointer<QSignalSpy> designModeSpy;
    QScopedPointer<QSignalSpy> reloadSpy;
    QScopedPointer<QSignalSpy> speedSpy;
    QScopedPointer<QSignalSpy> pausedSpy;
    QTemporaryDir tempDir;
    // Refreshed by init() with the id of an object already destroyed; it is what "{dead}" resolves
    // to.
    int deadId = -1;

private Q_SLOTS:
    void init();
    void cleanup();
    void constructionAnnouncesSingleSelect();
    void wire_data();
    void wire();
};

void tst_ObserverProtocol::init()
{
    // The factor is global to the process, so a row that changed it would otherwise affect the
    // next one.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1.0);
    {
        // Asking for the id registers the object. Once the scope ends, the id is one that was
        // really given out but no longer leads to an object.
        QObject gone;
        deadId = QDeclarativeDebugService::idForObject(&gone);
    }
    QVERIFY(!QDeclarativeDebugService::objectForId(deadId));

    view = new QDeclarativeView(testFixtureUrl(QStringLiteral("plugin/protocol.qml")));
    QCOMPARE(int(view->status()), int(QDeclarativeView::Ready));
    QVERIFY(view->rootObject());
    QVERIFY(item("a") && item("a1") && item("b") && named("plain"));

    // Must come before the observer is made: its constructor already sends a message, which
    // constructionAnnouncesSingleSelect() expects to find.
    sent.reset(new QSignalSpy(service(), &QDeclarativeObserverService::messageSent));
    observer = new QDeclarativeViewObserver(view, view);
    designModeSpy.reset(
        new QSignalSpy(observer.data(), &QDeclarativeViewObserver::designModeBehaviorChanged));
    reloadSpy.reset(new QSignalSpy(observer.data(), &QDeclarativeViewObserver::reloadRequested));
    speedSpy.reset(
        new QSignalSpy(observer.data(), &QDeclarativeViewObserver::animationSpeedChanged));
    pausedSpy.reset(
        new QSignalSpy(observer.data(), &QDeclarativeViewObserver::animationPausedChanged));
    // An invalid spy would count nothing, and rows that expect a count of 0 would then pass for
    // the wrong reason.
    QVERIFY(designModeSpy->isValid() && reloadSpy->isValid() && speedSpy->isValid()
            && pausedSpy->isValid());
}

void tst_ObserverProtocol::cleanup()
{
    designModeSpy.reset();
    reloadSpy.reset();
    speedSpy.reset();
    pausedSpy.reset();
    // Deletes the observer as well, as its child; the check that follows would catch an observer
    // that outlived its view.
    delete view;
    view = nullptr;
    QVERIFY(!observer);
    sent.reset();
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1.0);
}

void tst_ObserverProtocol::constructionAnnouncesSingleSelect()
{
    // Kind 0x11 with tool 1, the same bytes that the "ChangeTool SelectTool" row gets as its
    // answer.
    QCOMPARE(sentHex(), QStringList {QStringLiteral("0000001100000001")});
}

void tst_ObserverProtocol::wire_data()
{
    QTest::addColumn<Row>("row");
    using T = tst_ObserverProtocol;

    // Plugin to client, caused by the application.
    Row()
        .call([](T &t) { t.observer->setAnimationSpeed(2.0); })
        .out("00000000 4000000000000000")
        .then([](T &) { QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 2.0); })
        .add("AnimationSpeedChanged");
    // 0.1 has no exact binary form, so the two widths differ: the message holds the double 0.1,
    // while the helper returns 0.1f, about 0.1000000015 once widened. Comparing with plain 0.1
    // would fail.
    Row()
        .call([](T &t) { t.observer->setAnimationSpeed(0.1); })
        .out("00000000 3fb999999999999a")
        .then(
            [](T &) { QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), double(0.1f)); })
        .add("AnimationSpeedChanged carries the double, the host gets a float");
    // init() left the speed at 1.0, so this sets nothing new: neither the signal nor a message may
    // appear.
    Row()
        .call([](T &t) { t.observer->setAnimationSpeed(1.0); })
        .then([](T &t) { QCOMPARE(t.speedSpy->count(), 0); })
        .add("AnimationSpeedChanged not sent for the same speed");
    // A QColor streams as a spec byte, 01 for RGB, then 16-bit alpha, red, green, blue and
    // padding. An 8-bit channel is widened by repeating it, so 0x12 becomes 0x1212.
    Row()
        .call([](T &t) { t.observer->sendColorChanged(QColor(0x12, 0x34, 0x56)); })
        .out("00000003 01 ffff 1212 3434 5656 0000")
        .add("ColorChanged");
    // A list is a count followed by its strings, and a string's length counts bytes, not
    // characters: "ab" is two UTF-16 units and so has length 4.
    Row()
        .call([](T &t) {
            t.observer->sendContextPathUpdated({QStringLiteral("ab"), QStringLiteral("c")});
        })
        .out("00000004 00000002 00000004 00610062 00000002 0063")
        .add("ContextPathUpdated");
    Row()
        .call([](T &t) { t.observer->sendContextPathUpdated({}); })
        .out("00000004 00000000")
        .add("ContextPathUpdated empty");
    // The selection has to be non-empty beforehand, or clearing it would be no change. The message
    // for selecting "a" belongs to the setup and is not compared.
    Row()
        .given([](T &t) { t.observer->setSelection(t.items({"a"})); })
        .call([](T &t) { t.observer->setSelection({}); })
        .out("00000006 00000000")
        .add("CurrentObjectsChanged empty");
    Row()
        .call([](T &t) {
            t.observer->setSelection(t.items({"b", "a"}));
        })
        .out("00000006 00000002 {b} {a}")
        .add("CurrentObjectsChanged in selection order");
    // The doubled item collapses to one, which equals the present selection, so no message is due.
    Row()
        .given([](T &t) { t.observer->setSelection(t.items({"a"})); })
        .call([](T &t) {
            t.observer->setSelection(t.items({"a", "a"}));
        })
        .then([](T &t) { QCOMPARE(t.observer->selection(), t.items({"a"})); })
        .add("CurrentObjectsChanged not sent for the same selection");
    Row()
        .call([](T &t) { t.view->setSource(t.view->source()); })
        .out("00000004 00000001 " ROOT_TITLE)
        .out("0000000b")
        .add("Reloaded after the context path");
    // Design mode is already off here, yet the setter still announces it. The context path is
    // first sent empty and then again with the root.
    Row()
        .call([](T &t) { t.observer->setDesignModeBehavior(false); })
        .out("0000000f 00")
        .out("00000004 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .add("SetDesignMode");
    Row()
        .call([](T &t) { t.observer->setShowAppOnTop(false); })
        .out("00000010 00")
        .add("ShowAppOnTop");
    Row()
        .call([](T &t) { t.observer->setAnimationPaused(true); })
        .out("00000013 01")
        .then([](T &) { QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0); })
        .add("AnimationPausedChanged");

    // Client to plugin.
    Row().in("00000001 00000000").out("00000011 00000005").add("ChangeTool ColorPickerTool");
    // The tool numbers in a request differ from those in the answer: 0, 1, 2 and 3 are reported as
    // 5, 2, 1 and 6. A change to one numbering must not be carried over to the other.
    Row().in("00000001 00000001").out("00000011 00000002").add("ChangeTool SelectMarqueeTool");
    Row().in("00000001 00000002").out("00000011 00000001").add("ChangeTool SelectTool");
    // Choosing the zoom tool again is reported again, unlike the colour picker in the next row.
    Row()
        .in("00000001 00000003")
        .in("00000001 00000003")
        .out("00000011 00000006")
        .out("00000011 00000006")
        .add("ChangeTool ZoomTool twice reports twice");
    Row()
        .in("00000001 00000000")
        .in("00000001 00000000")
        .out("00000011 00000005")
        .add("ChangeTool ColorPickerTool twice reports once");
    // Only the warning may result, with no ToolChanged reply. The space at the end is part of the
    // expected text, since ignoreMessage() compares the string exactly.
    Row().in("00000001 00000007").warns("Warning: Unhandled tool: \"\" ").add("ChangeTool 7");
    Row().in("00000001 ffffffff").warns("Warning: Unhandled tool: \"\" ").add("ChangeTool -1");

    Row()
        .given([](T &t) {
            // The engine keeps compiled files: without a cache flush a changed file is not
            // read again.
            const QString file = t.tempDir.filePath(QStringLiteral("cached.qml"));
            const auto write = [&](const char *name) {
                QFile f(file);
                // The file closes when the lambda returns, which flushes the text before a
                // component reads it.
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("import QtQuick 1.1\nItem { objectName: \"");
                f.write(name);
                f.write("\" }\n");
            };
            write("one");
            QCOMPARE(t.createName(file), QStringLiteral("one"));
            write("two");
            // Still "one" although the file now says "two". This proves the cache is in effect;
            // without it the row would pass even if the message did nothing.
            QCOMPARE(t.createName(file), QStringLiteral("one"));
        })
        .in("00000002")
        .then([](T &t) {
            QCOMPARE(t.createName(t.tempDir.filePath(QStringLiteral("cached.qml"))),
                     QStringLiteral("two"));
        })
        .add("ClearComponentCache");

    // QML text 'Item { objectName: "made" }', imports ["import QtQuick 1.1"], file "made.qml".
#define CREATE_ITEM(PARENT)                                                                        \
    "00000005"                                                                                     \
    "00000036 "                                                                                    \
    "004900740065006d0020007b0020006f0062006a006500630074004e0061006d0065003a00200022006d"         \
    "00610064006500220020007d" PARENT "00000001"                                                   \
    "00000024 0069006d0070006f007200740020005100740051007500690063006b00200031002e0031"            \
    "00000010 006d006100640065002e0071006d006c"
    // After the kind come the QML text, the parent's id, a count of 1 with its import line, and
    // the file name. Lengths are in bytes: 0x36 is 54, for the 27 characters of the QML text.
    Row()
        .in(CREATE_ITEM("{b}"))
        .then([](T &t) {
            QGraphicsObject *made = t.item("made");
            QVERIFY(made);
            // The QObject parent and the visual parent are separate links, and the new item needs
            // both to point at b.
            QCOMPARE(made->parent(), t.item("b"));
            QCOMPARE(made->parentItem(), t.item("b"));
        })
        .add("CreateObject");
    Row()
        .in(CREATE_ITEM("{dead}"))
        .then([](T &t) { QVERIFY(!t.named("made")); })
        .add("CreateObject under a dead parent");
#undef CREATE_ITEM

    // The deletion may wait for the event loop, so the check retries while events are processed.
    // The id was put into the message before b went.
    Row().in("00000007 {b}").then([](T &t) { QTRY_VERIFY(!t.named("b")); }).add("DestroyObject");
    // The emptied selection is reported as a result of the deletion, so the waiting in the check
    // must come before the replies are compared, as wire() does it.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
        })
        .in("00000007 {a}")
        .then([](T &t) { QTRY_VERIFY(!t.named("a")); })
        .out("00000006 00000000")
        .add("DestroyObject of the selected item");
    Row()
        .in("00000007 {dead}")
        .then([](T &t) {
            // Carries out pending deletions now; otherwise a wrongly scheduled one would go
            // unnoticed by the check below.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(t.named("a") && t.named("a1") && t.named("b") && t.named("plain"));
        })
        .add("DestroyObject of a dead id");

    Row()
        .in("00000008 {a1} {b}")
        .then([](T &t) {
            QCOMPARE(t.item("a1")->parent(), t.item("b"));
            QCOMPARE(t.item("a1")->parentItem(), t.item("b"));
        })
        .add("MoveObject");
    // The item must stay where it was, under a, rather than end up without a parent.
    Row()
        .in("00000008 {a1} {dead}")
        .then([](T &t) { QCOMPARE(t.item("a1")->parentItem(), t.item("a")); })
        .add("MoveObject to a dead parent");
    Row()
        .in("00000008 {dead} {b}")
        .then([](T &t) { QVERIFY(t.item("b")->childItems().isEmpty()); })
        .add("MoveObject of a dead id");

#define ID_LIST_XY "00000009 00000002 {a} 00000002 0078 {b} 00000002 0079"
    // The list is a count and then pairs of object id and string: a gets "x" (0078) and b gets "y"
    // (0079). An object not listed yields an empty string.
    Row()
        .in(ID_LIST_XY)
        .then([](T &t) {
            QCOMPARE(t.observer->idStringFor(t.named("a")), QStringLiteral("x"));
            QCOMPARE(t.observer->idStringFor(t.named("b")), QStringLiteral("y"));
            QCOMPARE(t.observer->idStringFor(t.named("a1")), QString());
        })
        .add("ObjectIdList");
    Row()
        .in("00000009 00000002 {a} 00000002 0078 {a} 00000002 0079")
        .then([](T &t) { QCOMPARE(t.observer->idStringFor(t.named("a")), QStringLiteral("y")); })
        .add("ObjectIdList repeated id keeps the last");
    Row()
        .given([](T &t) { t.inject(ID_LIST_XY); })
        .in("00000009 00000000")
        .then([](T &t) { QCOMPARE(t.observer->idStringFor(t.named("a")), QString()); })
        .add("ObjectIdList count 0 empties");
    Row()
        .given([](T &t) { t.inject(ID_LIST_XY); })
        .in("00000009 ffffffff")
        .then([](T &t) { QCOMPARE(t.observer->idStringFor(t.named("b")), QString()); })
        .add("ObjectIdList negative count empties");
    // The count claims 2147483647 pairs but one follows. That pair is kept, while b loses the "y"
    // from the earlier list: a new list replaces the old one and is not merged into it.
    Row()
        .given([](T &t) { t.inject(ID_LIST_XY); })
        .in("00000009 7fffffff {a} 00000002 0078")
        .then([](T &t) {
            QCOMPARE(t.observer->idStringFor(t.named("a")), QStringLiteral("x"));
            QCOMPARE(t.observer->idStringFor(t.named("b")), QString());
        })
        .add("ObjectIdList count beyond the data");
#undef ID_LIST_XY

    // The message empties the context path and raises reloadRequested, but does not itself load
    // the scene again: no Reloaded message goes out and the selection stays.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
        })
        .in("0000000a")
        .out("00000004 00000000")
        .then([](T &t) {
            QCOMPARE(t.reloadSpy->count(), 1);
            QCOMPARE(t.observer->selection(), t.items({"a"}));
        })
        .add("Reload");

    // 4010000000000000 is the double 4.0. The signal fires but nothing is sent back, unlike a
    // speed set by the application, which is announced to the client.
    Row()
        .in("0000000c 4010000000000000")
        .then([](T &t) {
            QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 4.0);
            QCOMPARE(t.speedSpy->count(), 1);
            QCOMPARE(t.speedSpy->at(0).at(0).toDouble(), 4.0);
        })
        .add("SetAnimationSpeed");
    // The new speed is taken and signalled, but the factor stays 0 for as long as the pause lasts.
    Row()
        .given([](T &t) { t.inject("00000012 01"); })
        .in("0000000c 4010000000000000")
        .then([](T &t) {
            QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
            QCOMPARE(t.speedSpy->count(), 1);
        })
        .add("SetAnimationSpeed while paused");
    // The factor is changed behind the observer's back, so the observer still holds speed 1.0.
    // Receiving 1.0 is no change to it and gives no signal, yet the host's 3.0 must be
    // overwritten.
    Row()
        .given([](T &) { QDeclarativeDebugHelper::setAnimationSlowDownFactor(3.0); })
        .in("0000000c 3ff0000000000000")
        .then([](T &t) {
            QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 1.0);
            QCOMPARE(t.speedSpy->count(), 0);
        })
        .add("SetAnimationSpeed unchanged still sets the host");

    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
            // Releasing Return enters the selected item. The comparison below confirms the
            // two-part path first, as the row would mean nothing if a had not been entered.
            QTest::keyRelease(t.view->viewport(), Qt::Key_Return);
            QCOMPARE(t.sentHex().constLast(),
                     QString(QStringLiteral("00000004 00000002 " ROOT_TITLE A_TITLE))
                         .remove(QLatin1Char(' ')));
        })
        .in("0000000d 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .add("SetContextPathIdx");
    // Index 0 is the root and 1 is a, the context already entered, so nothing changes and nothing
    // is sent.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
            QTest::keyRelease(t.view->viewport(), Qt::Key_Return);
        })
        .in("0000000d 00000001")
        .add("SetContextPathIdx at the current index");

    // The dead id is skipped without spoiling the rest, and the order of the others is kept. The
    // client gets no echo of a selection it made itself.
    Row()
        .given([](T &t) { t.designOn(); })
        .in("0000000e 00000003 {a} {dead} {b}")
        .then([](T &t) {
            QCOMPARE(t.observer->selection(), t.items({"a", "b"}));
        })
        .add("SetCurrentObjects");
    Row()
        .in("0000000e 00000001 {a}")
        .then([](T &t) { QVERIFY(t.observer->selection().isEmpty()); })
        .add("SetCurrentObjects out of design mode");
    Row()
        .given([](T &t) { t.designOn(); })
        .in("0000000e 00000001 {plain}")
        .then([](T &t) { QVERIFY(t.observer->selection().isEmpty()); })
        .add("SetCurrentObjects of a non-item");
    Row()
        .given([](T &t) { t.designOn(); })
        .in("0000000e 7fffffff {a} {b}")
        .then([](T &t) {
            QCOMPARE(t.observer->selection(), t.items({"a", "b"}));
        })
        .add("SetCurrentObjects count beyond the data");
    // A missing count reads as 0, because QDataStream yields zero once its data runs out; the old
    // selection is therefore cleared.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
        })
        .in("0000000e")
        .then([](T &t) { QVERIFY(t.observer->selection().isEmpty()); })
        .add("SetCurrentObjects without a count");
    // 80000000 is the lowest signed 32-bit number. Such a count gives an empty list, so the old
    // selection goes and b is not selected either.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
        })
        .in("0000000e 80000000 {b}")
        .then([](T &t) { QVERIFY(t.observer->selection().isEmpty()); })
        .add("SetCurrentObjects negative count");

    Row()
        .in("0000000f 01")
        .out("0000000f 01")
        .out("00000004 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .then([](T &t) {
            QVERIFY(t.observer->designModeBehavior());
            QCOMPARE(t.designModeSpy->count(), 1);
        })
        .add("SetDesignMode true");
    // Repeating the request is not filtered out: the signal fires twice and the three messages go
    // out twice, in the same order.
    Row()
        .in("0000000f 01")
        .in("0000000f 01")
        .out("0000000f 01")
        .out("00000004 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .out("0000000f 01")
        .out("00000004 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .then([](T &t) { QCOMPARE(t.designModeSpy->count(), 2); })
        .add("SetDesignMode true twice");
    // The order matters to a client: mode, empty path, empty selection, then the root's path. The
    // selection is dropped between the two path messages.
    Row()
        .given([](T &t) {
            t.designOn();
            t.observer->setSelection(t.items({"a"}));
        })
        .in("0000000f 00")
        .out("0000000f 00")
        .out("00000004 00000000")
        .out("00000006 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .then([](T &t) {
            QVERIFY(!t.observer->designModeBehavior());
            QVERIFY(t.observer->selection().isEmpty());
        })
        .add("SetDesignMode false with a selection");
    Row()
        .given([](T &t) { t.designOn(); })
        .in("0000000f")
        .out("0000000f 00")
        .out("00000004 00000000")
        .out("00000004 00000001 " ROOT_TITLE)
        .then([](T &t) { QVERIFY(!t.observer->designModeBehavior()); })
        .add("SetDesignMode without its flag switches off");

    Row()
        .in("00000010 01")
        .out("00000010 01")
        .then([](T &t) {
            QVERIFY(t.observer->showAppOnTop());
            QVERIFY(t.view->window()->windowFlags() & Qt::WindowStaysOnTopHint);
            // Changing a widget's window flags hides it, so this checks that the window is shown
            // afterwards.
            QVERIFY(t.view->window()->isVisible());
        })
        .add("ShowAppOnTop true");
    Row()
        .given([](T &t) { t.inject("00000010 01"); })
        .in("00000010 00")
        .out("00000010 00")
        .then([](T &t) {
            QVERIFY(!t.observer->showAppOnTop());
            QVERIFY(!(t.view->window()->windowFlags() & Qt::WindowStaysOnTopHint));
        })
        .add("ShowAppOnTop false");

    Row()
        .in("00000012 01")
        .then([](T &t) {
            QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 0.0);
            QCOMPARE(t.pausedSpy->count(), 1);
            QCOMPARE(t.pausedSpy->at(0).at(0).toBool(), true);
        })
        .add("SetAnimationPaused");
    // The speed 2.0 set before the pause has to survive it: the factor goes from 2 to 0 and back
    // to 2, not to 1.
    Row()
        .given([](T &t) {
            t.inject("0000000c 4000000000000000");
            t.inject("00000012 01");
        })
        .in("00000012 00")
        .then([](T &) { QCOMPARE(QDeclarativeDebugHelper::animationSlowDownFactor(), 2.0); })
        .add("SetAnimationPaused false restores the speed");

    // Kinds the plugin only sends, and numbers without a kind.
    Row()
        .in("00000000 4000000000000000")
        .warns("Warning: Not handling message: \"AnimationSpeedChanged\" ")
        .add("AnimationSpeedChanged to the plugin");
    Row()
        .in("00000003 01 ffff 1212 3434 5656 0000")
        .warns("Warning: Not handling message: \"ColorChanged\" ")
        .add("ColorChanged to the plugin");
    Row()
        .in("00000004 00000000")
        .warns("Warning: Not handling message: \"ContextPathUpdated\" ")
        .add("ContextPathUpdated to the plugin");
    Row()
        .in("00000006 00000001 {a}")
        .warns("Warning: Not handling message: \"CurrentObjectsChanged\" ")
        .then([](T &t) { QVERIFY(t.observer->selection().isEmpty()); })
        .add("CurrentObjectsChanged to the plugin");
    Row()
        .in("0000000b")
        .warns("Warning: Not handling message: \"Reloaded\" ")
        .add("Reloaded to the plugin");
    Row()
        .in("00000011 00000006")
        .warns("Warning: Not handling message: \"ToolChanged\" ")
        .add("ToolChanged to the plugin");
    Row()
        .in("00000013 01")
        .warns("Warning: Not handling message: \"AnimationPausedChanged\" ")
        .then([](T &t) { QCOMPARE(t.pausedSpy->count(), 0); })
        .add("AnimationPausedChanged to the plugin");
    // 0x14 is one past AnimationPausedChanged, 0x13, the highest kind used here. An unknown number
    // has no name to print, so the quotes in the warning are empty.
    Row().in("00000014").warns("Warning: Not handling message: \"\" ").add("kind 20");
    Row().in("ffffffff").warns("Warning: Not handling message: \"\" ").add("kind -1");
    Row()
        .in("")
        .warns("Warning: Not handling message: \"AnimationSpeedChanged\" ")
        .add("empty message reads as kind 0");
}

void tst_ObserverProtocol::wire()
{
    QFETCH(Row, row);

    if (row.setup) {
        row.setup(*this);
        // QVERIFY and QCOMPARE inside a step return only from that step, so the failure has to be
        // asked for here to stop the row.
        if (QTest::currentTestFailed())
            return;
    }
    // Only the messages are cleared. The signal spies keep what the setup caused, so a count in a
    // row's check includes it.
    sent->clear();

    // Resolved before anything happens: an object the row destroys has no id afterwards.
    QList<QByteArray> messages;
    for (const QString &m : qAsConst(row.inject)) {
        QByteArray bytes;
        QVERIFY(resolve(m, &bytes));
        messages.append(bytes);
    }
    QStringList expected;
    for (const QString &r : qAsConst(row.replies)) {
        QByteArray bytes;
        QVERIFY(resolve(r, &bytes));
        // Going through bytes and back gives the pattern the same spelling as sentHex().
        expected.append(QString::fromLatin1(bytes.toHex()));
    }
    // Has to be set up before the action. It also makes the row fail if the warning does not
    // appear.
    for (const QString &w : qAsConst(row.warnings))
        QTest::ignoreMessage(QtWarningMsg, w.toUtf8().constData());

    if (row.trigger) {
        row.trigger(*this);
        if (QTest::currentTestFailed())
            return;
    }
    for (const QByteArray &m : qAsConst(messages))
        service()->injectMessage(m);
    // Comes before the comparison because a check may process events that send further messages,
    // as when a selected item is destroyed.
    if (row.check) {
        row.check(*this);
        if (QTest::currentTestFailed())
            return;
    }
    // Compares the complete list, so an extra message or a different order fails just as a missing
    // one does.
    QCOMPARE(sentHex(), expected);
}

OBSERVER_TEST_MAIN(tst_ObserverProtocol)
#include "tst_observerprotocol.moc"
