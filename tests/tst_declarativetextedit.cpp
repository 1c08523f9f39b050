/*
 * Types into a TextEdit through a real, active view and compares what the edit, the clipboard and
 * the root object report afterwards. Each test works on a view that init() has just loaded from
 * the fixture, so text, cursor and log start fresh for each data row. Tests fetch an edit by name
 * with edit(), give it focus or content, then send keys with type() or a click to the viewport.
 * Keys the edit leaves unused show up in the root object's "log" property, which the table-driven
 * editing test compares as well.
 */
#include "qdeclarativetextedit.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include "common/cursorblink.h"
#include "common/testfixture.h"
#include "common/typekeys.h"

#include <QtGui/qclipboard.h>
#include <QtGui/qkeysequence.h>
#include <QtGui/qtextdocument.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qaction.h>

// TextEdit as a user types into it through the view: lines, cursor moves between them,
// selection, wrapping and rich text.
class tst_DeclarativeTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // each row of its _data table.
    void initTestCase();
    void init();
    void cleanup();

    void editing_data();
    void editing();
    void wrapping_data();
    void wrapping();
    void richText();
    void selectionAndClipboard();
    void mousePlacesTheCursor();
    void editingKeysComeBeforeShortcuts();
    void cursorBlinksAndShowsOnEachKey();

private:
    QDeclarativeTextEdit *edit(const QString &name) const;
    void type(const QString &keys);

    // Owned by the test: created in init(), deleted and set back to null in cleanup(). Pointers
    // from edit() belong to its object tree and must not outlive the test.
    QDeclarativeView *m_view = nullptr;
};

void tst_DeclarativeTextEdit::initTestCase()
{
    // Has to be set before the first view starts a QML engine; the fixture is then compiled from
    // its source and not taken from a cache file.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeTextEdit::init()
{
    m_view = new QDeclarativeView(testFixtureUrl(QStringLiteral("input/textedit.qml")));
    QCOMPARE(m_view->status(), QDeclarativeView::Ready);
    m_view->show();
    m_view->activateWindow();
    // Item focus becomes active focus only in an active window, so without this wait typed keys
    // could miss the edit.
    QVERIFY(QTest::qWaitForWindowActive(m_view));
}

void tst_DeclarativeTextEdit::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

QDeclarativeTextEdit *tst_DeclarativeTextEdit::edit(const QString &name) const
{
    // Searches the whole tree below the root by objectName and type; a wrong name or another type
    // gives null after the warning.
    auto *found = m_view->rootObject()->findChild<QDeclarativeTextEdit *>(name);
    if (!found)
        qWarning("no edit named %s", qPrintable(name));
    return found;
}

void tst_DeclarativeTextEdit::type(const QString &keys)
{
    typeKeys(m_view, keys);
}

void tst_DeclarativeTextEdit::editing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("passedOn");

    // Takes the values in column order, so a new column needs a place here, in the stream below
    // and in editing().
    auto row = [](const char *behaviour, const char *name, const char *keys, const char *text,
                  int cursor, int lineCount, const char *passedOn) {
        QTest::newRow(behaviour) << QString::fromUtf8(name) << QString::fromUtf8(keys)
                                 << QString::fromUtf8(text) << cursor << lineCount
                                 << QString::fromUtf8(passedOn);
    };
    // The log holds the key code and a semicolon for each key passed on, so X gives "88;". These
    // arrays must stay alive while the rows use their constData().
    const QByteArray up = QByteArray::number(int(Qt::Key_Up)) + ';';
    const QByteArray x = QByteArray::number(int(Qt::Key_X)) + ';';
    // The line break counts as one position: a, b, break, c, d put the cursor at 5.
    row("return starts a new line", "plain", "ab<Return>cd", "ab\ncd", 5, 2, "");
    // The cursor is after "de", in column 2. Up keeps the column, so X lands at position 2 of
    // "abc" and leaves the cursor at 3.
    row("up goes to the line above", "plain", "abc<Return>de<Up>X", "abXc\nde", 3, 2, "");
    row("up on the first line is passed on", "plain", "ab<Up>", "ab", 2, 1, up.constData());
    row("backspace joins lines", "plain", "ab<Return><Backspace>c", "abc", 3, 1, "");
    // Shift+Home selects 3 to 5, just the "cd" of the second line; z replaces it and the cursor
    // ends at 4.
    row("shift+home selects to the line start", "plain", "ab<Return>cd<Shift+Home>z", "ab\nz", 4, 2,
        "");
    // An empty edit still counts one line.
    row("select all and delete", "plain", "abc<Ctrl+A><Delete>", "", 0, 1, "");
    row("tab is text", "plain", "a<Tab>b", "a\tb", 3, 1, "");
    // The refused key changes neither text nor cursor, which stays at 5, the end of "fixed".
    row("read only: typing is passed on", "readonly", "x", "fixed", 5, 1, x.constData());
}

