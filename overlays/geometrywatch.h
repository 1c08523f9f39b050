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
class GeometryWatchRelay;

// Follows where graphics objects are on the scene for one receiver: the position, size, rotation,
// scale and parent signals of each followed object and of each of its ancestors, and the change
// signals of the transforms in their `transform` lists, reach one slot of it, which asks source()
// what changed (sender() would search every connection made to the receiver, one per signal of
// each followed item and ancestor, on every call). An item moves on the scene
// when a positioner or an anchored container above it moves, though its own x and y stay.
//
// Followed objects share their ancestors and transforms: each of these is connected once and
// counts the followed objects beneath it, so that a thousand selected children of one Column add
// one set of connections for the Column. A reparenting is noticed from the parentChanged signal:
// the slot's isFollowed(sender()) walks the new ancestors of the objects beneath the sender.
//
// An object that stops being watched keeps its connections until it next changes: the slot
// asks isFollowed(source()) first, which drops the connections of a sender no longer watched.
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
    struct Followed
    {
        QPointer<QGraphicsObject> object;
        // The object, its ancestors and their transforms, as counted for it.
        QVector<QObject *> chain;
    };
    // An object watched for at least one followed object.
    struct Source
    {
        QPointer<QObject> object;
        QGraphicsObject *parent = nullptr; // as it was when counted; null for a transform
        int count = 0;
        bool isItem = false;
    };
    friend class GeometryWatchRelay;
    struct Connection
    {
        QPointer<QObject> object;
        QVector<QMetaObject::Connection> handles; // an item's
        GeometryWatchRelay *relay = nullptr; // a transform's
    };

    void count(Followed &followed);
    void uncount(Followed &followed);
    void addSource(QObject *object, QGraphicsObject *parent, bool isItem,
                   QVector<QObject *> *chain);
    void reparented(QObject *object);
    void recountAll();
    void connectTo(QObject *object, bool isItem);
    void disconnectFrom(Connection &connection);
    void notify(QObject *source);
    void trimLingering();

    QObject *m_receiver;
    int m_slot;
    QObject *m_source = nullptr;
    QHash<QObject *, Followed> m_followed;
    QHash<QObject *, Source> m_sources;
    // Every object connected to the slot, watched or not; the pointer tells whether it lives
    // still, since a new object may come at the address of a destroyed one.
    QHash<QObject *, Connection> m_connected;
};

#endif // GEOMETRYWATCH_H
