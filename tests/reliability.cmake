# Suites: faults (objects, views, clients and plugin files that go away or go wrong) and the soak
# over TCP.

if(TARGET observercore)
    observer_add_test(tst_faults_destroyed SOURCES tst_faults_destroyed.cpp LIBS observercore)
    observer_add_test(tst_faults_moveobject SOURCES tst_faults_moveobject.cpp LIBS observercore)
endif()
