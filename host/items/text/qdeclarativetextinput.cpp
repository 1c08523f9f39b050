/*
 * Runs a one-line text field by splitting the work between a line editor, which holds the text,
 * cursor, selection and validation, and a text layout, which holds the shown string for drawing
 * and hit tests. Input events become editor calls; the editor's signals then come back to the _q_
 * slots, which refresh the layout or the scroll offset, ask for a repaint and emit the item's
 * signals. Layout, m_textWidth and m_hscroll must be refreshed in that order, since positions in
 * item coordinates are computed from them.
 */
#include "qdeclarativetextinput.h"
#include "qdeclarativelineeditor_p.h"

#include <QtCore/qmath.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qinputmethod.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextlayout.h>
#include <QtGui/qvalidator.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Walks left while the character before position belongs to a word. In "foo_bar baz", 5 gives 0,
// while 8 stays 8 because a space precedes it.
int wordStart(const QString &text, int position)
{
    while (position > 0 && isWordCharacter(text.at(position - 1)))
        --position;
    return position;
}

// Reads the character at position itself, so the length test must come first: a position at the
// end of the text returns unchanged. In "foo_bar baz", 5 gives 7.
int wordEnd(const QString &text, int position)
{
    while (position < text.length() && isWordCharacter(text.at(position)))
        ++position;
    return position;
}

// Kept free at the right edge wherever the room for text is worked out, so that a cursor after the
// last character still fits.
const qreal CursorWidth = 1;

} // namespace

QDeclarativeTextInput::QDeclarativeTextInput(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), m_editor(new QDeclarativeLineEditor), m_layout(new QTextLayout)
{
    // Without this the item counts as having nothing to draw, and paint() would not be called.
    setFlag(ItemHasNoContents, false);
    setFlag(ItemAcceptsInputMethod, true);
    setAcceptedMouseButtons(Qt::LeftButton);

    QDeclarativeLineEditor *editor = m_editor.data();
    // Unlike textEdited, textChanged also fires when the program sets the text, so setText() needs
    // no refresh of its own.
    connect(editor, &QLineEdit::textChanged, this, &QDeclarativeTextInput::_q_textChanged);
    connect(editor, &QLineEdit::cursorPositionChanged, this,
            &QDeclarativeTextInput::_q_cursorPositionChanged);
    connect(editor, &QLineEdit::selectionChanged, this,
            &QDeclarativeTextInput::_q_selectionChanged);
    // The editor tells of Return only when the input is acceptable (or could be fixed up).
    connect(editor, &QLineEdit::returnPressed, this, &QDeclarativeTextInput::accepted);
    connect(this, &QDeclarativeItem::activeFocusChanged, this,
            &QDeclarativeTextInput::_q_activeFocusChanged);
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this,
                &QDeclarativeTextInput::_q_clipboardChanged);
    }
    // Gives the still empty field its implicit height and a first line to place the cursor on.
    updateLayout();
}

QDeclarativeTextInput::~QDeclarativeTextInput()
{
    // The editor's signals would reach a half-destroyed item.
    m_editor->disconnect(this);
}

QString QDeclarativeTextInput::text() const
{
    return m_editor->text();
}

// An equal text returns early, which keeps the cursor, the selection and the undo history;
// QLineEdit::setText() resets them.
void QDeclarativeTextInput::setText(const QString &text)
{
    if (m_editor->text() == text)
        return;
    m_editor->setText(text);
}

void QDeclarativeTextInput::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged(color);
}

void QDeclarativeTextInput::setSelectionColor(const QColor &color)
{
    if (m_selectionColor == color)
        return;
    m_selectionColor = color;
    update();
    Q_EMIT selectionColorChanged(color);
}

void QDeclarativeTextInput::setSelectedTextColor(const QColor &color)
{
    if (m_selectedTextColor == color)
        return;
    m_selectedTextColor = color;
    update();
    Q_EMIT selectedTextColorChanged(color);
}

// A font changes the text's width and height, so the whole layout is redone; for the colours a
// repaint is enough.
void QDeclarativeTextInput::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    updateLayout();
    Q_EMIT fontChanged(font);
}

void QDeclarativeTextInput::setHorizontalAlignment(HAlignment alignment)
{
    if (m_hAlign == alignment)
        return;
    m_hAlign = alignment;
    updateScroll();
    update();
    Q_EMIT horizontalAlignmentChanged(alignment);
    // The cursorRectangle property notifies through this signal, and a new alignment shifts that
    // rectangle although the position stays the same.
    Q_EMIT cursorPositionChanged();
}

