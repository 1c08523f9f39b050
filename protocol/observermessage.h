#ifndef OBSERVERMESSAGE_H
#define OBSERVERMESSAGE_H

#include "observerprotocol.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qdatastream.h>

// A whole message as a client writes it: the kind, then the fields as given, in the stream
// format both ends use. For tests, tools and seed corpora; give integer fields as qint32.
class ObserverMessage
{
public:
    template<typename... Fields>
    static QByteArray build(ObserverProtocol::Message kind, const Fields &...fields)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(kind);
        ((stream << fields), ...);
        return bytes;
    }
};

#endif // OBSERVERMESSAGE_H
