#include "marqueerect.h"

#include "livelayeritem.h"
#include "selectionrectshape.h"

#include <QtCore/qmath.h>
#include <QtGui/qbrush.h>
#include <QtGui/qpen.h>
#include <QtWidgets/qgraphicsscene.h>

namespace {

qreal pixelCentre(qreal value)
{
    return qFloor(value) + 0.5;
}

} // namespace

MarqueeRect::MarqueeRect(LiveLayerItem *layer) : shape(new SelectionRectShape(layer)), layer(layer)
{
    // Width 0 is one device pixel at any zoom (Qt 5's colour pen would be one scene unit).
    QPen pen(Qt::black);
    pen.setWidth(0);
    shape->setPen(pen);
    shape->setBrush(QBrush(QColor(128, 128, 128, 50), Qt::SolidPattern));
}

MarqueeRect::~MarqueeRect()
{
    // Once the layer is gone it has deleted the shape with its other children.
    if (!layer)
        return;
    if (QGraphicsScene *scene = layer->scene())
        scene->removeItem(shape);
    delete shape;
}

void MarqueeRect::setRect(const QPointF &first, const QPointF &second)
{
    if (!layer)
        return;
    const qreal x1 = pixelCentre(first.x());
    const qreal y1 = pixelCentre(first.y());
    const qreal x2 = pixelCentre(second.x());
    const qreal y2 = pixelCentre(second.y());
    shape->setRect(
        QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2))));
}

QRectF MarqueeRect::rect() const
{
    if (!layer)
        return QRectF();
    return shape->mapFromScene(shape->rect()).boundingRect();
}

void MarqueeRect::show()
{
    if (layer)
        shape->show();
}

void MarqueeRect::hide()
{
    if (layer)
        shape->hide();
}

bool MarqueeRect::isVisible() const
{
    return layer && shape->isVisible();
}

SelectionRectShape *MarqueeRect::shapeItem() const
{
    return layer ? shape : nullptr;
}
