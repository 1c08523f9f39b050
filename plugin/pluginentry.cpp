// The entry points a Qt 4 style plugin loader looks for, under their plain C names.

#include "qdeclarativeobserverplugin.h"
#include "qtbuildinfo.h"

#include <QtCore/qpointer.h>

// The loader reads this text from the ".qtplugin" section of the file before it runs any of our
// code, and again through qt_plugin_query_verification_data() once the library is loaded.
static const char qt_plugin_verification_data[] __attribute__((section(".qtplugin"), used)) =
    OBSERVER_PLUGIN_VERIFICATION_DATA;

extern "C" Q_DECL_EXPORT const char *qt_plugin_query_verification_data()
{
    return qt_plugin_verification_data;
}

extern "C" Q_DECL_EXPORT QObject *qt_plugin_instance()
{
    // One instance per process. The guard is set up once, thread-safely, on first use, and goes
    // away at exit; when someone deletes the instance it reads null and the next call makes a
    // new one.
    static QPointer<QObject> instanceGuard;
    if (!instanceGuard)
        instanceGuard = new QDeclarativeObserverPlugin;
    return instanceGuard;
}
