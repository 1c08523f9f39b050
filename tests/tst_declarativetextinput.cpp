/*
 * Exercises a single-line text field through a live view, comparing its text, displayed text,
 * cursor, selection and signals after keys, mouse events or direct calls. init() loads the fixture
 * anew for each test and data row and empties the clipboard, and cleanup() deletes the view. Most
 * tests get a field by name with field(), give it active focus and then send keys with type();
 * mouse tests turn character positions into viewport points first. Results that QML handlers
 * record are read from the root object's "log" and "acceptedCount" properties. The implicit size
 * test alone uses a field outside the view.
 */
#include "qdeclarativetextinput.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include "common/cursorblink.h"
#include "common/testfixture.h"
#include "common/typekeys.h"

#include <QtGui/qclipboard.h>
#include <QtGui/qkeysequence.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>

// TextInput editing as a user types it: keys go to the view, which hands them to the field
// with active focus. Validators, input masks, echo modes and the maximum length act on what is
// typed; Keys handlers come before or after the editing.
class tst_DeclarativeTextInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs each _data slot with the test of the same name and runs that test once for
    // each row.
    void editing_data();
    void editing();
    void keysAfterTheItemSeeWhatEditingLeaves();
    void editingKeysComeBeforeShortcuts();
    void accepted_data();
    void accepted();
    void passwordEchoOnEditMasksAgainWhenLeft();
    void selection();
    void copyCutPaste_data();
    void copyCutPaste();
    void cursorFollowsTyping();
    void mouseSetsCursorAndFocus();
    void mouseSelects();
    void implicitSizeFollowsText();
    void cursorBlinksAndShowsOnEachKey();

private:
    QDeclarativeTextInput *field(const QString &name) const;
    // Types `keys`: plain characters, and key sequences in angle brackets ("<Shift+Left>").
    void type(const QString &keys);
    // A move with the left button held (QTest's own moves a widget's pointer without buttons).
    void dragTo(const QPoint &pos);

    // Valid only between init() and cleanup(); the fields that field() returns live inside it and
    // go with it.
    QDeclarativeView *m_view = nullptr;
};

void tst_DeclarativeTextInput::initTestCase()
{
    // The engine must see this before the first view loads, so that the fixture is compiled from
    // source and not read from the disk cache.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeTextInput::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("input/textinput.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_view->show();
    m_view->activateWindow();
    // Fields get active focus, and with it the keys, only while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_view));
    // The clipboard outlives the view, so without this one test's copy would still be there in the
    // next.
    QGuiApplication::clipboard()->clear();
}

void tst_DeclarativeTextInput::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

QDeclarativeTextInput *tst_DeclarativeTextInput::field(const QString &name) const
{
    // Looks through all descendants of the root for this objectName; null, with a warning, when
    // there is none of this type.
    auto *found = m_view->rootObject()->findChild<QDeclarativeTextInput *>(name);
    if (!found)
        qWarning("no field named %s", qPrintable(name));
    return found;
}

void tst_DeclarativeTextInput::type(const QString &keys)
{
    typeKeys(m_view, keys);
}

