#ifndef QDECLARATIVETRANSITIONMANAGER_P_H
#define QDECLARATIVETRANSITIONMANAGER_P_H

#include "qdeclarativestateaction_p.h"

#include <QtCore/qpointer.h>

class QDeclarativeState;
class QDeclarativeTransition;

// Carries out one state change: applies what no animation takes, lets the transition animate
// the rest, and once it is over gives the animated properties their final values and bindings.
class QDeclarativeTransitionManager
{
public:
    explicit QDeclarativeTransitionManager(QDeclarativeState *state);
    ~QDeclarativeTransitionManager();

    void transition(const QDeclarativeStateActions &actions, QDeclarativeTransition *transition);
    // Stops a running transition where it is; its properties keep their current values.
    void cancel();
    bool isRunning() const;

private:
    friend class QDeclarativeTransition;
    // Called by the transition when its animations are over.
    void finished();
    void applyBindings();
    void complete();

    QDeclarativeState *m_state;
    QPointer<QDeclarativeTransition> m_transition;
    // Bindings (and binding-changing events) to set when the change is complete.
    QDeclarativeStateActions m_bindings;
    // Animated properties, written their exact end values when the transition ends.
    QDeclarativeStateActions m_endValues;
};

#endif // QDECLARATIVETRANSITIONMANAGER_P_H
