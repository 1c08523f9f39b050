#ifndef ZOOMTOOL_H
#define ZOOMTOOL_H

#include "abstractliveedittool.h"

#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class MarqueeSelector;

// The tool that magnifies or shrinks the whole view, by steps through a table of levels, to an
// exact factor, continuously with Ctrl and the wheel, or to fit a dragged rectangle. It changes
// the view's transform and scene rectangle only, never the application's items.
class ZoomTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    ZoomTool(EditToolHost *host, QObject *parent);
    ~ZoomTool() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void itemsAboutToBeRemoved(const QList<QGraphicsItem *> &items) override;
    void clear() override;
    void selectedItemsChanged(const QList<QGraphicsItem *> &items) override;

    // The scale applied to the view; always positive.
    double viewScale() const { return m_viewScale; }
    bool isDragging() const { return m_dragging; }

    // The levels that stepping moves through, in ascending order.
    static const QVector<double> &zoomLevels();

private Q_SLOTS:
    void zoomTo100();
    void zoomIn();
    void zoomOut();

private:
    enum ZoomDirection { ZoomIn, ZoomOut };

    double stepZoomLevel(ZoomDirection direction) const;
    // Applies m_viewScale around a scene point.
    void applyScale(const QPointF &centre);
    void showContextMenu(const QPoint &globalPos);

    bool m_dragging = false;
    QPoint m_pointerPos;
    QPointF m_pressScenePos;
    QAction *m_zoomTo100Action;
    QAction *m_zoomInAction;
    QAction *m_zoomOutAction;
    MarqueeSelector *m_marqueeSelector;
    double m_wheelZoomStep;
    double m_viewScale = 1.0;
};

#endif // ZOOMTOOL_H
