#include "observerresources.h"

#include <QtCore/qglobal.h>

// Qt's resource macros declare the compiled collection's functions where they are used, so they
// must be used at global scope, not inside a namespace.
void registerObserverResources()
{
    Q_INIT_RESOURCE(observericons);
}

static void unregisterObserverResources()
{
    Q_CLEANUP_RESOURCE(observericons);
}

namespace {

// Registers the icons when the library is loaded, before any of its objects exist, and takes them
// out again when it is unloaded: the resource system must not keep pointers into unmapped data.
struct ObserverResourcesRegistration
{
    ObserverResourcesRegistration() { registerObserverResources(); }
    ~ObserverResourcesRegistration() { unregisterObserverResources(); }
};

const ObserverResourcesRegistration registration;

} // namespace
