/*
 * Supplies the defaults for a state's operations: no actions until a subclass overrides actions(),
 * and a plain pointer to the state, which is not owned.
 */
#include "qdeclarativestateoperation.h"
#include "qdeclarativestateaction_p.h"

QDeclarativeStateOperation::QDeclarativeStateOperation(QObject *parent) : QObject(parent) { }

QDeclarativeStateOperation::~QDeclarativeStateOperation() = default;

QDeclarativeStateActions QDeclarativeStateOperation::actions()
{
    return QDeclarativeStateActions();
}

QDeclarativeState *QDeclarativeStateOperation::state() const
{
    return m_state;
}

void QDeclarativeStateOperation::setState(QDeclarativeState *state)
{
    m_state = state;
}
