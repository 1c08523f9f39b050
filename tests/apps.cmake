# Suites of the programs, run as a user runs them.
observer_add_test(tst_qmlhost SOURCES tst_qmlhost.cpp LIBS Qt5::Network)
add_dependencies(tst_qmlhost qmlhost)
observer_add_test(tst_observerctl SOURCES tst_observerctl.cpp LIBS Qt5::Network)
add_dependencies(tst_observerctl qmlhost observerctl observerplugin)

# The install tree, installed into a temporary prefix and run from there.
add_test(NAME install_tree
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_install.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(install_tree PROPERTIES TIMEOUT 120 LABELS install)

# Every scene under examples/, found when the suite runs, loads in qmlhost without a warning.
observer_add_test(tst_examples SOURCES tst_examples.cpp)
target_compile_definitions(tst_examples PRIVATE OBSERVER_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
add_dependencies(tst_examples qmlhost)

# The interactive session on a pseudo-terminal, and the README's walk-through typed into it.
observer_add_test(tst_observersession SOURCES tst_observersession.cpp)
target_compile_definitions(tst_observersession PRIVATE OBSERVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(tst_observersession qmlhost observerctl observerplugin)
observer_add_test(tst_observersession_x11 X11 SOURCES tst_observersession_x11.cpp)
add_dependencies(tst_observersession_x11 qmlhost observerctl observerplugin)

# The wire format as the protocol library writes and reads it, for the observer and every client.
observer_add_test(tst_observermessage SOURCES tst_observermessage.cpp LIBS observerprotocol)