bool QDeclarativeTextInput::isReadOnly() const
{
    return m_editor->isReadOnly();
}

void QDeclarativeTextInput::setReadOnly(bool readOnly)
{
    if (isReadOnly() == readOnly)
        return;
    m_editor->setReadOnly(readOnly);
    setFlag(ItemAcceptsInputMethod, !readOnly);
    Q_EMIT readOnlyChanged(readOnly);
    // canPaste() depends on the read-only state as well as on the clipboard, so its signal has to
    // go out here too.
    _q_clipboardChanged();
}

void QDeclarativeTextInput::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    // Reads m_cursorVisible, so it must follow the assignment.
    restartBlinking();
    update();
    Q_EMIT cursorVisibleChanged(visible);
}

int QDeclarativeTextInput::cursorPosition() const
{
    return m_editor->cursorPosition();
}

// Positions out of range are dropped, not clamped. The length itself is valid and stands for the
// place after the last character: with "abc", 3 is taken and 4 is ignored.
void QDeclarativeTextInput::setCursorPosition(int position)
{
    if (position < 0 || position > m_editor->text().length())
        return;
    m_editor->setCursorPosition(position);
}

QRect QDeclarativeTextInput::cursorRectangle() const
{
    const QFontMetricsF metrics(m_font);
    return QRect(qFloor(cursorX(cursorPosition())), 0, int(CursorWidth), qCeil(metrics.height()));
}

// QLineEdit reports -1 when nothing is selected; the cursor position stands in for it here and in
// selectionEnd(), so equal ends mean an empty selection.
int QDeclarativeTextInput::selectionStart() const
{
    return m_editor->hasSelectedText() ? m_editor->selectionStart() : cursorPosition();
}

int QDeclarativeTextInput::selectionEnd() const
{
    return m_editor->hasSelectedText() ? m_editor->selectionEnd() : cursorPosition();
}

QString QDeclarativeTextInput::selectedText() const
{
    return m_editor->selectedText();
}

int QDeclarativeTextInput::maxLength() const
{
    return m_editor->maxLength();
}

// A limit below the current length makes QLineEdit cut the text, and that change arrives through
// _q_textChanged() before the signal below goes out.
void QDeclarativeTextInput::setMaxLength(int length)
{
    if (maxLength() == length)
        return;
    m_editor->setMaxLength(length);
    Q_EMIT maximumLengthChanged(m_editor->maxLength());
}

QValidator *QDeclarativeTextInput::validator() const
{
    // QLineEdit hands its validator out as const, while the property has a plain pointer type.
    return const_cast<QValidator *>(m_editor->validator());
}

void QDeclarativeTextInput::setValidator(QValidator *validator)
{
    if (m_editor->validator() == validator)
        return;
    // Unhooked before the swap, or later changes of the old validator would still trigger checks
    // for a field that no longer uses it.
    if (const QValidator *old = m_editor->validator())
        disconnect(old, &QValidator::changed, this, &QDeclarativeTextInput::_q_validatorChanged);
    m_editor->setValidator(validator);
    // A validator whose range changes may make the same text acceptable or not.
    if (validator)
        connect(validator, &QValidator::changed, this, &QDeclarativeTextInput::_q_validatorChanged);
    Q_EMIT validatorChanged();
    updateAcceptableInput();
}

QString QDeclarativeTextInput::inputMask() const
{
    return m_editor->inputMask();
}

void QDeclarativeTextInput::setInputMask(const QString &mask)
{
    if (inputMask() == mask)
        return;
    m_editor->setInputMask(mask);
    // The mask's blanks and separators are part of the display text, so the layout is redone even
    // when text() comes out the same.
    updateLayout();
    Q_EMIT inputMaskChanged(inputMask());
    Q_EMIT displayTextChanged();
    updateAcceptableInput();
}

bool QDeclarativeTextInput::hasAcceptableInput() const
{
    return m_editor->hasAcceptableInput();
}

// The steps depend on each other: updateEditorEchoMode() reads both members, and updateLayout()
// lays out displayText(), which starts from what the editor displays in its new mode.
void QDeclarativeTextInput::setEchoMode(EchoMode mode)
{
    if (m_echoMode == mode)
        return;
    m_echoMode = mode;
    // A field switched to PasswordEchoOnEdit therefore starts masked.
    m_passwordEchoEditing = false;
    updateEditorEchoMode();
    updateLayout();
    Q_EMIT echoModeChanged(mode);
    Q_EMIT displayTextChanged();
}

