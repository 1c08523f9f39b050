/*
 * Loads a QML file into a real, active view, moves focus by script or forceActiveFocus(), and
 * compares the item tree and the scene with the expected state. load() comes first in each test,
 * because item() and evaluate() work on the root object of the view it stores, and cleanup()
 * removes that view again. The focus tests compare lists of item names. The key tests send events
 * to the view and compare a log string kept by the root item, so both the receivers and their
 * order count.
 */
#include "common/testfixture.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>

// Focus, focus scopes and the way keys take through the item tree: Keys handlers, forwardTo,
// the handlers' priority and KeyNavigation. Keys go to the view, as the window system sends
// them.
class tst_DeclarativeFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void focusChains_data();
    void focusChains();
    void activeFocusChangesOnce();
    void keyDelivery_data();
    void keyDelivery();
    void keyRelease();
    void keyEventDetails();

private:
    void load(const QString &file);
    QDeclarativeItem *item(const QString &name) const;
    QVariant evaluate(const QString &script) const;

    // Owned by this class: load() creates it without a parent and cleanup() deletes it. load()
    // overwrites the pointer without deleting, so it is called once per test or data row.
    QDeclarativeView *m_view = nullptr;
};

void tst_DeclarativeFocus::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

// QTest calls this after every test function and every data row, also after a failed one, so each
// row starts from a freshly loaded file.
void tst_DeclarativeFocus::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

void tst_DeclarativeFocus::load(const QString &file)
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("input/") + file));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_view->show();
    m_view->activateWindow();
    // Focus in a graphics scene depends on its window being active, so wait for that before a test
    // reads focus or sends keys.
    QVERIFY(QTest::qWaitForWindowActive(m_view));
}

QDeclarativeItem *tst_DeclarativeFocus::item(const QString &name) const
{
    // Searches by objectName through all levels below the root, but not the root itself. The
    // result is null for an unknown name, with a message saying which one.
    auto *found = m_view->rootObject()->findChild<QDeclarativeItem *>(name);
    if (!found)
        qWarning("no item named %s", qPrintable(name));
    return found;
}

QVariant tst_DeclarativeFocus::evaluate(const QString &script) const
{
    QObject *root = m_view->rootObject();
    // Runs in the root object's context, so a script can use bare names as the file's own code
    // does. A script error is only printed, and then shows up in the caller's comparisons.
    QQmlExpression expression(QQmlEngine::contextForObject(root), root, script);
    const QVariant result = expression.evaluate();
    if (expression.hasError())
        qWarning("%s", qPrintable(expression.error().toString()));
    return result;
}

