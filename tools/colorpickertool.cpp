#include "colorpickertool.h"

#include "qdeclarativeview.h"

ColorPickerTool::ColorPickerTool(QDeclarativeViewObserver *observer)
    : AbstractLiveEditTool(observer)
{
}

ColorPickerTool::~ColorPickerTool() = default;

void ColorPickerTool::mousePressEvent(QMouseEvent *) { }

void ColorPickerTool::mouseMoveEvent(QMouseEvent *) { }

void ColorPickerTool::mouseReleaseEvent(QMouseEvent *) { }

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
