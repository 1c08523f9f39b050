/*
 * Makes Loader known to QML files that import `uri` 1.`minor`.
 */
#include "qdeclarativedynamictypes_p.h"
#include "qdeclarativeloader.h"

#include <QtQml/qqml.h>

void QDeclarativeDynamicTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeLoader>(uri, 1, minor, "Loader");
}
