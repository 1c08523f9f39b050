/*
 * Edits multi-line text held in a QTextDocument through one QTextCursor, which the keys, the
 * mouse, the input method and the invokable methods share. Edits change the document, whose
 * contentsChanged signal refreshes the cached string and the sizes; setText() holds that path off
 * with a flag and does the same work itself. Methods that move the cursor or the anchor call
 * cursorChanged() afterwards, which compares with the values last reported and emits what differs.
 * The document knows nothing of vertical alignment: verticalOffset() supplies it, so painting and
 * rectangles add it and hit testing subtracts it.
 */
#include "qdeclarativetextedit.h"

#include <QtCore/qmath.h>
#include <QtCore/qmimedata.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextdocumentfragment.h>
#include <QtGui/qtextlayout.h>
#include <QtGui/qtextobject.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

// One row of the table that both usesKey() and editByKey() walk, so a movement key claimed before
// the shortcuts is also one the editing knows.
struct KeyMove
{
    QKeySequence::StandardKey key;
    QTextCursor::MoveOperation operation;
    QTextCursor::MoveMode mode;
};

// Each movement stands here twice: with MoveAnchor, which drops a selection, and with KeepAnchor,
// which extends it. A new movement needs both rows to work with selecting.
const KeyMove keyMoves[] = {
    {QKeySequence::MoveToNextChar, QTextCursor::NextCharacter, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToNextWord, QTextCursor::NextWord, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToPreviousWord, QTextCursor::PreviousWord, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToNextLine, QTextCursor::Down, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToPreviousLine, QTextCursor::Up, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToStartOfLine, QTextCursor::StartOfLine, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToEndOfLine, QTextCursor::EndOfLine, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToStartOfBlock, QTextCursor::StartOfBlock, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToEndOfBlock, QTextCursor::EndOfBlock, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToStartOfDocument, QTextCursor::Start, QTextCursor::MoveAnchor},
    {QKeySequence::MoveToEndOfDocument, QTextCursor::End, QTextCursor::MoveAnchor},
    {QKeySequence::SelectNextChar, QTextCursor::NextCharacter, QTextCursor::KeepAnchor},
    {QKeySequence::SelectPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor},
    {QKeySequence::SelectNextWord, QTextCursor::NextWord, QTextCursor::KeepAnchor},
    {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord, QTextCursor::KeepAnchor},
    {QKeySequence::SelectNextLine, QTextCursor::Down, QTextCursor::KeepAnchor},
    {QKeySequence::SelectPreviousLine, QTextCursor::Up, QTextCursor::KeepAnchor},
    {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, QTextCursor::KeepAnchor},
    {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, QTextCursor::KeepAnchor},
    {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock, QTextCursor::KeepAnchor},
    {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock, QTextCursor::KeepAnchor},
    {QKeySequence::SelectStartOfDocument, QTextCursor::Start, QTextCursor::KeepAnchor},
    {QKeySequence::SelectEndOfDocument, QTextCursor::End, QTextCursor::KeepAnchor},
};

} // namespace

QDeclarativeTextEdit::QDeclarativeTextEdit(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), m_document(new QTextDocument(this))
{
    // The scene does not paint an item that has ItemHasNoContents set, so paint() depends on this
    // being cleared.
    setFlag(ItemHasNoContents, false);
    setFlag(ItemAcceptsInputMethod, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // QTextDocument starts with a margin of 4, which would push the text away from the item's
    // edges; textMargin() reads 0 until it is set.
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(m_font);
    // A default-constructed cursor belongs to no document and ignores moves and edits, so it has
    // to be bound before anything uses it.
    m_cursor = QTextCursor(m_document);
    updateTextOption();
    connect(m_document, &QTextDocument::contentsChanged, this,
            &QDeclarativeTextEdit::_q_contentsChanged);
    connect(this, &QDeclarativeItem::activeFocusChanged, this,
            &QDeclarativeTextEdit::_q_activeFocusChanged);
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this,
                &QDeclarativeTextEdit::_q_clipboardChanged);
    }
    updateSize();
}

