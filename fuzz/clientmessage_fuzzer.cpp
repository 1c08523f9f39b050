// Feeds arbitrary bytes to the client's decoder of observer messages, and what it decodes to its
// text and JSON forms: a client must survive whatever the far end of the channel sends.

#include "observermessage.h"

#include <QtCore/qjsondocument.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(1 << 20))
        return 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const ObserverMessage message = ObserverMessage::decode(bytes);

    // Nothing decoded may claim more entries than the bytes could hold.
    if (message.byteSize != int(size) || message.ids.size() > int(size / 4)
        || message.strings.size() > int(size / 4) || message.idNames.size() > message.ids.size())
        __builtin_trap();

    const QString text = message.toText();
    const QByteArray json = QJsonDocument(message.toJson()).toJson(QJsonDocument::Compact);
    if (text.isEmpty() || json.isEmpty())
        __builtin_trap();
    return 0;
}
