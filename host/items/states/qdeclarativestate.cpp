/*
 * Works out what entering a state changes and what leaving it has to undo. apply() collects the
 * actions of the state and of those it extends, compares them with the reverts inherited from the
 * previous state, adds undo actions for changes that are not made again, and passes the list to
 * the transition manager. revertList holds what is still to be undone on leaving; reverting holds
 * the part that the current change is undoing, and complete() takes it out of revertList when the
 * change is over.
 */
#include "qdeclarativestate.h"
#include "qdeclarativestate_p.h"
#include "qdeclarativestategroup.h"
#include "qdeclarativestateoperation.h"

#include <QtQml/qqmlinfo.h>
#include <private/qqmlproperty_p.h>

// Keeps the starting side of an action, which is where leaving must return to. The event direction
// is flipped: an event that was executed is undone by reversing it, and one that was reversed is
// undone by executing it.
QDeclarativeStatePrivate::Revert::Revert(const QDeclarativeStateAction &action)
    : property(action.property),
      value(action.fromValue),
      binding(action.fromBinding),
      specifiedObject(action.specifiedObject),
      specifiedProperty(action.specifiedProperty),
      event(action.event),
      reverseEvent(action.event ? !action.reverseEvent : false)
{
}

QDeclarativeStateActions QDeclarativeStatePrivate::generateActionList() const
{
    QDeclarativeStateActions list;
    // The flag is set while the list is being built, so a cycle ends. If A extends B and B extends
    // A, the second visit to A warns and contributes nothing.
    if (generating) {
        qmlWarning(q) << QDeclarativeState::tr("State \"%1\" extends itself").arg(name);
        return list;
    }
    generating = true;
    // Extended states are looked up by name in the group, so without a group the name has no
    // effect. The first match is used, and the state itself is passed over even if its own name
    // matches.
    if (!extends.isEmpty() && group) {
        bool found = false;
        const QList<QDeclarativeState *> states = group->stateList();
        for (QDeclarativeState *state : states) {
            if (state != q && state->name() == extends) {
                list = state->d->generateActionList();
                found = true;
                break;
            }
        }
        if (!found)
            qmlWarning(q)
                << QDeclarativeState::tr("Cannot extend non-existent state \"%1\"").arg(extends);
    }
    // The state's own actions follow those of the extended state.
    for (QDeclarativeStateOperation *operation : operations)
        list.append(operation->actions());
    generating = false;
    return list;
}

// Drops the entries whose undoing has finished. Until then they stay in revertList, so a state
// left halfway through still passes them on to the next one. Events are matched by pointer,
// property changes by property.
void QDeclarativeStatePrivate::complete()
{
    for (const Revert &revert : qAsConst(reverting)) {
        for (int i = 0; i < revertList.count(); ++i) {
            const Revert &entry = revertList.at(i);
            if ((revert.event && revert.event == entry.event)
                || (!revert.event && !entry.event && entry.property == revert.property)) {
                revertList.removeAt(i);
                break;
            }
        }
    }
    reverting.clear();
    Q_EMIT q->completed();
}

QDeclarativeState::QDeclarativeState(QObject *parent)
    : QObject(parent), d(new QDeclarativeStatePrivate(this))
{
}

QDeclarativeState::~QDeclarativeState()
{
    // A running transition must not go on working for a state that is being destroyed.
    d->manager.cancel();
}

QString QDeclarativeState::name() const
{
    return d->name;
}

void QDeclarativeState::setName(const QString &name)
{
    // Set before the comparison, so that assigning an empty name counts as naming the state for
    // isStateActive(), although isNamed() stays false.
    d->named = true;
    if (d->name == name)
        return;
    d->name = name;
    Q_EMIT nameChanged();
}

bool QDeclarativeState::isNamed() const
{
    return d->named && !d->name.isEmpty();
}

bool QDeclarativeState::when() const
{
    return d->when;
}