QDeclarativeTextEdit::~QDeclarativeTextEdit()
{
    // The document is a child object, deleted by the QObject base after this class's members are
    // gone. With its signals cut here, none can reach _q_contentsChanged() during the teardown.
    m_document->disconnect(this);
}

bool QDeclarativeTextEdit::isRich(const QString &text) const
{
    // Under AutoText the string itself decides: "<b>hi</b>" counts as rich, "a < b" stays plain.
    return m_format == RichText || (m_format == AutoText && Qt::mightBeRichText(text));
}

QString QDeclarativeTextEdit::text() const
{
    return m_text;
}

// Replaces the whole content, which also clears the document's undo history, and leaves the cursor
// at the end with nothing selected.
void QDeclarativeTextEdit::setText(const QString &text)
{
    // After an edit of rich text m_text holds HTML generated by the document, so setting the
    // original markup again does not count as equal and does replace the content.
    if (m_text == text)
        return;
    m_rich = isRich(text);
    // Loading emits contentsChanged at once. Without the flag _q_contentsChanged() would put the
    // document's own version into m_text and emit textChanged before the cursor has been moved.
    m_settingText = true;
    if (m_rich)
        m_document->setHtml(text);
    else
        m_document->setPlainText(text);
    m_settingText = false;
    // What was set is what reads back, until the user edits it.
    m_text = text;
    m_cursor.movePosition(QTextCursor::End);
    // Sizes and cursor are brought up to date before textChanged goes out, so a handler of it
    // reads values that belong to the new text.
    updateSize();
    cursorChanged();
    Q_EMIT textChanged(m_text);
}

void QDeclarativeTextEdit::setTextFormat(TextFormat format)
{
    if (m_format == format)
        return;
    const QString current = m_text;
    m_format = format;
    const bool rich = isRich(current);
    // The document is reloaded only if the outcome differs. Going from AutoText to PlainText with
    // "hello" leaves m_rich false, so nothing but the signal follows.
    if (rich != m_rich) {
        // setText() does nothing for a string equal to m_text, so m_text is emptied to let the
        // same non-empty string load again. That is why a copy was taken first.
        m_text.clear();
        setText(current);
    }
    Q_EMIT textFormatChanged(format);
}

void QDeclarativeTextEdit::setWrapMode(WrapMode mode)
{
    if (m_wrapMode == mode)
        return;
    m_wrapMode = mode;
    // The option has to reach the document before updateSize() measures it, or the sizes would be
    // those of the old wrapping.
    updateTextOption();
    updateSize();
    Q_EMIT wrapModeChanged();
}

void QDeclarativeTextEdit::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    // Colours are handed over at each paint and do not affect the layout, so a repaint is enough
    // here and in the two setters below.
    m_color = color;
    update();
    Q_EMIT colorChanged(color);
}

void QDeclarativeTextEdit::setSelectionColor(const QColor &color)
{
    if (m_selectionColor == color)
        return;
    m_selectionColor = color;
    update();
    Q_EMIT selectionColorChanged(color);
}

void QDeclarativeTextEdit::setSelectedTextColor(const QColor &color)
{
    if (m_selectedTextColor == color)
        return;
    m_selectedTextColor = color;
    update();
    Q_EMIT selectedTextColorChanged(color);
}

void QDeclarativeTextEdit::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    m_document->setDefaultFont(font);
    updateSize();
    Q_EMIT fontChanged(font);
}

void QDeclarativeTextEdit::setHorizontalAlignment(HAlignment alignment)
{
    if (m_hAlign == alignment)
        return;
    m_hAlign = alignment;
    updateTextOption();
    updateSize();
    Q_EMIT horizontalAlignmentChanged(alignment);
}

void QDeclarativeTextEdit::setVerticalAlignment(VAlignment alignment)
{
    if (m_vAlign == alignment)
        return;
    m_vAlign = alignment;
    update();
    Q_EMIT verticalAlignmentChanged(alignment);
    // cursorRectangle() includes verticalOffset(), so the rectangle moves although the cursor
    // keeps its position in the text.
    Q_EMIT cursorRectangleChanged();
}

void QDeclarativeTextEdit::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    setFlag(ItemAcceptsInputMethod, !readOnly);
    // canPaste() depends on m_readOnly as well as on the clipboard, so its signal is sent from
    // here too.
    _q_clipboardChanged();
    Q_EMIT readOnlyChanged(readOnly);
}

void QDeclarativeTextEdit::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    restartBlinking();
    update();
    Q_EMIT cursorVisibleChanged(visible);
}

void QDeclarativeTextEdit::setCursorPosition(int position)
{
    // characterCount() includes the final paragraph separator: for "abc" it is 4, which makes 0 to
    // 3 valid, 3 being behind the last letter. Other positions are ignored, not clamped.
    if (position < 0 || position >= m_document->characterCount())
        return;
    m_cursor.setPosition(position);
    cursorChanged();
}

QRect QDeclarativeTextEdit::cursorRectangle() const
{
    return positionToRectangle(cursorPosition()).toRect();
}

QString QDeclarativeTextEdit::selectedText() const
{
    // QTextCursor gives paragraph breaks as U+2029 and line breaks as U+2028. Replacing each by
    // one newline keeps the string's length, so offsets into it still match the document.
    QString selected = m_cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return selected;
}

void QDeclarativeTextEdit::setFocusOnPress(bool focusOnPress)
{
    if (m_focusOnPress == focusOnPress)
        return;
    m_focusOnPress = focusOnPress;
    Q_EMIT activeFocusOnPressChanged(focusOnPress);
}

void QDeclarativeTextEdit::setPersistentSelection(bool persistent)
{
    if (m_persistentSelection == persistent)
        return;
    m_persistentSelection = persistent;
    Q_EMIT persistentSelectionChanged(persistent);
}

qreal QDeclarativeTextEdit::textMargin() const
{
    return m_document->documentMargin();
}

void QDeclarativeTextEdit::setTextMargin(qreal margin)
{
    // qFuzzyCompare() finds zero equal to nothing but zero, so even a tiny margin set in place of
    // 0 gets through.
    if (qFuzzyCompare(textMargin(), margin))
        return;
    m_document->setDocumentMargin(margin);
    updateSize();
    Q_EMIT textMarginChanged(margin);
}

void QDeclarativeTextEdit::setSelectByMouse(bool selectByMouse)
{
    if (m_selectByMouse == selectByMouse)
        return;
    m_selectByMouse = selectByMouse;
    Q_EMIT selectByMouseChanged(selectByMouse);
}

bool QDeclarativeTextEdit::canPaste() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return !m_readOnly && clipboard && clipboard->mimeData()
        && (clipboard->mimeData()->hasText() || clipboard->mimeData()->hasHtml());
}

void QDeclarativeTextEdit::selectAll()
{
    m_cursor.select(QTextCursor::Document);
    cursorChanged();
}

void QDeclarativeTextEdit::selectWord()
{
    m_cursor.select(QTextCursor::WordUnderCursor);
    cursorChanged();
}

void QDeclarativeTextEdit::select(int start, int end)
{
    const int last = m_document->characterCount() - 1;
    if (start < 0 || end < 0 || start > last || end > last)
        return;
    // The start becomes the anchor and the end the cursor, in either order: select(5, 2) covers
    // the same text as select(2, 5) but leaves the cursor at 2.
    m_cursor.setPosition(start);
    m_cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursorChanged();
}

void QDeclarativeTextEdit::deselect()
{
    m_cursor.clearSelection();
    cursorChanged();
}

