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

MarqueeRect::MarqueeRect(LiveLayerItem *layer)
    : m_shape(new SelectionRectShape(layer)), m_layer(layer)
{
    // Width 0 is one device pixel at any zoom (Qt 5's colour pen would be one scene unit).
    QPen pen(Qt::black);
    pen.setWidth(0);
    m_shape->setPen(pen);
    m_shape->setBrush(QBrush(QColor(128, 128, 128, 50), Qt::SolidPattern));
}

MarqueeRect::~MarqueeRect()
{
    // Once the layer is gone it has deleted the shape with its other children.
    if (!m_layer)
        return;
    if (QGraphicsScene *scene = m_layer->scene())
        scene->removeItem(m_shape);
    delete m_shape;
}

void MarqueeRect::setRect(const QPointF &first, const QPointF &second)
{
    if (!m_layer)
        return;
    const qreal x1 = pixelCentre(first.x());
    const qreal y1 = pixelCentre(first.y());
    const qreal x2 = pixelCentre(second.x());
    const qreal y2 = pixelCentre(second.y());
    m_shape->setRect(
        QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2))));
}

QRectF MarqueeRect::rect() const
{
    if (!m_layer)
        return QRectF();
    return m_shape->mapFromScene(m_shape->rect()).boundingRect();
}

void MarqueeRect::show()
{
    if (m_layer)
        m_shape->show();
}

void MarqueeRect::hide()
{
    if (m_layer)
        m_shape->hide();
}

bool MarqueeRect::isVisible() const
{
    return m_layer && m_shape->isVisible();
}

SelectionRectShape *MarqueeRect::shapeItem() const
{
    return m_layer ? m_shape : nullptr;
}