// Only the first character counts, so "ab" sets 'a'. An empty string is ignored and the old
// character stays.
void QDeclarativeTextInput::setPasswordCharacter(const QString &character)
{
    if (character.isEmpty() || character.at(0) == m_passwordCharacter)
        return;
    m_passwordCharacter = character.at(0);
    updateLayout();
    Q_EMIT passwordCharacterChanged();
    if (m_echoMode != Normal)
        Q_EMIT displayTextChanged();
}

// For masked text only the length of the editor's string is used and refilled with
// m_passwordCharacter, so "abc" shows as "***" whatever the editor itself masks with. NoEcho
// returns an empty string and so hides the length as well.
QString QDeclarativeTextInput::displayText() const
{
    const QString shown = m_editor->displayText();
    switch (m_echoMode) {
    case Normal:
        return shown;
    case NoEcho:
        return QString();
    case PasswordEchoOnEdit:
        if (m_passwordEchoEditing)
            return shown;
        break;
    case Password:
        break;
    }
    return QString(shown.length(), m_passwordCharacter);
}

void QDeclarativeTextInput::setFocusOnPress(bool focusOnPress)
{
    if (m_focusOnPress == focusOnPress)
        return;
    m_focusOnPress = focusOnPress;
    Q_EMIT activeFocusOnPressChanged(focusOnPress);
}

void QDeclarativeTextInput::setAutoScroll(bool autoScroll)
{
    if (m_autoScroll == autoScroll)
        return;
    m_autoScroll = autoScroll;
    updateScroll();
    update();
    Q_EMIT autoScrollChanged(autoScroll);
}

void QDeclarativeTextInput::setSelectByMouse(bool selectByMouse)
{
    if (m_selectByMouse == selectByMouse)
        return;
    m_selectByMouse = selectByMouse;
    Q_EMIT selectByMouseChanged(selectByMouse);
}

void QDeclarativeTextInput::setMouseSelectionMode(SelectionMode mode)
{
    if (m_mouseSelectionMode == mode)
        return;
    m_mouseSelectionMode = mode;
    Q_EMIT mouseSelectionModeChanged(mode);
}

// Asks the clipboard at the time of the call; nothing is cached. A clipboard without text gives
// false.
bool QDeclarativeTextInput::canPaste() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return !isReadOnly() && clipboard && !clipboard->text().isEmpty();
}

void QDeclarativeTextInput::selectAll()
{
    m_editor->selectAll();
}

// With the cursor at 2 in "foo_bar baz" this selects 0 to 7. Where no word character touches the
// cursor, both ends meet there and the length of 0 leaves nothing selected.
void QDeclarativeTextInput::selectWord()
{
    const QString shown = m_editor->text();
    const int start = wordStart(shown, cursorPosition());
    const int end = wordEnd(shown, cursorPosition());
    m_editor->setSelection(start, end - start);
}

// One end out of range drops the whole call. The ends may come in reverse: select(5, 2) passes a
// length of -3, which selects 2 to 5 and leaves the cursor at 2.
void QDeclarativeTextInput::select(int start, int end)
{
    const int length = m_editor->text().length();
    if (start < 0 || end < 0 || start > length || end > length)
        return;
    m_editor->setSelection(start, end - start);
}

void QDeclarativeTextInput::deselect()
{
    m_editor->deselect();
}

void QDeclarativeTextInput::copy()
{
    // The editor refuses to copy what a password field hides.
    m_editor->copy();
}

void QDeclarativeTextInput::cut()
{
    // What is hidden is neither copied nor lost: the editor would delete it all the same.
    if (m_editor->echoMode() != QLineEdit::Normal)
        return;
    if (isReadOnly())
        m_editor->copy();
    else
        m_editor->cut();
}

void QDeclarativeTextInput::paste()
{
    if (!isReadOnly())
        m_editor->paste();
}

void QDeclarativeTextInput::undo()
{
    m_editor->undo();
}

void QDeclarativeTextInput::redo()
{
    m_editor->redo();
}

int QDeclarativeTextInput::positionAt(int x) const
{
    return positionAt(x, CursorBetweenCharacters);
}

// Subtracting the text offset turns an item coordinate into a layout coordinate: when the text
// starts at 60, an x of 70 is looked up at 10. A NoEcho field answers 0 for each x, as it shows no
// characters to hit.
int QDeclarativeTextInput::positionAt(int x, CursorPosition position) const
{
    const QTextLine line = m_layout->lineAt(0);
    if (!line.isValid() || m_echoMode == NoEcho)
        return 0;
    return line.xToCursor(x - textOffset(),
                          position == CursorOnCharacter ? QTextLine::CursorOnCharacter
                                                        : QTextLine::CursorBetweenCharacters);
}

