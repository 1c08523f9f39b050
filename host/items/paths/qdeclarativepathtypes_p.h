#ifndef QDECLARATIVEPATHTYPES_P_H
#define QDECLARATIVEPATHTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The paths family: Path and the elements it is made of, the track a PathView lays its
// delegates along.
class QDeclarativePathTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativePathTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativePathTypes() = delete;
};

#endif // QDECLARATIVEPATHTYPES_P_H
