#ifndef QDECLARATIVESTATETYPES_P_H
#define QDECLARATIVESTATETYPES_P_H

#include <QtCore/qcoreapplication.h>

// States and transitions: State, PropertyChanges, StateGroup, StateChangeScript, ParentChange,
// Transition and Behavior.
class QDeclarativeStateTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeStateTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeStateTypes() = delete;
};

#endif // QDECLARATIVESTATETYPES_P_H
