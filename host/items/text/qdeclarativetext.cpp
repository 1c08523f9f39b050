/*
 * Lays out, measures and paints a text item. Setters that affect the layout run updateLayout(),
 * which takes the rich path over a QTextDocument or the plain path over QDeclarativeTextLayout and
 * stores the painted size, line count and truncation. Painting, bounds and link lookup read those
 * results and place the text by verticalOffset(), so what is drawn and what can be clicked agree.
 * Nothing is laid out until the component is complete; colour and style changes need only a
 * repaint.
 */
#include "qdeclarativetext.h"
#include "qdeclarativetext_p.h"

#include <QtCore/qmath.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextlayout.h>
#include <QtGui/qtextobject.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

// Where the style colour is drawn, under the text.
QList<QPointF> styleOffsets(QDeclarativeText::TextStyle style)
{
    // paint() draws one copy in the style colour for each offset, then the text itself on top:
    // four copies for an outline, one a pixel below for Raised, one a pixel above for Sunken and
    // none for Normal.
    switch (style) {
    case QDeclarativeText::Outline:
        return {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    case QDeclarativeText::Raised:
        return {{0, 1}};
    case QDeclarativeText::Sunken:
        return {{0, -1}};
    case QDeclarativeText::Normal:
        break;
    }
    return {};
}

} // namespace

void QDeclarativeTextPrivate::updateLayout()
{
    // Setting the implicit size below can resize the item, and geometryChanged() then calls back
    // here; inLayout turns that inner call into a no-op instead of a recursion.
    if (inLayout || !q->isComponentComplete())
        return;
    inLayout = true;
    // The scene has to be told while the old layout results, which textRect() reads, are still in
    // place.
    q->prepareGeometryChange();
    richText = format == QDeclarativeText::RichText || format == QDeclarativeText::StyledText
        || (format == QDeclarativeText::AutoText && Qt::mightBeRichText(text));
    const int oldLineCount = lineCount;
    const bool oldTruncated = truncated;
    QSizeF painted;
    qreal natural = 0;
    if (richText) {
        layoutRichText(&painted, &natural);
    } else {
        document.reset();
        layoutPlainText(&painted, &natural);
    }
    // Only rich text has links to press.
    q->setAcceptedMouseButtons(richText && text.contains(QLatin1String("href"), Qt::CaseInsensitive)
                                   ? Qt::LeftButton
                                   : Qt::NoButton);
    painted = QSizeF(qCeil(painted.width()), qCeil(painted.height()));
    const bool sizeChanged = painted != paintedSize;
    paintedSize = painted;
    // The width asked for is that of the unwrapped text, but the height is that of the lines as
    // laid out, so wrapping in a narrow item raises the implicit height.
    q->setImplicitWidth(qCeil(natural));
    q->setImplicitHeight(painted.height());
    qreal ascent = layout.firstAscent();
    if (richText) {
        const QTextBlock block = document->firstBlock();
        ascent = block.layout() && block.layout()->lineCount() > 0
            ? block.layout()->lineAt(0).ascent()
            : QFontMetricsF(font).ascent();
    }
    // Comes after the implicit size and paintedSize are set, because verticalOffset() works from
    // the item's height and the painted height.
    q->setBaselineOffset(verticalOffset() + ascent);
    q->update();
    inLayout = false;
    // Signals go out once inLayout is cleared and the results are stored, so a handler can read
    // them or set a property that lays out again.
    if (sizeChanged)
        Q_EMIT q->paintedSizeChanged();
    if (oldLineCount != lineCount)
        Q_EMIT q->lineCountChanged();
    if (oldTruncated != truncated)
        Q_EMIT q->truncatedChanged();
}

// Only the font, alignment, wrap mode and width shape a rich text. The line limit, elision and
// line height are not read here, which is why truncated ends up false.
void QDeclarativeTextPrivate::layoutRichText(QSizeF *painted, qreal *natural)
{
    if (!document) {
        document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        document->setDocumentMargin(0);
    }
    document->setDefaultFont(font);
    QTextOption option;
    option.setAlignment(Qt::Alignment(int(hAlign)));
    option.setWrapMode(QTextOption::WrapMode(int(wrapMode)));
    document->setDefaultTextOption(option);
    document->setHtml(text);
    // A width of -1 lifts the limit left by an earlier layout, so that idealWidth() measures the
    // text unwrapped.
    document->setTextWidth(-1);
    *natural = document->idealWidth();
    // Within a given width the document aligns (and wraps) the lines itself.
    if (q->widthValid())
        document->setTextWidth(q->width());
    *painted =
        QSizeF(qMin(document->idealWidth(), document->size().width()), document->size().height());
    lineCount = 0;
    // Blocks are paragraphs, and a wrapped one holds several lines: two paragraphs of 3 and 1
    // lines count as 4.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout())
            lineCount += block.layout()->lineCount();
    }
    truncated = false;
}

