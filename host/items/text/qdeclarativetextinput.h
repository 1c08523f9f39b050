/*
 * Offers a one-line text field as properties, invokable methods and change signals. Its state
 * lives in two places: text, cursor, selection, length limit, validator and mask belong to the
 * owned editor and are read through it, while colours, font, alignment, echo mode and mouse
 * behaviour are members here. The text width and scroll offset are derived, and the private update
 * methods refresh them after a change. The last announced selection and acceptability are stored
 * so that their signals go out only when the value differs.
 */
#ifndef QDECLARATIVETEXTINPUT_H
#define QDECLARATIVETEXTINPUT_H

#include "qdeclarativecursorblink_p.h"
#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

// Declarations are enough for the scoped pointers below, which keeps the editor and layout headers
// out of the users of this class.
class QDeclarativeLineEditor;
class QTextLayout;
class QValidator;

// One line of editable text.
//
// Editing, the cursor, the selection, the validator, the input mask and the maximum length work
// as in a line edit. Keys go first to the item's Keys handlers (unless they come after the item),
// then to the editing; keys the editing does not use (Up, Down, Tab) go on to the item's
// KeyNavigation and to its parents. Return or Enter with acceptable input emits accepted().
class DECLARATIVEHOST_EXPORT QDeclarativeTextInput : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY
                   selectionColorChanged)
    Q_PROPERTY(QColor selectedTextColor READ selectedTextColor WRITE setSelectedTextColor NOTIFY
                   selectedTextColorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(HAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(
        bool cursorVisible READ isCursorVisible WRITE setCursorVisible NOTIFY cursorVisibleChanged)
    Q_PROPERTY(
        int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
    Q_PROPERTY(QRect cursorRectangle READ cursorRectangle NOTIFY cursorPositionChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionStartChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionEndChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedTextChanged)
    Q_PROPERTY(int maximumLength READ maxLength WRITE setMaxLength NOTIFY maximumLengthChanged)
    Q_PROPERTY(QValidator *validator READ validator WRITE setValidator NOTIFY validatorChanged)
    Q_PROPERTY(QString inputMask READ inputMask WRITE setInputMask NOTIFY inputMaskChanged)
    Q_PROPERTY(bool acceptableInput READ hasAcceptableInput NOTIFY acceptableInputChanged)
    Q_PROPERTY(EchoMode echoMode READ echoMode WRITE setEchoMode NOTIFY echoModeChanged)
    Q_PROPERTY(QString passwordCharacter READ passwordCharacter WRITE setPasswordCharacter NOTIFY
                   passwordCharacterChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(bool activeFocusOnPress READ focusOnPress WRITE setFocusOnPress NOTIFY
                   activeFocusOnPressChanged)
    Q_PROPERTY(bool autoScroll READ autoScroll WRITE setAutoScroll NOTIFY autoScrollChanged)
    Q_PROPERTY(
        bool selectByMouse READ selectByMouse WRITE setSelectByMouse NOTIFY selectByMouseChanged)
    Q_PROPERTY(SelectionMode mouseSelectionMode READ mouseSelectionMode WRITE setMouseSelectionMode
                   NOTIFY mouseSelectionModeChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY canPasteChanged)
public:
    // The values equal the Qt alignment flags, so a number means the same side in both enums.
    enum HAlignment {
        AlignLeft = Qt::AlignLeft,
        AlignRight = Qt::AlignRight,
        AlignHCenter = Qt::AlignHCenter
    };
    Q_ENUM(HAlignment)
    // The values of QLineEdit::EchoMode.
    enum EchoMode { Normal, NoEcho, Password, PasswordEchoOnEdit };
    Q_ENUM(EchoMode)
    enum SelectionMode { SelectCharacters, SelectWords };
    Q_ENUM(SelectionMode)
    enum CursorPosition { CursorBetweenCharacters, CursorOnCharacter };
    Q_ENUM(CursorPosition)

    explicit QDeclarativeTextInput(QDeclarativeItem *parent = nullptr);
    // Defined in the source file, where the types held by the scoped pointers are complete and can
    // be deleted.
    ~QDeclarativeTextInput() override;

    QString text() const;
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor &color);
    QColor selectedTextColor() const { return m_selectedTextColor; }
    void setSelectedTextColor(const QColor &color);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    HAlignment horizontalAlignment() const { return m_hAlign; }
    void setHorizontalAlignment(HAlignment alignment);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    bool isCursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible);
    int cursorPosition() const;
    // Takes 0 up to the length of the text and ignores other values.
    void setCursorPosition(int position);
    QRect cursorRectangle() const;
    // Without a selection, both ends return the cursor position.
    int selectionStart() const;
    int selectionEnd() const;
    QString selectedText() const;
    int maxLength() const;
    void setMaxLength(int length);
    QValidator *validator() const;
    // Null removes the validator. The item listens for changes of the validator's range but does
    // not take ownership.
    void setValidator(QValidator *validator);
    QString inputMask() const;
    void setInputMask(const QString &mask);
    bool hasAcceptableInput() const;
    EchoMode echoMode() const { return m_echoMode; }
    void setEchoMode(EchoMode mode);
    QString passwordCharacter() const { return QString(m_passwordCharacter); }
    // Uses the first character of the string and ignores an empty one.
    void setPasswordCharacter(const QString &character);
    // The string as drawn: masked or empty when the echo mode hides the text, while text() still
    // returns the real content.
    QString displayText() const;
    bool focusOnPress() const { return m_focusOnPress; }
    void setFocusOnPress(bool focusOnPress);
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool autoScroll);
    bool selectByMouse() const { return m_selectByMouse; }
    // When off, a press still places the cursor, but dragging, Shift and double click select
    // nothing.
    void setSelectByMouse(bool selectByMouse);
    SelectionMode mouseSelectionMode() const { return m_mouseSelectionMode; }
    void setMouseSelectionMode(SelectionMode mode);
    bool canPaste() const;

    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectWord();
    // The ends may come in either order; the cursor lands at the second one.
    Q_INVOKABLE void select(int start, int end);
    Q_INVOKABLE void deselect();
    Q_INVOKABLE void copy();
    // Does nothing while the text is hidden, and only copies when the field is read-only.
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE int positionAt(int x) const;
    // The x is in item coordinates, with alignment and scrolling taken into account.
    Q_INVOKABLE int positionAt(int x, CursorPosition position) const;
    Q_INVOKABLE QRectF positionToRectangle(int position) const;
    // Keeps the end of the selection that the cursor is not at and moves the other one; without a
    // selection it starts from the cursor.
    Q_INVOKABLE void moveCursorSelection(int position);
    Q_INVOKABLE void moveCursorSelection(int position, SelectionMode mode);
    Q_INVOKABLE void openSoftwareInputPanel();
    Q_INVOKABLE void closeSoftwareInputPanel();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void textChanged();
    void colorChanged(const QColor &color);
    void selectionColorChanged(const QColor &color);
    void selectedTextColorChanged(const QColor &color);
    void fontChanged(const QFont &font);
    void horizontalAlignmentChanged(QDeclarativeTextInput::HAlignment alignment);
    void readOnlyChanged(bool readOnly);
    void cursorVisibleChanged(bool visible);
    // Also the notifier of cursorRectangle, so it goes out on an alignment change too, with the
    // position unchanged.
    void cursorPositionChanged();
    void selectionStartChanged();
    void selectionEndChanged();
    void selectedTextChanged();
    void maximumLengthChanged(int maximumLength);
    void validatorChanged();
    void inputMaskChanged(const QString &inputMask);
    void acceptableInputChanged();
    void echoModeChanged(QDeclarativeTextInput::EchoMode echoMode);
    void passwordCharacterChanged();
    void displayTextChanged();
    void activeFocusOnPressChanged(bool activeFocusOnPress);
    void autoScrollChanged(bool autoScroll);
    void selectByMouseChanged(bool selectByMouse);
    void mouseSelectionModeChanged(QDeclarativeTextInput::SelectionMode mode);
    // Says only that the answer may have changed; a listener has to call canPaste() to learn it.
    void canPasteChanged();
    void accepted();

protected:
    bool sceneEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void _q_textChanged();
    void _q_cursorPositionChanged();
    void _q_selectionChanged();
    void _q_activeFocusChanged(bool activeFocus);
    void _q_validatorChanged();
    void _q_clipboardChanged();

    // Lays out the display text again, and with it the implicit size and the scroll offset.
    void updateLayout();
    // Reads the finished layout and m_textWidth, so it has to run after these are up to date.
    void updateScroll();
    void updateAcceptableInput();
    // Derives the editor's mode from m_echoMode and m_passwordEchoEditing, so both must be set
    // before the call.
    void updateEditorEchoMode();
    void restartBlinking();
    // The x of the display text's start in the item's coordinates.
    qreal textOffset() const;
    // The result is in item coordinates. The position is clamped to the display text, so a value
    // out of range gives one of its ends.
    qreal cursorX(int position) const;
    // Ends the editing of a PasswordEchoOnEdit field: the text shows masked again.
    void setPasswordEchoEditing(bool editing);

    Q_DISABLE_COPY(QDeclarativeTextInput)
    QScopedPointer<QDeclarativeLineEditor> m_editor;
    // Holds displayText(), not text(), as one line that does not wrap.
    QScopedPointer<QTextLayout> m_layout;
    QDeclarativeCursorBlink m_blink;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_selectionColor = QColor(0, 0, 128);
    QColor m_selectedTextColor = Qt::white;
    QChar m_passwordCharacter = QLatin1Char('*');
    HAlignment m_hAlign = AlignLeft;
    EchoMode m_echoMode = Normal;
    SelectionMode m_mouseSelectionMode = SelectCharacters;
    // How far text too long for the item is shifted to the left. It is 0 when the text fits or
    // auto scroll is off, and at most the text width less the room for it.
    qreal m_hscroll = 0;
    // The natural width of the laid-out line, without the cursor's own width.
    qreal m_textWidth = 0;
    // The text position of the last press while a drag may follow, otherwise -1.
    int m_pressPosition = -1;
    // This and the next two hold what the selection signals last announced. They are for
    // comparison only; the current values come from the editor.
    int m_lastSelectionStart = 0;
    int m_lastSelectionEnd = 0;
    QString m_lastSelectedText;
    bool m_cursorVisible = false;
    bool m_focusOnPress = true;
    bool m_autoScroll = true;
    bool m_selectByMouse = false;
    // Matters only for PasswordEchoOnEdit: the first printable key sets it and shows the text, and
    // losing the focus or changing the echo mode clears it.
    bool m_passwordEchoEditing = false;
    // Starts as true because an editor with neither validator nor mask accepts any text, so the
    // first signal goes out when input becomes unacceptable.
    bool m_acceptableInput = true;
};

#endif // QDECLARATIVETEXTINPUT_H
