#include "qdeclarativedebugservice.h"

#include <private/qqmldebugservice_p.h>

// Qt drops an object from its table as the object is destroyed (one destroyed on another thread
// once the GUI thread's event loop runs), so a dead id reads null.
int QDeclarativeDebugService::idForObject(QObject *object)
{
    return QQmlDebugService::idForObject(object);
}

QObject *QDeclarativeDebugService::objectForId(int id)
{
    return QQmlDebugService::objectForId(id);
}
