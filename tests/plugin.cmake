# Suites: the plugin as loaded by the host, the observer's wire format, the viewer end to end, and
# key routing with real keys.

observer_add_test(tst_observerplugin SOURCES tst_observerplugin.cpp
    LIBS observerprotocol Qt5::CorePrivate)
target_compile_definitions(tst_observerplugin PRIVATE
    OBSERVER_PLUGIN_FILE="$<TARGET_FILE:observerplugin>")
add_dependencies(tst_observerplugin observerplugin)

observer_add_test(tst_observerprotocol SOURCES tst_observerprotocol.cpp LIBS observerprivate)
observer_add_test(tst_keyrouting_x11 X11 SOURCES tst_keyrouting_x11.cpp LIBS observerprivate)

observer_add_test(tst_endtoend SOURCES tst_endtoend.cpp)
add_dependencies(tst_endtoend qmlhost observerplugin)
