// The client's messages: QDeclarativeViewObserver::handleMessage decodes one, and the private
// class's handler for its kind acts on it.

#include "qdeclarativeviewobserver.h"

#include "observermessage.h"
#include "observerprotocol.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeengine.h"
#include "qdeclarativeobjectowner.h"
#include "qdeclarativeviewobserver_p.h"

#include <QtCore/qdebug.h>
#include <QtCore/qmetaobject.h>
#include <QtWidgets/qgraphicsitem.h>

namespace {

// The engine debugger numbers the engine and its contexts too, so a client can name them. They
// are the runtime the scene lives in, not part of it: deleting or moving one pulls the ground from
// under the application, so the editing messages leave them alone.
bool isRuntimeObject(const QObject *object)
{
    return qobject_cast<const QDeclarativeEngine *>(object)
        || qobject_cast<const QDeclarativeContext *>(object);
}

// What QML made (the application's objects, those a client created) may be deleted or moved.
// An item's own helper objects (a rectangle's border, ...) have no context: the item keeps a
// pointer to each and would paint through it once it was gone.
bool isEditable(QObject *object)
{
    return object && !isRuntimeObject(object) && QDeclarativeEngine::contextForObject(object);
}

QString keyName(const QMetaEnum &enumerator, int value)
{
    return QString::fromLatin1(enumerator.valueToKey(value));
}

// Both warnings keep the trailing space of the debug stream's word separator.
void warnUnhandled(const char *text, const QString &key)
{
    qWarning().nospace() << text << ' ' << key << ' ';
}

QString notEditableReason(const QObject *object)
{
    return isRuntimeObject(object)
        ? QStringLiteral("it is part of the QML runtime, not of the scene")
        : QStringLiteral("it is an internal part of its item, not an object QML made");
}

void warnRefused(const QString &what)
{
    qWarning().noquote() << QStringLiteral("Observer: refused to ") + what;
}

void warnNoObject(const char *action, int id)
{
    qWarning().noquote() << QStringLiteral("Observer: cannot %1 object %2: no object has that "
                                           "debug id (it may have been destroyed)")
                                .arg(QLatin1String(action))
                                .arg(id);
}

// The object is the root or one of its QObject ancestors (the root goes with them).
bool holdsRoot(QObject *object, QObject *root)
{
    for (QObject *o = root; o; o = o->parent()) {
        if (o == object)
            return true;
    }
    return false;
}

} // namespace

// A message too short to hold its kind reads as kind 0, as every field that is not there reads as
// zero, false or empty and is acted on as such.
void QDeclarativeViewObserver::handleMessage(const QByteArray &bytes)
{
    Q_D(QDeclarativeViewObserver);
    const ObserverMessage message = ObserverMessage::decode(bytes);
    const int kind = message.byteSize < int(sizeof(qint32)) ? 0 : message.kind;

    switch (kind) {
    case ObserverProtocol::ChangeTool:
        d->handleChangeTool(message);
        break;
    case ObserverProtocol::ClearComponentCache:
        d->_q_clearComponentCache();
        break;
    case ObserverProtocol::CreateObject:
        d->handleCreateObject(message);
        break;
    case ObserverProtocol::DestroyObject:
        d->handleDestroyObject(message);
        break;
    case ObserverProtocol::MoveObject:
        d->handleMoveObject(message);
        break;
    case ObserverProtocol::ObjectIdList:
        d->handleObjectIdList(message);
        break;
    case ObserverProtocol::Reload:
        d->_q_reloadView();
        break;
    case ObserverProtocol::SetAnimationSpeed:
        animationSpeedChangeRequested(message.number);
        break;
    case ObserverProtocol::SetContextPathIdx:
        d->_q_changeContextPathIndex(message.value);
        break;
    case ObserverProtocol::SetCurrentObjects:
        d->handleSetCurrentObjects(message);
        break;
    case ObserverProtocol::SetDesignMode:
        setDesignModeBehavior(message.flag);
        break;
    case ObserverProtocol::ShowAppOnTop:
        setShowAppOnTop(message.flag);
        break;
    case ObserverProtocol::SetAnimationPaused:
        animationPausedChangeRequested(message.flag);
        break;
    default:
        warnUnhandled("Warning: Not handling message:",
                      keyName(QMetaEnum::fromType<ObserverProtocol::Message>(), kind));
    }
}

