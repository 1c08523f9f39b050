#include "liveselectiontool.h"

#include "qdeclarativeview.h"

LiveSelectionTool::LiveSelectionTool(QDeclarativeViewObserver *observer)
    : AbstractLiveEditTool(observer)
{
}

LiveSelectionTool::~LiveSelectionTool() = default;

void LiveSelectionTool::setMarqueeMode(bool marqueeMode)
{
    this->marqueeMode = marqueeMode;
}

void LiveSelectionTool::mousePressEvent(QMouseEvent *) { }

void LiveSelectionTool::mouseMoveEvent(QMouseEvent *) { }

void LiveSelectionTool::mouseReleaseEvent(QMouseEvent *) { }

void LiveSelectionTool::mouseDoubleClickEvent(QMouseEvent *) { }

void LiveSelectionTool::hoverMoveEvent(QMouseEvent *) { }

void LiveSelectionTool::wheelEvent(QWheelEvent *) { }

void LiveSelectionTool::keyPressEvent(QKeyEvent *) { }

void LiveSelectionTool::keyReleaseEvent(QKeyEvent *) { }

void LiveSelectionTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

void LiveSelectionTool::clear()
{
    view()->setCursor(Qt::ArrowCursor);
}

void LiveSelectionTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }
