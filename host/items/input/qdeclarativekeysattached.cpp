/*
 * Turns an item's key events into signals for QML handlers. A press is first offered to the
 * `forwardTo` items; if none accepts it, the key's own signal is invoked when something is
 * connected to it, and then the general `pressed` signal is emitted if the key is still not
 * accepted. A release goes the same way, but has no signals for single keys. Handlers answer
 * through a QDeclarativeKeyEvent on the stack, and its final state is copied back to the real
 * event to decide whether the key goes on.
 */
#include "qdeclarativekeysattached.h"
#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativekeyevent.h"

#include <QtCore/qmetaobject.h>
#include <QtGui/qevent.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicsscene.h>

namespace {

struct KeySignal
{
    int key;
    // Has to match the signal's normalized form to the letter, with no spaces or parameter names.
    // Otherwise indexOfSignal() gives -1 and the key silently loses its own handler.
    const char *signature;
};

// The keys with a handler of their own, and the normalized signature of their signal.
const KeySignal keySignals[] = {
    {Qt::Key_0, "digit0Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_1, "digit1Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_2, "digit2Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_3, "digit3Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_4, "digit4Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_5, "digit5Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_6, "digit6Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_7, "digit7Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_8, "digit8Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_9, "digit9Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Left, "leftPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Right, "rightPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Up, "upPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Down, "downPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Tab, "tabPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Backtab, "backtabPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Asterisk, "asteriskPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_NumberSign, "numberSignPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Escape, "escapePressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Return, "returnPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Enter, "enterPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Delete, "deletePressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Space, "spacePressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Back, "backPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Cancel, "cancelPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Select, "selectPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Yes, "yesPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_No, "noPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Context1, "context1Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Context2, "context2Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Context3, "context3Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Context4, "context4Pressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Call, "callPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Hangup, "hangupPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Flip, "flipPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_Menu, "menuPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_VolumeUp, "volumeUpPressed(QDeclarativeKeyEvent*)"},
    {Qt::Key_VolumeDown, "volumeDownPressed(QDeclarativeKeyEvent*)"},
};

// Key_Return gives returnPressed. A key outside the table, such as Key_A, gives an invalid method,
// so that only the general `pressed` signal is emitted for it.
QMetaMethod signalForKey(int key)
{
    for (const KeySignal &entry : keySignals) {
        if (entry.key == key) {
            const QMetaObject &meta = QDeclarativeKeysAttached::staticMetaObject;
            return meta.method(meta.indexOfSignal(entry.signature));
        }
    }
    return QMetaMethod();
}

} // namespace

QDeclarativeKeysAttached::QDeclarativeKeysAttached(QObject *parent)
    : QObject(parent), QDeclarativeItemKeyFilter(qobject_cast<QDeclarativeItem *>(parent))
{
    // The cast in the initializer gives null for a parent that is not a QDeclarativeItem; the
    // object exists all the same.
    if (!filteredItem())
        qmlWarning(parent) << tr("Keys is only available via attached properties");
}

QDeclarativeKeysAttached::~QDeclarativeKeysAttached() = default;

QDeclarativeKeysAttached *QDeclarativeKeysAttached::qmlAttachedProperties(QObject *object)
{
    return new QDeclarativeKeysAttached(object);
}

void QDeclarativeKeysAttached::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void QDeclarativeKeysAttached::setPriority(Priority priority)
{
    if (m_priority == priority)
        return;
    m_priority = priority;
    Q_EMIT priorityChanged();
}

QQmlListProperty<QDeclarativeItem> QDeclarativeKeysAttached::forwardTo()
{
    // `this` travels as the list's object, and the static callbacks cast `list->object` back to
    // reach m_targets.
    return QQmlListProperty<QDeclarativeItem>(this, nullptr, forwardTo_append, forwardTo_count,
                                              forwardTo_at, forwardTo_clear);
}

void QDeclarativeKeysAttached::forwardTo_append(QQmlListProperty<QDeclarativeItem> *list,
                                                QDeclarativeItem *item)
{
    // Null is dropped here, but an entry can still turn null later, when its item is destroyed.
    if (item)
        static_cast<QDeclarativeKeysAttached *>(list->object)->m_targets.append(item);
}

int QDeclarativeKeysAttached::forwardTo_count(QQmlListProperty<QDeclarativeItem> *list)
{
    // Destroyed items still count, and forwardTo_at() returns null for them.
    return static_cast<QDeclarativeKeysAttached *>(list->object)->m_targets.count();
}

QDeclarativeItem *QDeclarativeKeysAttached::forwardTo_at(QQmlListProperty<QDeclarativeItem> *list,
                                                         int index)
{
    const auto &targets = static_cast<QDeclarativeKeysAttached *>(list->object)->m_targets;
    return index >= 0 && index < targets.count() ? targets.at(index).data() : nullptr;
}

void QDeclarativeKeysAttached::forwardTo_clear(QQmlListProperty<QDeclarativeItem> *list)
{
    static_cast<QDeclarativeKeysAttached *>(list->object)->m_targets.clear();
}

// Returns true as soon as one target accepts the event; otherwise the event is left ignored and
// the caller's own handlers get their turn.
bool QDeclarativeKeysAttached::forward(QKeyEvent *event)
{
    QDeclarativeItem *item = filteredItem();
    // The event is sent through the scene, so an item outside any scene cannot forward.
    if (!item || !item->scene())
        return false;
    // The list may change under a handler: go through a copy.
    const QList<QPointer<QDeclarativeItem>> targets = m_targets;
    for (const QPointer<QDeclarativeItem> &target : targets) {
        QDeclarativeItem *receiver = QDeclarativeFocusChain::focusTarget(target);
        // Skips targets that are gone, hidden or in another scene, since this item's scene
        // delivers the event.
        if (!receiver || !receiver->isVisible() || receiver->scene() != item->scene())
            continue;
        // Each receiver starts with an accepted event and ignores it to refuse. Without this, a
        // target would inherit the refusal of the one before it.
        event->accept();
        item->scene()->sendEvent(receiver, event);
        if (event->isAccepted())
            return true;
    }
    event->ignore();
    return false;
}

void QDeclarativeKeysAttached::keyPressed(QKeyEvent *event, bool post)
{
    // The pass that does not match `priority` is ignored, as is a press that comes back while this
    // object is still forwarding one.
    if (!m_enabled || m_inPress || post != (m_priority == AfterItem)) {
        event->ignore();
        return;
    }
    m_inPress = true;
    const bool forwarded = forward(event);
    // Cleared before the handlers below run, so the flag covers the forwarding alone.
    m_inPress = false;
    if (forwarded)
        return;

    // A handler may destroy the item and this object with it. The guard is checked before the next
    // signal is emitted; after that only `event` and the local copy are used.
    QPointer<QDeclarativeKeysAttached> guard(this);
    QDeclarativeKeyEvent keyEvent(*event);
    const QMetaMethod keySignal = signalForKey(event->key());
    // The connection test matters: without it, a key in the table that has no handler would be
    // marked accepted and never reach onPressed.
    if (keySignal.isValid() && isSignalConnected(keySignal)) {
        // A handler of this very key takes it unless it says otherwise.
        keyEvent.setAccepted(true);
        // The call has to be direct, because keyEvent lives on the stack and its answer is read
        // right after.
        keySignal.invoke(this, Qt::DirectConnection, Q_ARG(QDeclarativeKeyEvent *, &keyEvent));
    }
    // If onReturnPressed sets `accepted` to false, onPressed runs as well; if it leaves it alone,
    // onPressed is skipped.
    if (guard && !keyEvent.isAccepted())
        Q_EMIT pressed(&keyEvent);
    event->setAccepted(keyEvent.isAccepted());
}

void QDeclarativeKeysAttached::keyReleased(QKeyEvent *event, bool post)
{
    if (!m_enabled || m_inRelease || post != (m_priority == AfterItem)) {
        event->ignore();
        return;
    }
    m_inRelease = true;
    const bool forwarded = forward(event);
    m_inRelease = false;
    if (forwarded)
        return;
    // The copy starts as not accepted, so a release that no handler takes goes on.
    QDeclarativeKeyEvent keyEvent(*event);
    Q_EMIT released(&keyEvent);
    event->setAccepted(keyEvent.isAccepted());
}