// ---- one handler per kind of client message ----

void QDeclarativeViewObserverPrivate::handleChangeTool(const ObserverMessage &message)
{
    switch (message.value) {
    case ObserverProtocol::ColorPickerTool:
        _q_changeToColorPickerTool();
        break;
    case ObserverProtocol::SelectMarqueeTool:
        _q_changeToMarqueeSelectTool();
        break;
    case ObserverProtocol::SelectTool:
        _q_changeToSingleSelectTool();
        break;
    case ObserverProtocol::ZoomTool:
        _q_changeToZoomTool();
        break;
    default:
        warnUnhandled("Warning: Unhandled tool:",
                      keyName(QMetaEnum::fromType<ObserverProtocol::Tool>(), message.value));
    }
}

void QDeclarativeViewObserverPrivate::handleCreateObject(const ObserverMessage &message)
{
    QObject *parent = QDeclarativeDebugService::objectForId(message.otherId);
    if (!parent)
        warnNoObject("create an object under", message.otherId);
    // An imports list that breaks off is dropped whole: the text then compiles against none of
    // them rather than against some.
    const QStringList imports = message.fieldsRead >= 3 ? message.strings : QStringList();
    _q_createQmlObject(message.text, parent, imports, message.fileName);
}

void QDeclarativeViewObserverPrivate::handleDestroyObject(const ObserverMessage &message)
{
    const qint32 id = message.value;
    QObject *object = QDeclarativeDebugService::objectForId(id);
    if (!object) {
        warnNoObject("destroy", id);
    } else if (!isEditable(object)) {
        warnRefused(
            QStringLiteral("destroy %1: %2").arg(describe(object), notEditableReason(object)));
    } else if (const QString owned = QDeclarativeObjectOwner::reason(object); !owned.isEmpty()) {
        // Deleted behind its maker's back, it would leave a hole the maker does not know of;
        // Qt Quick refuses a script's destroy() on it for the same reason.
        warnRefused(QStringLiteral("destroy %1: %2").arg(describe(object), owned));
    } else if (holdsRoot(object, view->rootObject())) {
        // The view would show nothing, with nothing left to select or to create objects in;
        // a reload brings the scene back as the file has it.
        warnRefused(QStringLiteral("destroy %1: it holds the root object of the scene, which "
                                   "would leave an empty view (reload the scene instead)")
                        .arg(describe(object)));
    } else {
        object->deleteLater();
    }
}

void QDeclarativeViewObserverPrivate::handleMoveObject(const ObserverMessage &message)
{
    const qint32 id = message.value;
    const qint32 parentId = message.otherId;
    QObject *object = QDeclarativeDebugService::objectForId(id);
    QObject *newParent = QDeclarativeDebugService::objectForId(parentId);
    if (!object)
        warnNoObject("move", id);
    else if (!newParent)
        warnNoObject("move into", parentId);
    else if (!isEditable(object))
        warnRefused(QStringLiteral("move %1: %2").arg(describe(object), notEditableReason(object)));
    else if (const QString owned = QDeclarativeObjectOwner::reason(object); !owned.isEmpty())
        // Its maker places it and destroys it wherever it is, so it cannot leave it.
        warnRefused(QStringLiteral("move %1: %2").arg(describe(object), owned));
    else if (!isEditable(newParent))
        warnRefused(QStringLiteral("move %1 into %2: %3")
                        .arg(describe(object), describe(newParent), notEditableReason(newParent)));
    else
        _q_reparentQmlObject(object, newParent);
}

// A new list replaces the old one whole; an entry whose string is cut off is not stored.
void QDeclarativeViewObserverPrivate::handleObjectIdList(const ObserverMessage &message)
{
    objectIdStrings.clear();
    for (int i = 0; i < message.ids.size(); ++i)
        objectIdStrings.insert(message.ids.at(i), message.idNames.at(i));
}

void QDeclarativeViewObserverPrivate::handleSetCurrentObjects(const ObserverMessage &message)
{
    QList<QObject *> objects;
    for (qint32 id : message.ids) {
        if (QObject *object = QDeclarativeDebugService::objectForId(id))
            objects.append(object);
    }
    _q_onCurrentObjectsChanged(objects);
}
