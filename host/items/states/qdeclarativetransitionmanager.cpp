#include "qdeclarativestate_p.h"
#include "qdeclarativetransition.h"
#include "qdeclarativetransitionmanager_p.h"

#include <private/qqmlproperty_p.h>

namespace {
// Writes made by the state machinery itself: neither a Behavior nor the binding the property
// may still have should see them.
const QQmlPropertyData::WriteFlags DirectWrite =
    QQmlPropertyData::BypassInterceptor | QQmlPropertyData::DontRemoveBinding;
} // namespace

QDeclarativeTransitionManager::QDeclarativeTransitionManager(QDeclarativeState *state)
    : m_state(state)
{
}

QDeclarativeTransitionManager::~QDeclarativeTransitionManager()
{
    cancel();
}

bool QDeclarativeTransitionManager::isRunning() const
{
    return m_transition && m_transition->isRunning();
}

void QDeclarativeTransitionManager::transition(const QDeclarativeStateActions &list,
                                               QDeclarativeTransition *transition)
{
    cancel();

    // A copy: events may run scripts that change the state's lists.
    QDeclarativeStateActions actions = list;
    for (const QDeclarativeStateAction &action : qAsConst(actions)) {
        if (action.toBinding)
            m_bindings.append(action);
        if (action.fromBinding)
            QQmlPropertyPrivate::removeBinding(action.property);
        if (action.event && action.event->changesBindings()) {
            m_bindings.append(action);
            action.event->clearBindings();
        }
    }

    if (transition) {
        // An animation needs both ends of each change, and the end of a binding, an event or
        // a value of another type is only known once it is in place: apply everything, read
        // the results, and roll back before the animations start.
        for (const QDeclarativeStateAction &action : qAsConst(actions)) {
            if (action.event) {
                if (!action.event->isReversable())
                    continue;
                action.event->saveCurrentValues();
                if (action.reverseEvent)
                    action.event->reverse(QDeclarativeStateActionEvent::FastForward);
                else
                    action.event->execute(QDeclarativeStateActionEvent::FastForward);
                action.event->saveTargetValues();
            } else if (action.toBinding) {
                QQmlPropertyPrivate::setBinding(action.toBinding.data(), QQmlPropertyPrivate::None,
                                                DirectWrite);
            } else {
                QQmlPropertyPrivate::write(action.property, action.toValue, DirectWrite);
            }
        }
        for (QDeclarativeStateAction &action : actions) {
            if (!action.event && action.property.isValid())
                action.toValue = action.property.read();
        }
        // Events first: the from values were read before them (a reparented item's old x is
        // a position in its old parent).
        for (int i = actions.count() - 1; i >= 0; --i) {
            const QDeclarativeStateAction &action = actions.at(i);
            if (action.event && action.event->isReversable())
                action.event->rewind();
        }
        for (int i = actions.count() - 1; i >= 0; --i) {
            const QDeclarativeStateAction &action = actions.at(i);
            if (action.event)
                continue;
            if (action.toBinding)
                QQmlPropertyPrivate::removeBinding(action.property);
            QQmlPropertyPrivate::write(action.property, action.fromValue, DirectWrite);
        }

        QList<QQmlProperty> touched;
        m_transition = transition;
        transition->prepare(actions, touched, this);

        // What the animations took over is no longer applied here.
        for (int i = 0; i < actions.count(); ++i) {
            const QDeclarativeStateAction &action = actions.at(i);
            const bool taken = action.event ? action.actionDone : touched.contains(action.property);
            if (!taken)
                continue;
            if (!action.event)
                m_endValues.append(action);
            actions.removeAt(i--);
        }
    }

    // The rest happens now; bindings wait for the end, so that nothing reads a half-made
    // state.
    for (const QDeclarativeStateAction &action : qAsConst(actions)) {
        if (action.event) {
            if (action.event->changesBindings())
                continue;
            if (action.event->isReversable() && action.reverseEvent)
                action.event->reverse();
            else
                action.event->execute();
        } else if (!action.toBinding) {
            action.property.write(action.toValue);
        }
    }

    if (transition)
        transition->start();
    else
        complete();
}

void QDeclarativeTransitionManager::finished()
{
    m_transition.clear();
    complete();
}

void QDeclarativeTransitionManager::complete()
{
    for (const QDeclarativeStateAction &action : qAsConst(m_endValues))
        QQmlPropertyPrivate::write(action.property, action.toValue, DirectWrite);
    m_endValues.clear();
    applyBindings();
    if (m_state)
        QDeclarativeStatePrivate::get(m_state)->complete();
}

void QDeclarativeTransitionManager::applyBindings()
{
    const QDeclarativeStateActions bindings = m_bindings;
    m_bindings.clear();
    for (const QDeclarativeStateAction &action : bindings) {
        if (action.toBinding) {
            QQmlPropertyPrivate::setBinding(action.toBinding.data());
        } else if (action.event) {
            if (action.reverseEvent)
                action.event->reverse();
            else
                action.event->execute();
        }
    }
}

void QDeclarativeTransitionManager::cancel()
{
    if (m_transition) {
        QDeclarativeTransition *transition = m_transition;
        m_transition.clear();
        transition->stop();
    }
    m_bindings.clear();
    m_endValues.clear();
}
