# Suites of the programs, run as a user runs them.
observer_add_test(tst_qmlhost SOURCES tst_qmlhost.cpp LIBS Qt5::Network)
add_dependencies(tst_qmlhost qmlhost)
observer_add_test(tst_observerctl SOURCES tst_observerctl.cpp LIBS Qt5::Network)
add_dependencies(tst_observerctl qmlhost observerctl)
if(TARGET observerplugin)
    add_dependencies(tst_observerctl observerplugin)
endif()
