/*
 * Holds a group's states and transitions and moves it from one state to another. A change starts
 * in setState() or, for the states' `when` conditions, in updateAutoState(); once the group is
 * complete, both go through setCurrentStateInternal(), which looks up a transition, passes it with
 * the old state to the new state's apply() and then emits stateChanged. Between classBegin() and
 * componentComplete() a requested name is only recorded, and componentComplete() applies it when
 * the states are there. Listed states and transitions are plain pointers, dropped again through
 * their destroyed signals.
 */
#include "qdeclarativestategroup.h"
#include "qdeclarativestate.h"
#include "qdeclarativetransition.h"

#include <QtCore/qpointer.h>
#include <QtQml/qqmlinfo.h>

class QDeclarativeStateGroupPrivate
{
public:
    explicit QDeclarativeStateGroupPrivate(QDeclarativeStateGroup *group) : q(group) { }

    static void states_append(QQmlListProperty<QDeclarativeState> *list, QDeclarativeState *state);
    static int states_count(QQmlListProperty<QDeclarativeState> *list);
    static QDeclarativeState *states_at(QQmlListProperty<QDeclarativeState> *list, int index);
    static void states_clear(QQmlListProperty<QDeclarativeState> *list);
    static void transitions_append(QQmlListProperty<QDeclarativeTransition> *list,
                                   QDeclarativeTransition *transition);
    static int transitions_count(QQmlListProperty<QDeclarativeTransition> *list);
    static QDeclarativeTransition *transitions_at(QQmlListProperty<QDeclarativeTransition> *list,
                                                  int index);
    static void transitions_clear(QQmlListProperty<QDeclarativeTransition> *list);

    static QDeclarativeStateGroupPrivate *get(QQmlListProperty<QDeclarativeState> *list)
    {
        // The cast holds because statesProperty() passes the group itself as the list's object.
        return static_cast<QDeclarativeStateGroup *>(list->object)->d.data();
    }
    static QDeclarativeStateGroupPrivate *get(QQmlListProperty<QDeclarativeTransition> *list)
    {
        return static_cast<QDeclarativeStateGroup *>(list->object)->d.data();
    }

    QObject *warningObject() const { return warnAbout ? warnAbout.data() : q; }
    // The best transition from `from` to `to`: exact names beat "*"; a reversible
    // transition also matches the other way round, and then runs backwards.
    QDeclarativeTransition *findTransition(const QString &from, const QString &to);
    void setCurrentStateInternal(const QString &state, bool ignoreTransition = false);
    // Follows the states' `when`; true when it changed the state.
    bool updateAutoState();

    QDeclarativeStateGroup *q;
    QPointer<QObject> warnAbout;
    QList<QDeclarativeState *> states;
    QList<QDeclarativeTransition *> transitions;
    // The state asked for, and the one applied (they differ until the group is complete).
    QString stateName;
    QString currentState;
    // Stands in for the base state, which has no State object of its own. Created on first need as
    // a child of the group.
    QDeclarativeState *nullState = nullptr;
    int unnamedCount = 0;
    // Starts true so that a group on which classBegin() is not called applies its changes at once.
    bool componentComplete = true;
    // Set while apply() runs, so that a change requested from inside it is refused.
    bool applyingState = false;
};

void QDeclarativeStateGroupPrivate::states_append(QQmlListProperty<QDeclarativeState> *list,
                                                  QDeclarativeState *state)
{
    if (!state)
        return;
    QDeclarativeStateGroupPrivate *d = get(list);
    QDeclarativeStateGroup *group = d->q;
    d->states.append(state);
    state->setStateGroup(group);
    // The group is the context object, which lets states_clear() and the destructor cut this
    // connection by naming the group as receiver.
    QObject::connect(state, &QDeclarativeState::whenChanged, group, [d] { d->updateAutoState(); });
    // By the time destroyed is emitted the State part of the object is gone, so the handler only
    // compares the address and calls nothing on it.
    QObject::connect(state, &QObject::destroyed, group, [d, state] { d->states.removeAll(state); });
}

int QDeclarativeStateGroupPrivate::states_count(QQmlListProperty<QDeclarativeState> *list)
{
    return get(list)->states.count();
}

QDeclarativeState *
QDeclarativeStateGroupPrivate::states_at(QQmlListProperty<QDeclarativeState> *list, int index)
{
    const auto &states = get(list)->states;
    return index >= 0 && index < states.count() ? states.at(index) : nullptr;
}

void QDeclarativeStateGroupPrivate::states_clear(QQmlListProperty<QDeclarativeState> *list)
{
    QDeclarativeStateGroupPrivate *d = get(list);
    for (QDeclarativeState *state : qAsConst(d->states)) {
        // Without this a state no longer in the list would still trigger updateAutoState() through
        // whenChanged. The states themselves are not deleted here.
        QObject::disconnect(state, nullptr, d->q, nullptr);
        state->setStateGroup(nullptr);
    }
    d->states.clear();
}

