#ifndef ABSTRACTLIVEEDITTOOL_H
#define ABSTRACTLIVEEDITTOOL_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QGraphicsObject;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
QT_END_NAMESPACE
class EditToolHost;
class QDeclarativeView;

// The base of the edit tools. While design mode is on, the observer hands the view's input to
// its current tool through these operations instead of to the application. Positions are those
// the viewport received. A tool reaches the observer only through its host.
class AbstractLiveEditTool : public QObject
{
    Q_OBJECT
public:
    AbstractLiveEditTool(EditToolHost *host, QObject *parent);
    ~AbstractLiveEditTool() override;

    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
    // Moves without a button held; the move event itself, not a scene hover event.
    virtual void hoverMoveEvent(QMouseEvent *event) = 0;
    virtual void wheelEvent(QWheelEvent *event) = 0;
    virtual void keyPressEvent(QKeyEvent *event) = 0;
    virtual void keyReleaseEvent(QKeyEvent *event) = 0;
    // Part of the interface for tools that keep items; nothing calls it.
    virtual void itemsAboutToBeRemoved(const QList<QGraphicsItem *> &items) = 0;
    virtual void clear() = 0;
    virtual void selectedItemsChanged(const QList<QGraphicsItem *> &items) = 0;

    EditToolHost *host() const;
    QDeclarativeView *view() const;

    // Hands the host's current selection to selectedItemsChanged().
    void refreshSelection();
    // Makes the item the editing context when it lies in the current one.
    void enterItemContext(QGraphicsItem *item);

    // The name an item is shown by in tooltips and menus: its QML id or object name, and its
    // type without the runtime's prefix and generated suffixes.
    QString itemTitle(QGraphicsItem *item) const;

    static QList<QGraphicsObject *> graphicsObjectsOf(const QList<QGraphicsItem *> &items);

private:
    Q_DISABLE_COPY(AbstractLiveEditTool)
    EditToolHost *m_host;
};

#endif // ABSTRACTLIVEEDITTOOL_H
