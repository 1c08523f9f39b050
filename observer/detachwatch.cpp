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
        for (QGraphicsItem *item = object->parentItem(); item; item = item->parentItem()) {
            if (DelegateBoundary::isDelegate(item))
                wanted.insert(item->toGraphicsObject());
        }
    }

    for (auto it = connections.begin(); it != connections.end();) {
        if (!it->sender) {
            it = connections.erase(it);
        } else if (!wanted.contains(it.key())) {
            disconnect(it->connection);
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
    for (QObject *sender : qAsConst(wanted)) {
        if (connections.contains(sender))
            continue;
        auto object = static_cast<QGraphicsObject *>(sender);
        connections.insert(sender,
                           Connection {object,
                                       connect(object, &QGraphicsObject::parentChanged, this,
                                               &DetachWatch::parentChanged)});
    }
}
