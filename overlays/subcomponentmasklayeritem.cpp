#include "subcomponentmasklayeritem.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpen.h>
#include <QtGui/qpolygon.h>
#include <QtWidgets/qgraphicsview.h>

SubcomponentMaskLayerItem::SubcomponentMaskLayerItem(QGraphicsView *view, QGraphicsItem *parentItem)
    : QGraphicsPolygonItem(parentItem),
      m_view(view),
      m_borderRect(new QGraphicsRectItem(0, 0, 0, 0, this))
{
    m_borderRect->setPen(QPen(QBrush(QColor(60, 60, 60, 255), Qt::SolidPattern), 1, Qt::SolidLine,
                              Qt::SquareCap, Qt::BevelJoin));
    m_borderRect->setBrush(Qt::NoBrush);
    // A plain Qt item: the data flag tells the observer it is ours.
    m_borderRect->setData(OverlayItemDataKey, true);

    setBrush(QBrush(QColor(160, 160, 160, 255), Qt::SolidPattern));
    setPen(Qt::NoPen);
}

SubcomponentMaskLayerItem::~SubcomponentMaskLayerItem() = default;

int SubcomponentMaskLayerItem::type() const
{
    return OverlayItemType;
}

void SubcomponentMaskLayerItem::setContextItem(QGraphicsItem *item)
{
    QGraphicsItem *previous = m_contextItem;
    m_contextItem = item;
    if (!item)
        return;

    const QPolygonF visibleArea =
        m_view->mapToScene(QPolygon(QRect(0, 0, m_view->width(), m_view->height())));

    // A polygon first, so that a rotated or scaled context gets the bounds it really covers.
    const QRectF itemArea = item->boundingRect() | item->childrenBoundingRect();
    const QRectF itemRect = item->mapToScene(itemArea).boundingRect();

    if (item == previous) {
        // The context moved or grew: cover where it was and where it is now.
        m_holeRect = QRectF(QPointF(qMin(m_holeRect.left(), itemRect.left()),
                                    qMin(m_holeRect.top(), itemRect.top())),
                            QPointF(qMax(m_holeRect.right(), itemRect.right()),
                                    qMax(m_holeRect.bottom(), itemRect.bottom())));
    } else {
        m_holeRect = itemRect;
    }

    m_borderRect->setRect(m_holeRect.adjusted(-1, -1, 1, 1));
    setPolygon(visibleArea.subtracted(QPolygonF(m_holeRect)));
}
