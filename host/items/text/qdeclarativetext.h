/*
 * Exposes a text item to QML as properties over state held in a private object. A setter ignores
 * an unchanged value; otherwise it stores the value, lays out or repaints, and then emits its
 * signal. Line count, truncation and painted size cannot be set: they are results of the latest
 * layout, with signals of their own. The horizontal alignment, elide and wrap enumerators carry
 * Qt's numbers because the layout casts them to the Qt types.
 */
#ifndef QDECLARATIVETEXT_H
#define QDECLARATIVETEXT_H

#include "qdeclarativeitem.h"

#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

class QDeclarativeTextPrivate;

// Text in one font: plain, or rich (a subset of HTML) when the format says so or, for AutoText,
// when the text looks like markup. Plain text wraps at the item's width, stops after
// `maximumLineCount` lines and elides what does not fit; either kind is aligned in the item and
// drawn with an outline, raised or sunken in `styleColor`. The implicit size is that of the text,
// so an item without width/height is exactly as large as what it shows. Links in rich text
// report themselves through linkActivated().
class DECLARATIVEHOST_EXPORT QDeclarativeText : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(TextStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QColor styleColor READ styleColor WRITE setStyleColor NOTIFY styleColorChanged)
    Q_PROPERTY(HAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(VAlignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment NOTIFY
                   verticalAlignmentChanged)
    Q_PROPERTY(WrapMode wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY
                   maximumLineCountChanged RESET resetMaximumLineCount)
    Q_PROPERTY(TextFormat textFormat READ textFormat WRITE setTextFormat NOTIFY textFormatChanged)
    Q_PROPERTY(TextElideMode elide READ elideMode WRITE setElideMode NOTIFY elideModeChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedSizeChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(LineHeightMode lineHeightMode READ lineHeightMode WRITE setLineHeightMode NOTIFY
                   lineHeightModeChanged)
public:
    enum HAlignment {
        AlignLeft = Qt::AlignLeft,
        AlignRight = Qt::AlignRight,
        AlignHCenter = Qt::AlignHCenter,
        // Justified by the layout itself; lineOffsets() gives such lines no shift, as with
        // AlignLeft.
        AlignJustify = Qt::AlignJustify
    };
    Q_ENUM(HAlignment)
    enum VAlignment {
        // Applied by shifting the whole text with verticalOffset(), not line by line.
        AlignTop = Qt::AlignTop,
        AlignBottom = Qt::AlignBottom,
        AlignVCenter = Qt::AlignVCenter
    };
    Q_ENUM(VAlignment)
    enum TextStyle { Normal, Outline, Raised, Sunken };
    Q_ENUM(TextStyle)
    enum TextFormat {
        PlainText = Qt::PlainText,
        RichText = Qt::RichText,
        AutoText = Qt::AutoText,
        // A number of its own beside those taken from Qt; updateLayout() treats it just as it does
        // RichText.
        StyledText = 4
    };
    Q_ENUM(TextFormat)
    enum TextElideMode {
        ElideLeft = Qt::ElideLeft,
        ElideRight = Qt::ElideRight,
        ElideMiddle = Qt::ElideMiddle,
        // With this and no wrapping, the implicit width is that of the painted text and needs no
        // second layout.
        ElideNone = Qt::ElideNone
    };
    Q_ENUM(TextElideMode)
    enum WrapMode {
        // The numbers are those of QTextOption::WrapMode, to which the layout casts them; 2 is
        // left out, being ManualWrap there.
        NoWrap = 0,
        WordWrap = 1,
        WrapAnywhere = 3,
        WrapAtWordBoundaryOrAnywhere = 4,
        Wrap = WrapAtWordBoundaryOrAnywhere
    };
    Q_ENUM(WrapMode)
    enum LineHeightMode { ProportionalHeight, FixedHeight };
    Q_ENUM(LineHeightMode)

    explicit QDeclarativeText(QDeclarativeItem *parent = nullptr);
    // Defined in the .cpp, where QDeclarativeTextPrivate is a complete type, as the QScopedPointer
    // needs in order to delete it.
    ~QDeclarativeText() override;

    QString text() const;
    void setText(const QString &text);
    QFont font() const;
    void setFont(const QFont &font);
    QColor color() const;
    void setColor(const QColor &color);
    TextStyle style() const;
    void setStyle(TextStyle style);
    QColor styleColor() const;
    void setStyleColor(const QColor &color);
    HAlignment horizontalAlignment() const;
    void setHorizontalAlignment(HAlignment alignment);
    VAlignment verticalAlignment() const;
    void setVerticalAlignment(VAlignment alignment);
    WrapMode wrapMode() const;
    void setWrapMode(WrapMode mode);
    int lineCount() const;
    bool truncated() const;
    int maximumLineCount() const;
    // Takes effect on plain text only; INT_MAX, which the reset sets, means no limit.
    void setMaximumLineCount(int count);
    void resetMaximumLineCount();
    TextFormat textFormat() const;
    void setTextFormat(TextFormat format);
    TextElideMode elideMode() const;
    void setElideMode(TextElideMode mode);
    // Rounded up to whole pixels, so a text measured at 80.2 reports 81.
    qreal paintedWidth() const;
    qreal paintedHeight() const;
    qreal lineHeight() const;
    // Goes to the plain layout together with lineHeightMode; rich text does not use it.
    void setLineHeight(qreal height);
    LineHeightMode lineHeightMode() const;
    void setLineHeightMode(LineHeightMode mode);

    // Whether the text is shown as rich text (its format, or what AutoText found).
    bool isRichText() const;

    // The item's own rectangle joined with that of the text, which may stick out; with clipping
    // on, the item's rectangle alone.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    // Sent after the layout has run, so lineCountChanged() or paintedSizeChanged() may come before
    // it for the same change.
    void textChanged(const QString &text);
    void fontChanged(const QFont &font);
    void colorChanged(const QColor &color);
    void styleChanged(QDeclarativeText::TextStyle style);
    void styleColorChanged(const QColor &color);
    void horizontalAlignmentChanged(QDeclarativeText::HAlignment alignment);
    void verticalAlignmentChanged(QDeclarativeText::VAlignment alignment);
    void wrapModeChanged();
    void lineCountChanged();
    void truncatedChanged();
    void maximumLineCountChanged();
    void textFormatChanged(QDeclarativeText::TextFormat textFormat);
    void elideModeChanged(QDeclarativeText::TextElideMode mode);
    // Serves both paintedWidth and paintedHeight, and is sent once per layout even when both
    // change.
    void paintedSizeChanged();
    void lineHeightChanged(qreal lineHeight);
    void lineHeightModeChanged(QDeclarativeText::LineHeightMode mode);
    // Carries the target of the link, and is sent on the release, not on the press.
    void linkActivated(const QString &link);

protected:
    void componentComplete() override;
    // Lays out again for a new size, except while a layout is itself changing the size.
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Q_DISABLE_COPY(QDeclarativeText)
    friend class QDeclarativeTextPrivate;
    // Owned by the item; holds the property values, the latest layout and the link under a press.
    QScopedPointer<QDeclarativeTextPrivate> d;
};

#endif // QDECLARATIVETEXT_H
