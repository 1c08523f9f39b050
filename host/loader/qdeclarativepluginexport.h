#ifndef QDECLARATIVEPLUGINEXPORT_H
#define QDECLARATIVEPLUGINEXPORT_H

#include "qtbuildinfo.h"

#include <QtCore/qglobal.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

// What a plugin must provide for QDeclarativePluginLoader to accept it:
//
//  - a section named ".qtplugin" holding its verification text, NUL-terminated: exactly the four
//    lines of OBSERVER_PLUGIN_VERIFICATION_DATA (pattern, version, debug, buildkey) joined by
//    '\n'. The loader reads and vets it from the file before it runs any code of the library;
//  - extern "C" const char *qt_plugin_query_verification_data(), returning the same text;
//  - extern "C" QObject *qt_plugin_instance(), returning the plugin's one root object (which the
//    host then casts to its interface with qobject_cast), or null if there is none.
//
// Both functions must be exported under these unmangled names (default visibility), and the
// plugin must not leave symbols unresolved: the loader binds all of them when it loads.
//
// OBSERVER_EXPORT_PLUGIN(factory) writes all three for a plugin built against this host, where
// factory is a function (or lambda) taking nothing and returning a new QObject *. The pieces are
// available on their own for plugins that need to differ.

// The section variable, named as Qt 4 named it. "used" keeps it through --gc-sections.
#define OBSERVER_PLUGIN_VERIFICATION_SECTION(text)                                                 \
    static const char qt_plugin_verification_data[] __attribute__((section(".qtplugin"), used)) =  \
        text;

#define OBSERVER_PLUGIN_QUERY_FUNCTION(text)                                                       \
    extern "C" Q_DECL_EXPORT const char *qt_plugin_query_verification_data()                       \
    {                                                                                              \
        return text;                                                                               \
    }

// The first call creates the instance; later calls return it until someone deletes it, and the
// next call after that creates a new one. An instance still alive when the library is unloaded
// (or the process ends) is deleted then, so that no object outlives the code behind it. Call it
// from the GUI thread.
#define OBSERVER_PLUGIN_INSTANCE_FUNCTION(factory)                                                 \
    extern "C" Q_DECL_EXPORT QObject *qt_plugin_instance()                                         \
    {                                                                                              \
        struct InstanceHolder                                                                      \
        {                                                                                          \
            QPointer<QObject> object;                                                              \
            ~InstanceHolder() { delete object.data(); }                                            \
        };                                                                                         \
        static InstanceHolder holder;                                                              \
        if (holder.object.isNull())                                                                \
            holder.object = (factory)();                                                           \
        return holder.object.data();                                                               \
    }

#define OBSERVER_EXPORT_PLUGIN(factory)                                                            \
    OBSERVER_PLUGIN_VERIFICATION_SECTION(OBSERVER_PLUGIN_VERIFICATION_DATA)                        \
    OBSERVER_PLUGIN_QUERY_FUNCTION(qt_plugin_verification_data)                                    \
    OBSERVER_PLUGIN_INSTANCE_FUNCTION(factory)

#endif // QDECLARATIVEPLUGINEXPORT_H
