#ifndef SELECTIONFRAMESET_H
#define SELECTIONFRAMESET_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QTransform;
class QGraphicsObject;
class QGraphicsPolygonItem;
class QGraphicsView;
QT_END_NAMESPACE
class DeferredRefresh;
class LiveLayerItem;

// A thin frame around each selected item, drawn in an overlay layer. A frame is given to its item
// when the item joins the selection and taken back when it leaves; in between the owner tells
// the set which item moved (invalidate()), and the frames that show it are put in place once, on
// the next pass of the event loop. Frames taken back are hidden and kept for the next selection,
// up to a bound: a selection of a thousand items that comes and goes would otherwise make and
// delete a thousand items each time.
class SelectionFrameSet
{
public:
    SelectionFrameSet(QGraphicsView *view, LiveLayerItem *layer);
    ~SelectionFrameSet();

    // Frames exactly the live objects: the frames of objects framed already stay as they are,
    // objects already destroyed get none.
    void setItems(const QList<QPointer<QGraphicsObject>> &objects);
    void clear();
    // The frame of that item, or every frame when null, is to be put in place again.
    void invalidate(QGraphicsItem *item = nullptr);

    // The frame around an item, or null; frames are brought in place first.
    QGraphicsPolygonItem *frameFor(QGraphicsItem *item) const;
    int count() const;

private:
    Q_DISABLE_COPY(SelectionFrameSet)
    struct Frame
    {
        QPointer<QGraphicsObject> object;
        QGraphicsPolygonItem *polygon = nullptr;
    };

    // A spare frame, hidden, or a new one.
    QGraphicsPolygonItem *takeFrame();
    void place(QGraphicsItem *item, QGraphicsPolygonItem *frame) const;
    void refresh();
    void removeFrames(const QSet<QGraphicsPolygonItem *> &gone);
    // The bounding rectangle of the scene outline of the item and its descendants other than
    // overlays, edge by edge; toScene maps the item to the scene.
    void gatherBounds(QGraphicsItem *item, const QTransform &toScene, QRectF *bounds,
                      bool *any) const;

    QHash<QGraphicsItem *, Frame> m_frames;
    // Every frame, shown or spare, in the order made: they are deleted last first, which takes
    // each off the end of the layer's children instead of searching the list for it.
    QList<QGraphicsPolygonItem *> m_ownFrames;
    // Hidden frames for reuse; the last taken back is given out first.
    QList<QGraphicsPolygonItem *> m_spareFrames;
    QSet<QGraphicsItem *> m_dirty;
    bool m_allDirty = false;
    QPointer<LiveLayerItem> m_layer;
    QGraphicsView *m_view;
    std::unique_ptr<DeferredRefresh> m_deferred;
};

#endif // SELECTIONFRAMESET_H