QRectF QDeclarativeTextInput::positionToRectangle(int position) const
{
    return QRectF(cursorX(position), 0, CursorWidth, QFontMetricsF(m_font).height());
}

void QDeclarativeTextInput::moveCursorSelection(int position)
{
    moveCursorSelection(position, SelectCharacters);
}

void QDeclarativeTextInput::moveCursorSelection(int position, SelectionMode mode)
{
    const QString current = m_editor->text();
    if (position < 0 || position > current.length())
        return;
    // The anchor is the end of the selection that the cursor is not at.
    int anchor = cursorPosition();
    if (m_editor->hasSelectedText())
        anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
    // Both ends grow outwards to whole words, so the direction decides which end uses which
    // helper. In "one two three" with the anchor at 5, moving to 9 selects from 4 to 13, and
    // moving to 1 selects from 7 back to 0.
    if (mode == SelectWords) {
        if (position >= anchor) {
            anchor = wordStart(current, anchor);
            position = wordEnd(current, position);
        } else {
            anchor = wordEnd(current, anchor);
            position = wordStart(current, position);
        }
    }
    // The length is negative when position lies left of the anchor. That puts the cursor at the
    // left end, from which the next call finds the anchor again.
    m_editor->setSelection(anchor, position - anchor);
}

void QDeclarativeTextInput::openSoftwareInputPanel()
{
    QGuiApplication::inputMethod()->show();
}

void QDeclarativeTextInput::closeSoftwareInputPanel()
{
    QGuiApplication::inputMethod()->hide();
}

QRectF QDeclarativeTextInput::boundingRect() const
{
    // The cursor may stand just right of the last column, and a field lower than its font still
    // shows the whole line (descenders included); only what scrolls out sideways is cut off.
    const qreal lineHeight = QFontMetricsF(m_font).height();
    return QRectF(0, 0, width() + CursorWidth, qMax(height(), lineHeight));
}

void QDeclarativeTextInput::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // Intersecting keeps a clip that is already set on the painter, and cuts off text that is
    // scrolled out sideways.
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    QVector<QTextLayout::FormatRange> selections;
    // The layout of a NoEcho field is empty, so there is nothing to highlight even while the
    // editor holds a selection.
    if (m_editor->hasSelectedText() && m_echoMode != NoEcho) {
        QTextLayout::FormatRange range;
        range.start = selectionStart();
        range.length = selectionEnd() - selectionStart();
        range.format.setBackground(m_selectionColor);
        range.format.setForeground(m_selectedTextColor);
        selections.append(range);
    }
    painter->setPen(m_color);
    // Scrolling and alignment enter only through this offset, so neither needs a new layout.
    m_layout->draw(painter, QPointF(textOffset(), 0), selections);
    if (m_cursorVisible && m_blink.isOn() && !isReadOnly()) {
        painter->fillRect(
            QRectF(cursorX(cursorPosition()), 0, CursorWidth, QFontMetricsF(m_font).height()),
            m_color);
    }
    painter->restore();
}

// The input method needs the cursor place and font as the item draws them, not those of the editor
// widget, so these are answered here. Queries about content, such as the surrounding text, go to
// the editor.
QVariant QDeclarativeTextInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return QRectF(cursorRectangle());
    case Qt::ImFont:
        return m_font;
    case Qt::ImEnabled:
        return !isReadOnly();
    default:
        return m_editor->inputMethodQuery(query);
    }
}

bool QDeclarativeTextInput::sceneEvent(QEvent *event)
{
    // The keys the field edits with (Ctrl+A, Ctrl+C, plain letters) are its own before they are
    // an application's shortcut; the editor says which those are.
    if (event->type() == QEvent::ShortcutOverride) {
        // Ignored beforehand, so that the event comes back accepted only if the editor claims the
        // key.
        event->ignore();
        m_editor->event(event);
        return true;
    }
    return QDeclarativeItem::sceneEvent(event);
}

