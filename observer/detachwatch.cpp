/*
 * Keeps two containers that may differ: the set of objects watched now and a table of connections,
 * which can hold more. watch() replaces the set, connects what has no live connection yet, and
 * trims the table last. A signal from a sender outside the set removes its table entry instead of
 * being passed on.
 */
#include "detachwatch.h"

#include "delegateboundary.h"

#include <QtCore/qset.h>
#include <QtWidgets/qgraphicsitem.h>

DetachWatch::DetachWatch(QObject *parent) : QObject(parent) { }

DetachWatch::~DetachWatch() = default;

void DetachWatch::watch(const QList<QGraphicsObject *> &objects)
{
    QSet<QObject *> wanted;
    wanted.reserve(objects.size());
    for (QGraphicsObject *object : objects) {
        if (!object)
            continue;
        wanted.insert(object);
        // Most items are in no delegate at all: one look at their QML context tells.
        if (!DelegateBoundary::rowOf(object))
            continue;
        // Goes on past the first delegate found: when delegates are nested, an outer one can leave
        // the tree without the inner one changing its parent.
        for (QGraphicsItem *item = object->parentItem(); item; item = item->parentItem()) {
            if (DelegateBoundary::isDelegate(item))
                wanted.insert(item->toGraphicsObject());
        }
    }

    watched.swap(wanted);
    peak = qMax(peak, int(watched.size()));
    for (QObject *sender : qAsConst(watched)) {
        const auto it = connections.constFind(sender);
        // A destroyed object's, at the same address, went with its connection.
        if (it != connections.cend() && it->sender)
            continue;
        auto object = static_cast<QGraphicsObject *>(sender);
        // Overwrites a destroyed object's entry under the same address, so a key never has two.
        connections.insert(sender,
                           Connection {object,
                                       connect(object, &QGraphicsObject::parentChanged, this,
                                               [this, sender] { senderReparented(sender); })});
    }
    trimLingering();
}

void DetachWatch::senderReparented(QObject *sender)
{
    if (watched.contains(sender)) {
        Q_EMIT parentChanged();
        return;
    }
    // No longer watched: its connection goes now (the call in progress finishes safely).
    const auto it = connections.find(sender);
    if (it != connections.end()) {
        disconnect(it->connection);
        connections.erase(it);
    }
}

void DetachWatch::trimLingering()
{
    constexpr int minLingering = 2048;
    // watch() has connected the whole set by now, so the difference counts the leftovers: 5000
    // connections with 1000 watched and a peak of 1000 leave 4000, above 2048, and all of them go.
    if (connections.size() - watched.size() <= qMax(minLingering, peak))
        return;
    for (auto it = connections.begin(); it != connections.end();) {
        if (!it->sender) {
            it = connections.erase(it);
        } else if (!watched.contains(it.key())) {
            disconnect(it->connection);
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}