void tst_DeclarativeTextEdit::editing()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, lineCount);
    QFETCH(QString, passedOn);

    QDeclarativeTextEdit *textEdit = edit(name);
    textEdit->forceActiveFocus();
    // The read-only row expects the cursor at the end of its text, so only the plain edit is moved
    // to the start.
    if (name == QLatin1String("plain"))
        textEdit->setCursorPosition(0);
    type(keys);
    QCOMPARE(textEdit->text(), text);
    QCOMPARE(textEdit->cursorPosition(), cursor);
    QCOMPARE(textEdit->lineCount(), lineCount);
    QCOMPARE(m_view->rootObject()->property("log").toString(), passedOn);
}

void tst_DeclarativeTextEdit::wrapping_data()
{
    QTest::addColumn<int>("wrapMode");
    QTest::addColumn<bool>("hasWidth");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("word wrap in a narrow edit")
        << int(QDeclarativeTextEdit::WordWrap) << true << true;
    QTest::newRow("wrap anywhere") << int(QDeclarativeTextEdit::WrapAnywhere) << true << true;
    QTest::newRow("no wrap") << int(QDeclarativeTextEdit::NoWrap) << true << false;
    QTest::newRow("no width: nothing to wrap in")
        << int(QDeclarativeTextEdit::WordWrap) << false << false;
}

void tst_DeclarativeTextEdit::wrapping()
{
    QFETCH(int, wrapMode);
    QFETCH(bool, hasWidth);
    QFETCH(bool, wraps);

    QDeclarativeTextEdit *textEdit = edit(QStringLiteral("wrapped"));
    // The height of one line in the edit's own font, so the check below holds for whatever font
    // the platform picks.
    const qreal oneLine = QFontMetricsF(textEdit->font()).height();
    textEdit->setWrapMode(QDeclarativeTextEdit::WrapMode(wrapMode));
    if (!hasWidth)
        textEdit->resetWidth();
    QCOMPARE(textEdit->lineCount() > 1, wraps);
    // One and a half lines lies between one line and two, which tells wrapped from unwrapped
    // without depending on exact line spacing.
    QCOMPARE(textEdit->paintedHeight() > oneLine * 1.5, wraps);
    // Wrapped text has to fit the width, with one unit allowed for rounding.
    if (wraps)
        QVERIFY(textEdit->paintedWidth() <= textEdit->width() + 1);
    else
        QVERIFY(textEdit->paintedWidth() > 60);
    QCOMPARE(textEdit->implicitHeight(), textEdit->paintedHeight());
}

void tst_DeclarativeTextEdit::richText()
{
    QDeclarativeTextEdit *rich = edit(QStringLiteral("rich"));
    QCOMPARE(rich->document()->toPlainText(), QStringLiteral("bold plain"));
    // text() gives back the markup, while the document holds the characters it produces; the
    // positions in select(0, 4) count those characters, not the tags.
    QVERIFY(rich->text().contains(QLatin1String("<b>bold</b>")));
    rich->select(0, 4);
    QCOMPARE(rich->selectedText(), QStringLiteral("bold"));

    // The same markup as plain text shows as written.
    rich->setTextFormat(QDeclarativeTextEdit::PlainText);
    QCOMPARE(rich->document()->toPlainText(), QStringLiteral("<b>bold</b> plain"));

    // Auto: markup is rich, anything else plain.
    QDeclarativeTextEdit *plain = edit(QStringLiteral("plain"));
    plain->setText(QStringLiteral("<i>x</i>"));
    QCOMPARE(plain->document()->toPlainText(), QStringLiteral("x"));
    // A lone "<" does not make a tag, so the text stays plain.
    plain->setText(QStringLiteral("a < b"));
    QCOMPARE(plain->document()->toPlainText(), QStringLiteral("a < b"));
}

