/*
 * Exposes an editable text field through Qt properties, signals and invokable methods. Its state
 * is split: the document holds the content and the text margin, one cursor holds position and
 * selection, and members hold the options. Setters of those options return early on an unchanged
 * value, otherwise store it, apply it and emit the notify signal. Font, wrap mode and horizontal
 * alignment are pushed into the document, while colours and vertical alignment are applied outside
 * it when painting. The last reported cursor values are kept as members so that changes can be
 * told apart from repeats.
 */
#ifndef QDECLARATIVETEXTEDIT_H
#define QDECLARATIVETEXTEDIT_H

#include "qdeclarativecursorblink_p.h"
#include "qdeclarativeitem.h"

#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qtextcursor.h>
#include <QtGui/qtextoption.h>

class QTextDocument;

// Editable text of many lines, plain or rich, held in a text document.
//
// Keys go first to the item's Keys handlers (unless they come after it), then to the editing;
// what the editing does not use goes on to the item's KeyNavigation and parents. With a width the
// text wraps as `wrapMode` says; without one it is as wide as its longest line.
class DECLARATIVEHOST_EXPORT QDeclarativeTextEdit : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(TextFormat textFormat READ textFormat WRITE setTextFormat NOTIFY textFormatChanged)
    Q_PROPERTY(WrapMode wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY
                   selectionColorChanged)
    Q_PROPERTY(QColor selectedTextColor READ selectedTextColor WRITE setSelectedTextColor NOTIFY
                   selectedTextColorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(HAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(VAlignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment NOTIFY
                   verticalAlignmentChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(
        bool cursorVisible READ isCursorVisible WRITE setCursorVisible NOTIFY cursorVisibleChanged)
    Q_PROPERTY(
        int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
    Q_PROPERTY(QRect cursorRectangle READ cursorRectangle NOTIFY cursorRectangleChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionStartChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionEndChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(bool activeFocusOnPress READ focusOnPress WRITE setFocusOnPress NOTIFY
                   activeFocusOnPressChanged)
    Q_PROPERTY(bool persistentSelection READ persistentSelection WRITE setPersistentSelection NOTIFY
                   persistentSelectionChanged)
    Q_PROPERTY(qreal textMargin READ textMargin WRITE setTextMargin NOTIFY textMarginChanged)
    Q_PROPERTY(
        bool selectByMouse READ selectByMouse WRITE setSelectByMouse NOTIFY selectByMouseChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedSizeChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY canPasteChanged)
public:
    // The values equal Qt's alignment flags, because updateTextOption() casts them straight into
    // the document's option. A value that Qt does not know would break that cast.
    enum HAlignment {
        AlignLeft = Qt::AlignLeft,
        AlignRight = Qt::AlignRight,
        AlignHCenter = Qt::AlignHCenter,
        AlignJustify = Qt::AlignJustify
    };
    Q_ENUM(HAlignment)
    enum VAlignment {
        // These are not handed to the document, which has no vertical alignment; verticalOffset()
        // turns them into a shift of the whole text.
        AlignTop = Qt::AlignTop,
        AlignBottom = Qt::AlignBottom,
        AlignVCenter = Qt::AlignVCenter
    };
    Q_ENUM(VAlignment)
    enum TextFormat { PlainText = Qt::PlainText, RichText = Qt::RichText, AutoText = Qt::AutoText };
    Q_ENUM(TextFormat)
    enum WrapMode {
        // Cast directly to QTextOption::WrapMode, so each value has to stay equal to its
        // counterpart there.
        NoWrap = QTextOption::NoWrap,
        WordWrap = QTextOption::WordWrap,
        WrapAnywhere = QTextOption::WrapAnywhere,
        WrapAtWordBoundaryOrAnywhere = QTextOption::WrapAtWordBoundaryOrAnywhere,
        // A second name for the value above, so the two cannot be told apart when the mode is read
        // back.
        Wrap = QTextOption::WrapAtWordBoundaryOrAnywhere
    };
    Q_ENUM(WrapMode)
    enum SelectionMode { SelectCharacters, SelectWords };
    Q_ENUM(SelectionMode)

    explicit QDeclarativeTextEdit(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeTextEdit() override;

    QString text() const;
    void setText(const QString &text);
    // Gives the format that was asked for: AutoText stays AutoText, whatever the current text was
    // taken for.
    TextFormat textFormat() const { return m_format; }
    void setTextFormat(TextFormat format);
    WrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(WrapMode mode);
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
    VAlignment verticalAlignment() const { return m_vAlign; }
    void setVerticalAlignment(VAlignment alignment);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool isCursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible);
    int cursorPosition() const { return m_cursor.position(); }
    void setCursorPosition(int position);
    QRect cursorRectangle() const;
    // Without a selection the start and the end both equal the cursor position, so a plain cursor
    // move changes them as well.
    int selectionStart() const { return m_cursor.selectionStart(); }
    int selectionEnd() const { return m_cursor.selectionEnd(); }
    QString selectedText() const;
    bool focusOnPress() const { return m_focusOnPress; }
    void setFocusOnPress(bool focusOnPress);
    bool persistentSelection() const { return m_persistentSelection; }
    void setPersistentSelection(bool persistent);
    qreal textMargin() const;
    void setTextMargin(qreal margin);
    bool selectByMouse() const { return m_selectByMouse; }
    void setSelectByMouse(bool selectByMouse);
    int lineCount() const { return m_lineCount; }
    qreal paintedWidth() const { return m_paintedSize.width(); }
    qreal paintedHeight() const { return m_paintedSize.height(); }
    bool canPaste() const;

    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectWord();
    Q_INVOKABLE void select(int start, int end);
    Q_INVOKABLE void deselect();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    // Takes a point in item coordinates, with the vertical alignment accounted for;
    // positionToRectangle() goes the other way and answers in the same coordinates.
    Q_INVOKABLE int positionAt(int x, int y) const;
    // Returns a null rectangle when the position lies in no block of the document.
    Q_INVOKABLE QRectF positionToRectangle(int position) const;
    Q_INVOKABLE void moveCursorSelection(int position);
    // Keeps the anchor and moves the cursor. With SelectWords the anchor may move too, to the edge
    // of its word, so that whole words are selected.
    Q_INVOKABLE void moveCursorSelection(int position, SelectionMode mode);

    // The document stays owned by the item. An edit made directly on it updates text and sizes
    // through contentsChanged, but does not run cursorChanged().
    QTextDocument *document() const { return m_document; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void textChanged(const QString &text);
    void textFormatChanged(QDeclarativeTextEdit::TextFormat format);
    void wrapModeChanged();
    void colorChanged(const QColor &color);
    void selectionColorChanged(const QColor &color);
    void selectedTextColorChanged(const QColor &color);
    void fontChanged(const QFont &font);
    void horizontalAlignmentChanged(QDeclarativeTextEdit::HAlignment alignment);
    void verticalAlignmentChanged(QDeclarativeTextEdit::VAlignment alignment);
    void readOnlyChanged(bool readOnly);
    void cursorVisibleChanged(bool visible);
    void cursorPositionChanged();
    void cursorRectangleChanged();
    void selectionStartChanged();
    void selectionEndChanged();
    void selectionChanged();
    void activeFocusOnPressChanged(bool activeFocusOnPress);
    void persistentSelectionChanged(bool persistentSelection);
    void textMarginChanged(qreal textMargin);
    void selectByMouseChanged(bool selectByMouse);
    void lineCountChanged();
    void paintedSizeChanged();
    // Says that the answer may have changed, not that it has: it is sent without comparing, and a
    // reader has to call canPaste() again.
    void canPasteChanged();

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
    // Edits or moves for one key; false for a key the editing does not use.
    bool editByKey(QKeyEvent *event);
    // Whether editByKey() would use the key: such a key is the edit's before any shortcut.
    bool usesKey(const QKeyEvent *event) const;
    void _q_contentsChanged();
    void _q_activeFocusChanged(bool activeFocus);
    void _q_clipboardChanged();
    // Tells of what a move of the cursor or the anchor changed.
    void cursorChanged();
    // Measures the document and updates painted size, implicit size and line count. Has to follow
    // whatever alters the layout, and updateTextOption() where both are needed.
    void updateSize();
    void updateTextOption();
    void restartBlinking();
    bool isRich(const QString &text) const;
    qreal verticalOffset() const;

    Q_DISABLE_COPY(QDeclarativeTextEdit)
    QTextDocument *m_document;
    // Holds the anchor as well as the position, so it is the selection too. The document shifts it
    // along when text before it is inserted or removed.
    QTextCursor m_cursor;
    QDeclarativeCursorBlink m_blink;
    // What text() returns and what setText() compares with: the string last set or, after an edit,
    // the one read from the document.
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_selectionColor = QColor(0, 0, 128);
    QColor m_selectedTextColor = Qt::white;
    QSizeF m_paintedSize;
    TextFormat m_format = AutoText;
    WrapMode m_wrapMode = NoWrap;
    HAlignment m_hAlign = AlignLeft;
    VAlignment m_vAlign = AlignTop;
    // The position and selection ends that cursorChanged() last reported. They start at 0, where
    // the cursor of an empty document stands.
    int m_lastPosition = 0;
    int m_lastStart = 0;
    int m_lastEnd = 0;
    int m_lineCount = 1;
    // Where the left button went down, used as the anchor of a drag; -1 while no drag can go on.
    int m_pressPosition = -1;
    // Whether the loaded content was taken as HTML. It decides how edits are read back and whether
    // copying and pasting keep formatting.
    bool m_rich = false;
    bool m_readOnly = false;
    // Necessary but not sufficient for a visible cursor: paint() also wants the blink in its on
    // phase and the text not to be read-only.
    bool m_cursorVisible = false;
    bool m_focusOnPress = true;
    // When true, the selection and its highlight survive the loss of focus; when false, losing
    // focus clears the selection.
    bool m_persistentSelection = true;
    bool m_selectByMouse = false;
    // True only while setText() loads the document, to keep _q_contentsChanged() from treating the
    // load as an edit.
    bool m_settingText = false;
};

#endif // QDECLARATIVETEXTEDIT_H
