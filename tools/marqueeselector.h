#ifndef MARQUEESELECTOR_H
#define MARQUEESELECTOR_H

#include "marqueerect.h"
#include "selectmode.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QGraphicsObject;
QT_END_NAMESPACE
class EditToolHost;
class LiveLayerItem;

// Turns a dragged rectangle into a new selection and shows the rectangle in an overlay layer
// while the gesture lasts. Every select() starts again from the selection held at begin(), so
// repeated calls during a drag give the selection for the current rectangle.
class MarqueeSelector
{
public:
    MarqueeSelector(LiveLayerItem *layer, EditToolHost *host);

    bool isActive() const { return m_active; }
    QPointF beginPoint() const { return m_beginPoint; }
    // The rectangle shown while active.
    const MarqueeRect &marquee() const { return m_rect; }

    // Starts at a scene point: shows an empty rectangle there and remembers the selection.
    void begin(const QPointF &point);
    // Stretches the rectangle to the point; the selection stays.
    void update(const QPointF &point);
    // Replace, Add or Remove the items the rectangle touches.
    void select(SelectMode mode);
    void end();
    void clear();

private:
    Q_DISABLE_COPY(MarqueeSelector)
    // The application may destroy items while the user drags: what was captured at begin() is
    // held weakly and read as gone then.
    QList<QPointer<QGraphicsObject>> m_oldSelection;
    MarqueeRect m_rect;
    QPointF m_beginPoint;
    EditToolHost *m_host;
    QPointer<QGraphicsObject> m_beginItem;
    bool m_beginItemPicked = false; // m_beginItem was looked up for this gesture
    bool m_active = false;

    QList<QGraphicsItem *> liveOldSelection() const;
};

#endif // MARQUEESELECTOR_H
