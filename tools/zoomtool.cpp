#include "zoomtool.h"

#include "edittoolhost.h"
#include "livelayeritem.h"
#include "marqueeselector.h"
#include "qdeclarativeview.h"

#include <QtCore/qmath.h>
#include <QtGui/qevent.h>
#include <QtGui/qtransform.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qmenu.h>

namespace {

// A drag shorter than this, in scene units, is a click.
const int dragThreshold = 6;

} // namespace

ZoomTool::ZoomTool(EditToolHost *host, QObject *parent)
    : AbstractLiveEditTool(host, parent),
      m_zoomTo100Action(new QAction(tr("Zoom to &100%"), this)),
      m_zoomInAction(new QAction(tr("Zoom In"), this)),
      m_zoomOutAction(new QAction(tr("Zoom Out"), this)),
      m_marqueeSelector(new MarqueeSelector(host->overlayLayer(), host)),
      // The step is held at single precision, like the fractions of the level table.
      m_wheelZoomStep(double(0.05f))
{
    // Hints in the menu only: the keys themselves arrive through keyReleaseEvent.
    m_zoomInAction->setShortcut(QKeySequence(Qt::Key_Plus));
    m_zoomOutAction->setShortcut(QKeySequence(Qt::Key_Minus));
    connect(m_zoomTo100Action, &QAction::triggered, this, &ZoomTool::zoomTo100);
    connect(m_zoomInAction, &QAction::triggered, this, &ZoomTool::zoomIn);
    connect(m_zoomOutAction, &QAction::triggered, this, &ZoomTool::zoomOut);
}

ZoomTool::~ZoomTool()
{
    delete m_marqueeSelector;
}

const QVector<double> &ZoomTool::zoomLevels()
{
    static const QVector<double> levels {0.125, double(1.0f / 6),
                                         0.25,  double(1.0f / 3),
                                         0.5,   double(2.0f / 3),
                                         1,     2,
                                         3,     4,
                                         5,     6,
                                         7,     8,
                                         12,    16,
                                         32,    48};
    return levels;
}

double ZoomTool::stepZoomLevel(ZoomDirection direction) const
{
    const QVector<double> &levels = zoomLevels();
    // The ends of the table are sticky.
    if (direction == ZoomIn) {
        for (double level : levels) {
            if (level > m_viewScale)
                return level;
        }
        return levels.last();
    }
    for (int i = levels.size() - 1; i >= 0; --i) {
        if (levels.at(i) < m_viewScale)
            return levels.at(i);
    }
    return levels.first();
}

void ZoomTool::applyScale(const QPointF &centre)
{
    QDeclarativeView *v = view();
    v->setTransform(QTransform::fromScale(m_viewScale, m_viewScale));

    const int width = v->width();
    const int height = v->height();
    const int visibleWidth = int(width / m_viewScale);
    const int visibleHeight = int(height / m_viewScale);

    QPointF at = centre;
    // Close to 1 the view shows the scene from its origin, as unzoomed.
    if (qAbs(m_viewScale - 1) < 0.04)
        at = QPointF(visibleWidth / 2, visibleHeight / 2);

    QRectF sceneRect;
    if (m_viewScale < 1) {
        // Zooming out keeps the middle of the unscaled view in the middle.
        sceneRect = QRectF(width / 2 - visibleWidth / 2, height / 2 - visibleHeight / 2,
                           visibleWidth, visibleHeight);
    } else {
        sceneRect = QRectF(at.x() - visibleWidth / 2, at.y() - visibleHeight / 2, visibleWidth,
                           visibleHeight);
    }
    v->setSceneRect(sceneRect);
}

void ZoomTool::zoomTo100()
{
    m_viewScale = 1.0;
    applyScale(view()->mapToScene(view()->rect().center()));
}

void ZoomTool::zoomIn()
{
    m_viewScale = stepZoomLevel(ZoomIn);
    applyScale(view()->mapToScene(m_pointerPos));
}

void ZoomTool::zoomOut()
{
    m_viewScale = stepZoomLevel(ZoomOut);
    applyScale(view()->mapToScene(m_pointerPos));
}

