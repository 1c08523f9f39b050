#ifndef BOUNDINGRECTHIGHLIGHTER_H
#define BOUNDINGRECTHIGHLIGHTER_H

#include "livelayeritem.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

class BoundingBoxPolygonItem;
class QDeclarativeViewObserver;

// Frames the items the observer highlights: the selection the debug client sets and the item
// under the pointer. A second overlay layer in the view's scene; its frames are its child items
// and follow their items while those move or resize.
class BoundingRectHighlighter : public LiveLayerItem
{
    Q_OBJECT
public:
    explicit BoundingRectHighlighter(QDeclarativeViewObserver *observer);
    ~BoundingRectHighlighter() override;

    // Frames exactly these items; an empty list leaves the frames as they are.
    void highlightItems(const QList<QGraphicsObject *> &items);
    // Removes every frame.
    void clearBoxes();

    // The items framed now, in the order they were given.
    QList<QGraphicsObject *> highlightedItems() const;

private Q_SLOTS:
    void refresh();
    void itemDestroyed(QObject *object);

private:
    struct Box
    {
        QPointer<QGraphicsObject> item;
        QObject *address; // compared once the weak reference already reads null
        BoundingBoxPolygonItem *frame;
    };

    void watch(QGraphicsObject *item, bool on);
    void releaseBox(int index);
    void updateBoxes();

    QDeclarativeViewObserver *observer;
    QList<Box> boxes;
};

#endif // BOUNDINGRECTHIGHLIGHTER_H