void QDeclarativeState::setWhen(bool when)
{
    // The first assignment emits whenChanged() even if the value equals the stored one, because
    // the state has a condition from then on.
    const bool known = d->whenKnown;
    d->whenKnown = true;
    if (d->when == when && known)
        return;
    d->when = when;
    Q_EMIT whenChanged();
}

bool QDeclarativeState::isWhenKnown() const
{
    return d->whenKnown;
}

QString QDeclarativeState::extends() const
{
    return d->extends;
}

void QDeclarativeState::setExtends(const QString &name)
{
    if (d->extends == name)
        return;
    d->extends = name;
    Q_EMIT extendChanged();
}

static void changes_append(QQmlListProperty<QDeclarativeStateOperation> *list,
                           QDeclarativeStateOperation *operation)
{
    if (!operation)
        return;
    auto *state = static_cast<QDeclarativeState *>(list->object);
    operation->setState(state);
    QDeclarativeStatePrivate::get(state)->operations.append(operation);
    // Removes the pointer when the operation is destroyed elsewhere. With the state as context
    // object, the connection ends together with the state.
    QObject::connect(operation, &QObject::destroyed, state, [state, operation] {
        QDeclarativeStatePrivate::get(state)->operations.removeAll(operation);
    });
}

static int changes_count(QQmlListProperty<QDeclarativeStateOperation> *list)
{
    return QDeclarativeStatePrivate::get(static_cast<QDeclarativeState *>(list->object))
        ->operations.count();
}

static QDeclarativeStateOperation *changes_at(QQmlListProperty<QDeclarativeStateOperation> *list,
                                              int index)
{
    const auto &operations =
        QDeclarativeStatePrivate::get(static_cast<QDeclarativeState *>(list->object))->operations;
    return index >= 0 && index < operations.count() ? operations.at(index) : nullptr;
}

static void changes_clear(QQmlListProperty<QDeclarativeStateOperation> *list)
{
    auto *state = static_cast<QDeclarativeState *>(list->object);
    // The operations are not deleted here, so their destroyed signals must stop reaching a state
    // that no longer lists them.
    for (QDeclarativeStateOperation *operation : QDeclarativeStatePrivate::get(state)->operations)
        QObject::disconnect(operation, &QObject::destroyed, state, nullptr);
    QDeclarativeStatePrivate::get(state)->operations.clear();
}

QQmlListProperty<QDeclarativeStateOperation> QDeclarativeState::changes()
{
    return QQmlListProperty<QDeclarativeStateOperation>(this, nullptr, changes_append,
                                                        changes_count, changes_at, changes_clear);
}

QList<QDeclarativeStateOperation *> QDeclarativeState::operations() const
{
    return d->operations;
}

QDeclarativeStateGroup *QDeclarativeState::stateGroup() const
{
    return d->group;
}

void QDeclarativeState::setStateGroup(QDeclarativeStateGroup *group)
{
    d->group = group;
}

bool QDeclarativeState::isStateActive() const
{
    // States are compared by name. A state that was never named has an empty name and would
    // otherwise count as active whenever the group's state is empty.
    return d->group && d->group->state() == d->name && d->named;
}

void QDeclarativeState::cancel()
{
    d->manager.cancel();
}