// "a b c" as {"a", "b", "c"}.
static QStringList L(const char *names)
{
    // Skipping empty parts turns "" into an empty list. Without it the list would hold one empty
    // string, and the rows that expect no active item could not match.
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void tst_DeclarativeFocus::focusChains_data()
{
    QTest::addColumn<QString>("script");
    // The names in both lists follow the order in which focusChains() visits the items, since the
    // lists are compared as they stand.
    QTest::addColumn<QStringList>("focused");
    QTest::addColumn<QStringList>("active");

    QTest::newRow("first item of each scope to ask keeps focus")
        << QString() << L("a c f") << L("a");
    // c had focus before and only now becomes active; a loses its focus to s.
    QTest::newRow("a focused scope gives active focus to its member")
        << QStringLiteral("s.focus = true") << L("c f s") << L("c s");
    QTest::newRow("focus inside an unfocused scope stays inside")
        << QStringLiteral("e.focus = true") << L("a e f") << L("a");
    QTest::newRow("forceActiveFocus focuses every enclosing scope")
        << QStringLiteral("f.forceActiveFocus()") << L("f s t") << L("f s t");
    // Focus and active focus are separate: c and f keep the focus they had, though nothing is
    // active any more.
    QTest::newRow("clearing focus leaves nothing active")
        << QStringLiteral("a.focus = false") << L("c f") << L("");
    // c already has focus in the new place, so the newcomer loses its own. The next row clears c
    // first, and there a keeps its focus after the move.
    QTest::newRow("a focused item moved into a scope with focus gives way")
        << QStringLiteral("a.parent = s") << L("c f") << L("");
    QTest::newRow("a focused item moved into a scope without focus keeps it")
        << QStringLiteral("c.focus = false; a.parent = s; s.focus = true") << L("a f s")
        << L("a s");
    // c is active when it moves out. It loses focus altogether, and s stays as the end of the
    // active chain.
    QTest::newRow("focus leaves a scope with its item")
        << QStringLiteral("s.forceActiveFocus(); c.parent = holder") << L("f s") << L("s");
    QTest::newRow("a plain parent is no scope")
        << QStringLiteral("g.focus = true") << L("c f g") << L("g");
}

void tst_DeclarativeFocus::focusChains()
{
    QFETCH(QString, script);
    QFETCH(QStringList, focused);
    QFETCH(QStringList, active);

    load(QStringLiteral("focus.qml"));
    // The row without a script checks the state the file loads with.
    if (!script.isEmpty())
        evaluate(script);

    QStringList actualFocused, actualActive;
    // This order fixes the order of the expected lists. It also puts the innermost active item
    // first, as in "c s" or "f s t", which the last check relies on when it takes active.first().
    // Keep that in mind when adding an item.
    for (const char *name : {"a", "b", "c", "e", "f", "g", "holder", "s", "t"}) {
        QDeclarativeItem *i = item(QLatin1String(name));
        QVERIFY(i);
        QCOMPARE(i->property("focus").toBool(), i->hasFocus());
        if (i->hasFocus())
            actualFocused.append(QLatin1String(name));
        if (i->hasActiveFocus())
            actualActive.append(QLatin1String(name));
    }
    QCOMPARE(actualFocused, focused);
    QCOMPARE(actualActive, active);
    // The keys go where the active focus ends.
    QGraphicsItem *sceneFocus = m_view->scene()->focusItem();
    // With nothing active the scene may still hold a focus item, as long as it is not a
    // declarative item. Otherwise it must be the innermost active one.
    if (active.isEmpty())
        QVERIFY(!sceneFocus || !qobject_cast<QDeclarativeItem *>(sceneFocus->toGraphicsObject()));
    else
        QCOMPARE(sceneFocus, static_cast<QGraphicsItem *>(item(active.first())));
}

void tst_DeclarativeFocus::activeFocusChangesOnce()
{
    load(QStringLiteral("focus.qml"));
    QDeclarativeItem *a = item(QStringLiteral("a"));
    QDeclarativeItem *c = item(QStringLiteral("c"));
    // The spies start after loading, so the signals of the initial focus are not counted.
    QSignalSpy aActive(a, &QDeclarativeItem::activeFocusChanged);
    QSignalSpy aFocus(a, &QDeclarativeItem::focusChanged);
    QSignalSpy cActive(c, &QDeclarativeItem::activeFocusChanged);
    QSignalSpy cFocus(c, &QDeclarativeItem::focusChanged);

    c->forceActiveFocus();
    QCOMPARE(aActive.count(), 1);
    QCOMPARE(aFocus.count(), 1);
    QCOMPARE(cActive.count(), 1);
    QCOMPARE(cFocus.count(), 0); // it had focus in its scope all along
    QCOMPARE(cActive.first().first().toBool(), true);

    // Asking again for focus the item already holds must not emit anything.
    c->forceActiveFocus();
    QCOMPARE(cActive.count(), 1);
}

void tst_DeclarativeFocus::keyDelivery_data()
{
    QTest::addColumn<QString>("focusItem");
    // Key and modifiers travel as int, and QTest wants the exact column type, hence the int()
    // casts in the rows.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The log lists the handlers that saw the key, in order and separated by spaces. A name
    // missing at the end means that the key was taken before it got there.
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("activeAfter");

    const int none = Qt::NoModifier;
    QTest::newRow("a key's own handler takes it")
        << QStringLiteral("plain") << int(Qt::Key_Return) << none << QStringLiteral("plain:return")
        << QStringLiteral("plain");
    // Escape is seen three times: by its own handler, by onPressed of the same item, then by the
    // root. Return in the row before stops at the first.
    QTest::newRow("a key's handler passes it on to onPressed and the parent")
        << QStringLiteral("plain") << int(Qt::Key_Escape) << none
        << QStringLiteral("plain:escape plain root") << QStringLiteral("plain");
    QTest::newRow("digits have handlers") << QStringLiteral("plain") << int(Qt::Key_5) << none
                                          << QStringLiteral("plain:5") << QStringLiteral("plain");
    QTest::newRow("onPressed accepts") << QStringLiteral("plain") << int(Qt::Key_A) << none
                                       << QStringLiteral("plain") << QStringLiteral("plain");
    QTest::newRow("a key nobody takes goes to the parent")
        << QStringLiteral("plain") << int(Qt::Key_B) << none << QStringLiteral("plain root")
        << QStringLiteral("plain");
    QTest::newRow("forwardTo: the first target that takes it ends it")
        << QStringLiteral("forwarder") << int(Qt::Key_B) << none << QStringLiteral("sinkB")
        << QStringLiteral("forwarder");
    QTest::newRow("forwardTo: targets in order")
        << QStringLiteral("forwarder") << int(Qt::Key_A) << none << QStringLiteral("sinkB sinkA")
        << QStringLiteral("forwarder");
    // Neither target takes C, so the forwarder's own handler comes last and takes it: the root is
    // not in the log.
    QTest::newRow("forwardTo: the item's own handlers after its targets")
        << QStringLiteral("forwarder") << int(Qt::Key_C) << none
        << QStringLiteral("sinkB sinkA forwarder") << QStringLiteral("forwarder");
    QTest::newRow("disabled Keys see nothing")
        << QStringLiteral("disabledKeys") << int(Qt::Key_A) << none << QStringLiteral("root")
        << QStringLiteral("disabledKeys");
    // Focus is asked for on the scope but ends on inScope, which therefore sees the key first.
    QTest::newRow("a focus scope hands keys to its focused item, then up")
        << QStringLiteral("scope") << int(Qt::Key_X) << none << QStringLiteral("inScope scope root")
        << QStringLiteral("inScope");
    // The empty log is part of the result: navigation takes the key, so it does not go up to the
    // root.
    QTest::newRow("navigation: tab") << QStringLiteral("n1") << int(Qt::Key_Tab) << none
                                     << QStringLiteral("") << QStringLiteral("n2");
    QTest::newRow("navigation: right") << QStringLiteral("n1") << int(Qt::Key_Right) << none
                                       << QStringLiteral("") << QStringLiteral("n2");
    QTest::newRow("navigation: backtab") << QStringLiteral("n2") << int(Qt::Key_Backtab) << none
                                         << QStringLiteral("") << QStringLiteral("n1");
    // The Shift key itself is pressed first, and nobody takes it but the root.
    QTest::newRow("navigation: shift+tab is backtab")
        << QStringLiteral("n2") << int(Qt::Key_Tab) << int(Qt::ShiftModifier)
        << QStringLiteral("root") << QStringLiteral("n1");
    // n2 logs the key in both this row and the next. Only where it lets the key pass does the
    // focus move.
    QTest::newRow("navigation after the item: Keys go first and may pass")
        << QStringLiteral("n2") << int(Qt::Key_Left) << none << QStringLiteral("n2:left")
        << QStringLiteral("n1");
    QTest::newRow("navigation after the item: Keys go first and may take the key")
        << QStringLiteral("n2") << int(Qt::Key_Right) << none << QStringLiteral("n2:right")
        << QStringLiteral("n2");
    QTest::newRow("navigation passes over a hidden item")
        << QStringLiteral("n1") << int(Qt::Key_Down) << none << QStringLiteral("")
        << QStringLiteral("n3");
    // A Tab delivered a second time would log the root twice.
    QTest::newRow("a tab nobody takes reaches the items once")
        << QStringLiteral("n3") << int(Qt::Key_Tab) << none << QStringLiteral("root")
        << QStringLiteral("n3");
    QTest::newRow("no navigation for the key: it goes up")
        << QStringLiteral("n3") << int(Qt::Key_Up) << none << QStringLiteral("root")
        << QStringLiteral("n3");
}

void tst_DeclarativeFocus::keyDelivery()
{
    QFETCH(QString, focusItem);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, log);
    QFETCH(QString, activeAfter);

    load(QStringLiteral("keys.qml"));
    QDeclarativeItem *start = item(focusItem);
    QVERIFY(start);
    start->forceActiveFocus();
    // Sends a press and a release. The whole log is compared, so a release that logged something
    // would fail the row as well.
    QTest::keyClick(m_view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_view->rootObject()->property("log").toString(), log);
    QDeclarativeItem *after = item(activeAfter);
    QVERIFY(after);
    QVERIFY(after->hasActiveFocus());
    QCOMPARE(m_view->scene()->focusItem(), static_cast<QGraphicsItem *>(after));
}

