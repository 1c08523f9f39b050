#ifndef TESTMAIN_H
#define TESTMAIN_H

#include "qdeclarativehostenvironment.h"

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

// Like QTEST_MAIN, but prepares the process the way our hosts do before the application object
// exists: Qt scans only our plugin root, and QML debugging can be switched on later.
#define OBSERVER_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QDeclarativeHostEnvironment::prepareApplication();                                         \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#endif // TESTMAIN_H
