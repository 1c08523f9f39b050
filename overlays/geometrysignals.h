#ifndef GEOMETRYSIGNALS_H
#define GEOMETRYSIGNALS_H

#include <QtCore/qnamespace.h>

QT_BEGIN_NAMESPACE
class QObject;
struct QMetaObject;
QT_END_NAMESPACE

// The signals of a QGraphicsObject that whatever is drawn around it must follow: its position,
// size and rotation. Connections go by method index: connecting by name normalises the
// signatures on every call, which showed in the profiles of large selections.
class GeometrySignals
{
public:
    // The method index of a slot, from its normalized signature.
    static int slotIndex(const QMetaObject &meta, const char *signature);

    // Connects all of them to one slot of the receiver (a method index).
    static void connect(const QObject *sender, const QObject *receiver, int slot,
                        Qt::ConnectionType type = Qt::AutoConnection);
    static void disconnect(const QObject *sender, const QObject *receiver, int slot);
};

#endif // GEOMETRYSIGNALS_H
