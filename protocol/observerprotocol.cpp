/*
 * Reads just the leading kind of a message, leaving its fields undecoded.
 */
#include "observerprotocol.h"

#include <QtCore/qdatastream.h>

qint32 ObserverProtocol::kindOf(const QByteArray &message)
{
    QDataStream stream(message);
    qint32 kind = -1;
    stream >> kind;
    // A short read sets kind to 0, which is a real kind, so the status decides.
    return stream.status() == QDataStream::Ok ? kind : -1;
}
