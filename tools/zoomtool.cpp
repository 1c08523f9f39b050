#include "zoomtool.h"

#include "qdeclarativeview.h"

ZoomTool::ZoomTool(QDeclarativeViewObserver *observer) : AbstractLiveEditTool(observer) { }

ZoomTool::~ZoomTool() = default;

void ZoomTool::mousePressEvent(QMouseEvent *) { }

void ZoomTool::mouseMoveEvent(QMouseEvent *) { }

void ZoomTool::mouseReleaseEvent(QMouseEvent *) { }

void ZoomTool::mouseDoubleClickEvent(QMouseEvent *) { }

void ZoomTool::hoverMoveEvent(QMouseEvent *) { }

void ZoomTool::wheelEvent(QWheelEvent *) { }

void ZoomTool::keyPressEvent(QKeyEvent *) { }

void ZoomTool::keyReleaseEvent(QKeyEvent *) { }

void ZoomTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

void ZoomTool::clear()
{
    view()->setCursor(Qt::ArrowCursor);
}

void ZoomTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }
