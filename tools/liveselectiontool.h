#ifndef LIVESELECTIONTOOL_H
#define LIVESELECTIONTOOL_H

#include "abstractliveedittool.h"
#include "clickselector.h"
#include "geometrywatch.h"
#include "marqueeselector.h"
#include "selectionframeset.h"

#include <QtCore/qpointer.h>
#include <QtWidgets/qgraphicsitem.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QAction;
class QPoint;
QT_END_NAMESPACE

// The tool that picks items: a left press selects the item under the pointer, or starts a
// marquee once the observer switches the marquee mode on; Shift adds, Control removes; the wheel
// steps through the items stacked under the pointer and the right button lists them in a menu.
// Hovering highlights, and every selected item gets a frame that follows it.
// Current in the single-select and marquee-select modes.
class LiveSelectionTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    LiveSelectionTool(EditToolHost *host, QObject *parent);
    ~LiveSelectionTool() override;

    // Left presses start a marquee instead of a click selection; set between gestures.
    void setMarqueeMode(bool marqueeMode);
    bool isMarqueeMode() const { return m_marqueeMode; }

    // The clock that tells a drag from a shaky click: monotonic milliseconds. Tests hand in
    // one they step themselves.
    void setClock(std::function<qint64()> clock);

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

    // The menu of the items stacked under the pointer; runs modally.
    void showItemsMenu(const QList<QGraphicsItem *> &items, const QPoint &globalPos);

    const MarqueeSelector &marquee() const { return m_marqueeSelector; }
    const ClickSelector &click() const { return m_clickSelector; }
    const SelectionFrameSet &frames() const { return m_selectionFrames; }

protected:
    // The items menu's keys: Qt matches no action shortcut inside a menu without a parent.
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void contextMenuElementSelected();
    void contextMenuElementHovered(QAction *action);
    void repaintBoundingRects();

private:
    // An entry of the items menu. The menu runs its own event loop, in which the application
    // may destroy items; graphics objects are held weakly and skipped once gone.
    struct MenuEntry
    {
        QGraphicsItem *item;
        QPointer<QGraphicsObject> object;
        bool isObject;
        QGraphicsItem *live() const { return !isObject || object ? item : nullptr; }
    };

    // The selectors work in scene coordinates: once the view is zoomed or scrolled, a viewport
    // position names another place of the scene.
    QPointF scenePos(const QPoint &viewPos) const;
    // A drag counts once it is longer than 20 pixels on screen, whatever the zoom, and later
    // than 50 ms after the press.
    bool dragged(const QPoint &pos) const;
    QGraphicsItem *menuItem(int index) const;

    bool m_marqueeMode = false;
    MarqueeSelector m_marqueeSelector;
    ClickSelector m_clickSelector;
    SelectionFrameSet m_selectionFrames;
    std::function<qint64()> m_clock;
    qint64 m_pressTime = 0;
    QPoint m_pressPos; // where the left button went down, in viewport coordinates
    QList<QPointer<QGraphicsObject>> m_watchedObjects;
    GeometryWatch m_geometry {this, "repaintBoundingRects()"};
    QList<MenuEntry> m_contextMenuItems;
};

#endif // LIVESELECTIONTOOL_H
