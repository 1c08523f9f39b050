#ifndef LIVESELECTIONTOOL_H
#define LIVESELECTIONTOOL_H

#include "abstractliveedittool.h"

// The tool that picks items: by click, or by marquee once the observer switches the marquee
// mode on. Current in the single-select and marquee-select modes.
class LiveSelectionTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    explicit LiveSelectionTool(QDeclarativeViewObserver *observer);
    ~LiveSelectionTool() override;

    // Left presses start a marquee instead of a click selection; set between gestures.
    void setMarqueeMode(bool marqueeMode);
    bool isMarqueeMode() const { return marqueeMode; }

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

private:
    bool marqueeMode = false;
};

#endif // LIVESELECTIONTOOL_H
