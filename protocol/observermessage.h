#ifndef OBSERVERMESSAGE_H
#define OBSERVERMESSAGE_H

#include "observerprotocol.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>
#include <QtGui/qcolor.h>

// One observer message, decoded: what a client shows of it and what the observer acts on.
// Only the fields of its kind are meaningful.
struct ObserverMessage
{
    int kind = -1;
    bool complete = false; // every field of the kind was present
    int fieldsRead = 0; // how many of the kind's fields were present in full, in order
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
};

#endif // OBSERVERMESSAGE_H
