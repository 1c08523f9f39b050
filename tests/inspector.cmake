# The inspector's window against a real qmlhost.
observer_add_test(tst_inspector SOURCES tst_inspector.cpp
                  LIBS inspectorcore Qt5::Network)
add_dependencies(tst_inspector qmlhost observerplugin)

# Its command line, and the grammar check it runs on QML text before sending it.
observer_add_test(tst_inspectoroptions SOURCES tst_inspectoroptions.cpp LIBS inspectorcore)
observer_add_test(tst_qdeclarativesyntaxcheck SOURCES tst_qdeclarativesyntaxcheck.cpp)

# Both windows under X, with real input from xdotool.
observer_add_test(tst_inspector_x11 X11 SOURCES tst_inspector_x11.cpp
                  LIBS inspectorcore Qt5::Network)
add_dependencies(tst_inspector_x11 qmlhost observerplugin)
