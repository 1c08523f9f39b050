// Entry points of the test plugins. Without TST_PLUGIN_VARIANT this is a well-behaved plugin
// written with the host's export helper. A variant assembles the same pieces itself, and each
// further TST_PLUGIN_* definition breaks (or bends) one thing the loader checks, so that every
// variant differs from the good plugin in that one respect.

#include "qdeclarativepluginexport.h"
#include "tst_goodplugin.h"

#include <cstdlib>

// Lets a test see whether any code of this library ran, i.e. whether it was loaded at all.
__attribute__((constructor)) static void tst_markLoaded()
{
    setenv("TST_PLUGIN_RAN_" TST_PLUGIN_NAME, "1", 1);
}

#if defined(TST_PLUGIN_INSTANCE_NULL)
[[maybe_unused]] static QObject *tst_create()
{
    return nullptr;
}
#elif defined(TST_PLUGIN_INSTANCE_PLAIN)
[[maybe_unused]] static QObject *tst_create()
{
    auto *object = new QObject;
    object->setObjectName(QStringLiteral("plain"));
    return object;
}
#else
[[maybe_unused]] static QObject *tst_create()
{
    return new TstGoodPlugin;
}
#endif

#ifndef TST_PLUGIN_PATTERN
#define TST_PLUGIN_PATTERN "QT_PLUGIN_VERIFICATION_DATA"
#endif
#ifndef TST_PLUGIN_VERSION
#define TST_PLUGIN_VERSION OBSERVER_QT_VERSION_STR
#endif
#ifndef TST_PLUGIN_DEBUG
#define TST_PLUGIN_DEBUG OBSERVER_QT_DEBUG_STR
#endif
#ifndef TST_PLUGIN_BUILDKEY
#define TST_PLUGIN_BUILDKEY OBSERVER_QT_BUILD_KEY
#endif

#ifdef TST_PLUGIN_OMIT_BUILDKEY_LINE
#define TST_PLUGIN_TEXT                                                                            \
    "pattern=" TST_PLUGIN_PATTERN "\nversion=" TST_PLUGIN_VERSION "\ndebug=" TST_PLUGIN_DEBUG
#else
#define TST_PLUGIN_TEXT                                                                            \
    "pattern=" TST_PLUGIN_PATTERN "\nversion=" TST_PLUGIN_VERSION "\ndebug=" TST_PLUGIN_DEBUG      \
    "\nbuildkey=" TST_PLUGIN_BUILDKEY
#endif

#ifndef TST_PLUGIN_VARIANT
OBSERVER_EXPORT_PLUGIN(tst_create)
#else

#ifndef TST_PLUGIN_NO_SECTION
OBSERVER_PLUGIN_VERIFICATION_SECTION(TST_PLUGIN_TEXT)
#endif

#ifndef TST_PLUGIN_NO_QUERY
#ifdef TST_PLUGIN_QUERY_DIFFERS
// The file says one thing, the code another: a section that was patched or copied in.
OBSERVER_PLUGIN_QUERY_FUNCTION(TST_PLUGIN_TEXT " patched")
#else
OBSERVER_PLUGIN_QUERY_FUNCTION(TST_PLUGIN_TEXT)
#endif
#endif

#ifdef TST_PLUGIN_UNRESOLVED
// Defined nowhere: binding all symbols at load time must fail.
extern "C" void tst_plugin_symbol_defined_nowhere();
extern "C" Q_DECL_EXPORT void tst_plugin_call_missing()
{
    tst_plugin_symbol_defined_nowhere();
}
#endif

#ifndef TST_PLUGIN_NO_INSTANCE
OBSERVER_PLUGIN_INSTANCE_FUNCTION(tst_create)
#endif

#endif
