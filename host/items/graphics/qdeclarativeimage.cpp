#include "qdeclarativeimage.h"

#include <QtGui/qpainter.h>

QDeclarativeImage::QDeclarativeImage(QDeclarativeItem *parent) : QDeclarativeItem(parent)
{
    setFlag(ItemHasNoContents, false);
}

QDeclarativeImage::~QDeclarativeImage() = default;

QUrl QDeclarativeImage::source() const
{
    return m_source;
}

void QDeclarativeImage::setSource(const QUrl &url)
{
    if (m_source == url)
        return;
    m_source = url;
    // While QML sets the properties, wait for the rest (a fill mode, a size) before loading.
    if (isComponentComplete())
        load();
    Q_EMIT sourceChanged(m_source);
}

QDeclarativeImage::Status QDeclarativeImage::status() const
{
    return m_status;
}

QDeclarativeImage::FillMode QDeclarativeImage::fillMode() const
{
    return m_fillMode;
}

void QDeclarativeImage::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    update();
    Q_EMIT fillModeChanged();
}

QSize QDeclarativeImage::sourceSize() const
{
    return m_pixmap.size();
}

QPixmap QDeclarativeImage::pixmap() const
{
    return m_pixmap;
}

void QDeclarativeImage::componentComplete()
{
    QDeclarativeItem::componentComplete();
    if (!m_source.isEmpty())
        load();
}

void QDeclarativeImage::load()
{
    const QSize oldSize = m_pixmap.size();
    m_pixmap = QPixmap();
    Status status = Null;
    if (!m_source.isEmpty()) {
        QString path;
        if (m_source.isLocalFile())
            path = m_source.toLocalFile();
        else if (m_source.scheme() == QLatin1String("qrc"))
            path = QLatin1Char(':') + m_source.path();
        if (path.isEmpty()) {
            qWarning("Image: cannot load %s: only local files and resources are supported",
                     qPrintable(m_source.toString()));
        } else if (!m_pixmap.load(path)) {
            qWarning("Image: cannot load %s", qPrintable(m_source.toString()));
        }
        status = m_pixmap.isNull() ? Error : Ready;
    }
    setImplicitWidth(m_pixmap.width());
    setImplicitHeight(m_pixmap.height());
    update();
    if (oldSize != m_pixmap.size())
        Q_EMIT sourceSizeChanged();
    if (status != m_status) {
        m_status = status;
        Q_EMIT statusChanged(m_status);
    }
}

void QDeclarativeImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    const QRectF target(0, 0, width(), height());
    QRectF source(QPointF(0, 0), m_pixmap.size());
    switch (m_fillMode) {
    case Stretch:
        painter->drawPixmap(target, m_pixmap, source);
        break;
    case PreserveAspectFit: {
        QSizeF size = m_pixmap.size();
        size.scale(target.size(), Qt::KeepAspectRatio);
        QRectF fitted(QPointF(0, 0), size);
        fitted.moveCenter(target.center());
        painter->drawPixmap(fitted, m_pixmap, source);
        break;
    }
    case PreserveAspectCrop: {
        QSizeF size = target.size();
        size.scale(m_pixmap.size(), Qt::KeepAspectRatio);
        QRectF cropped(QPointF(0, 0), size);
        cropped.moveCenter(source.center());
        painter->drawPixmap(target, m_pixmap, cropped);
        break;
    }
    }
    painter->restore();
}
