/*
 * Finds five change signals of QGraphicsObject by index once, then ties them to or frees them from
 * one receiver slot, given as the index slotIndex() returns.
 */
#include "geometrysignals.h"

#include <QtCore/qmetaobject.h>
#include <QtWidgets/qgraphicsitem.h>

#include <array>

namespace {

const std::array<int, 5> &signalIndexes()
{
    // A subclass keeps its base's method indexes, so one table, filled on first use, fits every
    // QGraphicsObject sender.
    static const std::array<int, 5> indexes = [] {
        const QMetaObject &meta = QGraphicsObject::staticMetaObject;
        return std::array<int, 5> {
            meta.indexOfSignal("xChanged()"), meta.indexOfSignal("yChanged()"),
            meta.indexOfSignal("widthChanged()"), meta.indexOfSignal("heightChanged()"),
            meta.indexOfSignal("rotationChanged()")};
    }();
    return indexes;
}

} // namespace

int GeometrySignals::slotIndex(const QMetaObject &meta, const char *signature)
{
    const int index = meta.indexOfSlot(signature);
    Q_ASSERT_X(index >= 0, "GeometrySignals::slotIndex", signature);
    return index;
}

void GeometrySignals::connect(const QObject *sender, const QObject *receiver, int slot,
                              Qt::ConnectionType type)
{
    for (int signal : signalIndexes())
        QMetaObject::connect(sender, signal, receiver, slot, type);
}

void GeometrySignals::disconnect(const QObject *sender, const QObject *receiver, int slot)
{
    // Drops duplicates of a connection too, so one call undoes repeated connects.
    for (int signal : signalIndexes())
        QMetaObject::disconnect(sender, signal, receiver, slot);
}
