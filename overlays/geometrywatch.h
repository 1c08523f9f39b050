#ifndef GEOMETRYWATCH_H
#define GEOMETRYWATCH_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE
class GeometryWatchHub;

// Follows where graphics objects are on the scene for one receiver: the position, size, rotation,
// scale and parent signals of each followed object and of each of its ancestors, and the change
// signals of the transforms in their `transform` lists, reach one slot of it, which asks source()
// what changed (sender() would search every connection made to the receiver, one per signal of
// each followed item and ancestor, on every call). An item moves on the scene
// when a positioner or an anchored container above it moves, though its own x and y stay.
//
// Followed objects share their ancestors and transforms: each of these is connected once and
// counted once for each counted child beneath it, so that a thousand selected children of one
// Column add one set of connections for the Column, and following them walks up from each only
// to the first ancestor already counted. A reparenting is noticed from the parentChanged signal:
// the slot's isFollowed(sender()) counts the sender's new parent and lets go of the old one.
//
// The connections are shared by every watch: an object that several watches follow (the
// selection tool's frames and the highlighter's boxes follow the client's selection alike) is
// connected once, and its changes reach each of them.
//
// An object that stops being watched keeps its connections until it next changes: the slot
// asks isFollowed(source()) first, which drops the connections of a sender no longer watched.
// Selections and highlights of a thousand items come and go in a single call, and undoing and
// redoing that many connections each time cost more than the frames drawn for them. Only a
// bounded number of objects stays connected so: as many as the watch once followed at once (a
// selection that goes keeps its connections for when it comes back), and never fewer than a
// couple of thousand; beyond it they are disconnected at once.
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

    // Inside the slot: the item or transform whose change called it; null in a direct call.
    QObject *source() const { return m_source; }

    // True for a followed object, one of its ancestors or transforms, and for a direct call (no
    // sender). Drops the connections of any other sender; takes in a sender's new parent.
    bool isFollowed(QObject *sender);
    // The sender itself when it is a followed object beneath which nothing else is followed:
    // then only what shows that object has moved. Null when anything followed may have moved.
    QGraphicsObject *soleFollowed(QObject *sender) const;

    bool isConnected(QObject *object) const;

private:
    Q_DISABLE_COPY(GeometryWatch)
    // An object watched for at least one followed object. An item counts itself when followed
    // and each counted child; a transform, the items whose list holds it.
    struct Source
    {
        QPointer<QObject> object;
        QGraphicsObject *parent = nullptr; // as it was when counted; null for a transform
        QVector<QObject *> transforms; // an item's, as counted for it
        int count = 0;
        bool isItem = false;
    };
    friend class GeometryWatchHub;

    void acquire(QGraphicsObject *item);
    void release(QObject *object);
    void reparented(QObject *object);
    void recountAll();
    void connectTo(QObject *object, bool isItem);
    void disconnectFrom(QObject *object);
    void notify(QObject *source);
    void trimLingering();
    void compactUnwatched();
    int lingeringLimit() const;

    GeometryWatchHub *m_hub;
    QObject *m_receiver;
    int m_slot;
    QObject *m_source = nullptr;
    QHash<QObject *, QPointer<QGraphicsObject>> m_followed;
    QHash<QObject *, Source> m_sources;
    // Objects that stopped being watched since the last trim (some may be watched again).
    QVector<QObject *> m_unwatched;
    // Set when a count left by a destroyed object at the same address was met.
    bool m_stale = false;
    // The most objects watched at once.
    int m_peak = 0;
    // Every object connected to the slot, watched or not; the pointer tells whether it lives
    // still, since a new object may come at the address of a destroyed one.
    QHash<QObject *, QPointer<QObject>> m_connected;
};

#endif // GEOMETRYWATCH_H
