#ifndef SUBCOMPONENTMASKLAYERITEM_H
#define SUBCOMPONENTMASKLAYERITEM_H

#include "overlayitemtype.h"

#include <QtCore/qrect.h>
#include <QtWidgets/qgraphicsitem.h>

QT_BEGIN_NAMESPACE
class QGraphicsView;
QT_END_NAMESPACE

// The grey cover over everything the user is not editing: the visible part of the scene with a
// framed rectangular hole over the editing context. The subcomponent editor owns the one
// instance and drives its opacity and visibility; the mask only shapes itself.
class SubcomponentMaskLayerItem : public QGraphicsPolygonItem
{
public:
    // The parent item must sit at the scene origin without a transform: the mask and its frame
    // take scene coordinates as their own.
    SubcomponentMaskLayerItem(QGraphicsView *view, QGraphicsItem *parentItem);
    ~SubcomponentMaskLayerItem() override;

    int type() const override;

    // Cuts the hole over the item. Setting the same item again widens the hole to cover its
    // old and new place; another item starts a new hole. None leaves everything as it is.
    void setContextItem(QGraphicsItem *item);
    QGraphicsItem *contextItem() const { return m_contextItem; }

    QRectF holeRect() const { return m_holeRect; }
    QGraphicsRectItem *borderRect() const { return m_borderRect; }

private:
    Q_DISABLE_COPY(SubcomponentMaskLayerItem)
    QGraphicsView *m_view;
    // Compared, never followed: the tool sets the item while it lives.
    QGraphicsItem *m_contextItem = nullptr;
    QGraphicsRectItem *m_borderRect;
    QRectF m_holeRect;
};

#endif // SUBCOMPONENTMASKLAYERITEM_H