void tst_DeclarativeTextInput::dragTo(const QPoint &pos)
{
    // A move is not caused by a button, so the button is NoButton, while the set of held buttons
    // has the left one; that second value makes it a drag.
    QMouseEvent move(QEvent::MouseMove, pos, m_view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns and does not take ownership, so an event on the stack
    // is right and its effect can be checked at once.
    QCoreApplication::sendEvent(m_view->viewport(), &move);
}

void tst_DeclarativeTextInput::editing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("acceptable");

    // Values go in the order of the columns above; "text" is what the field stores and
    // "displayText" what it shows, which differ under masks and echo modes.
    auto row = [](const char *behaviour, const char *name, const char *keys, const char *text,
                  const char *displayText, int cursor, bool acceptable) {
        QTest::newRow(behaviour) << QString::fromUtf8(name) << QString::fromUtf8(keys)
                                 << QString::fromUtf8(text) << QString::fromUtf8(displayText)
                                 << cursor << acceptable;
    };
    // From 3 the cursor goes back to 1, X goes in after "a" and the cursor moves on to 2.
    row("typing inserts at the cursor", "plain", "abc<Left><Left>X", "aXbc", "aXbc", 2, true);
    // With the cursor at 2 in "abcd", Backspace takes "b" and Delete takes "c", which leaves "ad"
    // and the cursor at 1.
    row("backspace and delete", "plain", "abcd<Left><Left><Backspace><Delete>", "ad", "ad", 1,
        true);
    row("home and end", "plain", "bc<Home>a<End>d", "abcd", "abcd", 4, true);
    // The two shifted moves select "lo", and p replaces both letters: "hel" and "p".
    row("shift selects and typing replaces the selection", "plain",
        "hello<Shift+Left><Shift+Left>p", "help", "help", 4, true);
    row("select all and type", "plain", "abc<Ctrl+A>z", "z", "z", 1, true);
    // One undo brings back the deleted "ab" with the cursor behind it.
    row("undo takes back an edit", "plain", "ab<Ctrl+A><Delete><Ctrl+Z>", "ab", "ab", 2, true);
    row("int validator refuses letters", "int", "1a2", "12", "12", 2, true);
    // The third digit is dropped as it is typed, and the "10" that stays is acceptable.
    row("int validator refuses a third digit", "int", "100", "10", "10", 2, true);
    // A value that more typing could bring into range is kept in the field but reported as not
    // acceptable.
    row("int validator: below the range is not yet acceptable", "int", "5", "5", "5", 1, false);
    row("double validator refuses a third decimal", "double", "3.141", "3.14", "3.14", 4, true);
    row("double validator refuses letters", "double", "x2.5", "2.5", "2.5", 3, true);
    row("regexp validator accepts a full match", "regexp", "ab-1", "ab-1", "ab-1", 4, true);
    // "ab" can still grow into a match, so it stays and is not acceptable; "d" rules out a match
    // and is dropped.
    row("regexp validator refuses what cannot match", "regexp", "abd", "ab", "ab", 2, false);
    // The mask supplies the dash and the cursor skips it, so four digits end at position 5.
    row("input mask fills its fields", "mask", "1234", "12-34", "12-34", 5, true);
    // The text leaves out unfilled places, while the displayed text keeps them as blanks: "1",
    // blank, dash, blank, blank. The refused x leaves the cursor at 1.
    row("input mask refuses what its field does not take", "mask", "1x", "1-", "1 -  ", 1, false);
    row("maximum length stops typing", "short", "abcdef", "abc", "abc", 3, true);
    // Home takes the cursor from the end to 0, which shows that keys reach the field even though x
    // changes nothing.
    row("read only ignores typing but moves the cursor", "readonly", "<Home>x", "fixed", "fixed", 0,
        true);
    row("password shows the password character", "password", "abc", "abc", "***", 3, true);
    // The text is stored and the cursor counts its three characters, though nothing is displayed.
    row("no echo shows nothing", "noecho", "abc", "abc", "", 3, true);
    // The field holds text from the fixture; the first key replaces it, so the result is "new"
    // alone.
    row("password echo on edit: typing starts anew and shows while edited", "onedit", "new", "new",
        "new", 3, true);
    // A Keys handler that runs before the item takes the x, so editing sees only a and b.
    row("keys before the item take their key", "beforeItem", "axb", "ab", "ab", 2, true);
}

void tst_DeclarativeTextInput::editing()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, displayText);
    QFETCH(int, cursor);
    QFETCH(bool, acceptable);

    QDeclarativeTextInput *input = field(name);
    QVERIFY(input);
    input->forceActiveFocus();
    QVERIFY(input->hasActiveFocus());
    // Created after the focus change, so it records only what the keys do.
    QSignalSpy textChanged(input, &QDeclarativeTextInput::textChanged);
    type(keys);

    QCOMPARE(input->text(), text);
    QCOMPARE(input->displayText(), displayText);
    QCOMPARE(input->cursorPosition(), cursor);
    QCOMPARE(input->hasAcceptableInput(), acceptable);
    // Reads the same state through the property system, the way a QML binding gets it.
    QCOMPARE(input->property("acceptableInput").toBool(), acceptable);
    // Each row but the read-only one has at least one key that changes the text, so the signal
    // must be missing there and nowhere else.
    QCOMPARE(textChanged.isEmpty(), name == QLatin1String("readonly"));
}