void tst_DeclarativeFocus::keyRelease()
{
    load(QStringLiteral("keys.qml"));
    item(QStringLiteral("plain"))->forceActiveFocus();
    // Releases are sent without a press before them, so any entry in the log can only come from a
    // release handler.
    QTest::keyRelease(m_view, Qt::Key_R);
    QTest::keyRelease(m_view, Qt::Key_S);
    // onReleased took R; S went nowhere (root has no release handler), and no press was seen.
    QCOMPARE(m_view->rootObject()->property("log").toString(), QStringLiteral("plain:released"));
}

void tst_DeclarativeFocus::keyEventDetails()
{
    load(QStringLiteral("keys.qml"));
    item(QStringLiteral("details"))->forceActiveFocus();
    // Built by hand to set the auto-repeat flag and a count of 2, which QTest::keyClick() has no
    // arguments for. sendEvent() returns once the event is handled, so it can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"), true, 2);
    QCoreApplication::sendEvent(m_view, &press);
    // The fields are key, text, modifiers, auto-repeat and count: "81/Q/33554432/true/2". The root
    // follows because the item does not take the key.
    QCOMPARE(m_view->rootObject()->property("log").toString(),
             QStringLiteral("%1/Q/%2/true/2 root").arg(int(Qt::Key_Q)).arg(int(Qt::ShiftModifier)));
}

OBSERVER_TEST_MAIN(tst_DeclarativeFocus)
#include "tst_declarativefocus.moc"
