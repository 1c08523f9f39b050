/*
 * Paints a rectangle with an optional gradient and outline, and asks for a repaint whenever
 * something it is painted from changes. Its own setters call update() directly, while changes
 * inside the pen and the gradient arrive through their signals. paint() then reads the current
 * values of all of them.
 */
#include "qdeclarativerectangle.h"
#include "qdeclarativegradient.h"
#include "qdeclarativepen.h"

#include <QtGui/qpainter.h>

QDeclarativeRectangle::QDeclarativeRectangle(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), m_border(new QDeclarativePen(this))
{
    setFlag(ItemHasNoContents, false);
    connect(m_border, &QDeclarativePen::penChanged, this, [this] { update(); });
}

QDeclarativeRectangle::~QDeclarativeRectangle() = default;

QColor QDeclarativeRectangle::color() const
{
    return m_color;
}

void QDeclarativeRectangle::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

qreal QDeclarativeRectangle::radius() const
{
    return m_radius;
}

void QDeclarativeRectangle::setRadius(qreal radius)
{
    // One is added to both sides because qFuzzyCompare() does not work for comparisons with zero,
    // which is the default radius.
    if (qFuzzyCompare(m_radius + 1, radius + 1))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

QDeclarativePen *QDeclarativeRectangle::border() const
{
    return m_border;
}

QDeclarativeGradient *QDeclarativeRectangle::gradient() const
{
    return m_gradient;
}

void QDeclarativeRectangle::setGradient(QDeclarativeGradient *gradient)
{
    if (m_gradient == gradient)
        return;
    // The former gradient may live on, and would otherwise keep repainting this item.
    if (m_gradient)
        m_gradient->disconnect(this);
    m_gradient = gradient;
    if (m_gradient) {
        // The stops may change at any time (a binding, an animation of a stop's color).
        connect(m_gradient, &QDeclarativeGradient::updated, this, [this] { update(); });
        // The guarded pointer is null once the gradient is destroyed, so this repaint falls back
        // to the plain colour.
        connect(m_gradient, &QObject::destroyed, this, [this] { update(); });
    }
    update();
    Q_EMIT gradientChanged();
}

void QDeclarativeRectangle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    const bool outline = m_border->isValid();
    const bool gradient = m_gradient && !m_gradient->isEmpty();
    if (!gradient && m_color.alpha() == 0 && !outline)
        return;

    painter->save();
    QRectF rect(0, 0, w, h);
    if (outline) {
        // The outline lies inside the item, like the fill.
        const qreal penWidth = qMin<qreal>(m_border->width(), qMin(w, h) / 2);
        // A pen is centred on the path it draws, so the path moves in by half its width. In a
        // 100x100 item with a width of 10 the path runs from 5 to 95 and the stroke covers 0 to
        // 100.
        rect.adjust(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
        painter->setPen(
            QPen(m_border->color(), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    } else {
        // A painter has a pen by default, which would draw an outline nobody asked for.
        painter->setPen(Qt::NoPen);
    }
    if (gradient)
        painter->setBrush(m_gradient->brush(h));
    else
        painter->setBrush(m_color.alpha() ? QBrush(m_color) : QBrush());

    // Limits the radius to half the shorter side of the inset rectangle, and a negative one to 0.
    // A radius of 50 on a 100x20 item without an outline becomes 10, giving half-round ends.
    const qreal radius = qBound<qreal>(0, m_radius, qMin(rect.width(), rect.height()) / 2);
    if (radius > 0) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(rect, radius, radius);
    } else {
        painter->setRenderHint(QPainter::Antialiasing, smooth());
        painter->drawRect(rect);
    }
    painter->restore();
}
