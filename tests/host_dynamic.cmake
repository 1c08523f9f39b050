# Suites: host_dynamic (Loader, and objects made and destroyed by scripts)
observer_add_test(tst_declarativeloader SOURCES tst_declarativeloader.cpp
                  common/httpfixtureserver.h LIBS Qt5::Network)
observer_add_test(tst_dynamicobjects SOURCES tst_dynamicobjects.cpp)
# The observer's live editing on what views and Loaders make.
observer_add_test(tst_liveeditingviews SOURCES tst_liveeditingviews.cpp LIBS observerprivate)
# The object tree that observerctl reads from a running qmlhost, as objects come and go.
observer_add_test(tst_dynamictree SOURCES tst_dynamictree.cpp
                  common/httpfixtureserver.h LIBS Qt5::Network)
add_dependencies(tst_dynamictree qmlhost observerctl observerplugin)