void QDeclarativeTextPrivate::layoutPlainText(QSizeF *painted, qreal *natural)
{
    QDeclarativeTextLayout::Options options;
    options.font = font;
    options.wrapMode = QTextOption::WrapMode(int(wrapMode));
    // A value of -1 stands for no limit, here and for the height and line count below.
    options.width = q->widthValid() ? q->width() : -1;
    options.height = q->heightValid() ? q->height() : -1;
    options.maximumLineCount = maximumLineCount == INT_MAX ? -1 : maximumLineCount;
    options.elide = Qt::TextElideMode(int(elide));
    options.justify = hAlign == QDeclarativeText::AlignJustify;
    options.lineHeight = lineHeight;
    options.fixedLineHeight = lineHeightMode == QDeclarativeText::FixedHeight;
    layout.layout(text, options);
    *painted = layout.size();
    *natural = painted->width();
    if (options.width >= 0 && (wraps() || elide != QDeclarativeText::ElideNone)) {
        // The implicit width is the text's own, unwrapped and whole.
        QDeclarativeTextLayout whole;
        // A text 300 wide that wraps to 110 in an item 120 wide still gets an implicit width of
        // 300 from this second layout; the first would report 110.
        options.width = -1;
        options.height = -1;
        whole.layout(text, options);
        *natural = whole.size().width();
    }
    lineCount = layout.lineCount();
    truncated = layout.truncated();
}

qreal QDeclarativeTextPrivate::verticalOffset() const
{
    // Negative when the text is taller than the item: with a height of 20 and a painted height of
    // 30, AlignBottom gives -10 and AlignVCenter -5, so the text sticks out at the top or at both
    // ends.
    const qreal free = q->height() - paintedSize.height();
    switch (vAlign) {
    case QDeclarativeText::AlignBottom:
        return qRound(free);
    case QDeclarativeText::AlignVCenter:
        return qRound(free / 2);
    case QDeclarativeText::AlignTop:
        break;
    }
    return 0;
}

QList<qreal> QDeclarativeTextPrivate::lineOffsets() const
{
    QList<qreal> offsets;
    const qreal width = q->width();
    const QList<qreal> widths = layout.lineWidths();
    for (qreal lineWidth : widths) {
        // Left-aligned and justified lines stay at 0. In a width of 100, a line of 60 starts at 40
        // when right-aligned and at 20 when centred; a line of 140 starts at -40 or -20.
        qreal dx = 0;
        if (hAlign == QDeclarativeText::AlignRight)
            dx = qRound(width - lineWidth);
        else if (hAlign == QDeclarativeText::AlignHCenter)
            dx = qRound((width - lineWidth) / 2);
        offsets.append(dx);
    }
    return offsets;
}

QRectF QDeclarativeTextPrivate::textRect() const
{
    const qreal dy = verticalOffset();
    QRectF rect;
    if (richText) {
        rect = QRectF(0, dy, qMax(document->size().width(), paintedSize.width()),
                      paintedSize.height());
    } else {
        const QList<qreal> offsets = lineOffsets();
        const QList<qreal> widths = layout.lineWidths();
        // Covers the lines where they are drawn as well as the painted width: one centred line of
        // 140 in an item of 100 starts at -20, so the rectangle runs from -20 to 140 before the
        // margin.
        qreal left = 0;
        qreal right = paintedSize.width();
        for (int i = 0; i < offsets.size(); ++i) {
            left = qMin(left, offsets.at(i));
            right = qMax(right, offsets.at(i) + widths.at(i));
        }
        rect = QRectF(left, dy, right - left, paintedSize.height());
    }
    // Glyphs may reach a little past their advance (italics), and a style draws a pixel out.
    const qreal margin = style == QDeclarativeText::Normal ? 2 : 3;
    return rect.adjusted(-margin, -margin, margin, margin);
}

