#ifndef SELECTIONFRAMESET_H
#define SELECTIONFRAMESET_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsPolygonItem;
QT_END_NAMESPACE
class LiveLayerItem;
class QDeclarativeViewObserver;

// A thin frame around each selected item, drawn in an overlay layer. The frames do not follow
// their items by themselves: the owner calls setItems() again whenever one of them changes.
class SelectionFrameSet
{
public:
    SelectionFrameSet(QDeclarativeViewObserver *observer, LiveLayerItem *layer);
    ~SelectionFrameSet();

    // Replaces all frames by one per live object; objects already destroyed get none.
    void setItems(const QList<QPointer<QGraphicsObject>> &objects);
    void clear();

    // The frame around an item, or null.
    QGraphicsPolygonItem *frameFor(QGraphicsItem *item) const;
    int count() const { return frames.size(); }

private:
    Q_DISABLE_COPY(SelectionFrameSet)
    // The bounding rectangle of the scene outline of the item and its descendants other than
    // overlays, edge by edge.
    void gatherBounds(QGraphicsItem *item, QRectF *bounds, bool *any) const;

    QHash<QGraphicsItem *, QGraphicsPolygonItem *> frames;
    // Every frame, in the order made: they are removed last first, which takes each off the
    // end of the layer's children instead of searching the list for it.
    QList<QGraphicsPolygonItem *> ownFrames;
    QPointer<LiveLayerItem> layer;
    QDeclarativeViewObserver *observer;
};

#endif // SELECTIONFRAMESET_H
