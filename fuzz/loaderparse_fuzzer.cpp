// Feeds arbitrary bytes to the two readers of untrusted plugin files: the ELF section reader and
// the verification text parser (and, for what parses, the compatibility check).

#include "qdeclarativeelfsectionreader.h"
#include "qdeclarativepluginverification.h"

#include <cstddef>
#include <cstdint>

namespace {

void vet(const QByteArray &text)
{
    QDeclarativePluginVerification verification;
    QString reason;
    if (QDeclarativePluginVerification::parse(text, &verification, &reason))
        verification.isCompatible(&reason);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(16 << 20))
        return 0;
    const auto *bytes = reinterpret_cast<const char *>(data);
    QByteArray contents;
    QString reason;
    if (QDeclarativeElfSectionReader::readSection(bytes, qint64(size), ".qtplugin", &contents,
                                                  &reason)
        == QDeclarativeElfSectionReader::Found) {
        if (contents.size() > QDeclarativeElfSectionReader::MaxSectionSize)
            __builtin_trap();
        vet(contents);
    }
    vet(QByteArray::fromRawData(bytes, int(size)));
    return 0;
}
