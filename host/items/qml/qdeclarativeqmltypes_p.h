#ifndef QDECLARATIVEQMLTYPES_P_H
#define QDECLARATIVEQMLTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The elements QtQml already has and Qt Quick 1.1 shares: Connections, Binding, WorkerScript.
// Their classes are QtQml's own and not exported, so each is registered again from QtQml's
// registration of it.
class QDeclarativeQmlTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeQmlTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeQmlTypes() = delete;
};

#endif // QDECLARATIVEQMLTYPES_P_H