void QDeclarativeTextEdit::copy()
{
    // Returning here keeps what is on the clipboard when there is nothing to copy.
    if (!m_cursor.hasSelection())
        return;
    auto *data = new QMimeData;
    data->setText(selectedText());
    if (m_rich)
        data->setHtml(m_cursor.selection().toHtml());
    // The clipboard takes ownership of the data object, so it must not be deleted or used after
    // this.
    QGuiApplication::clipboard()->setMimeData(data);
}

void QDeclarativeTextEdit::cut()
{
    // Copying also happens in a read-only text; only the removal below is held back.
    copy();
    if (!m_readOnly && m_cursor.hasSelection()) {
        m_cursor.removeSelectedText();
        cursorChanged();
    }
}

void QDeclarativeTextEdit::paste()
{
    if (m_readOnly)
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Formatting is kept only when the text is rich. The document is passed as resource provider,
    // so images and style sheets named in the markup are looked up through it.
    if (m_rich && data->hasHtml())
        m_cursor.insertFragment(QTextDocumentFragment::fromHtml(data->html(), m_document));
    else if (data->hasText())
        m_cursor.insertText(data->text());
    cursorChanged();
}

int QDeclarativeTextEdit::positionAt(int x, int y) const
{
    // Goes from item to document coordinates first. With a height of 100, text 40 high and
    // AlignVCenter the offset is 30, so y = 45 is looked up at 15. FuzzyHit then picks the nearest
    // position for a point beside the text.
    const int position =
        m_document->documentLayout()->hitTest(QPointF(x, y - verticalOffset()), Qt::FuzzyHit);
    // hitTest() reports a miss as -1, which callers could not use as a position.
    return qMax(0, position);
}

QRectF QDeclarativeTextEdit::positionToRectangle(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    const QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout)
        return QRectF();
    // Text lines count from the start of their block: document position 9 in a block that begins
    // at 6 is 3 here.
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const QPointF origin = layout->position();
    // A block without a line for this position still gets a usable rectangle: one pixel wide, at
    // the block's corner, with the font's height.
    if (!line.isValid())
        return QRectF(origin.x(), origin.y() + verticalOffset(), 1, QFontMetricsF(m_font).height());
    return QRectF(origin.x() + line.cursorToX(inBlock), origin.y() + line.y() + verticalOffset(), 1,
                  line.height());
}

void QDeclarativeTextEdit::moveCursorSelection(int position)
{
    moveCursorSelection(position, SelectCharacters);
}

void QDeclarativeTextEdit::moveCursorSelection(int position, SelectionMode mode)
{
    if (position < 0 || position >= m_document->characterCount())
        return;
    if (mode == SelectWords) {
        // Both ends grow outwards to word edges. In "one two three" with the anchor at 5, moving
        // to 9 puts the anchor at 4 and the cursor at 13, selecting "two three"; moving to 1 puts
        // them at 7 and 0, selecting "one two". The anchor is read first because setPosition()
        // below moves it.
        const int anchor = m_cursor.anchor();
        QTextCursor word(m_document);
        word.setPosition(anchor);
        word.movePosition(position >= anchor ? QTextCursor::StartOfWord : QTextCursor::EndOfWord);
        m_cursor.setPosition(word.position());
        word.setPosition(position);
        word.movePosition(position >= anchor ? QTextCursor::EndOfWord : QTextCursor::StartOfWord);
        position = word.position();
    }
    m_cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursorChanged();
}

QRectF QDeclarativeTextEdit::boundingRect() const
{
    // Text that does not fit still shows, and the cursor may stand right of the last column.
    return QDeclarativeItem::boundingRect()
        .united(QRectF(QPointF(0, verticalOffset()), m_paintedSize))
        .adjusted(0, 0, 1, 0);
}

