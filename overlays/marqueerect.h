#ifndef MARQUEERECT_H
#define MARQUEERECT_H

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>

class LiveLayerItem;
class SelectionRectShape;

// The visible rectangle of a marquee gesture, a shape in an overlay layer. Held by value by its
// gesture; the shape leaves the scene with it unless the layer went first and took it along.
class MarqueeRect
{
public:
    explicit MarqueeRect(LiveLayerItem *layer);
    ~MarqueeRect();

    // Spans the two corners, given in any order, snapped to pixel centres so that the one-pixel
    // outline stays sharp.
    void setRect(const QPointF &first, const QPointF &second);
    // The rectangle last set (the layer sits at the scene origin).
    QRectF rect() const;

    void show();
    void hide();
    bool isVisible() const;

    // The shape, or null once the layer has taken it along.
    SelectionRectShape *shapeItem() const;

private:
    Q_DISABLE_COPY(MarqueeRect)
    SelectionRectShape *m_shape;
    QPointer<LiveLayerItem> m_layer;
};

#endif // MARQUEERECT_H