// Suppose x is 0, state A sets it to 10 and state B to 20. Going from A to B, B inherits A's entry
// with 0 and records none of its own, so leaving B returns x to 0. If B does not touch x, an
// action from 10 back to 0 is added to the change instead.
void QDeclarativeState::apply(QDeclarativeTransition *transition, QDeclarativeState *revert)
{
    using Revert = QDeclarativeStatePrivate::Revert;
    cancel();
    if (revert)
        revert->cancel();
    // The previous state's reverts carry over: leaving this one goes back past both.
    const QList<Revert> previous = revert ? revert->d->revertList : QList<Revert>();
    if (revert)
        revert->d->revertList.clear();
    // The list was copied before it was cleared, so the entries survive even when revert is this
    // same state. Without a previous state the list starts empty.
    d->revertList = previous;
    d->reverting.clear();

    // The operations read their starting values here, after both transitions were cancelled and
    // before anything new is applied.
    QDeclarativeStateActions actions = d->generateActionList();

    // What leaving this state must undo. A property the previous state already changed keeps
    // the revert the previous state recorded: leaving goes back to the values before both.
    QList<Revert> additionalReverts;
    for (QDeclarativeStateAction &action : actions) {
        if (action.event) {
            if (!action.event->isReversable())
                continue;
            bool found = false;
            for (int i = 0; i < d->revertList.count(); ++i) {
                QDeclarativeStateActionEvent *event = d->revertList.at(i).event;
                if (!event || event->typeName() != action.event->typeName()
                    || !action.event->override(event))
                    continue;
                found = true;
                // The new event takes over the originals of the old one, and a revert for the new
                // event replaces the old entry. The break below ends the search right after the
                // removal, so the shifted indexes are not used. When the same event comes back,
                // just its snapshot is renewed.
                if (action.event != event && action.event->needsCopy()) {
                    action.event->copyOriginals(event);
                    additionalReverts.append(Revert(action));
                    d->revertList.removeAt(i);
                } else if (action.event->isRewindable()) {
                    action.event->saveCurrentValues();
                }
                break;
            }
            if (!found) {
                // Has to happen before the manager runs the event, while the original is still in
                // place.
                action.event->saveOriginals();
                additionalReverts.append(Revert(action));
            }
            continue;
        }
        // The operations leave this unset. Revert copies it, so the property gets its original
        // binding back and not just its last value.
        action.fromBinding = QQmlPropertyPrivate::binding(action.property);
        bool found = false;
        for (const Revert &entry : qAsConst(d->revertList)) {
            if (!entry.event && entry.property == action.property) {
                found = true;
                break;
            }
        }
        // With restore false nothing is recorded, but an entry inherited from the previous state
        // stays in force.
        if (!found && action.restore)
            additionalReverts.append(Revert(action));
    }

    // The previous state's changes this one does not make again are undone as part of this
    // change, so that its transition can animate them too.
    for (const Revert &entry : qAsConst(d->revertList)) {
        bool found = false;
        if (entry.event) {
            if (!entry.event->isReversable())
                continue;
            for (const QDeclarativeStateAction &action : qAsConst(actions)) {
                if (action.event && action.event->typeName() == entry.event->typeName()
                    && action.event->override(entry.event)) {
                    found = true;
                    break;
                }
            }
        } else {
            for (const QDeclarativeStateAction &action : qAsConst(actions)) {
                if (!action.event && action.property == entry.property) {
                    found = true;
                    break;
                }
            }
        }
        if (found)
            continue;
        // Runs from what the property holds now to what the entry saved, in the example above from
        // 10 to 0.
        QDeclarativeStateAction action;
        action.property = entry.property;
        if (!entry.event) {
            action.fromValue = entry.property.read();
            // The binding the previous state gave the property goes; the original returns.
            action.fromBinding = QQmlPropertyPrivate::binding(entry.property);
        }
        action.toValue = entry.value;
        action.toBinding = entry.binding;
        action.specifiedObject = entry.specifiedObject;
        action.specifiedProperty = entry.specifiedProperty;
        action.event = entry.event;
        // True for an event the previous state executed, so it is reversed this time.
        action.reverseEvent = entry.reverseEvent;
        if (action.event && action.event->isRewindable())
            action.event->saveCurrentValues();
        actions.append(action);
        // The entry also remains in revertList until complete() removes it.
        d->reverting.append(entry);
    }
    // Added after the searches, which therefore compared against the previous state's entries
    // alone.
    d->revertList.append(additionalReverts);

    // Both revert lists are finished before the manager starts, because complete() works on them
    // once the change is over.
    d->manager.transition(actions, transition);
}
