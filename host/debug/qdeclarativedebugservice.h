#ifndef QDECLARATIVEDEBUGSERVICE_H
#define QDECLARATIVEDEBUGSERVICE_H

#include "declarativehost_global.h"

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// The process-wide mapping between objects and debug ids. It is the very mapping Qt's own debug
// services use, so the ids a client sees in the engine debugger's object tree are the ids the
// observer protocol speaks of.
class DECLARATIVEHOST_EXPORT QDeclarativeDebugService
{
public:
    // The object's id, assigned on first use; -1 for null.
    static int idForObject(QObject *object);
    // The live object with that id, or null (also once the object is destroyed).
    static QObject *objectForId(int id);

private:
    QDeclarativeDebugService() = delete;
};

#endif // QDECLARATIVEDEBUGSERVICE_H
