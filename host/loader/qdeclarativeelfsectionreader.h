#ifndef QDECLARATIVEELFSECTIONREADER_H
#define QDECLARATIVEELFSECTIONREADER_H

#include "declarativehost_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qstring.h>

// Finds a named section in an ELF file (32- or 64-bit, either byte order) through its section
// header table, without loading the file. Every offset and size in the file is checked against
// the file's length before it is used, and nothing is allocated by a size read from the file:
// the only copy made is the section's text, which must fit in MaxSectionSize.
class DECLARATIVEHOST_EXPORT QDeclarativeElfSectionReader
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeElfSectionReader)
public:
    enum Result {
        Found, // the section exists; its text is in *contents
        NoSection, // a well-formed ELF file without that section
        NotElf, // no ELF header at all
        Malformed, // an ELF header whose tables do not fit the file
        Unreadable // the file could not be opened or mapped
    };

    // A verification text is a few lines; a section this large is not one.
    static constexpr qint64 MaxSectionSize = 4096;

    // Looks for sectionName in the size bytes at data. On Found, *contents holds the section's
    // bytes up to its first NUL; otherwise *reason says what was wrong.
    static Result readSection(const char *data, qint64 size, const char *sectionName,
                              QByteArray *contents, QString *reason);
    // The same for a file, which is mapped rather than read.
    static Result readSection(const QString &fileName, const char *sectionName,
                              QByteArray *contents, QString *reason);
};

#endif // QDECLARATIVEELFSECTIONREADER_H
