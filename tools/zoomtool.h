#ifndef ZOOMTOOL_H
#define ZOOMTOOL_H

#include "abstractliveedittool.h"

// The tool that magnifies or shrinks the whole view; it changes the view's transform and scene
// rectangle only, never the application's items.
class ZoomTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    explicit ZoomTool(QDeclarativeViewObserver *observer);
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
};

#endif // ZOOMTOOL_H
