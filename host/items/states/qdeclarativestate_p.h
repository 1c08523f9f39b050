#ifndef QDECLARATIVESTATE_P_H
#define QDECLARATIVESTATE_P_H

#include "qdeclarativestate.h"
#include "qdeclarativestateaction_p.h"
#include "qdeclarativetransitionmanager_p.h"

#include <QtCore/qpointer.h>

class QDeclarativeStatePrivate
{
public:
    explicit QDeclarativeStatePrivate(QDeclarativeState *state) : q(state), manager(state) { }

    static QDeclarativeStatePrivate *get(QDeclarativeState *state) { return state->d.data(); }

    // What leaving the state puts back: a property's value or binding, or an event to undo.
    struct Revert
    {
        Revert() = default;
        explicit Revert(const QDeclarativeStateAction &action);

        QQmlProperty property;
        QVariant value;
        QQmlAbstractBinding::Ptr binding;
        QPointer<QObject> specifiedObject;
        QString specifiedProperty;
        QDeclarativeStateActionEvent *event = nullptr;
        bool reverseEvent = false;
    };

    // The actions of the extended states first, then this state's own.
    QDeclarativeStateActions generateActionList() const;
    void complete();

    QDeclarativeState *q;
    QString name;
    QString extends;
    bool named = false;
    bool when = false;
    bool whenKnown = false;
    // Guards against states that extend each other in a loop.
    mutable bool generating = false;
    QList<QDeclarativeStateOperation *> operations;
    QPointer<QDeclarativeStateGroup> group;
    QList<Revert> revertList;
    // Reverts of the previous state that this change is carrying out.
    QList<Revert> reverting;
    QDeclarativeTransitionManager manager;
};

#endif // QDECLARATIVESTATE_P_H