// Editing uses up the "a"; a single-line field has no use for Up and Tab, so both go on to the
// handler that comes after the item. The log then reads "16777235;16777217;", in the order typed.
void tst_DeclarativeTextInput::keysAfterTheItemSeeWhatEditingLeaves()
{
    QDeclarativeTextInput *input = field(QStringLiteral("afterItem"));
    input->forceActiveFocus();
    type(QStringLiteral("a<Up><Tab>"));
    QCOMPARE(input->text(), QStringLiteral("a"));
    QCOMPARE(m_view->rootObject()->property("log").toString(),
             QStringLiteral("%1;%2;").arg(int(Qt::Key_Up)).arg(int(Qt::Key_Tab)));
}

void tst_DeclarativeTextInput::editingKeysComeBeforeShortcuts()
{
    // A local action is destroyed at the end of the test, before cleanup() deletes its parent
    // view, so it is not deleted twice.
    QAction selectAllAction(m_view);
    selectAllAction.setShortcut(QKeySequence::SelectAll);
    m_view->addAction(&selectAllAction);
    QSignalSpy triggered(&selectAllAction, &QAction::triggered);

    QDeclarativeTextInput *input = field(QStringLiteral("plain"));
    input->setText(QStringLiteral("abc"));
    input->forceActiveFocus();
    type(QStringLiteral("<Ctrl+A>"));
    QCOMPARE(input->selectedText(), QStringLiteral("abc"));
    QCOMPARE(triggered.count(), 0);

    // Not in a field, the shortcut is the application's.
    field(QStringLiteral("plain"))->setFocus(false);
    // The same key now finds no field to claim it. The spy counted nothing for the first press, so
    // the total must be 1.
    type(QStringLiteral("<Ctrl+A>"));
    QCOMPARE(triggered.count(), 1);
}

void tst_DeclarativeTextInput::accepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("acceptedCount");

    QTest::newRow("return accepts") << QStringLiteral("plain") << QStringLiteral("a<Return>") << 1;
    // Nothing is typed first: an empty field without a validator can be accepted too.
    QTest::newRow("enter accepts") << QStringLiteral("plain") << QStringLiteral("<Enter>") << 1;
    QTest::newRow("no acceptance while the validator says intermediate")
        << QStringLiteral("int") << QStringLiteral("5<Return>") << 0;
    // The first Return finds "5", which is not acceptable yet, and does nothing; the second finds
    // "55" and is the only one to count.
    QTest::newRow("acceptance once the validator accepts")
        << QStringLiteral("int") << QStringLiteral("5<Return>5<Return>") << 1;
}

void tst_DeclarativeTextInput::accepted()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(int, acceptedCount);

    field(name)->forceActiveFocus();
    type(keys);
    // The fixture counts acceptances on its root object, so this also shows that the signal
    // reaches a QML handler.
    QCOMPARE(m_view->rootObject()->property("acceptedCount").toInt(), acceptedCount);
}

void tst_DeclarativeTextInput::passwordEchoOnEditMasksAgainWhenLeft()
{
    QDeclarativeTextInput *input = field(QStringLiteral("onedit"));
    // Before it gets focus, the field shows its three initial characters masked.
    QCOMPARE(input->displayText(), QStringLiteral("***"));
    input->forceActiveFocus();
    type(QStringLiteral("ab"));
    QCOMPARE(input->displayText(), QStringLiteral("ab"));
    // Giving another field active focus takes it from this one and ends the edit; the text stays
    // "ab" and only its display is masked again.
    field(QStringLiteral("plain"))->forceActiveFocus();
    QCOMPARE(input->text(), QStringLiteral("ab"));
    QCOMPARE(input->displayText(), QStringLiteral("**"));
}

