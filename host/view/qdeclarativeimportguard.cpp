/*
 * Answers the engine's qmldir lookups, sending those for a refused module to an address that holds
 * none. Each refusal is recorded twice: in a pending list, emptied either by a caller through
 * takeRefused() or by a queued slot that prints warnings, and in a map by module name, from which
 * explain() rewords the engine's own errors. Lookups share the last full version seen for a
 * module, so their order matters.
 */
#include "qdeclarativeimportguard_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qregularexpression.h>

namespace {

const char QuickModule[] = "QtQuick";

// An import path as the engine writes it into the qmldir URLs it looks for.
QString importPathUrl(const QString &path)
{
    // The result must match the start of the intercepted URL's text, so ":/imports" becomes
    // "qrc:/imports" and a plain folder becomes a file URL.
    if (path.startsWith(QLatin1String("qrc:")))
        return path;
    if (path.startsWith(QLatin1Char(':')))
        return QLatin1String("qrc") + path;
    return QUrl::fromLocalFile(path).toString();
}

bool isQuickModule(const QString &uri)
{
    // The added dot keeps a module such as "QtQuickExtras" from counting as a submodule.
    return uri == QLatin1String(QuickModule)
        || uri.startsWith(QLatin1String(QuickModule) + QLatin1Char('.'));
}

} // namespace

QDeclarativeImportGuard::QDeclarativeImportGuard(QDeclarativeEngine *engine)
    : QObject(engine), m_engine(engine)
{
}

QDeclarativeImportGuard *QDeclarativeImportGuard::install(QDeclarativeEngine *engine)
{
    // A second call returns the first guard, keeping its remembered versions and refusals. The
    // engine must not be null.
    if (QDeclarativeImportGuard *guard = of(engine))
        return guard;
    auto *guard = new QDeclarativeImportGuard(engine);
    engine->setUrlInterceptor(guard);
    return guard;
}

QDeclarativeImportGuard *QDeclarativeImportGuard::of(QDeclarativeEngine *engine)
{
    return engine ? dynamic_cast<QDeclarativeImportGuard *>(engine->urlInterceptor()) : nullptr;
}

QString QDeclarativeImportGuard::refusal(const QString &import)
{
    return QCoreApplication::translate("QDeclarativeImportGuard",
                                       "%1 is not available in this runtime; use QtQuick 1.1")
        .arg(import);
}

QUrl QDeclarativeImportGuard::intercept(const QUrl &url, DataType type)
{
    if (type != QmldirFile)
        return url;

    // The engine looks for "Mod/Sub.2.1/qmldir", "Mod.2.1/Sub/qmldir", ... "Mod/Sub/qmldir" in
    // every import path, the versioned forms first.
    const QString text = url.toString();
    const QString suffix = QStringLiteral("/qmldir");
    if (!text.endsWith(suffix))
        return url;
    QString relative;
    const QStringList paths = m_engine->importPathList();
    for (const QString &path : paths) {
        const QString base = importPathUrl(path) + QLatin1Char('/');
        // For a qmldir directly in the import path the two slashes overlap and the length left is
        // -1, which mid() takes as "to the end", giving "qmldir" as a module. The size test
        // prevents that.
        if (text.startsWith(base) && text.size() > base.size() + suffix.size()) {
            relative = text.mid(base.size(), text.size() - base.size() - suffix.size());
            break;
        }
    }
    if (relative.isEmpty())
        return url; // a folder's own qmldir, not a module looked up by name

    static const QRegularExpression segmentPattern(
        QStringLiteral("^([^.]+)((?:\\.[0-9]+){1,2})?$"));
    QStringList names;
    QString version;
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        const QRegularExpressionMatch match = segmentPattern.match(segment);
        if (!match.hasMatch())
            return url;
        names.append(match.captured(1));
        if (!match.captured(2).isEmpty())
            version = match.captured(2).mid(1);
    }
    const QString uri = names.join(QLatin1Char('.'));
    if (!isQuickModule(uri))
        return url;
    // "Mod.2.1" comes first, then "Mod.2" and "Mod": the full version is the first one's.
    const QString known = m_lastVersion.value(uri);
    // After "2.1" is stored, the lookups "2" and "" both resolve to "2.1". A later "1.1" replaces
    // it, so the bare form then passes.
    if (version.isEmpty()
        || (!version.contains(QLatin1Char('.')) && known.startsWith(version + QLatin1Char('.'))))
        version = known;
    else
        m_lastVersion.insert(uri, version);
    // With no version known the text is empty, toInt() gives 0 and the lookup goes through.
    if (version.section(QLatin1Char('.'), 0, 0).toInt() < 2)
        return url;

    refuse(uri + QLatin1Char(' ') + version);
    m_refusedModules.insert(uri, uri + QLatin1Char(' ') + version);
    // A resource nobody compiled in: the engine finds no module and loads none of its code.
    return QUrl(QStringLiteral("qrc:/declarativehost/refused/qmldir"));
}

void QDeclarativeImportGuard::refuse(const QString &import)
{
    // One import is looked up in several forms and paths but is reported once.
    if (m_pending.contains(import))
        return;
    // Only the first pending entry queues the slot, which handles those added before it runs.
    if (m_pending.isEmpty())
        QMetaObject::invokeMethod(this, "_q_warnRefused", Qt::QueuedConnection);
    m_pending.append(import);
}

QStringList QDeclarativeImportGuard::takeRefused()
{
    QStringList refused;
    refused.swap(m_pending);
    return refused;
}

QList<QDeclarativeError>
QDeclarativeImportGuard::explain(const QList<QDeclarativeError> &errors) const
{
    // The first capture is the module name, the key used by m_refusedModules.
    static const QRegularExpression notInstalled(
        QStringLiteral("^module \"([^\"]+)\" (?:version \\S+ )?is not installed"));
    QList<QDeclarativeError> explained = errors;
    for (QDeclarativeError &error : explained) {
        const QRegularExpressionMatch match = notInstalled.match(error.description());
        if (match.hasMatch() && m_refusedModules.contains(match.captured(1)))
            error.setDescription(refusal(m_refusedModules.value(match.captured(1))));
    }
    return explained;
}

void QDeclarativeImportGuard::_q_warnRefused()
{
    // The list is empty here if a caller took the refusals first, and nothing is printed.
    const QStringList refused = takeRefused();
    for (const QString &import : refused)
        qWarning("%s", qPrintable(refusal(import)));
}