void QDeclarativeTextEdit::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    if (clip())
        painter->setClipRect(QDeclarativeItem::boundingRect(), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own is drawn in the palette's Text colour; coloured spans of
    // rich text keep theirs.
    context.palette.setColor(QPalette::Text, m_color);
    // The context's cursor position starts at -1, which draws no cursor, so it is filled in only
    // when one should show.
    if (m_cursorVisible && m_blink.isOn() && !m_readOnly)
        context.cursorPosition = m_cursor.position();
    // Without a persistent selection the highlight needs active focus, although m_cursor may hold
    // a selection all the same.
    if (m_cursor.hasSelection() && (m_persistentSelection || hasActiveFocus())) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_cursor;
        selection.format.setBackground(m_selectionColor);
        selection.format.setForeground(m_selectedTextColor);
        context.selections.append(selection);
    }
    painter->translate(0, verticalOffset());
    m_document->documentLayout()->draw(painter, context);
    painter->restore();
}

QVariant QDeclarativeTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        return QRectF(cursorRectangle());
    case Qt::ImFont:
        return m_font;
    case Qt::ImCursorPosition:
        // The surrounding text is that of the current block alone, so cursor and anchor are given
        // relative to the block's start to match it.
        return m_cursor.position() - m_cursor.block().position();
    case Qt::ImSurroundingText:
        return m_cursor.block().text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAnchorPosition:
        return m_cursor.anchor() - m_cursor.block().position();
    default:
        return QDeclarativeItem::inputMethodQuery(query);
    }
}

bool QDeclarativeTextEdit::usesKey(const QKeyEvent *event) const
{
    if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy))
        return true;
    // A read-only text claims nothing beyond the two keys above, which leaves the other keys free
    // for shortcuts.
    if (m_readOnly)
        return false;
    for (const KeyMove &move : keyMoves) {
        if (event->matches(move.key))
            return true;
    }
    const QKeySequence::StandardKey edits[] = {
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::Delete,
        QKeySequence::InsertLineSeparator,
        QKeySequence::InsertParagraphSeparator,
    };
    for (QKeySequence::StandardKey edit : edits) {
        if (event->matches(edit))
            return true;
    }
    // Typing is claimed only for a printable first character and without Ctrl or Alt, so that
    // combinations with those can still trigger shortcuts.
    const QString typed = event->text();
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !typed.isEmpty()
        && typed.at(0).isPrint();
}

bool QDeclarativeTextEdit::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of triggering a shortcut; an ignored one lets the shortcut run.
        event->setAccepted(usesKey(static_cast<QKeyEvent *>(event)));
        return true;
    }
    return QDeclarativeItem::sceneEvent(event);
}

bool QDeclarativeTextEdit::editByKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    // A read-only text keeps the keys it does not show a change for: they go on to the parents.
    if (m_readOnly)
        return false;
    for (const KeyMove &move : keyMoves) {
        if (event->matches(move.key)) {
            // A move that goes nowhere (up on the first line) is for KeyNavigation and the
            // parents.
            if (!m_cursor.movePosition(move.operation, move.mode))
                return false;
            cursorChanged();
            return true;
        }
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Undo)) {
        // Passing the cursor lets the document place it where the undone edit was; redo works
        // alike.
        m_document->undo(&m_cursor);
    } else if (event->matches(QKeySequence::Redo)) {
        m_document->redo(&m_cursor);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        // An existing selection is what gets deleted; only without one is the rest of the word
        // selected first. The branch for the start of the word follows the same rule.
        if (!m_cursor.hasSelection())
            m_cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        m_cursor.removeSelectedText();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (!m_cursor.hasSelection())
            m_cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        m_cursor.removeSelectedText();
    } else if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A line separator breaks the line inside the same block, whereas insertBlock() starts a
        // new paragraph.
        m_cursor.insertText(QString(QChar::LineSeparator));
    } else if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        m_cursor.insertBlock();
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // Shift is let through, so Shift+Backspace deletes a character too; with another modifier
        // the key passes this branch by.
        m_cursor.deletePreviousChar();
    } else if (event->matches(QKeySequence::Delete)) {
        m_cursor.deleteChar();
    } else {
        const QString typed = event->text();
        // Keys without text, and control characters such as that of Escape, are left to others.
        // Tab is not printable either but is typed into the text.
        if (typed.isEmpty() || (!typed.at(0).isPrint() && typed.at(0) != QLatin1Char('\t')))
            return false;
        m_cursor.insertText(typed);
    }
    cursorChanged();
    return true;
}

