# Suites: host_states. They step Qt's animation clock by hand (QtCore private).
observer_add_test(tst_declarativestates SOURCES tst_declarativestates.cpp qmlsnippet.h
                  manualclock.h LIBS Qt5::CorePrivate)