// Offers the key to the Keys handlers, then to the editor, then to the post handler; the first
// stage that accepts it ends the chain.
void QDeclarativeTextInput::keyPressEvent(QKeyEvent *event)
{
    keyPressPreHandler(event);
    if (event->isAccepted())
        return;
    // Tab and Backtab are for KeyNavigation and the parents, never text.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab) {
        // Keys without printable text, such as the arrows or Backspace, do not start a new
        // password and leave the masked one in place.
        if (m_echoMode == PasswordEchoOnEdit && !m_passwordEchoEditing && !isReadOnly()
            && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            // The first key typed into a masked field starts it anew, shown while edited.
            setPasswordEchoEditing(true);
            // Must come before processKey(), or the key just typed would be wiped too.
            m_editor->clear();
        }
        // Accepted beforehand, so that a key still accepted after processKey() is one the editor
        // used; an ignored one goes on to the post handler.
        event->accept();
        m_editor->processKey(event);
        if (event->isAccepted()) {
            restartBlinking();
            return;
        }
    }
    keyPressPostHandler(event);
}

void QDeclarativeTextInput::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    m_editor->processInputMethod(event);
}

void QDeclarativeTextInput::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_focusOnPress)
        forceActiveFocus();
    const int position = positionAt(qRound(event->pos().x()));
    // With Shift the anchor stays and the selection stretches to the press; otherwise the press
    // drops the selection and places the cursor.
    if (m_selectByMouse && (event->modifiers() & Qt::ShiftModifier))
        moveCursorSelection(position, m_mouseSelectionMode);
    else
        setCursorPosition(position);
    // Where a drag starts from; -1 means that no drag is under way.
    m_pressPosition = position;
    event->accept();
}

void QDeclarativeTextInput::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_selectByMouse || m_pressPosition < 0)
        return;
    const int position = positionAt(qRound(event->pos().x()));
    if (m_mouseSelectionMode == SelectWords) {
        // Drops the selection made by the previous move, so that moveCursorSelection() anchors at
        // the press and not at an end already widened to a word.
        setCursorPosition(m_pressPosition);
        moveCursorSelection(position, SelectWords);
    } else {
        // Dragging from 8 back to 3 passes a length of -5: 3 to 8 is selected, with the cursor at
        // 3.
        m_editor->setSelection(m_pressPosition, position - m_pressPosition);
    }
}

void QDeclarativeTextInput::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_pressPosition = -1;
}

void QDeclarativeTextInput::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Without mouse selection a double click is just one more press.
    if (!m_selectByMouse) {
        mousePressEvent(event);
        return;
    }
    setCursorPosition(positionAt(qRound(event->pos().x())));
    selectWord();
    // Ends the drag, so that a small move before the release does not replace the selected word.
    m_pressPosition = -1;
    event->accept();
}

void QDeclarativeTextInput::timerEvent(QTimerEvent *event)
{
    // Timer events that the blink does not take as its own belong to the base class.
    if (!m_blink.toggle(event)) {
        QDeclarativeItem::timerEvent(event);
        return;
    }
    update();
}

void QDeclarativeTextInput::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeItem::geometryChanged(newGeometry, oldGeometry);
    // The room for text follows the width. The layout does not, since its line never wraps, so
    // only the scroll offset is worked out again.
    updateScroll();
    update();
}

void QDeclarativeTextInput::_q_textChanged()
{
    // Comes before the signals, so that their handlers read positions and sizes of the new text.
    updateLayout();
    Q_EMIT textChanged();
    Q_EMIT displayTextChanged();
    updateAcceptableInput();
}

void QDeclarativeTextInput::_q_cursorPositionChanged()
{
    updateScroll();
    restartBlinking();
    update();
    Q_EMIT cursorPositionChanged();
    // Without a selection both of its ends are the cursor position, so they move with the cursor
    // although the editor's selection has not changed.
    _q_selectionChanged();
}

// Compares with the values last announced and emits only for those that differ. Each new value is
// stored before its signal, so a handler that changes the selection again compares with current
// values.
void QDeclarativeTextInput::_q_selectionChanged()
{
    const int start = selectionStart();
    const int end = selectionEnd();
    const QString selected = selectedText();
    update();
    if (start != m_lastSelectionStart) {
        m_lastSelectionStart = start;
        Q_EMIT selectionStartChanged();
    }
    if (end != m_lastSelectionEnd) {
        m_lastSelectionEnd = end;
        Q_EMIT selectionEndChanged();
    }
    if (selected != m_lastSelectedText) {
        m_lastSelectedText = selected;
        Q_EMIT selectedTextChanged();
    }
}

void QDeclarativeTextInput::_q_activeFocusChanged(bool activeFocus)
{
    setCursorVisible(activeFocus);
    if (!activeFocus) {
        // Leaving the field ends the edit: the selection goes and a password shows masked.
        m_editor->deselect();
        if (m_passwordEchoEditing)
            setPasswordEchoEditing(false);
    }
}

