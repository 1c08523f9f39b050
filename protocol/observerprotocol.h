#ifndef OBSERVERPROTOCOL_H
#define OBSERVERPROTOCOL_H

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>

// The message kinds spoken between the observer and a debug client, one definition for both ends.
//
// Every message is a QDataStream serialization (Qt's default stream version and byte order) that
// starts with a qint32 Message value; the fields that follow depend on the kind. Messages are
// written with ObserverMessageWriter, read with ObserverMessageReader and decoded into an
// ObserverMessage. The class is never instantiated: its meta-object turns numbers into key names.
class ObserverProtocol : public QObject
{
    Q_OBJECT
public:
    enum Message {
        AnimationSpeedChanged = 0, // plugin -> client: double speed
        ChangeTool = 1, // client -> plugin: qint32 Tool
        ClearComponentCache = 2, // client -> plugin
        ColorChanged = 3, // plugin -> client: QColor
        ContextPathUpdated = 4, // plugin -> client: QStringList
        CreateObject = 5, // client -> plugin: QString qml, qint32 parent, QStringList imports,
                          // QString file name
        CurrentObjectsChanged = 6, // plugin -> client: qint32 count, count x qint32 id
        DestroyObject = 7, // client -> plugin: qint32 id
        MoveObject = 8, // client -> plugin: qint32 id, qint32 new parent id
        ObjectIdList = 9, // client -> plugin: qint32 count, count x (qint32 id, QString QML id)
        Reload = 10, // client -> plugin
        Reloaded = 11, // plugin -> client
        SetAnimationSpeed = 12, // client -> plugin: double speed
        SetContextPathIdx = 13, // client -> plugin: qint32 index
        SetCurrentObjects = 14, // client -> plugin: qint32 count, count x qint32 id
        SetDesignMode = 15, // both: bool
        ShowAppOnTop = 16, // both: bool
        ToolChanged = 17, // plugin -> client: qint32 tool mode (1, 2, 5, 6)
        SetAnimationPaused = 18, // client -> plugin: bool
        AnimationPausedChanged = 19 // plugin -> client: bool
    };
    Q_ENUM(Message)

    enum Tool { ColorPickerTool = 0, SelectMarqueeTool = 1, SelectTool = 2, ZoomTool = 3 };
    Q_ENUM(Tool)

    // The numbers ToolChanged carries: the observer's tool modes, not Tool values.
    enum ToolMode { SingleSelectMode = 1, MarqueeSelectMode = 2, PickColorMode = 5, ZoomMode = 6 };
    Q_ENUM(ToolMode)

    // The name of the debug service both ends use.
    static constexpr const char *serviceName() { return "QDeclarativeObserverMode"; }

    // The kind a message starts with, or -1 when it is too short to hold one.
    static qint32 kindOf(const QByteArray &message);

    // A whole message: the kind, then the fields as given, in the stream format both ends use.
    // For tests, tools and seed corpora that write a message field by field (damaged ones too);
    // give integer fields as qint32. The typed builders of ObserverMessageWriter write each kind
    // as it should be.
    template<typename... Fields> static QByteArray message(Message kind, const Fields &...fields);

private:
    ObserverProtocol() = delete;
};

// The writer defines message() above; whoever reads the kinds can write them too.
#include "observermessagewriter.h"

#endif // OBSERVERPROTOCOL_H
