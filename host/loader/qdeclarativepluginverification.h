#ifndef QDECLARATIVEPLUGINVERIFICATION_H
#define QDECLARATIVEPLUGINVERIFICATION_H

#include "declarativehost_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// The four facts a plugin declares about the Qt it was built against, read from its verification
// text ("pattern=...\nversion=...\ndebug=...\nbuildkey=...").
struct DECLARATIVEHOST_EXPORT QDeclarativePluginVerification
{
    QString pattern;
    QString version;
    QString debug;
    QString buildKey;

    // Parses the text; false (with the reason) when it is not a verification text at all. The
    // text is exactly four "key=value" lines, one for each of the keys above, in any order, with
    // no other lines (an empty line, a trailing newline included, is another line).
    static bool parse(const QByteArray &text, QDeclarativePluginVerification *out, QString *reason);
    // Whether a plugin with these facts may be loaded into this host; false with the reason.
    // The pattern, debug flag and build key must equal ours; the version must have our major
    // number and a minor number not newer than ours (the patch number does not matter).
    bool isCompatible(QString *reason) const;
};

#endif // QDECLARATIVEPLUGINVERIFICATION_H
