# Suites: host_states. They step Qt's animation clock by hand (QtCore private).
observer_add_test(tst_declarativestates SOURCES tst_declarativestates.cpp
                  LIBS Qt5::CorePrivate)
# The observer's frames on items that a transition moves.
observer_add_test(tst_statesobserver SOURCES tst_statesobserver.cpp
                  fixtures/states/transition.qml LIBS observerprivate Qt5::CorePrivate)
