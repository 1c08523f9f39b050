/*
 * Paints a pixmap into the item's rectangle and keeps track of the size it is painted at. A new
 * pixmap, a new geometry and a new fill mode all lead to updatePaintedGeometry(), which stores its
 * result in m_paintedSize. The aspect-preserving branches of paint() draw at that stored size, so
 * it has to be brought up to date before a repaint; the other modes work from the item's size
 * alone.
 */
#include "qdeclarativeimage.h"

#include <QtCore/qmath.h>
#include <QtGui/qpainter.h>

QDeclarativeImage::QDeclarativeImage(QDeclarativeItem *parent) : QDeclarativeImageBase(parent) { }

QDeclarativeImage::~QDeclarativeImage() = default;

QDeclarativeImage::FillMode QDeclarativeImage::fillMode() const
{
    return m_fillMode;
}

void QDeclarativeImage::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    // Done before the signal, so that a handler of fillModeChanged() already reads the new painted
    // size.
    updatePaintedGeometry();
    update();
    Q_EMIT fillModeChanged();
}

qreal QDeclarativeImage::paintedWidth() const
{
    return m_paintedSize.width();
}

qreal QDeclarativeImage::paintedHeight() const
{
    return m_paintedSize.height();
}

void QDeclarativeImage::pixmapChange()
{
    // The implicit size first: with it the item's size, and from that the painted size.
    QDeclarativeImageBase::pixmapChange();
    updatePaintedGeometry();
}

void QDeclarativeImage::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeImageBase::geometryChanged(newGeometry, oldGeometry);
    updatePaintedGeometry();
}

void QDeclarativeImage::updatePaintedGeometry()
{
    const QSize natural = pixmap().size();
    QSizeF painted(width(), height());
    // Without a picture the painted size is zero, and the divisions by its sides below are not
    // reached.
    if (natural.isEmpty()) {
        painted = QSizeF(0, 0);
    } else if (m_fillMode == PreserveAspectFit || m_fillMode == PreserveAspectCrop) {
        // Applies only when exactly one side is set. A 200x100 picture with width 50 gets the
        // implicit height 50 * 100 / 200 = 25.
        if (m_fillMode == PreserveAspectFit && widthValid() != heightValid()) {
            // One side given: the other follows the picture, as a thumbnail in a row expects.
            if (widthValid())
                setImplicitHeight(width() * natural.height() / natural.width());
            else
                setImplicitWidth(height() * natural.width() / natural.height());
        }
        // The item's size is read again here, as the implicit size just set may have changed it.
        // For a 200x100 picture in a 100x100 item, fitting gives 100x50 and cropping gives
        // 200x100.
        painted = QSizeF(natural).scaled(
            QSizeF(width(), height()),
            m_fillMode == PreserveAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    }
    if (painted != m_paintedSize) {
        m_paintedSize = painted;
        Q_EMIT paintedGeometryChanged();
    }
}

void QDeclarativeImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap pix = pixmap();
    const qreal w = width();
    const qreal h = height();
    if (pix.isNull() || w <= 0 || h <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    // Scaling by -1 flips around x = 0, so the origin first moves to the right edge: x = 0 then
    // lands on w, and x = w on 0.
    if (mirror()) {
        painter->translate(w, 0);
        painter->scale(-1, 1);
    }
    const QRectF target(0, 0, w, h);
    const QRectF source(QPointF(0, 0), pix.size());
    switch (m_fillMode) {
    case Stretch:
        painter->drawPixmap(target, pix, source);
        break;
    case PreserveAspectFit:
    case PreserveAspectCrop: {
        // Centred; a cropped picture is cut to the item.
        QRectF painted(QPointF(0, 0), m_paintedSize);
        // A picture larger than the item gets a negative offset: 200 wide in an item of 100, it
        // runs from -50 to 150, and the clip cuts 50 from either side.
        painted.moveCenter(target.center());
        if (m_fillMode == PreserveAspectCrop)
            painter->setClipRect(target, Qt::IntersectClip);
        painter->drawPixmap(painted, pix, source);
        break;
    }
    case Tile:
        painter->drawTiledPixmap(target, pix);
        break;
    case TileVertically: {
        // Stretched across, repeated down.
        const QPixmap column =
            pix.scaled(qCeil(w), pix.height(), Qt::IgnoreAspectRatio,
                       smooth() ? Qt::SmoothTransformation : Qt::FastTransformation);
        // The column's width is rounded up, so it covers a fractional item width without a second
        // column starting: 10.5 becomes 11.
        painter->drawTiledPixmap(target, column);
        break;
    }
    case TileHorizontally: {
        const QPixmap row =
            pix.scaled(pix.width(), qCeil(h), Qt::IgnoreAspectRatio,
                       smooth() ? Qt::SmoothTransformation : Qt::FastTransformation);
        // Likewise the row's height is rounded up, so that no second row shows at the bottom.
        painter->drawTiledPixmap(target, row);
        break;
    }
    }
    painter->restore();
}
