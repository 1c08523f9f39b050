#ifndef QDECLARATIVEGRAPHICSTYPES_P_H
#define QDECLARATIVEGRAPHICSTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The painting items: rectangles, gradients, images and the system palette.
class QDeclarativeGraphicsTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeGraphicsTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeGraphicsTypes() = delete;
};

#endif // QDECLARATIVEGRAPHICSTYPES_P_H