QString QDeclarativeTextPrivate::linkAt(const QPointF &pos) const
{
    if (!richText || !document)
        return QString();
    // The document is drawn verticalOffset() below the item's top, so the position is moved up by
    // as much to reach the document's own coordinates.
    return document->documentLayout()->anchorAt(pos - QPointF(0, verticalOffset()));
}

QDeclarativeText::QDeclarativeText(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeTextPrivate(this))
{
    setFlag(ItemHasNoContents, false);
    d->updateLayout();
}

QDeclarativeText::~QDeclarativeText() = default;

QString QDeclarativeText::text() const
{
    return d->text;
}

// The layout runs before the signal, so in a complete item a textChanged() handler already finds
// the line count and painted size of the new text. The other setters that lay out keep the same
// order.
void QDeclarativeText::setText(const QString &text)
{
    if (d->text == text)
        return;
    d->text = text;
    d->updateLayout();
    Q_EMIT textChanged(d->text);
}

QFont QDeclarativeText::font() const
{
    return d->font;
}

void QDeclarativeText::setFont(const QFont &font)
{
    if (d->font == font)
        return;
    d->font = font;
    d->updateLayout();
    Q_EMIT fontChanged(d->font);
}

QColor QDeclarativeText::color() const
{
    return d->color;
}

void QDeclarativeText::setColor(const QColor &color)
{
    if (d->color == color)
        return;
    d->color = color;
    update();
    Q_EMIT colorChanged(d->color);
}

QDeclarativeText::TextStyle QDeclarativeText::style() const
{
    return d->style;
}

// The geometry call has to come while the old style still decides the margin in textRect(). The
// lines themselves do not change, so no layout follows.
void QDeclarativeText::setStyle(TextStyle style)
{
    if (d->style == style)
        return;
    prepareGeometryChange(); // a style draws a pixel beyond the text
    d->style = style;
    update();
    Q_EMIT styleChanged(style);
}

QColor QDeclarativeText::styleColor() const
{
    return d->styleColor;
}

void QDeclarativeText::setStyleColor(const QColor &color)
{
    if (d->styleColor == color)
        return;
    d->styleColor = color;
    update();
    Q_EMIT styleColorChanged(color);
}

QDeclarativeText::HAlignment QDeclarativeText::horizontalAlignment() const
{
    return d->hAlign;
}

void QDeclarativeText::setHorizontalAlignment(HAlignment alignment)
{
    if (d->hAlign == alignment)
        return;
    d->hAlign = alignment;
    d->updateLayout();
    Q_EMIT horizontalAlignmentChanged(alignment);
}

QDeclarativeText::VAlignment QDeclarativeText::verticalAlignment() const
{
    return d->vAlign;
}

// The lines stay as they are, but the baseline offset moves with verticalOffset() and is set in
// updateLayout().
void QDeclarativeText::setVerticalAlignment(VAlignment alignment)
{
    if (d->vAlign == alignment)
        return;
    d->vAlign = alignment;
    d->updateLayout();
    Q_EMIT verticalAlignmentChanged(alignment);
}

QDeclarativeText::WrapMode QDeclarativeText::wrapMode() const
{
    return d->wrapMode;
}

void QDeclarativeText::setWrapMode(WrapMode mode)
{
    if (d->wrapMode == mode)
        return;
    d->wrapMode = mode;
    d->updateLayout();
    Q_EMIT wrapModeChanged();
}

int QDeclarativeText::lineCount() const
{
    return d->lineCount;
}

bool QDeclarativeText::truncated() const
{
    return d->truncated;
}

int QDeclarativeText::maximumLineCount() const
{
    return d->maximumLineCount;
}

void QDeclarativeText::setMaximumLineCount(int count)
{
    // A negative limit becomes 0. No limit is INT_MAX, which layoutPlainText() passes on as -1.
    count = qMax(0, count);
    if (d->maximumLineCount == count)
        return;
    d->maximumLineCount = count;
    d->updateLayout();
    Q_EMIT maximumLineCountChanged();
}

void QDeclarativeText::resetMaximumLineCount()
{
    setMaximumLineCount(INT_MAX);
}

QDeclarativeText::TextFormat QDeclarativeText::textFormat() const
{
    return d->format;
}

