#ifndef BOUNDINGRECTHIGHLIGHTER_H
#define BOUNDINGRECTHIGHLIGHTER_H

#include "geometrywatch.h"
#include "livelayeritem.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

QT_BEGIN_NAMESPACE
class QGraphicsView;
class QTimer;
QT_END_NAMESPACE
class BoundingBox;
class DeferredRefresh;

// Frames the items the observer highlights: the selection the debug client sets and the item
// under the pointer. A second overlay layer in the view's scene; each frame is a box of two
// polygons, its child items, whose outer line fades in whenever a frame is added. A box follows
// its item as it moves, once per pass of the event loop; released
// boxes are hidden and kept for reuse, up to a bound.
class BoundingRectHighlighter : public LiveLayerItem
{
    Q_OBJECT
public:
    explicit BoundingRectHighlighter(QGraphicsView *view);
    ~BoundingRectHighlighter() override;

    // Frames exactly these items; an empty list leaves the frames as they are.
    void highlightItems(const QList<QGraphicsObject *> &items);
    // Removes every frame.
    void clearBoxes();

    // The items framed now, in the order they were last given.
    QList<QGraphicsObject *> highlightedItems() const;
    // The boxes shown now, ordered by address, brought to where their items are.
    QList<BoundingBox *> boxes() const;
    // The fade step, 0 to 10.
    int fadeStep() const { return m_animationFrame; }

private Q_SLOTS:
    void refresh();
    void animTimeout();
    void itemDestroyed(QObject *object);

private:
    BoundingBox *findBox(QGraphicsObject *item, const QList<BoundingBox *> &boxes) const;
    BoundingBox *acquireBox(QGraphicsObject *item);
    void releaseBox(BoundingBox *box);
    // Lets go of the box's item and keeps the box, hidden, for reuse (up to a bound); the
    // caller takes it off the active ones.
    void retireBox(BoundingBox *box);
    void updateBoxes(bool animate);
    void updateMovedBoxes();
    // Puts the box's lines around its item; false (and no box left) when the item is gone.
    bool placeBox(BoundingBox *box);

    QGraphicsView *m_view;
    QList<BoundingBox *> m_activeBoxes;
    QList<BoundingBox *> m_spareBoxes; // a stack: the last released is reused first
    QTimer *m_animationTimer;
    int m_animationFrame = 0;
    // The order of the last highlightItems(), for highlightedItems().
    QList<QPointer<QGraphicsObject>> m_givenOrder;
    GeometryWatch m_geometry {this, "refresh()"};
    DeferredRefresh *m_deferred;
    // The items that moved since the boxes were last put in place, or all of them.
    QSet<QObject *> m_moved;
    bool m_allMoved = false;
};

#endif // BOUNDINGRECTHIGHLIGHTER_H
