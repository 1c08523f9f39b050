#ifndef QDECLARATIVEDYNAMICTYPES_P_H
#define QDECLARATIVEDYNAMICTYPES_P_H

#include <QtCore/qcoreapplication.h>

// The dynamic family: Loader, which makes its item from a file or a Component while the
// application runs. Component.createObject(), Qt.createComponent() and Qt.createQmlObject() are
// QtQml's; the items they make find their place in the scene through the runtime's parenting
// hook (see QDeclarativeItemTypes).
class QDeclarativeDynamicTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeDynamicTypes)
public:
    // Registers the family's types under `uri` 1.`minor`; called once for each minor version.
    static void registerTypes(const char *uri, int minor);

private:
    QDeclarativeDynamicTypes() = delete;
};

#endif // QDECLARATIVEDYNAMICTYPES_P_H