void tst_DeclarativeTextInput::selection()
{
    QDeclarativeTextInput *input = field(QStringLiteral("selecting"));
    QSignalSpy selectedTextChanged(input, &QDeclarativeTextInput::selectedTextChanged);
    // The text is "one two three": "two" takes positions 4 to 6, the end is not included, and the
    // cursor goes to the second argument.
    input->select(4, 7);
    QCOMPARE(input->selectedText(), QStringLiteral("two"));
    QCOMPARE(input->selectionStart(), 4);
    QCOMPARE(input->selectionEnd(), 7);
    QCOMPARE(input->cursorPosition(), 7);
    QCOMPARE(selectedTextChanged.count(), 1);

    // Backwards: the cursor is at the start.
    input->select(7, 4);
    QCOMPARE(input->cursorPosition(), 4);
    QCOMPARE(input->selectedText(), QStringLiteral("two"));

    // Out of range: nothing changes.
    input->select(2, 99);
    // The text has 13 characters, so 99 is beyond it; the call is ignored as a whole rather than
    // cut down to the end.
    QCOMPARE(input->selectedText(), QStringLiteral("two"));

    // Placing the cursor drops the selection, and both ends then report the cursor position.
    input->setCursorPosition(9);
    QCOMPARE(input->selectedText(), QString());
    QCOMPARE(input->selectionStart(), 9);
    QCOMPARE(input->selectionEnd(), 9);
    // Position 9 is just after the "t" of "three", so the whole word around it is taken.
    input->selectWord();
    QCOMPARE(input->selectedText(), QStringLiteral("three"));

    input->setCursorPosition(5);
    // From 5, inside "two", to 9, inside "three": word mode widens both ends to whole words, 4 to
    // 13.
    input->moveCursorSelection(9, QDeclarativeTextInput::SelectWords);
    QCOMPARE(input->selectedText(), QStringLiteral("two three"));

    input->selectAll();
    QCOMPARE(input->selectedText(), input->text());
}

void tst_DeclarativeTextInput::copyCutPaste_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("operation");
    // What the clipboard holds after the operation. It contains "XY" before each one, so a row
    // that expects "XY" says that nothing was copied.
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("copy") << QStringLiteral("plain") << QStringLiteral("copy")
                          << QStringLiteral("ell") << QStringLiteral("hello");
    // Positions 1 to 4 of "hello" are "ell", so a cut leaves "h" and "o".
    QTest::newRow("cut") << QStringLiteral("plain") << QStringLiteral("cut")
                         << QStringLiteral("ell") << QStringLiteral("ho");
    QTest::newRow("paste replaces the selection")
        << QStringLiteral("plain") << QStringLiteral("paste") << QStringLiteral("XY")
        << QStringLiteral("hXYo");
    QTest::newRow("a password is never copied")
        << QStringLiteral("password") << QStringLiteral("copy") << QStringLiteral("XY")
        << QStringLiteral("hello");
    QTest::newRow("a password is never cut") << QStringLiteral("password") << QStringLiteral("cut")
                                             << QStringLiteral("XY") << QStringLiteral("hello");
    QTest::newRow("cut in a read-only field only copies")
        << QStringLiteral("readonly") << QStringLiteral("cut") << QStringLiteral("ell")
        << QStringLiteral("hello");
    QTest::newRow("paste into a read-only field does nothing")
        << QStringLiteral("readonly") << QStringLiteral("paste") << QStringLiteral("XY")
        << QStringLiteral("hello");
}

