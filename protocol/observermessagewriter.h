#ifndef OBSERVERMESSAGEWRITER_H
#define OBSERVERMESSAGEWRITER_H

#include "observerprotocol.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qdatastream.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

QT_BEGIN_NAMESPACE
class QColor;
QT_END_NAMESPACE

// Writes one observer message: its kind, then whatever fields are streamed into it, in the
// stream format both ends use (Qt's default version and byte order).
//
// The static builders write each kind with exactly the fields it carries; they are what the
// observer and the clients send. Streaming fields by hand is for messages a test means to damage.
class ObserverMessageWriter
{
public:
    explicit ObserverMessageWriter(ObserverProtocol::Message kind);
    ObserverMessageWriter(const ObserverMessageWriter &) = delete;
    ObserverMessageWriter &operator=(const ObserverMessageWriter &) = delete;

    template<typename T> ObserverMessageWriter &operator<<(const T &field)
    {
        m_stream << field;
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

    // plugin -> client
    static QByteArray animationSpeedChanged(double speed);
    static QByteArray animationPausedChanged(bool paused);
    static QByteArray colorChanged(const QColor &color);
    static QByteArray contextPathUpdated(const QStringList &path);
    static QByteArray currentObjectsChanged(const QVector<qint32> &ids);
    static QByteArray reloaded();
    static QByteArray toolChanged(qint32 toolMode); // an ObserverProtocol::ToolMode

    // client -> plugin
    static QByteArray changeTool(ObserverProtocol::Tool tool);
    static QByteArray clearComponentCache();
    static QByteArray createObject(const QString &qml, qint32 parentId, const QStringList &imports,
                                   const QString &fileName);
    static QByteArray destroyObject(qint32 id);
    static QByteArray moveObject(qint32 id, qint32 newParentId);
    static QByteArray objectIdList(const QVector<qint32> &ids, const QStringList &names);
    static QByteArray reload();
    static QByteArray setAnimationPaused(bool paused);
    static QByteArray setAnimationSpeed(double speed);
    static QByteArray setContextPathIndex(qint32 index);
    static QByteArray setCurrentObjects(const QVector<qint32> &ids);

    // both ways
    static QByteArray setDesignMode(bool designMode);
    static QByteArray showAppOnTop(bool onTop);

private:
    QByteArray m_bytes; // first: the stream writes into it from its construction on
    QDataStream m_stream;
};

template<typename... Fields>
QByteArray ObserverProtocol::message(Message kind, const Fields &...fields)
{
    ObserverMessageWriter writer(kind);
    ((writer << fields), ...);
    return writer.bytes();
}

#endif // OBSERVERMESSAGEWRITER_H
