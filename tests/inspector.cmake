# The inspector's window against a real qmlhost.
observer_add_test(tst_inspector SOURCES tst_inspector.cpp inspectorhost.h
                  LIBS inspectorcore Qt5::Network)
add_dependencies(tst_inspector qmlhost observerplugin)
