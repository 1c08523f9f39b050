/*
 * Packs observer messages into bytes, unpacks them, and prints them as a line of text or a JSON
 * object. A message is a qint32 kind followed by the fields of that kind in a fixed order, so
 * decode() and the builders must agree on the order and width of what they stream. decode() fills
 * only the fields its kind carries, and toText() and toJson() switch on the same kind to pick them
 * out again. A new kind with fields therefore needs a case in all three switches. Short or odd
 * input still yields a message, with complete left false.
 */
#include "observermessage.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qmetaobject.h>

#include <climits>

namespace {

using P = ObserverProtocol;

// Looks the name up in the meta object at run time, so enumName must match an enum registered
// there. A value without a key gives an empty string, which kindName() turns into "Unknown".
QString keyOf(const char *enumName, int value)
{
    const QMetaObject &mo = ObserverProtocol::staticMetaObject;
    const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator(enumName));
    const char *key = e.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

// ToolChanged carries a mode, not a Tool, so its names come from this table instead of
// keyOf("Tool", ...). Another number gives an empty name, and toText() then prints empty
// parentheses after it.
QString modeName(int mode)
{
    switch (mode) {
    case P::SingleSelectMode:
        return QStringLiteral("SingleSelect");
    case P::MarqueeSelectMode:
        return QStringLiteral("MarqueeSelect");
    case P::PickColorMode:
        return QStringLiteral("PickColor");
    case P::ZoomMode:
        return QStringLiteral("Zoom");
    }
    return QString();
}

QString quoted(const QStringList &list)
{
    // replace() edits in place, hence the copy of s. The entries a and b"c become ["a", "b\"c"].
    QStringList parts;
    for (const QString &s : list)
        parts << QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QLatin1String("\\\""))
                + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

QString idList(const QVector<qint32> &ids)
{
    QStringList parts;
    for (qint32 id : ids)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// A stream opened the way both ends open theirs: Qt's default version and byte order.
class Writer
{
public:
    explicit Writer(P::Message kind) : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        m_stream << qint32(kind);
    }
    // The static type of the argument decides how many bytes are written, so callers cast enums
    // and sizes to qint32, the width decode() reads. Returning the writer allows chains that end
    // in bytes().
    template<typename T> Writer &operator<<(const T &v)
    {
        m_stream << v;
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    // Must stay declared before m_stream, which writes through a pointer to it: members are built
    // in this order and destroyed in reverse.
    QByteArray m_bytes;
    QDataStream m_stream;
};

// QDataStream's own list reader makes room for the announced count first: a damaged count
// would ask for gigabytes. Read entry by entry while data is there.
QStringList readStringList(QDataStream &in)
{
    QStringList list;
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && !in.atEnd() && in.status() == QDataStream::Ok; ++i) {
        QString s;
        in >> s;
        if (in.status() != QDataStream::Ok)
            break;
        list << s;
    }
    // When the data ends exactly between two entries, atEnd() stops the loop before any read fails
    // and the status is still Ok. A count of 3 with two whole strings present gives size 2, so the
    // error is set by hand for decode() to see. The cap keeps a count above INT_MAX from turning
    // negative in the cast.
    if (list.size() != int(qMin<quint32>(count, INT_MAX)) && in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadPastEnd);
    return list;
}

} // namespace

// Reads the kind, then the fields of that kind. Input too short for a kind returns with kind -1;
// input that ends later keeps what was read before the end.
ObserverMessage ObserverMessage::decode(const QByteArray &bytes)
{
    ObserverMessage m;
    m.byteSize = bytes.size();
    QDataStream in(bytes);
    qint32 kind = -1;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return m;
    m.kind = kind;

    // Counts come from the far end: read entries only while data is there.
    auto readIds = [&](bool withNames) {
        // A negative count skips the loop and is compared as 0 below, so it reads as an empty
        // list.
        qint32 count = 0;
        in >> count;
        for (qint32 i = 0; i < count && !in.atEnd() && in.status() == QDataStream::Ok; ++i) {
            qint32 id = 0;
            in >> id;
            // The name is stored only after both reads worked, and the id follows it. A pair cut
            // in the middle adds neither, which keeps ids and idNames the same length.
            if (withNames) {
                QString name;
                in >> name;
                if (in.status() != QDataStream::Ok)
                    break;
                m.idNames << name;
            }
            if (in.status() != QDataStream::Ok)
                break;
            m.ids << id;
        }
        return in.status() == QDataStream::Ok && m.ids.size() == qMax(0, count);
    };

    bool ok = true;
    switch (kind) {
    case P::AnimationSpeedChanged:
    case P::SetAnimationSpeed:
        in >> m.number;
        break;
    case P::ChangeTool:
    case P::ToolChanged:
    case P::SetContextPathIdx:
    case P::DestroyObject:
        in >> m.value;
        break;
    case P::ColorChanged: {
        // QColor's reader takes any spec number for one of its own; only known ones go to it.
        const QByteArray spec = in.device()->peek(1);
        // peek() leaves the byte in place for QColor's reader, which needs it. The byte is read as
        // signed, so 0xFF becomes -1 and is refused, as is a message that ends here. The colour
        // then stays invalid.
        const int specValue = spec.isEmpty() ? -1 : int(qint8(spec.at(0)));
        if (specValue >= QColor::Invalid && specValue <= QColor::ExtendedRgb)
            in >> m.color;
        else
            ok = false;
        break;
    }
    case P::ContextPathUpdated:
        m.strings = readStringList(in);
        break;
    // Same order as createObject() writes: QML text, parent, imports, file name.
    case P::CreateObject:
        in >> m.text >> m.otherId;
        m.strings = readStringList(in);
        in >> m.fileName;
        break;
    case P::CurrentObjectsChanged:
    case P::SetCurrentObjects:
        ok = readIds(false);
        break;
    case P::ObjectIdList:
        ok = readIds(true);
        break;
    case P::MoveObject:
        in >> m.value >> m.otherId;
        break;
    case P::SetDesignMode:
    case P::ShowAppOnTop:
    case P::SetAnimationPaused:
    case P::AnimationPausedChanged:
        in >> m.flag;
        break;
    case P::ClearComponentCache:
    case P::Reload:
    case P::Reloaded:
        break;
    default:
        ok = false;
        break;
    }
    // The stream keeps its first error and later reads do not clear it, so one check here covers
    // the reads above. ok adds what the status cannot tell: a short id list, a refused colour or a
    // kind without a case.
    m.complete = ok && in.status() == QDataStream::Ok;
    return m;
}

// toText() compares its result with the word "Unknown", so the two must change together.
QString ObserverMessage::kindName() const
{
    const QString key = keyOf("Message", kind);
    return key.isEmpty() ? QStringLiteral("Unknown") : key;
}

QString ObserverMessage::toText() const
{
    const QString name = kindName();
    if (name == QLatin1String("Unknown"))
        return QStringLiteral("Unknown kind %1 (%2 bytes)").arg(kind).arg(byteSize);
    QString fields;
    switch (kind) {
    case P::AnimationSpeedChanged:
    case P::SetAnimationSpeed:
        // 17 significant digits are enough to get the same double back; 0.1 prints as
        // 0.10000000000000001.
        fields = QString::number(number, 'g', 17);
        break;
    case P::ChangeTool:
        fields = QStringLiteral("%1 (%2)").arg(value).arg(keyOf("Tool", value));
        break;
    case P::ToolChanged:
        fields = QStringLiteral("%1 (%2)").arg(value).arg(modeName(value));
        break;
    case P::SetContextPathIdx:
    case P::DestroyObject:
        fields = QString::number(value);
        break;
    case P::ColorChanged:
        fields = color.isValid() ? color.name() : QStringLiteral("invalid");
        break;
    case P::ContextPathUpdated:
        fields = quoted(strings);
        break;
    case P::CreateObject:
        // The three texts go into one arg() call, which fills its places in a single pass. In
        // chained calls, a %3 inside the QML text would be taken for a place to fill.
        fields = QStringLiteral("parent %1 %2 imports %3 file \"%4\"")
                     .arg(otherId)
                     .arg(quoted({text}), quoted(strings), fileName);
        break;
    case P::CurrentObjectsChanged:
    case P::SetCurrentObjects:
        fields = idList(ids);
        break;
    case P::ObjectIdList: {
        QStringList pairs;
        for (int i = 0; i < ids.size(); ++i)
            pairs << QStringLiteral("%1=%2").arg(ids.at(i)).arg(idNames.value(i));
        fields = QLatin1Char('[') + pairs.join(QLatin1Char(' ')) + QLatin1Char(']');
        break;
    }
    case P::MoveObject:
        fields = QStringLiteral("%1 to %2").arg(value).arg(otherId);
        break;
    case P::SetDesignMode:
    case P::ShowAppOnTop:
    case P::SetAnimationPaused:
    case P::AnimationPausedChanged:
        fields = boolText(flag);
        break;
    default:
        break;
    }
    // Kinds without fields, such as Reload, print as the bare name with no trailing space.
    QString line = fields.isEmpty() ? name : name + QLatin1Char(' ') + fields;
    if (!complete)
        line += QStringLiteral(" (truncated)");
    return line;
}

