#ifndef OBSERVERMESSAGE_H
#define OBSERVERMESSAGE_H

#include "observerprotocol.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>
#include <QtGui/qcolor.h>

// One observer message, decoded. Only the fields of its kind are meaningful.
struct ObserverMessage
{
    int kind = -1;
    bool complete = false; // every field of the kind was present
    int byteSize = 0;

    bool flag = false; // SetDesignMode, ShowAppOnTop, SetAnimationPaused, AnimationPausedChanged
    double number = 0; // AnimationSpeedChanged, SetAnimationSpeed
    qint32 value =
        0; // ChangeTool tool, ToolChanged mode, SetContextPathIdx index, DestroyObject id
    qint32 otherId = 0; // MoveObject new parent, CreateObject parent
    QColor color; // ColorChanged
    QStringList strings; // ContextPathUpdated path, CreateObject imports
    QString text; // CreateObject QML text
    QString fileName; // CreateObject file name
    QVector<qint32> ids; // CurrentObjectsChanged, SetCurrentObjects, ObjectIdList ids
    QStringList idNames; // ObjectIdList names, parallel to ids

    // Reads a message; never trusts a count beyond the bytes present.
    static ObserverMessage decode(const QByteArray &bytes);

    QString kindName() const; // "ToolChanged", or "Unknown" for a number without a key
    QString toText() const; // "ToolChanged 1 (SingleSelect)", "CurrentObjectsChanged [12 14]"
    QJsonObject toJson() const;

    // Builders for what a client sends.
    static QByteArray changeTool(ObserverProtocol::Tool tool);
    static QByteArray withoutFields(ObserverProtocol::Message kind);
    static QByteArray withFlag(ObserverProtocol::Message kind, bool flag);
    static QByteArray withNumber(ObserverProtocol::Message kind, double number);
    static QByteArray withInt(ObserverProtocol::Message kind, qint32 value);
    static QByteArray setCurrentObjects(const QVector<qint32> &ids);
    static QByteArray objectIdList(const QVector<qint32> &ids, const QStringList &names);
    static QByteArray createObject(const QString &qml, qint32 parentId, const QStringList &imports,
                                   const QString &fileName);
    static QByteArray moveObject(qint32 id, qint32 newParentId);
};

#endif // OBSERVERMESSAGE_H
