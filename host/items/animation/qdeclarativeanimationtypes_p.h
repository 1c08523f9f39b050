#ifndef QDECLARATIVEANIMATIONTYPES_P_H
#define QDECLARATIVEANIMATIONTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The animations: property, rotation, smoothed and spring animations, pauses, actions and the
// groups that run them.
class QDeclarativeAnimationTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeAnimationTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeAnimationTypes() = delete;
};

#endif // QDECLARATIVEANIMATIONTYPES_P_H
