/*
 * Splits the command line into the benchmark's own settings, held in one process-wide object, and
 * the arguments left for QtTest.
 */
#include "benchoptions.h"

namespace {

// Accepts only whole numbers above zero; on any other text *value keeps what it had.
bool readNumber(const QString &text, int *value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number <= 0)
        return false;
    *value = number;
    return true;
}

} // namespace

bool BenchOptions::parse(const QStringList &arguments, QStringList *rest, QString *error)
{
    // The program name matches no prefix, so it lands first in rest, where QtTest expects it.
    for (const QString &argument : arguments) {
        const QString value = argument.section(QLatin1Char('='), 1);
        bool ok = true;
        if (argument.startsWith(QLatin1String("--sizes="))) {
            sizes.clear();
            const QStringList parts = value.split(QLatin1Char(','));
            for (const QString &part : parts) {
                int size = 0;
                // After one bad part the later ones are no longer read. "--sizes=" splits into a
                // single empty part and so fails too.
                ok = ok && readNumber(part, &size);
                sizes.append(size);
            }
        } else if (argument.startsWith(QLatin1String("--roundtrips="))) {
            ok = readNumber(value, &roundTrips);
        } else if (argument.startsWith(QLatin1String("--serve="))) {
            ok = readNumber(value, &servePort);
        } else if (argument.startsWith(QLatin1String("--items="))) {
            ok = readNumber(value, &serveItems);
        } else {
            rest->append(argument);
        }
        if (!ok) {
            *error = QStringLiteral("cannot read %1").arg(argument);
            return false;
        }
    }
    return true;
}

BenchOptions &BenchOptions::current()
{
    static BenchOptions options;
    return options;
}
