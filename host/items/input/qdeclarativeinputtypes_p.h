#ifndef QDECLARATIVEINPUTTYPES_P_H
#define QDECLARATIVEINPUTTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The input items: mouse areas, and what they hand to their handlers.
class QDeclarativeInputTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeInputTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeInputTypes() = delete;
};

#endif // QDECLARATIVEINPUTTYPES_P_H
