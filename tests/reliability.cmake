# Suites: faults (objects, views, clients and plugin files that go away or go wrong) and the soak
# over TCP.

observer_add_test(tst_faults_destroyed SOURCES tst_faults_destroyed.cpp LIBS observerprivate)
observer_add_test(tst_faults_moveobject SOURCES tst_faults_moveobject.cpp LIBS observerprivate)
observer_add_test(tst_faults_view SOURCES tst_faults_view.cpp LIBS observerprivate observertoolbox)
# Imports fetched over loopback HTTP while things go away.
observer_add_test(tst_faults_remoteimport SOURCES tst_faults_remoteimport.cpp
                  common/httpfixtureserver.h LIBS observerprivate Qt5::Network)
# Compares the process's colour provider, a QtQml private.
observer_add_test(tst_faults_imports SOURCES tst_faults_imports.cpp
                  LIBS observerprivate Qt5::QmlPrivate)
observer_add_test(tst_faults_settings SOURCES tst_faults_settings.cpp
    LIBS observerprivate observertoolbox)

# The clients' decoder of observer messages.
observer_add_test(tst_faults_clientdecode SOURCES tst_faults_clientdecode.cpp)

# In-process host with a debug server and the real plugin, clients over loopback TCP.
observer_add_test(tst_faults_reconnect SOURCES tst_faults_reconnect.cpp)
add_dependencies(tst_faults_reconnect observerplugin)

# qmlhost from a tree of its own, with a broken observer plugin in its plugin root.
observer_add_test(tst_faults_plugin SOURCES tst_faults_plugin.cpp)
target_compile_definitions(tst_faults_plugin PRIVATE
    OBSERVER_OTHER_KEY_PLUGIN="$<TARGET_FILE:tst_buildkeyplugin>")
add_dependencies(tst_faults_plugin qmlhost observerplugin tst_buildkeyplugin)

# The soak talks to a real qmlhost over loopback TCP; with a window system it also clicks into
# the host's window. SOAK_MESSAGES overrides its length (scripts/soak).
observer_add_test(tst_soak X11 SOURCES tst_soak.cpp LABELS soak)
add_dependencies(tst_soak qmlhost observerplugin)
set_tests_properties(tst_soak PROPERTIES TIMEOUT 300)
