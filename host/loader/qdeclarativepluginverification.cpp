/*
 * Turns a plugin's verification text into four fields and decides whether they fit this host.
 * parse() accepts only complete key=value text and fills its output at the end; isCompatible()
 * then compares those fields with the host's build constants, stopping at the first mismatch. Both
 * return false with a translated explanation in the optional reason, which they leave untouched on
 * success.
 */
#include "qdeclarativepluginverification.h"

#include "qtbuildinfo.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlist.h>
#include <QtCore/qstringlist.h>

namespace {

const char *const expectedPattern = "QT_PLUGIN_VERIFICATION_DATA";

QString translate(const char *text)
{
    return QCoreApplication::translate("QDeclarativePluginVerification", text);
}

// Splits "major.minor.patch" into numbers; Qt keeps each in eight bits, so anything larger (or
// anything but three groups of digits) is not a Qt version.
bool splitVersion(const QString &text, int *major, int *minor, int *patch)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        // Allowing three digits at most keeps toInt() in range, and the digit test below refuses
        // forms such as "+4" that toInt() would accept.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        numbers[i] = part.toInt();
        if (numbers[i] > 255)
            return false;
    }
    *major = numbers[0];
    *minor = numbers[1];
    *patch = numbers[2];
    return true;
}

} // namespace

bool QDeclarativePluginVerification::parse(const QByteArray &text,
                                           QDeclarativePluginVerification *out, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (text.isEmpty())
        return fail(translate("the verification text is empty"));

    static const char *const keys[] = {"pattern", "version", "debug", "buildkey"};
    QString values[4];
    bool seen[4] = {};
    // A trailing newline yields an empty last element, so text that ends in one is refused by the
    // empty-line check.
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines.at(n);
        const QString lineNumber = QString::number(n + 1);
        if (line.isEmpty())
            return fail(translate("line %1 is empty").arg(lineNumber));
        // Only the first '=' separates, so "buildkey=a=b" gives the value "a=b"; an empty value
        // passes too.
        const int equals = line.indexOf('=');
        if (equals < 0)
            return fail(translate("line %1 has no '='").arg(lineNumber));
        if (equals == 0)
            return fail(translate("line %1 has no key").arg(lineNumber));
        const QByteArray key = line.left(equals);
        int k = 0;
        // Lines may come in any order; k ends as the key's index, or as 4 when the key is unknown.
        while (k < 4 && key != keys[k])
            ++k;
        if (k == 4)
            return fail(translate("line %1 has the unknown key \"%2\"")
                            .arg(lineNumber, QString::fromUtf8(key)));
        if (seen[k])
            return fail(translate("line %1 repeats the key \"%2\"")
                            .arg(lineNumber, QLatin1String(keys[k])));
        seen[k] = true;
        values[k] = QString::fromUtf8(line.mid(equals + 1));
    }
    // Unknown and repeated keys have already been refused, so passing this loop means there were
    // exactly four lines.
    for (int k = 0; k < 4; ++k) {
        if (!seen[k])
            return fail(translate("the \"%1\" line is missing").arg(QLatin1String(keys[k])));
    }
    // Written only after all checks pass, so a failed parse leaves *out as it was.
    if (out) {
        out->pattern = values[0];
        out->version = values[1];
        out->debug = values[2];
        out->buildKey = values[3];
    }
    return true;
}

bool QDeclarativePluginVerification::isCompatible(QString *reason) const
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (pattern != QLatin1String(expectedPattern))
        return fail(translate("its verification pattern is \"%1\" instead of \"%2\"")
                        .arg(pattern, QLatin1String(expectedPattern)));

    const QString ours = QStringLiteral(OBSERVER_QT_VERSION_STR);
    int major = 0;
    int minor = 0;
    int patch = 0;
    if (!splitVersion(version, &major, &minor, &patch))
        return fail(
            translate("its Qt version \"%1\" is not of the form major.minor.patch").arg(version));
    if (major != OBSERVER_QT_VERSION_MAJOR)
        return fail(
            translate("it was built for Qt %1, another major version than this host's Qt %2")
                .arg(version, ours));
    // Older minors pass: for a host at minor 8, a plugin at minor 7 is accepted and one at 9
    // refused. The patch number must be well formed but is not compared.
    if (minor > OBSERVER_QT_VERSION_MINOR)
        return fail(translate("it was built for Qt %1, which is newer than this host's Qt %2")
                        .arg(version, ours));

    const QString ourDebug = QStringLiteral(OBSERVER_QT_DEBUG_STR);
    if (debug != ourDebug)
        return fail(
            translate("it was built with debug=%1, this host with debug=%2").arg(debug, ourDebug));

    const QString ourKey = QStringLiteral(OBSERVER_QT_BUILD_KEY);
    // The comparison is exact, so a difference in case or spacing is enough to refuse.
    if (buildKey != ourKey)
        return fail(translate("its build key \"%1\" differs from this host's \"%2\"")
                        .arg(buildKey, ourKey));
    return true;
}