void tst_DeclarativeTextEdit::selectionAndClipboard()
{
    QDeclarativeTextEdit *textEdit = edit(QStringLiteral("plain"));
    textEdit->setText(QStringLiteral("one\ntwo"));
    // Attached after setText(), so it counts only what select() emits: one signal, though both
    // ends move.
    QSignalSpy selectionChanged(textEdit, &QDeclarativeTextEdit::selectionChanged);
    // Positions 2, 3 and 4 are "e", the line break and "t"; the end position 5 is not included.
    textEdit->select(2, 5);
    QCOMPARE(textEdit->selectedText(), QStringLiteral("e\nt"));
    QCOMPARE(textEdit->selectionStart(), 2);
    QCOMPARE(textEdit->selectionEnd(), 5);
    QCOMPARE(selectionChanged.count(), 1);
    textEdit->cut();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("e\nt"));
    QCOMPARE(textEdit->text(), QStringLiteral("onwo"));
    // The cut leaves "onwo", four characters, so 4 is the end and the paste appends.
    textEdit->setCursorPosition(4);
    textEdit->paste();
    QCOMPARE(textEdit->text(), QStringLiteral("onwoe\nt"));

    QDeclarativeTextEdit *readOnly = edit(QStringLiteral("readonly"));
    // The clipboard holds text at this point, so it is the read-only state that rules out pasting.
    QVERIFY(!readOnly->canPaste());
    readOnly->selectAll();
    // Cutting here copies without removing: the clipboard goes from "e\nt" to "fixed" and the text
    // stays.
    readOnly->cut();
    QCOMPARE(readOnly->text(), QStringLiteral("fixed"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fixed"));
}

void tst_DeclarativeTextEdit::mousePlacesTheCursor()
{
    QDeclarativeTextEdit *textEdit = edit(QStringLiteral("plain"));
    textEdit->setText(QStringLiteral("first\nsecond"));
    // "second" starts at position 6, so 9 is after "sec"; a y above zero confirms that it is on
    // the second line.
    const QRectF target = textEdit->positionToRectangle(9);
    QVERIFY(target.y() > 0);
    // Goes from item to scene to view coordinates, as the click is sent to the viewport.
    const QPoint at = m_view->mapFromScene(textEdit->mapToScene(target.center()));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(textEdit->hasActiveFocus());
    QCOMPARE(textEdit->cursorPosition(), 9);
    QCOMPARE(textEdit->positionAt(qRound(target.x()), qRound(target.center().y())), 9);
}

void tst_DeclarativeTextEdit::editingKeysComeBeforeShortcuts()
{
    // These live on the stack and are destroyed before cleanup() deletes the view, so they leave
    // their parent first and are not deleted twice.
    QAction selectAll(m_view), quit(m_view);
    selectAll.setShortcut(QKeySequence::SelectAll);
    quit.setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    m_view->addAction(&selectAll);
    m_view->addAction(&quit);
    QSignalSpy selectAllTriggered(&selectAll, &QAction::triggered);
    QSignalSpy quitTriggered(&quit, &QAction::triggered);

    QDeclarativeTextEdit *textEdit = edit(QStringLiteral("plain"));
    textEdit->setText(QStringLiteral("abc"));
    textEdit->forceActiveFocus();
    // The edit claims Ctrl+A for itself, so the action with the same shortcut must not fire.
    type(QStringLiteral("<Ctrl+A><Ctrl+Q>"));
    QCOMPARE(textEdit->selectedText(), QStringLiteral("abc"));
    QCOMPARE(selectAllTriggered.count(), 0);
    // A key the edit has no use for stays a shortcut.
    QCOMPARE(quitTriggered.count(), 1);
}

void tst_DeclarativeTextEdit::cursorBlinksAndShowsOnEachKey()
{
    // TextInput's test uses the same helper, so both items are held to one blinking behaviour.
    verifyCursorBlinks(m_view, edit(QStringLiteral("plain")));
}

// The class is defined in a .cpp file, so its moc output has to be included after it for the
// meta-object to be built.
OBSERVER_TEST_MAIN(tst_DeclarativeTextEdit)
#include "tst_declarativetextedit.moc"