void QDeclarativeTextEdit::keyPressEvent(QKeyEvent *event)
{
    keyPressPreHandler(event);
    if (event->isAccepted())
        return;
    if (editByKey(event)) {
        event->accept();
        restartBlinking();
        return;
    }
    keyPressPostHandler(event);
}

void QDeclarativeTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // The range to replace is relative to the cursor. With the cursor at 10, a start of -3 and a
    // length of 3, the first call moves it to 7 and the second selects 7 to 10, since position()
    // has moved by then.
    if (event->replacementLength()) {
        m_cursor.setPosition(m_cursor.position() + event->replacementStart());
        m_cursor.setPosition(m_cursor.position() + event->replacementLength(),
                             QTextCursor::KeepAnchor);
    }
    // An empty commit string is still inserted when something is selected: that removes the
    // selection, which is how a replacement by nothing takes effect.
    if (!event->commitString().isEmpty() || m_cursor.hasSelection())
        m_cursor.insertText(event->commitString());
    cursorChanged();
    event->accept();
}

void QDeclarativeTextEdit::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_focusOnPress)
        forceActiveFocus();
    const int position = positionAt(qRound(event->pos().x()), qRound(event->pos().y()));
    // With Shift the anchor stays and the selection stretches to the pressed position; otherwise
    // the press drops the selection.
    if (m_selectByMouse && (event->modifiers() & Qt::ShiftModifier))
        moveCursorSelection(position);
    else
        setCursorPosition(position);
    m_pressPosition = position;
    event->accept();
}

void QDeclarativeTextEdit::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_selectByMouse || m_pressPosition < 0)
        return;
    // The selection is rebuilt from the pressed position on each move, so it can shrink again or
    // turn round when the mouse goes back past that point.
    m_cursor.setPosition(m_pressPosition);
    m_cursor.setPosition(positionAt(qRound(event->pos().x()), qRound(event->pos().y())),
                         QTextCursor::KeepAnchor);
    cursorChanged();
}

void QDeclarativeTextEdit::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_pressPosition = -1;
}

void QDeclarativeTextEdit::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_selectByMouse) {
        mousePressEvent(event);
        return;
    }
    // The cursor has to be placed first, because selectWord() takes the word under it.
    setCursorPosition(positionAt(qRound(event->pos().x()), qRound(event->pos().y())));
    selectWord();
    // Marks that no drag is going on, so moving the mouse before the release does not replace the
    // selected word.
    m_pressPosition = -1;
    event->accept();
}

void QDeclarativeTextEdit::timerEvent(QTimerEvent *event)
{
    if (!m_blink.toggle(event)) {
        QDeclarativeItem::timerEvent(event);
        return;
    }
    update();
}

void QDeclarativeTextEdit::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeItem::geometryChanged(newGeometry, oldGeometry);
    // Only the width affects the line breaks; a new height just shifts aligned text. Adding 1
    // keeps the relative comparison meaningful for widths at or near 0.
    if (!qFuzzyCompare(newGeometry.width() + 1, oldGeometry.width() + 1))
        updateSize();
    else
        update();
}

