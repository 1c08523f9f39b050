#ifndef GEOMETRYWATCH_H
#define GEOMETRYWATCH_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE

// Follows the geometry of graphics objects for one receiver: their position, size, rotation and
// scale signals reach one slot of it, connected by method index (connecting by name normalises the
// signatures on every call).
//
// An object that stops being followed keeps its connections until it next changes: the slot
// asks isFollowed(sender()) first, which drops the connections of a sender no longer followed.
// Selections and highlights of a thousand items come and go in a single call, and undoing and
// redoing that many connections each time cost more than the frames drawn for them. Only a
// bounded number of objects stays connected so; beyond it they are disconnected at once.
class GeometryWatch
{
public:
    // slot: the normalized signature of a slot of the receiver without arguments.
    GeometryWatch(QObject *receiver, const char *slot);
    ~GeometryWatch();

    void follow(QGraphicsObject *object);
    void unfollow(QObject *object);
    // Follows exactly these objects from now on.
    void followOnly(const QList<QGraphicsObject *> &objects);

    // True for a followed object, and for a direct call (no sender). Drops the connections of
    // any other sender.
    bool isFollowed(QObject *sender);

    bool isConnected(QObject *object) const;

private:
    Q_DISABLE_COPY(GeometryWatch)
    void connectTo(QGraphicsObject *object);
    void disconnectFrom(QObject *object);
    void trimLingering();

    QObject *m_receiver;
    int m_slot;
    QSet<QObject *> m_followed;
    // Every object connected to the slot, followed or not; the pointer tells whether it lives
    // still, since a new object may come at the address of a destroyed one.
    QHash<QObject *, QPointer<QObject>> m_connected;
};

#endif // GEOMETRYWATCH_H