void tst_DeclarativeTextInput::copyCutPaste()
{
    QFETCH(QString, name);
    QFETCH(QString, operation);
    QFETCH(QString, clipboard);
    QFETCH(QString, textAfter);

    QDeclarativeTextInput *input = field(name);
    // Read-only stops the user's edits, not setText(), so each field can start from the same text.
    input->setText(QStringLiteral("hello"));
    input->select(1, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    QCOMPARE(input->canPaste(), name != QLatin1String("readonly"));
    // Calls the method by name, so copy, cut and paste must stay invokable from QML; an unknown
    // name makes invokeMethod() return false and fails the test.
    QVERIFY(QMetaObject::invokeMethod(input, operation.toLatin1().constData()));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(input->text(), textAfter);
}

void tst_DeclarativeTextInput::cursorFollowsTyping()
{
    QDeclarativeTextInput *input = field(QStringLiteral("plain"));
    input->forceActiveFocus();
    QVERIFY(input->isCursorVisible());
    // Starts after the field has focus, so three typed letters must give exactly three moves.
    QSignalSpy moved(input, &QDeclarativeTextInput::cursorPositionChanged);
    const int x0 = input->cursorRectangle().x();
    type(QStringLiteral("mmm"));
    QCOMPARE(moved.count(), 3);
    QVERIFY(input->cursorRectangle().x() > x0);
    // Turns the cursor's x back into a position, which must agree with the three letters typed.
    QCOMPARE(input->positionAt(input->cursorRectangle().x()), 3);
    // A point left of the text counts as the start.
    QCOMPARE(input->positionAt(-10), 0);
    field(QStringLiteral("int"))->forceActiveFocus();
    // The cursor shows only in the field with active focus, so it disappears once another field
    // takes over.
    QVERIFY(!input->isCursorVisible());
}

void tst_DeclarativeTextInput::mouseSetsCursorAndFocus()
{
    QDeclarativeTextInput *input = field(QStringLiteral("selecting"));
    QVERIFY(!input->hasActiveFocus());
    const int x = qRound(input->positionToRectangle(4).x());
    // Field coordinates go through the scene to the view, since the click is sent to the viewport.
    const QPoint at = m_view->mapFromScene(input->mapToScene(QPointF(x, 5)));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(input->hasActiveFocus());
    QCOMPARE(input->cursorPosition(), 4);
    // A typed letter shows that the click gave the field both the keys and the right place: X goes
    // in before "two".
    type(QStringLiteral("X"));
    QCOMPARE(input->text(), QStringLiteral("one Xtwo three"));
}

void tst_DeclarativeTextInput::mouseSelects()
{
    QDeclarativeTextInput *input = field(QStringLiteral("selecting"));
    // Gives the viewport point of a character position, worked out anew at each call from the
    // field's current layout.
    const auto point = [&](int position) {
        const qreal x = input->positionToRectangle(position).x();
        return m_view->mapFromScene(input->mapToScene(QPointF(x, 5)));
    };
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point(4));
    // The selection grows on a move with the button held, so a press and a release alone would not
    // test it.
    dragTo(point(7));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point(7));
    QCOMPARE(input->selectedText(), QStringLiteral("two"));

    // Without selectByMouse a drag only moves the cursor.
    QDeclarativeTextInput *plain = field(QStringLiteral("plain"));
    plain->setText(QStringLiteral("one two"));
    const QPoint from = m_view->mapFromScene(plain->mapToScene(QPointF(1, 5)));
    const QPoint to = m_view->mapFromScene(plain->mapToScene(QPointF(30, 5)));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    dragTo(to);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(plain->selectedText(), QString());
}

void tst_DeclarativeTextInput::implicitSizeFollowsText()
{
    // This field has no parent and no view, so its size comes from its own text alone.
    QDeclarativeTextInput input;
    const qreal empty = input.implicitWidth();
    // An empty field still keeps the height of a line.
    QVERIFY(input.implicitHeight() > 0);
    input.setText(QStringLiteral("wide text"));
    QVERIFY(input.implicitWidth() > empty);
    // With no width set, the width follows the implicit one.
    QCOMPARE(input.width(), input.implicitWidth());
    input.setEchoMode(QDeclarativeTextInput::NoEcho);
    // The implicit width measures what is displayed, so without echo it falls back to that of an
    // empty field although the text is still there.
    QCOMPARE(input.implicitWidth(), empty);
}

void tst_DeclarativeTextInput::cursorBlinksAndShowsOnEachKey()
{
    // The helper shared with TextEdit's test does the checking, so a change to its rules affects
    // both items.
    verifyCursorBlinks(m_view, field(QStringLiteral("plain")));
}

// Q_OBJECT is used in a .cpp file here, so the moc output must be included below the class or the
// meta-object will be missing when linking.
OBSERVER_TEST_MAIN(tst_DeclarativeTextInput)
#include "tst_declarativetextinput.moc"