void QDeclarativeTextInput::_q_validatorChanged()
{
    updateAcceptableInput();
}

void QDeclarativeTextInput::_q_clipboardChanged()
{
    // Read only when asked: asking the window system's clipboard may take a round trip, too
    // much for every field of a scene on every change.
    Q_EMIT canPasteChanged();
}

void QDeclarativeTextInput::updateLayout()
{
    prepareGeometryChange();
    m_layout->clearLayout();
    m_layout->setText(displayText());
    m_layout->setFont(m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid()) {
        // A width far beyond usual text, together with NoWrap, keeps the text on one line starting
        // at 0; aligning it is left to textOffset().
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        m_textWidth = line.naturalTextWidth();
    } else {
        m_textWidth = 0;
    }
    m_layout->endLayout();

    const QFontMetricsF metrics(m_font);
    // Set only after endLayout(), because a resize reaches updateScroll() through
    // geometryChanged() and reads the layout. A text 40.2 wide asks for 42: 41.2 with the cursor,
    // rounded up.
    setImplicitWidth(qCeil(m_textWidth + CursorWidth));
    setImplicitHeight(qCeil(metrics.height()));
    updateScroll();
    update();
}

// With a width of 101 there is room for 100. If the text is 250 wide and the cursor moves to 180,
// the offset goes from 0 to 80; moving the cursor back to 50 then makes it 50.
void QDeclarativeTextInput::updateScroll()
{
    const qreal available = width() - CursorWidth;
    if (!m_autoScroll || m_textWidth <= available) {
        m_hscroll = 0;
        return;
    }
    // Keep the cursor in view, moving the text as little as possible.
    const QTextLine line = m_layout->lineAt(0);
    const int shownLength = m_layout->text().length();
    const qreal x = line.isValid() ? line.cursorToX(qMin(cursorPosition(), shownLength)) : 0;
    if (x - m_hscroll > available)
        m_hscroll = x - available;
    else if (x < m_hscroll)
        m_hscroll = x;
    // Leaves no gap at the right after the text shrinks: at 120 wide with room for 100, an offset
    // of 80 comes down to 20. The upper bound is positive, as text that fits has returned above.
    m_hscroll = qBound<qreal>(0, m_hscroll, m_textWidth - available);
}

void QDeclarativeTextInput::updateAcceptableInput()
{
    const bool acceptable = hasAcceptableInput();
    if (acceptable == m_acceptableInput)
        return;
    m_acceptableInput = acceptable;
    Q_EMIT acceptableInputChanged();
}

void QDeclarativeTextInput::updateEditorEchoMode()
{
    // The editor masks whenever the text is hidden: it then refuses to copy it and moves by
    // whole fields rather than by the hidden words.
    const bool shown =
        m_echoMode == Normal || (m_echoMode == PasswordEchoOnEdit && m_passwordEchoEditing);
    m_editor->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void QDeclarativeTextInput::restartBlinking()
{
    m_blink.restart(m_cursorVisible, this);
}

// Alignment counts only while the text fits: with room for 100 and a text 40 wide, AlignRight
// gives 60 and AlignHCenter 30. Longer text starts at the left edge, shifted by the scroll offset
// if auto scroll is on.
qreal QDeclarativeTextInput::textOffset() const
{
    const qreal available = width() - CursorWidth;
    if (m_textWidth > available)
        return m_autoScroll ? -m_hscroll : 0;
    switch (m_hAlign) {
    case AlignRight:
        return available - m_textWidth;
    case AlignHCenter:
        return (available - m_textWidth) / 2;
    case AlignLeft:
        break;
    }
    return 0;
}

qreal QDeclarativeTextInput::cursorX(int position) const
{
    const QTextLine line = m_layout->lineAt(0);
    const int shownLength = m_layout->text().length();
    // The display text can be shorter than the text, as it is in a NoEcho field, where this clamp
    // keeps the cursor at the start.
    const qreal x = line.isValid() ? line.cursorToX(qBound(0, position, shownLength)) : 0;
    return x + textOffset();
}

// The flag is set first because the editor's mode and displayText() both depend on it; the layout
// comes last because it is built from them.
void QDeclarativeTextInput::setPasswordEchoEditing(bool editing)
{
    m_passwordEchoEditing = editing;
    updateEditorEchoMode();
    updateLayout();
    Q_EMIT displayTextChanged();
}
