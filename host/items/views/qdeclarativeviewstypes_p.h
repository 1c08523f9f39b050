#ifndef QDECLARATIVEVIEWSTYPES_P_H
#define QDECLARATIVEVIEWSTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The views family: Flickable, the surface that scrolls its content under the mouse.
class QDeclarativeViewsTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeViewsTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeViewsTypes() = delete;
};

#endif // QDECLARATIVEVIEWSTYPES_P_H