void QDeclarativeTextEdit::_q_contentsChanged()
{
    if (m_settingText)
        return;
    // toPlainText() turns line and paragraph separators alike into newlines. This runs inside the
    // cursor's edit call, so textChanged goes out before the editing method reaches
    // cursorChanged().
    m_text = m_rich ? m_document->toHtml() : m_document->toPlainText();
    updateSize();
    Q_EMIT textChanged(m_text);
}

void QDeclarativeTextEdit::_q_activeFocusChanged(bool activeFocus)
{
    // Focus overrides a value set through cursorVisible: gaining it shows the cursor, losing it
    // hides it.
    setCursorVisible(activeFocus);
    if (!activeFocus && !m_persistentSelection)
        deselect();
    update();
}

void QDeclarativeTextEdit::_q_clipboardChanged()
{
    // Read only when asked: asking the window system's clipboard may take a round trip, too
    // much for every field of a scene on every change.
    Q_EMIT canPasteChanged();
}

void QDeclarativeTextEdit::cursorChanged()
{
    update();
    if (m_cursor.position() != m_lastPosition) {
        m_lastPosition = m_cursor.position();
        Q_EMIT cursorPositionChanged();
    }
    // Sent without a comparison, since the rectangle can change while the position stays, for
    // instance when the text is laid out anew.
    Q_EMIT cursorRectangleChanged();
    const int start = selectionStart();
    const int end = selectionEnd();
    const bool startChanged = start != m_lastStart;
    const bool endChanged = end != m_lastEnd;
    // Stored before any of the signals below, so a handler that moves the cursor again compares
    // with current values.
    m_lastStart = start;
    m_lastEnd = end;
    if (startChanged)
        Q_EMIT selectionStartChanged();
    if (endChanged)
        Q_EMIT selectionEndChanged();
    // One signal covers both ends: select(2, 5) with the cursor at 0 reports the start, the end
    // and then the selection once.
    if (startChanged || endChanged)
        Q_EMIT selectionChanged();
}

void QDeclarativeTextEdit::updateTextOption()
{
    // Starts from the document's present option, so settings other than wrapping and alignment
    // survive.
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapMode(m_wrapMode));
    option.setAlignment(Qt::Alignment(int(m_hAlign)));
    m_document->setDefaultTextOption(option);
}

void QDeclarativeTextEdit::updateSize()
{
    // Without a width of its own the text is as wide as its lines, so it neither wraps nor
    // aligns within anything.
    m_document->setTextWidth(widthValid() ? width() : -1);
    const QSizeF natural(m_document->idealWidth(), m_document->size().height());
    // Rounded up so that a fraction of a pixel is not cut off: a width of 41.2 becomes 42.
    const QSizeF painted(qCeil(natural.width()), qCeil(natural.height()));
    if (painted != m_paintedSize) {
        // boundingRect() reads m_paintedSize, and the scene must be told before that rectangle
        // changes, so this call has to precede the assignment.
        prepareGeometryChange();
        m_paintedSize = painted;
        Q_EMIT paintedSizeChanged();
    }
    // The extra pixel leaves room for the cursor behind the last character: 42 gives an implicit
    // width of 43.
    setImplicitWidth(painted.width() + 1);
    setImplicitHeight(painted.height());

    int lines = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    // Blocks that are not laid out count no lines; the reported count still does not fall below 1.
    lines = qMax(1, lines);
    if (lines != m_lineCount) {
        m_lineCount = lines;
        Q_EMIT lineCountChanged();
    }
    update();
}

void QDeclarativeTextEdit::restartBlinking()
{
    m_blink.restart(m_cursorVisible, this);
}

qreal QDeclarativeTextEdit::verticalOffset() const
{
    // The offset turns negative when the text is taller than the item: text 50 high in a height of
    // 30 gives -20 at the bottom and -10 centred, so it sticks out above.
    switch (m_vAlign) {
    case AlignBottom:
        return height() - m_paintedSize.height();
    case AlignVCenter:
        return (height() - m_paintedSize.height()) / 2;
    case AlignTop:
        break;
    }
    return 0;
}
