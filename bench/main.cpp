#include "benchoptions.h"
#include "observerbench.h"
#include "qdeclarativehostenvironment.h"
#include "roundtripserver.h"

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QDeclarativeHostEnvironment::prepareApplication();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // QtTest's -callgrind runs this program again under valgrind with the same arguments, ours
    // among them: they stay in the application's arguments and are only kept from QtTest.
    BenchOptions &options = BenchOptions::current();
    QStringList testArguments;
    QString error;
    if (!options.parse(QApplication::arguments(), &testArguments, &error)) {
        std::fprintf(stderr, "observerbench: %s\n", qPrintable(error));
        return 2;
    }
    if (options.servePort)
        return RoundTripServer::run(options.servePort, options.serveItems);

    ObserverBench bench;
    return QTest::qExec(&bench, testArguments);
}
