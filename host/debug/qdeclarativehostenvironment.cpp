#include "qdeclarativehostenvironment.h"

#include "qdeclarativeobserverservice.h"
#include "qdeclarativeobserverservice_p.h"
#include "qtbuildinfo.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtQml/qqmldebug.h>
#include <private/qqmldebugconnector_p.h>

#include <dlfcn.h>

namespace QDeclarativeHostEnvironment {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QDeclarativeHostEnvironment", text);
}

QString libraryFolder()
{
    // The folder of the library this function is linked into, found the same way in the build
    // tree and in an installed tree.
    Dl_info info;
    if (!dladdr(reinterpret_cast<void *>(&libraryFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// Qt's transport listens on every interface when it cannot read the host as an address, so
// only addresses (and the one name everybody means the same by) get that far.
QHostAddress listenAddress(const QString &host)
{
    if (host == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(host);
}

} // namespace

QString pluginRoot()
{
    const QString folder = libraryFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QLatin1String(OBSERVER_PLUGIN_ROOT_NAME);
}

QString observerPluginPath()
{
    return pluginRoot() + QLatin1String("/qmltooling/libobserverplugin.so");
}

void restrictLibraryPaths()
{
    QCoreApplication::setLibraryPaths({pluginRoot()});
}

void prepareApplication()
{
    restrictLibraryPaths();
    // The application object adds its own folder to the paths set before it existed; set them
    // again once it has, before it loads its platform plugin.
    qAddPreRoutine(restrictLibraryPaths);
    // Debugging must be on before any engine exists; nothing listens until a server is started.
    static QQmlDebuggingEnabler enabler(false);
}

bool DebuggerOptions::parse(const QString &value, QString *error)
{
    DebuggerOptions parsed;
    QString reason;
    const QStringList parts = value.split(QLatin1Char(','));
    for (int i = 0; i < parts.size() && reason.isEmpty(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            continue;
        if (part.startsWith(QLatin1String("port:"))) {
            const QString number = part.mid(5);
            bool ok = false;
            const int port = number.toInt(&ok);
            if (!ok)
                reason = tr("port '%1' is not a number").arg(number);
            else if (port < 1 || port > 65535)
                reason = tr("port %1 is outside 1..65535").arg(port);
            else
                parsed.port = port;
        } else if (part.startsWith(QLatin1String("host:"))) {
            parsed.host = part.mid(5);
            if (listenAddress(parsed.host).isNull())
                reason = tr("host '%1' is not an IP address").arg(parsed.host);
        } else if (part == QLatin1String("block")) {
            parsed.block = true;
        } else if (part.startsWith(QLatin1String("services:"))) {
            // The services take the rest of the list.
            QStringList services = parts.mid(i + 1);
            services.prepend(part.mid(9));
            services.removeAll(QString());
            if (services.isEmpty())
                reason = tr("services: names no service");
            parsed.services = services;
            break;
        } else {
            reason = tr("unknown key '%1'").arg(part.section(QLatin1Char(':'), 0, 0));
        }
    }
    if (reason.isEmpty() && parsed.port < 0)
        reason = tr("missing port (port:N)");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    *this = parsed;
    return true;
}

QString DebuggerOptions::networkWarning() const
{
    const QHostAddress address = listenAddress(host);
    if (address.isNull() || address.isLoopback())
        return QString();
    return tr("warning: the debug port %1:%2 is open beyond this machine: anyone who can reach "
              "that address can run code in this application (without host: it listens on "
              "127.0.0.1 only)")
        .arg(address.toString())
        .arg(port);
}

QStringList defaultServices()
{
    // The observer's channel, and the engine debugger whose object tree gives the debug ids.
    return {QDeclarativeObserverService::serviceName(), QStringLiteral("QmlDebugger")};
}

bool startDebugServer(const DebuggerOptions &options, QString *error,
                      const std::function<void()> &listening)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QCoreApplication::instance())
        return fail(tr("the debug server needs the application object"));
    if (options.port < 1 || options.port > 65535)
        return fail(tr("port %1 is outside 1..65535").arg(options.port));
    const QHostAddress address = listenAddress(options.host);
    if (address.isNull())
        return fail(tr("host '%1' is not an IP address").arg(options.host));
    const QString exposed = options.networkWarning();
    if (!exposed.isEmpty())
        qWarning("%s", qPrintable(exposed));

    // Qt's server reports a port it cannot listen on only as a warning, and then waits forever
    // in block mode; find out first.
    {
        QTcpServer probe;
        if (!probe.listen(address, quint16(options.port)))
            return fail(tr("cannot listen on %1:%2: %3")
                            .arg(address.toString())
                            .arg(options.port)
                            .arg(probe.errorString()));
    }

    // Qt loads only the listed service plugins, and only when the connector is created.
    QQmlDebuggingEnabler::setServices(options.services.isEmpty() ? defaultServices()
                                                                 : options.services);
    QQmlDebugConnector::setPluginKey(QStringLiteral("QQmlDebugServer"));
    if (!QQmlDebugConnector::instance())
        return fail(tr("QML debugging is not available (enable it before the application object "
                       "exists, and keep qmltooling/libqmldbg_server.so in %1)")
                        .arg(pluginRoot()));

    // The observer's service must be known before the first client says hello, which in block
    // mode happens inside startTcpDebugServer().
    const QStringList services = options.services.isEmpty() ? defaultServices() : options.services;
    QDeclarativeObserverServicePrivate::attachWanted =
        services.contains(QDeclarativeObserverService::serviceName());
    QDeclarativeObserverService::instance(); // attaches when wanted

    const auto mode = options.block ? QQmlDebuggingEnabler::WaitForClient
                                    : QQmlDebuggingEnabler::DoNotWaitForClient;
    if (listening)
        listening();
    if (!QQmlDebuggingEnabler::startTcpDebugServer(options.port, mode, address.toString()))
        return fail(tr("the debug server could not be started (is it running already?)"));
    return true;
}

} // namespace QDeclarativeHostEnvironment