void ZoomTool::showContextMenu(const QPoint &globalPos)
{
    QMenu menu;
    menu.addAction(m_zoomTo100Action);
    menu.addSeparator();
    menu.addAction(m_zoomInAction);
    menu.addAction(m_zoomOutAction);
    menu.exec(globalPos);
}

void ZoomTool::mousePressEvent(QMouseEvent *event)
{
    m_pointerPos = event->pos();
    const QPointF scenePos = view()->mapToScene(event->pos());
    if (event->buttons() & Qt::RightButton) {
        showContextMenu(event->globalPos());
    } else if (event->buttons() & Qt::LeftButton) {
        m_dragging = false;
        m_pressScenePos = scenePos;
    }
}

void ZoomTool::mouseMoveEvent(QMouseEvent *event)
{
    m_pointerPos = event->pos();
    const QPointF scenePos = view()->mapToScene(event->pos());

    if ((event->buttons() & Qt::LeftButton)
        && (scenePos - m_pressScenePos).manhattanLength() > dragThreshold) {
        if (!m_dragging) {
            m_dragging = true;
            m_marqueeSelector->begin(m_pressScenePos);
            return;
        }
        m_marqueeSelector->update(scenePos);
    } else if (m_dragging) {
        // A band once started follows the pointer, also back within the threshold.
        m_marqueeSelector->update(scenePos);
    }
}

void ZoomTool::mouseReleaseEvent(QMouseEvent *event)
{
    m_pointerPos = event->pos();
    const QPointF scenePos = view()->mapToScene(event->pos());

    if (!m_dragging) {
        if (event->modifiers() & Qt::ControlModifier)
            zoomOut();
        else
            zoomIn();
        return;
    }

    m_marqueeSelector->end();
    m_dragging = false;

    const QPointF begin = m_marqueeSelector->beginPoint();
    const int left = int(qMin(begin.x(), scenePos.x()));
    const int top = int(qMin(begin.y(), scenePos.y()));
    const int right = int(qMax(begin.x(), scenePos.x()));
    const int bottom = int(qMax(begin.y(), scenePos.y()));
    const QRectF zoomArea(left, top, right - left, bottom - top);
    // A band that came back to its start fits nothing; such a release zooms nowhere.
    if (zoomArea.width() <= 0 && zoomArea.height() <= 0)
        return;

    QDeclarativeView *v = view();
    m_viewScale =
        qMin(qreal(v->height()) / zoomArea.height(), qreal(v->width()) / zoomArea.width());
    v->setTransform(QTransform::fromScale(m_viewScale, m_viewScale));
    v->setSceneRect(zoomArea);
}

void ZoomTool::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pointerPos = event->pos();
}

void ZoomTool::hoverMoveEvent(QMouseEvent *event)
{
    m_pointerPos = event->pos();
}

void ZoomTool::wheelEvent(QWheelEvent *event)
{
    // Qt 4's wheel had one orientation, the dominant axis, and one delta along it.
    const QPoint angle = event->angleDelta();
    if (qAbs(angle.x()) > qAbs(angle.y()))
        return;
    const int delta = angle.y();

    if (event->modifiers() & Qt::ControlModifier) {
        const double scale = m_viewScale + (delta / 8) / 15.0 * m_wheelZoomStep;
        // Steps have no lower bound: one that would end at or below zero is refused.
        if (scale <= 0)
            return;
        m_viewScale = scale;
    } else if (event->modifiers() != Qt::NoModifier) {
        return;
    } else if (delta > 0) {
        m_viewScale = stepZoomLevel(ZoomIn);
    } else if (delta < 0) {
        m_viewScale = stepZoomLevel(ZoomOut);
    }
    // The pointer's last position, not the event's.
    applyScale(view()->mapToScene(m_pointerPos));
}

void ZoomTool::keyPressEvent(QKeyEvent *) { }

// Keys act on release, like the observer's own shortcuts.
void ZoomTool::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Plus) {
        zoomIn();
    } else if (key == Qt::Key_Minus) {
        zoomOut();
    } else if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        m_viewScale = key - Qt::Key_0;
        applyScale(view()->mapToScene(m_pointerPos));
    }
}

void ZoomTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

void ZoomTool::clear()
{
    view()->setCursor(Qt::ArrowCursor);
}

void ZoomTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }
