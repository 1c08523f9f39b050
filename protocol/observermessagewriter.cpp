/*
 * Builds messages as byte arrays, one static builder per kind. Most hand their fields to
 * ObserverProtocol::message(), which streams them in argument order behind the kind; id lists are
 * streamed entry by entry behind a count. Argument types decide the bytes written, so they must
 * match what ObserverMessage::decode() reads for the kind.
 */
#include "observermessagewriter.h"

#include <QtGui/qcolor.h>

using P = ObserverProtocol;

ObserverMessageWriter::ObserverMessageWriter(ObserverProtocol::Message kind)
    : m_stream(&m_bytes, QIODevice::WriteOnly)
{
    // The kind always goes first, as four bytes, whatever is streamed afterwards.
    m_stream << qint32(kind);
}

namespace {

// The layout readIds() expects: for two ids, the kind, the count 2 and the ids make 16 bytes.
QByteArray withIds(P::Message kind, const QVector<qint32> &ids)
{
    ObserverMessageWriter writer(kind);
    writer << qint32(ids.size());
    for (qint32 id : ids)
        writer << id;
    return writer.bytes();
}

} // namespace

QByteArray ObserverMessageWriter::animationSpeedChanged(double speed)
{
    return P::message(P::AnimationSpeedChanged, speed);
}

// QDataStream writes a bool as one byte, so this message is 5 bytes long; an int in its place
// would make it 8.
QByteArray ObserverMessageWriter::animationPausedChanged(bool paused)
{
    return P::message(P::AnimationPausedChanged, paused);
}

QByteArray ObserverMessageWriter::colorChanged(const QColor &color)
{
    return P::message(P::ColorChanged, color);
}

// The list goes out in Qt's own format, a quint32 count and then the strings, which
// readStringList() takes apart by hand.
QByteArray ObserverMessageWriter::contextPathUpdated(const QStringList &path)
{
    return P::message(P::ContextPathUpdated, path);
}

QByteArray ObserverMessageWriter::currentObjectsChanged(const QVector<qint32> &ids)
{
    return withIds(P::CurrentObjectsChanged, ids);
}

QByteArray ObserverMessageWriter::reloaded()
{
    return P::message(P::Reloaded);
}

// Takes a ToolMode number, which differs from the Tool that changeTool() sends: marquee selection
// is 2 here and 1 there.
QByteArray ObserverMessageWriter::toolChanged(qint32 toolMode)
{
    return P::message(P::ToolChanged, toolMode);
}

QByteArray ObserverMessageWriter::changeTool(ObserverProtocol::Tool tool)
{
    // The cast fixes the field at the four bytes readInt() takes, independent of the enum's type.
    return P::message(P::ChangeTool, qint32(tool));
}

QByteArray ObserverMessageWriter::clearComponentCache()
{
    return P::message(P::ClearComponentCache);
}

// The argument order is the wire order, so swapping two of them here breaks decode().
QByteArray ObserverMessageWriter::createObject(const QString &qml, qint32 parentId,
                                               const QStringList &imports, const QString &fileName)
{
    return P::message(P::CreateObject, qml, parentId, imports, fileName);
}

QByteArray ObserverMessageWriter::destroyObject(qint32 id)
{
    return P::message(P::DestroyObject, id);
}

QByteArray ObserverMessageWriter::moveObject(qint32 id, qint32 newParentId)
{
    return P::message(P::MoveObject, id, newParentId);
}

// Names beyond the ids are left out; ids beyond the names go with an empty one.
QByteArray ObserverMessageWriter::objectIdList(const QVector<qint32> &ids, const QStringList &names)
{
    ObserverMessageWriter writer(P::ObjectIdList);
    writer << qint32(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        writer << ids.at(i) << names.value(i);
    return writer.bytes();
}

// The kind alone is the whole message, 4 bytes.
QByteArray ObserverMessageWriter::reload()
{
    return P::message(P::Reload);
}

QByteArray ObserverMessageWriter::setAnimationPaused(bool paused)
{
    return P::message(P::SetAnimationPaused, paused);
}

QByteArray ObserverMessageWriter::setAnimationSpeed(double speed)
{
    return P::message(P::SetAnimationSpeed, speed);
}

QByteArray ObserverMessageWriter::setContextPathIndex(qint32 index)
{
    return P::message(P::SetContextPathIdx, index);
}

QByteArray ObserverMessageWriter::setCurrentObjects(const QVector<qint32> &ids)
{
    return withIds(P::SetCurrentObjects, ids);
}

QByteArray ObserverMessageWriter::setDesignMode(bool designMode)
{
    return P::message(P::SetDesignMode, designMode);
}

QByteArray ObserverMessageWriter::showAppOnTop(bool onTop)
{
    return P::message(P::ShowAppOnTop, onTop);
}
