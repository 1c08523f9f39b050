#ifndef QDECLARATIVEHOSTENVIRONMENT_H
#define QDECLARATIVEHOSTENVIRONMENT_H

#include "declarativehost_global.h"

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <functional>

// What a host program sets up around its application object.
namespace QDeclarativeHostEnvironment {

// The plugin root beside libdeclarativehost.so: the only folder Qt may scan for plugins.
DECLARATIVEHOST_EXPORT QString pluginRoot();
// The observer plugin inside the plugin root.
DECLARATIVEHOST_EXPORT QString observerPluginPath();

// Call before the application object exists: points Qt's library paths at pluginRoot() alone
// and turns QML debugging on, so that a debug server can be started later.
DECLARATIVEHOST_EXPORT void prepareApplication();

// The value of a -qmljsdebugger=... option: "port:N[,host:H][,block][,services:A,B...]".
struct DECLARATIVEHOST_EXPORT DebuggerOptions
{
    int port = -1;
    QString host = QStringLiteral("127.0.0.1"); // loopback unless a host is given
    bool block = false;
    QStringList services; // empty: the default list, defaultServices()

    // Parses the text after "-qmljsdebugger="; false with a readable reason for bad input, which
    // leaves the options as they were. The host must be an IP address or "localhost": Qt's
    // transport would listen on every interface for anything else.
    bool parse(const QString &value, QString *error);

    // Empty while the host is a loopback address; otherwise the warning startDebugServer()
    // prints: anyone who can reach the address can run code in the application.
    QString networkWarning() const;
};

// The debug services a host offers by default: the observer's and the engine debugger's.
DECLARATIVEHOST_EXPORT QStringList defaultServices();

// Starts Qt's debug server with the TCP transport on the given host and port and an explicit
// services list (defaultServices() unless options name their own). Call after the application
// object exists and before the first engine. In block mode this returns only once a client has
// connected, with the observer's service already offered to it. False with the reason on
// failure: a port in use, a host that is no IP address, a server that runs already. A host
// beyond loopback is warned about on stderr first (networkWarning()). Once the port is known to be
// free, and before the server starts (and waits), listening is called: the place to tell the user
// where to connect.
DECLARATIVEHOST_EXPORT bool startDebugServer(const DebuggerOptions &options, QString *error,
                                             const std::function<void()> &listening = {});

} // namespace QDeclarativeHostEnvironment

#endif // QDECLARATIVEHOSTENVIRONMENT_H
