#include "colorpickertool.h"

#include "qdeclarativeview.h"

#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

ColorPickerTool::ColorPickerTool(EditToolHost *host, QObject *parent)
    : AbstractLiveEditTool(host, parent)
{
}

ColorPickerTool::~ColorPickerTool() = default;

void ColorPickerTool::mousePressEvent(QMouseEvent *) { }

// The observer sends moves here only while a button is held.
void ColorPickerTool::mouseMoveEvent(QMouseEvent *event)
{
    pickColor(event->pos());
}

void ColorPickerTool::mouseReleaseEvent(QMouseEvent *event)
{
    pickColor(event->pos());
}

void ColorPickerTool::mouseDoubleClickEvent(QMouseEvent *) { }

void ColorPickerTool::hoverMoveEvent(QMouseEvent *) { }

void ColorPickerTool::wheelEvent(QWheelEvent *) { }

void ColorPickerTool::keyPressEvent(QKeyEvent *) { }

void ColorPickerTool::keyReleaseEvent(QKeyEvent *) { }

void ColorPickerTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

// The cross shows as soon as the picker becomes the current tool, before any click.
void ColorPickerTool::clear()
{
    view()->setCursor(Qt::CrossCursor);
}

void ColorPickerTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }

// Renders the one viewport pixel over the view's background, so that what no item covers, and
// what half-transparent items let through, reads as the user sees it.
void ColorPickerTool::pickColor(const QPoint &pos)
{
    QDeclarativeView *v = view();
    const QBrush background = v->backgroundBrush();
    const QRgb backgroundColor = background.style() == Qt::NoBrush
        ? v->palette().brush(QPalette::Base).color().rgb()
        : background.color().rgb();

    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(backgroundColor);
    {
        QPainter painter(&image);
        v->render(&painter, QRectF(0, 0, 1, 1), QRect(pos, pos), Qt::KeepAspectRatio);
    }

    // fromRgb of the raw value drops the alpha: a picked color is always opaque.
    m_selectedColor = QColor::fromRgb(image.pixel(0, 0));
    Q_EMIT selectedColorChanged(m_selectedColor);
}
