// Writes the seed corpora of the observer and client-message harnesses: one valid message of every
// kind, written the way the two ends write them, and for the observer a few conversations.
//
//   fuzz_makecorpus DIR    (writes DIR/observer/ and DIR/clientmessage/)

#include "observerprotocol.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qcolor.h>

#include <cstdio>

namespace {

using P = ObserverProtocol;

// Passes each field on with the exact type of the argument, so the call sites decide the types.
// Ids and counts are spelled as qint32 there because the observer harness reads them as 32-bit
// big-endian fields, the first one at byte 4, after the kind.
template<typename... Fields> QByteArray message(P::Message kind, const Fields &...fields)
{
    return ObserverProtocol::message(kind, fields...);
}

// The observer harness reads a conversation: each message after its 16-bit big-endian length.
QByteArray conversation(const QList<QByteArray> &messages)
{
    QByteArray bytes;
    for (const QByteArray &m : messages) {
        // High byte first: a message of 300 bytes (0x012c) is preceded by 0x01 and 0x2c. Two bytes
        // hold at most 65535, and larger sizes would lose their upper bits, so each message must
        // stay within that.
        bytes.append(char((m.size() >> 8) & 0xff));
        bytes.append(char(m.size() & 0xff));
        bytes.append(m);
    }
    return bytes;
}

// Replaces the file at path, so a second run overwrites its own seeds. The directory must already
// exist, since opening a file does not create it. A failure is reported here, and the caller only
// has to keep the result.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The write is tried only once the file is open; comparing with the full size catches both an
    // error (-1) and a short count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_makecorpus: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for wrong usage, 1 when a directory or a file could not be written, and 0
// otherwise.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_makecorpus DIR\n");
        return 2;
    }
    const QString top = QString::fromLocal8Bit(argv[1]);
    const QString observerDir = top + QLatin1String("/observer");
    const QString clientDir = top + QLatin1String("/clientmessage");
    // mkpath() also succeeds for a directory that is already there, so an existing corpus can be
    // refreshed in place.
    if (!QDir().mkpath(observerDir) || !QDir().mkpath(clientDir))
        return 1;

    // Ids below 256 name objects of the observer harness's scene by index: 0 is the root.
    const QList<QPair<const char *, QByteArray>> kinds = {
        {"00-animationspeedchanged", message(P::AnimationSpeedChanged, 2.0)},
        {"01-changetool", message(P::ChangeTool, qint32(P::ZoomTool))},
        {"02-clearcomponentcache", message(P::ClearComponentCache)},
        {"03-colorchanged", message(P::ColorChanged, QColor(255, 128, 0))},
        {"04-contextpathupdated",
         message(P::ContextPathUpdated,
                 QStringList {QStringLiteral("Rectangle"), QStringLiteral("Button")})},
        {"05-createobject",
         message(P::CreateObject,
                 QStringLiteral("Rectangle { width: 20; height: 20; color: \"gold\" }"), qint32(0),
                 QStringList {QStringLiteral("import QtQuick 1.1")}, QString())},
        {"06-currentobjectschanged",
         message(P::CurrentObjectsChanged, qint32(2), qint32(1), qint32(4))},
        {"07-destroyobject", message(P::DestroyObject, qint32(2))},
        {"08-moveobject", message(P::MoveObject, qint32(4), qint32(1))},
        {"09-objectidlist",
         message(P::ObjectIdList, qint32(2), qint32(1), QStringLiteral("box"), qint32(4),
                 QStringLiteral("mover"))},
        {"10-reload", message(P::Reload)},
        {"11-reloaded", message(P::Reloaded)},
        {"12-setanimationspeed", message(P::SetAnimationSpeed, 4.0)},
        {"13-setcontextpathidx", message(P::SetContextPathIdx, qint32(0))},
        {"14-setcurrentobjects", message(P::SetCurrentObjects, qint32(2), qint32(1), qint32(4))},
        {"15-setdesignmode", message(P::SetDesignMode, true)},
        {"16-showapptop", message(P::ShowAppOnTop, true)},
        {"17-toolchanged", message(P::ToolChanged, qint32(P::ZoomMode))},
        {"18-setanimationpaused", message(P::SetAnimationPaused, true)},
        {"19-animationpausedchanged", message(P::AnimationPausedChanged, true)},
    };
    bool ok = true;
    for (const auto &kind : kinds) {
        const QString name = QLatin1String(kind.first);
        // The call to write() stands before "&& ok" so that it still runs after an earlier
        // failure; the other way round, one bad file would skip all that follow. Even a single
        // message needs its length prefix here, making the file two bytes longer than the message.
        ok = write(observerDir + QLatin1Char('/') + name, conversation({kind.second})) && ok;
        // Without the prefix: the client harness hands its whole input to the decoder as one
        // message, so a length in front would be read as the message's start.
        ok = write(clientDir + QLatin1Char('/') + name, kind.second) && ok;
    }

    const QByteArray designOn = message(P::SetDesignMode, true);
    // Ids are looked up when a message is replayed, not when it is written here, so order matters.
    // In conversation-destroy-selected, index 4 is selected, then index 1 is destroyed; the later
    // DestroyObject for 4 counts through the scene as it stands by then, and may reach another
    // object than the one selected. The first number after SetCurrentObjects is the count: 3, then
    // 1, 4 and 5.
    const QList<QPair<const char *, QList<QByteArray>>> conversations = {
        {"conversation-select-then-destroy-root",
         {designOn, message(P::SetCurrentObjects, qint32(2), qint32(1), qint32(2)),
          message(P::DestroyObject, qint32(0)), message(P::SetDesignMode, false)}},
        {"conversation-tools-and-contexts",
         {designOn, message(P::SetCurrentObjects, qint32(1), qint32(2)),
          message(P::SetContextPathIdx, qint32(0)), message(P::ChangeTool, qint32(P::ZoomTool)),
          message(P::ChangeTool, qint32(P::ColorPickerTool)),
          message(P::ChangeTool, qint32(P::SelectMarqueeTool)), message(P::ShowAppOnTop, false)}},
        {"conversation-edit-and-reload",
         {message(P::CreateObject, QStringLiteral("Rectangle { width: 5; height: 5 }"), qint32(1),
                  QStringList {QStringLiteral("import QtQuick 1.1")}, QStringLiteral("made.qml")),
          message(P::ObjectIdList, qint32(1), qint32(1), QStringLiteral("box")),
          message(P::MoveObject, qint32(4), qint32(1)), message(P::Reload), designOn}},
        {"conversation-destroy-selected",
         {designOn, message(P::SetCurrentObjects, qint32(3), qint32(1), qint32(4), qint32(5)),
          message(P::DestroyObject, qint32(1)), message(P::DestroyObject, qint32(4)),
          message(P::SetAnimationSpeed, 0.5), message(P::SetAnimationPaused, true),
          message(P::SetAnimationPaused, false)}},
        // A module the runtime refuses, whose loading would replace its colour support.
        {"conversation-quick2-import",
         {message(P::CreateObject, QStringLiteral("Rectangle { width: 5; height: 5 }"), qint32(0),
                  QStringList {QStringLiteral("import QtQuick 2.0")}, QString()),
          message(P::CreateObject, QStringLiteral("import QtQuick.Window 2.2\nItem { }"), qint32(1),
                  QStringList(), QString()),
          message(P::CreateObject, QStringLiteral("Rectangle { color: \"#80ff0000\" }"), qint32(0),
                  QStringList {QStringLiteral("import QtQuick 1.1")}, QString())}},
    };
    // These go to the observer's corpus alone, as the client decoder takes one message per input.
    for (const auto &c : conversations)
        ok = write(observerDir + QLatin1Char('/') + QLatin1String(c.first), conversation(c.second))
            && ok;
    return ok ? 0 : 1;
}