void QDeclarativeStateGroupPrivate::transitions_append(
    QQmlListProperty<QDeclarativeTransition> *list, QDeclarativeTransition *transition)
{
    if (!transition)
        return;
    QDeclarativeStateGroupPrivate *d = get(list);
    d->transitions.append(transition);
    QObject::connect(transition, &QObject::destroyed, d->q,
                     [d, transition] { d->transitions.removeAll(transition); });
}

int QDeclarativeStateGroupPrivate::transitions_count(QQmlListProperty<QDeclarativeTransition> *list)
{
    return get(list)->transitions.count();
}

QDeclarativeTransition *
QDeclarativeStateGroupPrivate::transitions_at(QQmlListProperty<QDeclarativeTransition> *list,
                                              int index)
{
    const auto &transitions = get(list)->transitions;
    return index >= 0 && index < transitions.count() ? transitions.at(index) : nullptr;
}

void QDeclarativeStateGroupPrivate::transitions_clear(
    QQmlListProperty<QDeclarativeTransition> *list)
{
    QDeclarativeStateGroupPrivate *d = get(list);
    for (QDeclarativeTransition *transition : qAsConst(d->transitions))
        QObject::disconnect(transition, nullptr, d->q, nullptr);
    d->transitions.clear();
}

static QStringList stateNames(const QString &list)
{
    // "a, b" gives "a" and "b". An empty string gives one empty name, which is how a transition
    // can name the base state.
    QStringList names = list.split(QLatin1Char(','));
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

QDeclarativeTransition *QDeclarativeStateGroupPrivate::findTransition(const QString &from,
                                                                      const QString &to)
{
    const QString any = QStringLiteral("*");
    QDeclarativeTransition *best = nullptr;
    int bestScore = 0;
    bool reversed = false;
    for (QDeclarativeTransition *transition : qAsConst(transitions)) {
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass tries the transition with its ends swapped. One from "*" to "*"
            // already matches every change forwards, so swapping it adds nothing.
            if (pass == 1
                && (!transition->reversible()
                    || (transition->fromState() == any && transition->toState() == any)))
                break;
            QStringList fromStates = stateNames(transition->fromState());
            QStringList toStates = stateNames(transition->toState());
            if (pass == 1)
                fromStates.swap(toStates);
            // Each end scores 2 for an exact name and 1 for "*"; an end with neither rules out
            // this pass only. For a change from "a" to "b", a transition from "a" to "*" scores 3,
            // and one from "*" to "*" scores 2.
            int score = 0;
            if (fromStates.contains(from))
                score += 2;
            else if (fromStates.contains(any))
                score += 1;
            else
                continue;
            if (toStates.contains(to))
                score += 2;
            else if (toStates.contains(any))
                score += 1;
            else
                continue;
            // The strict comparison settles ties by order: the transition listed first wins, and
            // its forward pass wins over its swapped one.
            if (score > bestScore) {
                bestScore = score;
                best = transition;
                reversed = pass == 1;
            }
            // 4 is the highest score, so the search can end. No earlier pass reached it, so best
            // is the transition just tested.
            if (score == 4) {
                best->setReversed(reversed);
                return best;
            }
        }
    }
    if (best)
        best->setReversed(reversed);
    return best;
}

void QDeclarativeStateGroupPrivate::setCurrentStateInternal(const QString &state,
                                                            bool ignoreTransition)
{
    if (!componentComplete) {
        currentState = state;
        return;
    }
    // A nested change would replace currentState while the outer apply() is still working from the
    // old one.
    if (applyingState) {
        qmlWarning(warningObject()) << QDeclarativeStateGroup::tr(
            "Can't apply a state change as part of a state definition.");
        return;
    }

    applyingState = true;
    // The transition and the old state are looked up by the old name, so both lookups must come
    // before currentState is overwritten.
    QDeclarativeTransition *transition =
        ignoreTransition ? nullptr : findTransition(currentState, state);

    QDeclarativeState *oldState = q->findState(currentState);
    QDeclarativeState *newState = q->findState(state);
    currentState = state;
    // Changes made by updateAutoState() do not pass through setState(), so the requested name is
    // brought into line here.
    stateName = state;
    // An empty or unknown name finds no state. Going from "" to "open", nullState is the old state
    // and "open" the new one; going back, the roles are swapped.
    if (!oldState || !newState) {
        if (!nullState) {
            nullState = new QDeclarativeState(q);
            nullState->setStateGroup(q);
        }
        if (!oldState)
            oldState = nullState;
        if (!newState)
            newState = nullState;
    }
    newState->apply(transition, oldState);
    // Cleared before the signal, so that a handler of stateChanged may itself change the state.
    applyingState = false;
    Q_EMIT q->stateChanged(currentState);
}

