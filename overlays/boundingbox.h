#ifndef BOUNDINGBOX_H
#define BOUNDINGBOX_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QGraphicsObject;
QT_END_NAMESPACE
class BoundingBoxPolygonItem;

// One highlight frame: two polygons around one tracked item, the outer one fading in. Boxes are
// kept for reuse once released; the polygons belong to the layer item they were made in.
class BoundingBox : public QObject
{
    Q_OBJECT
public:
    BoundingBox(QGraphicsObject *item, QGraphicsItem *parentItem, QObject *parent);
    ~BoundingBox() override;

    // Reads null once the box is released or the item destroyed.
    QPointer<QGraphicsObject> trackedItem;
    // The address trackedItem was given; still comparable once the item is being destroyed.
    QObject *trackedAddress = nullptr;
    BoundingBoxPolygonItem *innerPolygon;
    BoundingBoxPolygonItem *outerPolygon;

    void track(QGraphicsObject *item);
    void untrack();

private:
    Q_DISABLE_COPY(BoundingBox)
};

#endif // BOUNDINGBOX_H
