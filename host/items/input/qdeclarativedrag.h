/*
 * Holds the drag settings that a MouseArea reads while it is pressed. The area checks the target
 * and axis at each move, turns `active` on once the mouse has gone far enough, and clamps the
 * target between the bounds. QML can change everything here except `active`, which it only reads.
 */
#ifndef QDECLARATIVEDRAG_H
#define QDECLARATIVEDRAG_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qgraphicsitem.h>

// A MouseArea's `drag` group: which item a press and move drags, along which axes and within
// which bounds (in the target's parent's coordinates).
class DECLARATIVEHOST_EXPORT QDeclarativeDrag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QGraphicsObject *target READ target WRITE setTarget NOTIFY targetChanged RESET resetTarget)
    Q_PROPERTY(Axis axis READ axis WRITE setAxis NOTIFY axisChanged)
    Q_PROPERTY(qreal minimumX READ minimumX WRITE setMinimumX NOTIFY minimumXChanged)
    Q_PROPERTY(qreal maximumX READ maximumX WRITE setMaximumX NOTIFY maximumXChanged)
    Q_PROPERTY(qreal minimumY READ minimumY WRITE setMinimumY NOTIFY minimumYChanged)
    Q_PROPERTY(qreal maximumY READ maximumY WRITE setMaximumY NOTIFY maximumYChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool filterChildren READ filterChildren WRITE setFilterChildren NOTIFY
                   filterChildrenChanged)
public:
    // The values are bits: dragTo() in the MouseArea tests each axis with `&`, so XandYAxis (0x03)
    // passes both tests and XAxis (0x01) only the first.
    enum Axis { XAxis = 0x01, YAxis = 0x02, XandYAxis = 0x03 };
    Q_ENUM(Axis)

    explicit QDeclarativeDrag(QObject *parent = nullptr);
    ~QDeclarativeDrag() override;

    // Null when no target is set or the target has been destroyed, so callers check it at each
    // use.
    QGraphicsObject *target() const { return m_target.data(); }
    void setTarget(QGraphicsObject *target);
    // Runs when QML assigns undefined to `drag.target`.
    void resetTarget() { setTarget(nullptr); }
    Axis axis() const { return m_axis; }
    void setAxis(Axis axis);
    // The area reads the bounds at each move, so a change during a drag counts from the next move.
    // If a maximum lies below its minimum, the minimum wins: 100 and 50 hold the target at 100.
    qreal minimumX() const { return m_minimumX; }
    void setMinimumX(qreal value);
    qreal maximumX() const { return m_maximumX; }
    void setMaximumX(qreal value);
    qreal minimumY() const { return m_minimumY; }
    void setMinimumY(qreal value);
    qreal maximumY() const { return m_maximumY; }
    void setMaximumY(qreal value);
    bool active() const { return m_active; }
    // Called by the MouseArea: true when a move passes the drag threshold, false when the press is
    // released or canceled.
    void setActive(bool active);
    bool filterChildren() const { return m_filterChildren; }
    void setFilterChildren(bool filter);

Q_SIGNALS:
    void targetChanged();
    void axisChanged();
    void minimumXChanged();
    void maximumXChanged();
    void minimumYChanged();
    void maximumYChanged();
    void activeChanged();
    void filterChildrenChanged();

private:
    Q_DISABLE_COPY(QDeclarativeDrag)
    QPointer<QGraphicsObject> m_target;
    Axis m_axis = XandYAxis;
    // The four bounds have no initializer here, so the constructor has to set them before they are
    // read.
    qreal m_minimumX;
    qreal m_maximumX;
    qreal m_minimumY;
    qreal m_maximumY;
    bool m_active = false;
    bool m_filterChildren = false;
};

#endif // QDECLARATIVEDRAG_H
