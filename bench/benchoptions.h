#ifndef BENCHOPTIONS_H
#define BENCHOPTIONS_H

#include <QtCore/qlist.h>
#include <QtCore/qstringlist.h>

// The benchmark program's own options; everything else goes to QtTest.
//
//   --sizes=1000,10000    scene sizes to run (default 1000,10000,100000)
//   --roundtrips=N        timed round trips per figure (default 201)
//   --serve=PORT --items=N  run as the round trip's server (started by the benchmark itself)
struct BenchOptions
{
    QList<int> sizes {1000, 10000, 100000};
    int roundTrips = 201;
    int servePort = 0;
    int serveItems = 0;

    // Reads our options out of the arguments and returns the rest for QtTest; false with a
    // message for an option it cannot read.
    bool parse(const QStringList &arguments, QStringList *rest, QString *error);

    static BenchOptions &current();
};

#endif // BENCHOPTIONS_H
