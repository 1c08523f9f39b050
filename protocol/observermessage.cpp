/*
 * Turns the raw bytes of a protocol message into a plain struct, and that struct into a line of
 * text or a JSON object. decode() switches on the leading kind and pulls the fields through one
 * ObserverMessageReader, so the read order in each case has to match the order they were written
 * in. toText() and toJson() switch on the same kind and use the members decode() filled for it. A
 * new kind needs a case in all three, or it decodes as incomplete and shows up without its fields.
 */
#include "observermessage.h"

#include "observermessagereader.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qmetaobject.h>

namespace {

using P = ObserverProtocol;

// Looks the number up in the meta-object, so the enum must be registered with Q_ENUM. A number
// without a key gives an empty string, which kindName() relies on to spot unknown kinds.
QString keyOf(const char *enumName, int value)
{
    const QMetaObject &mo = ObserverProtocol::staticMetaObject;
    const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator(enumName));
    const char *key = e.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

// Written out by hand because the enum keys end in "Mode": keyOf() would give "SingleSelectMode"
// where the output wants "SingleSelect". Other numbers give an empty name.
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
    QStringList parts;
    // replace() works in place, hence the copy of the const entry. The entry a"b comes out as
    // "a\"b".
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

} // namespace

ObserverMessage ObserverMessage::decode(const QByteArray &bytes)
{
    ObserverMessage m;
    m.byteSize = bytes.size();
    ObserverMessageReader in(bytes);
    m.kind = in.kind();
    // Too short for a kind: complete stays false and fieldsRead stays 0.
    if (m.kind == -1)
        return m;

    bool known = true;
    switch (m.kind) {
    case P::AnimationSpeedChanged:
    case P::SetAnimationSpeed:
        m.number = in.readDouble();
        break;
    case P::ChangeTool:
    case P::ToolChanged:
    case P::SetContextPathIdx:
    case P::DestroyObject:
        m.value = in.readInt();
        break;
    case P::ColorChanged:
        m.color = in.readColor();
        break;
    case P::ContextPathUpdated:
        m.strings = in.readStringList();
        break;
    // Wire order, not member order: the parent id sits between the QML text and the imports.
    case P::CreateObject:
        m.text = in.readString();
        m.otherId = in.readInt();
        m.strings = in.readStringList();
        m.fileName = in.readString();
        break;
    case P::CurrentObjectsChanged:
    case P::SetCurrentObjects:
        m.ids = in.readIds();
        break;
    case P::ObjectIdList:
        in.readIdsWithNames(&m.ids, &m.idNames);
        break;
    case P::MoveObject:
        m.value = in.readInt();
        m.otherId = in.readInt();
        break;
    case P::SetDesignMode:
    case P::ShowAppOnTop:
    case P::SetAnimationPaused:
    case P::AnimationPausedChanged:
        m.flag = in.readBool();
        break;
    case P::ClearComponentCache:
    case P::Reload:
    case P::Reloaded:
        break;
    // No field is read for an unknown kind, as its layout can't be told; the flag keeps it from
    // passing as complete although the reader is still ok.
    default:
        known = false;
        break;
    }
    m.fieldsRead = in.fieldsRead();
    m.complete = known && in.ok();
    return m;
}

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
        // 17 significant digits identify a double exactly, so 0.1 shows as 0.10000000000000001.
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
        // The three strings go into one arg() call, which fills them in a single pass. Chained
        // calls would also replace a "%3" that happens to stand inside the QML text.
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
        // value() gives an empty name where the names are shorter than the ids; at() would assert.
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
    // Reload, Reloaded and ClearComponentCache carry no fields and show as the bare name.
    QString line = fields.isEmpty() ? name : name + QLatin1Char(' ') + fields;
    // Missing fields show their defaults, so this mark tells them from real values: a ChangeTool
    // message cut after its kind reads "ChangeTool 0 (ColorPickerTool) (truncated)".
    if (!complete)
        line += QStringLiteral(" (truncated)");
    return line;
}

QJsonObject ObserverMessage::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kindName());
    // "number" is the kind's number here; the member called number goes out as "speed". It lets a
    // reader identify a kind whose name is "Unknown".
    o.insert(QStringLiteral("number"), kind);
    // Present only when true. Unknown kinds get it too, since decode() never marks them complete.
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
        // An invalid QColor would name itself "#000000", the same as real black, so it is sent as
        // an empty string.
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
    // Unlike the other id lists, "ids" is an object here, keyed by the id as text. An id that
    // occurs twice keeps its last name.
    case P::ObjectIdList: {
        QJsonObject names;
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
