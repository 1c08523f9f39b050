#ifndef CLICKSELECTOR_H
#define CLICKSELECTOR_H

#include "selectmode.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
QT_END_NAMESPACE
class EditToolHost;

// Turns a click into a new selection: the topmost editable item under one point, combined with
// the selection held when the click began.
class ClickSelector
{
public:
    explicit ClickSelector(EditToolHost *host);

    bool isActive() const { return m_active; }
    QPointF beginPoint() const { return m_beginPoint; }

    // Starts a gesture at a scene point and remembers the selection as it is now.
    void begin(const QPointF &point);
    // Picks at the begin point and hands the result to the host.
    void select(SelectMode mode);
    // Combines the first of the items with the remembered selection; the host always hears
    // of the result, changed or not.
    void select(SelectMode mode, const QList<QGraphicsItem *> &items);
    void end();
    // Forgets the gesture's data; whether it is active stays as it was.
    void clear();

private:
    QList<QGraphicsItem *> m_oldSelection;
    QPointF m_beginPoint;
    EditToolHost *m_host;
    bool m_active = false;
};

#endif // CLICKSELECTOR_H