bool QDeclarativeStateGroupPrivate::updateAutoState()
{
    if (!componentComplete)
        return false;
    bool revert = false;
    // List order decides: the first named state whose `when` holds wins, and later ones are not
    // looked at.
    for (QDeclarativeState *state : qAsConst(states)) {
        if (!state->isWhenKnown() || !state->isNamed())
            continue;
        if (state->when()) {
            if (stateName == state->name())
                return false;
            setCurrentStateInternal(state->name(), true);
            return true;
        }
        // The current state's own `when` no longer holds. This is only noted, because a state
        // further down the list may still take over. A current state without a `when` never gets
        // here and is left alone.
        if (stateName == state->name())
            revert = true;
    }
    if (revert) {
        // Read before the call below, which overwrites stateName.
        const bool changed = !stateName.isEmpty();
        setCurrentStateInternal(QString(), true);
        return changed;
    }
    return false;
}

QDeclarativeStateGroup::QDeclarativeStateGroup(QObject *parent)
    : QObject(parent), d(new QDeclarativeStateGroupPrivate(this))
{
}

QDeclarativeStateGroup::~QDeclarativeStateGroup()
{
    // The private data is freed before the QObject base deletes child objects and drops
    // connections. A state destroyed after that would run a handler using freed data, so the
    // connections are cut here.
    for (QDeclarativeState *state : qAsConst(d->states)) {
        disconnect(state, nullptr, this, nullptr);
        state->setStateGroup(nullptr);
    }
    for (QDeclarativeTransition *transition : qAsConst(d->transitions))
        disconnect(transition, nullptr, this, nullptr);
}

QString QDeclarativeStateGroup::state() const
{
    return d->currentState;
}

void QDeclarativeStateGroup::setState(const QString &state)
{
    if (d->stateName == state)
        return;
    d->stateName = state;
    if (!d->componentComplete) {
        d->currentState = state;
        return;
    }
    // An unknown name only brings a warning. The change still goes ahead, with nullState applied
    // and state() returning that name.
    if (!state.isEmpty() && !findState(state)) {
        qmlWarning(d->warningObject()) << tr("State \"%1\" does not exist").arg(state);
    }
    d->setCurrentStateInternal(state);
}

QQmlListProperty<QDeclarativeState> QDeclarativeStateGroup::statesProperty()
{
    return QQmlListProperty<QDeclarativeState>(
        this, nullptr, QDeclarativeStateGroupPrivate::states_append,
        QDeclarativeStateGroupPrivate::states_count, QDeclarativeStateGroupPrivate::states_at,
        QDeclarativeStateGroupPrivate::states_clear);
}

QList<QDeclarativeState *> QDeclarativeStateGroup::stateList() const
{
    return d->states;
}

QQmlListProperty<QDeclarativeTransition> QDeclarativeStateGroup::transitionsProperty()
{
    return QQmlListProperty<QDeclarativeTransition>(
        this, nullptr, QDeclarativeStateGroupPrivate::transitions_append,
        QDeclarativeStateGroupPrivate::transitions_count,
        QDeclarativeStateGroupPrivate::transitions_at,
        QDeclarativeStateGroupPrivate::transitions_clear);
}

QList<QDeclarativeTransition *> QDeclarativeStateGroup::transitionList() const
{
    return d->transitions;
}

QDeclarativeState *QDeclarativeStateGroup::findState(const QString &name) const
{
    // Null can mean the base state or an unknown name, so the callers that warn check for an empty
    // name first. The early return also keeps a state with an empty name from matching.
    if (name.isEmpty())
        return nullptr;
    for (QDeclarativeState *state : qAsConst(d->states)) {
        if (state->name() == name)
            return state;
    }
    return nullptr;
}

void QDeclarativeStateGroup::setWarningObject(QObject *object)
{
    d->warnAbout = object;
}

void QDeclarativeStateGroup::classBegin()
{
    d->componentComplete = false;
}

void QDeclarativeStateGroup::componentComplete()
{
    // Has to be set first, since updateAutoState() does nothing while the group is incomplete.
    d->componentComplete = true;
    for (QDeclarativeState *state : qAsConst(d->states)) {
        // States are entered by name and updateAutoState() skips unnamed ones, so these become
        // "anonymousState1", "anonymousState2" and so on.
        if (!state->isNamed())
            state->setName(QStringLiteral("anonymousState") + QString::number(++d->unnamedCount));
    }
    // A `when` that holds takes precedence over a `state` written during creation. If both pick
    // the same state this returns false, and the code below applies it.
    if (d->updateAutoState())
        return;
    if (!d->currentState.isEmpty()) {
        // A `state` written during creation: apply it now, without a transition.
        const QString initial = d->currentState;
        // Clearing both names makes the base state the old state. Otherwise the lookup would give
        // the same state as both old and new.
        d->currentState.clear();
        d->stateName.clear();
        if (!findState(initial)) {
            qmlWarning(d->warningObject()) << tr("State \"%1\" does not exist").arg(initial);
        }
        d->setCurrentStateInternal(initial, true);
    }
}