// kind and number are present for every message, truncated only for an incomplete one. A kind
// without a case below gets no further keys.
QJsonObject ObserverMessage::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kindName());
    o.insert(QStringLiteral("number"), kind);
    if (!complete)
        o.insert(QStringLiteral("truncated"), true);
    auto idArray = [](const QVector<qint32> &v) {
        QJsonArray a;
        for (qint32 id : v)
            a.append(id);
        return a;
    };
    switch (kind) {
    case P::AnimationSpeedChanged:
    case P::SetAnimationSpeed:
        o.insert(QStringLiteral("speed"), number);
        break;
    case P::ChangeTool:
        o.insert(QStringLiteral("tool"), value);
        o.insert(QStringLiteral("toolName"), keyOf("Tool", value));
        break;
    case P::ToolChanged:
        o.insert(QStringLiteral("mode"), value);
        o.insert(QStringLiteral("modeName"), modeName(value));
        break;
    case P::SetContextPathIdx:
        o.insert(QStringLiteral("index"), value);
        break;
    case P::DestroyObject:
        o.insert(QStringLiteral("id"), value);
        break;
    case P::ColorChanged:
        // An invalid colour is an empty string here, where toText() writes "invalid".
        o.insert(QStringLiteral("color"), color.isValid() ? color.name() : QString());
        break;
    case P::ContextPathUpdated:
        o.insert(QStringLiteral("path"), QJsonArray::fromStringList(strings));
        break;
    case P::CreateObject:
        o.insert(QStringLiteral("qml"), text);
        o.insert(QStringLiteral("parent"), otherId);
        o.insert(QStringLiteral("imports"), QJsonArray::fromStringList(strings));
        o.insert(QStringLiteral("file"), fileName);
        break;
    case P::CurrentObjectsChanged:
    case P::SetCurrentObjects:
        o.insert(QStringLiteral("ids"), idArray(ids));
        break;
    case P::ObjectIdList: {
        QJsonObject names;
        // JSON keys are strings, so the id is written as text and a repeated id keeps its last
        // name. Here "ids" is an object, while for the CurrentObjects kinds it is an array.
        for (int i = 0; i < ids.size(); ++i)
            names.insert(QString::number(ids.at(i)), idNames.value(i));
        o.insert(QStringLiteral("ids"), names);
        break;
    }
    case P::MoveObject:
        o.insert(QStringLiteral("id"), value);
        o.insert(QStringLiteral("parent"), otherId);
        break;
    case P::SetDesignMode:
        o.insert(QStringLiteral("designMode"), flag);
        break;
    case P::ShowAppOnTop:
        o.insert(QStringLiteral("onTop"), flag);
        break;
    case P::SetAnimationPaused:
    case P::AnimationPausedChanged:
        o.insert(QStringLiteral("paused"), flag);
        break;
    default:
        break;
    }
    return o;
}

QByteArray ObserverMessage::changeTool(ObserverProtocol::Tool tool)
{
    return (Writer(P::ChangeTool) << qint32(tool)).bytes();
}

// The kind is not checked: one that has fields would reach decode() as incomplete. The same care
// applies to the other builders that take a kind.
QByteArray ObserverMessage::withoutFields(ObserverProtocol::Message kind)
{
    return Writer(kind).bytes();
}

QByteArray ObserverMessage::withFlag(ObserverProtocol::Message kind, bool flag)
{
    return (Writer(kind) << flag).bytes();
}

QByteArray ObserverMessage::withNumber(ObserverProtocol::Message kind, double number)
{
    return (Writer(kind) << number).bytes();
}

QByteArray ObserverMessage::withInt(ObserverProtocol::Message kind, qint32 value)
{
    return (Writer(kind) << value).bytes();
}

// Writes the count and then the ids, the layout readIds(false) expects.
QByteArray ObserverMessage::setCurrentObjects(const QVector<qint32> &ids)
{
    Writer w(P::SetCurrentObjects);
    w << qint32(ids.size());
    for (qint32 id : ids)
        w << id;
    return w.bytes();
}

// The ids set the length: a missing name is sent as an empty string and surplus names are dropped.
// Ids 12 and 14 with the single name a give 2, 12, "a", 14, "".
QByteArray ObserverMessage::objectIdList(const QVector<qint32> &ids, const QStringList &names)
{
    Writer w(P::ObjectIdList);
    w << qint32(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        w << ids.at(i) << names.value(i);
    return w.bytes();
}

// imports goes through QDataStream's own list writer, a count and then the strings, which
// readStringList() takes apart.
QByteArray ObserverMessage::createObject(const QString &qml, qint32 parentId,
                                         const QStringList &imports, const QString &fileName)
{
    return (Writer(P::CreateObject) << qml << parentId << imports << fileName).bytes();
}

QByteArray ObserverMessage::moveObject(qint32 id, qint32 newParentId)
{
    return (Writer(P::MoveObject) << id << newParentId).bytes();
}