void QDeclarativeText::setTextFormat(TextFormat format)
{
    if (d->format == format)
        return;
    d->format = format;
    d->updateLayout();
    Q_EMIT textFormatChanged(format);
}

QDeclarativeText::TextElideMode QDeclarativeText::elideMode() const
{
    return d->elide;
}

void QDeclarativeText::setElideMode(TextElideMode mode)
{
    if (d->elide == mode)
        return;
    d->elide = mode;
    d->updateLayout();
    Q_EMIT elideModeChanged(mode);
}

qreal QDeclarativeText::paintedWidth() const
{
    return d->paintedSize.width();
}

qreal QDeclarativeText::paintedHeight() const
{
    return d->paintedSize.height();
}

qreal QDeclarativeText::lineHeight() const
{
    return d->lineHeight;
}

void QDeclarativeText::setLineHeight(qreal height)
{
    // Adding 1 to both sides keeps qFuzzyCompare() usable at zero, where its relative test breaks
    // down. A height of 0 is accepted; negative ones are ignored.
    if (height < 0 || qFuzzyCompare(d->lineHeight + 1, height + 1))
        return;
    d->lineHeight = height;
    d->updateLayout();
    Q_EMIT lineHeightChanged(height);
}

QDeclarativeText::LineHeightMode QDeclarativeText::lineHeightMode() const
{
    return d->lineHeightMode;
}

void QDeclarativeText::setLineHeightMode(LineHeightMode mode)
{
    if (d->lineHeightMode == mode)
        return;
    d->lineHeightMode = mode;
    d->updateLayout();
    Q_EMIT lineHeightModeChanged(mode);
}

bool QDeclarativeText::isRichText() const
{
    return d->richText;
}

// Values set during creation are stored without a layout; this one serves them all.
void QDeclarativeText::componentComplete()
{
    QDeclarativeItem::componentComplete();
    d->updateLayout();
}

void QDeclarativeText::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeItem::geometryChanged(newGeometry, oldGeometry);
    // Wrapping, eliding and the alignments all depend on the size.
    d->updateLayout();
}

QRectF QDeclarativeText::boundingRect() const
{
    // Text larger than the item still shows (unless clipped), so it is part of the item.
    const QRectF itemRect = QDeclarativeItem::boundingRect();
    return clip() ? itemRect : itemRect.united(d->textRect());
}

void QDeclarativeText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (d->text.isEmpty())
        return;
    painter->save();
    if (clip())
        painter->setClipRect(QDeclarativeItem::boundingRect(), Qt::IntersectClip);
    painter->setFont(d->font);
    const qreal dy = d->verticalOffset();
    const QList<QPointF> offsets = styleOffsets(d->style);
    if (d->richText) {
        painter->translate(0, dy);
        QAbstractTextDocumentLayout::PaintContext context;
        // The style copies go first, so that the text in its own colour covers them. Each shift is
        // undone, or the next offset would add to it.
        for (const QPointF &offset : offsets) {
            painter->translate(offset);
            context.palette.setColor(QPalette::Text, d->styleColor);
            d->document->documentLayout()->draw(painter, context);
            painter->translate(-offset);
        }
        context.palette.setColor(QPalette::Text, d->color);
        d->document->documentLayout()->draw(painter, context);
    } else {
        const QList<qreal> lineOffsets = d->lineOffsets();
        painter->setPen(d->styleColor);
        for (const QPointF &offset : offsets)
            d->layout.draw(painter, QPointF(0, dy) + offset, lineOffsets);
        painter->setPen(d->color);
        d->layout.draw(painter, QPointF(0, dy), lineOffsets);
    }
    painter->restore();
}

// updateLayout() accepts the left button only for rich text that contains href. Accepting the
// press makes this item the mouse grabber, so the release arrives here too.
void QDeclarativeText::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A press off a link belongs to whatever lies below the text.
    d->pressedLink = d->linkAt(event->pos());
    if (d->pressedLink.isEmpty())
        event->ignore();
    else
        event->accept();
}

void QDeclarativeText::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const QString link = d->linkAt(event->pos());
    // Press and release must hit the same link, so dragging off it before letting go cancels the
    // click.
    if (!link.isEmpty() && link == d->pressedLink)
        Q_EMIT linkActivated(link);
    d->pressedLink.clear();
    event->accept();
}
