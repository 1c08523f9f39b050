#include "qdeclarativetext.h"

#include <QtCore/qmath.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

QDeclarativeText::QDeclarativeText(QDeclarativeItem *parent) : QDeclarativeItem(parent)
{
    setFlag(ItemHasNoContents, false);
    updateLayout();
}

QDeclarativeText::~QDeclarativeText() = default;

QString QDeclarativeText::text() const
{
    return m_text;
}

void QDeclarativeText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateLayout();
    Q_EMIT textChanged(m_text);
}

QColor QDeclarativeText::color() const
{
    return m_color;
}

void QDeclarativeText::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged(m_color);
}

QFont QDeclarativeText::font() const
{
    return m_font;
}

void QDeclarativeText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    updateLayout();
    Q_EMIT fontChanged(m_font);
}

qreal QDeclarativeText::paintedWidth() const
{
    return m_paintedSize.width();
}

qreal QDeclarativeText::paintedHeight() const
{
    return m_paintedSize.height();
}

void QDeclarativeText::updateLayout()
{
    const QFontMetricsF metrics(m_font);
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    qreal textWidth = 0;
    for (const QString &line : lines)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    // An empty text still has the height of one line, so that a label keeps its place.
    const qreal textHeight = metrics.height() + (lines.count() - 1) * metrics.lineSpacing();
    const QSizeF size(qCeil(textWidth), qCeil(textHeight));
    update();
    if (size != m_paintedSize) {
        prepareGeometryChange();
        m_paintedSize = size;
        Q_EMIT paintedGeometryChanged();
    }
    setImplicitWidth(size.width());
    setImplicitHeight(size.height());
    setBaselineOffset(metrics.ascent());
}

QRectF QDeclarativeText::boundingRect() const
{
    // Text that is wider than the item still shows (unless clipped), so it is part of the item.
    const QRectF itemRect = QDeclarativeItem::boundingRect();
    return clip() ? itemRect : itemRect.united(QRectF(QPointF(0, 0), m_paintedSize));
}

void QDeclarativeText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_text.isEmpty() || m_color.alpha() == 0)
        return;
    painter->save();
    if (clip())
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
    painter->setFont(m_font);
    painter->setPen(m_color);
    const QFontMetricsF metrics(m_font);
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    qreal y = metrics.ascent();
    for (const QString &line : lines) {
        painter->drawText(QPointF(0, y), line);
        y += metrics.lineSpacing();
    }
    painter->restore();
}
