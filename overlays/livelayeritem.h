#ifndef LIVELAYERITEM_H
#define LIVELAYERITEM_H

#include "overlayitemtype.h"

#include <QtWidgets/qgraphicsitem.h>

QT_BEGIN_NAMESPACE
class QGraphicsScene;
QT_END_NAMESPACE

// The invisible parent of the observer's feedback shapes in the application's scene. It draws
// nothing itself and stacks above the application's top-level items.
class LiveLayerItem : public QGraphicsObject
{
public:
    explicit LiveLayerItem(QGraphicsScene *scene);
    ~LiveLayerItem() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    QRectF boundingRect() const override;
    int type() const override;
};

#endif // LIVELAYERITEM_H
