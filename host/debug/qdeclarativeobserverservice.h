#ifndef QDECLARATIVEOBSERVERSERVICE_H
#define QDECLARATIVEOBSERVERSERVICE_H

#include "declarativehost_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>

class QDeclarativeView;
class QDeclarativeObserverServicePrivate;

// The host's end of the observer's debug channel.
//
// It keeps the list of live views, delivers messages from the debug client as gotMessage() on
// the GUI thread and hands outgoing messages to the client. When the debug server runs it is
// backed by a debug service named "QDeclarativeObserverMode"; without a server it still works
// in-process: injectMessage() stands in for the client and messageSent() shows what would go out.
//
// Once a client has enabled the service and a view is registered, whichever comes last, the
// service loads the observer plugin (observerPluginPath()) and activates it; when the client goes
// away it deactivates the plugin, and a new client activates it again.
class DECLARATIVEHOST_EXPORT QDeclarativeObserverService : public QObject
{
    Q_OBJECT
public:
    ~QDeclarativeObserverService() override;

    // The one service of the process, created on first use. Create it before the first engine
    // when the debug server runs in block mode (QDeclarativeView does so in its constructor).
    static QDeclarativeObserverService *instance();
    static QString serviceName(); // "QDeclarativeObserverMode"

    QList<QDeclarativeView *> views() const;
    void addView(QDeclarativeView *view);
    void removeView(QDeclarativeView *view);

    // Whether a debug client has enabled the service.
    bool isEnabled() const;

    // Hands a message to the client (if one listens) and emits messageSent(). Sent while a
    // gotMessage() handler runs, the messages go to the debug server's thread together once the
    // handler returns (or at flush()), and still leave as one packet each, in order.
    void sendMessage(const QByteArray &message);

    // For an answer the client waits on while the handler still has work to do: what the running
    // gotMessage() handler has sent so far goes to the debug server's thread now, and what it
    // sends afterwards follows in one more hand-over once it returns. The order stays. Outside a
    // handler messages go at once anyway, and this does nothing.
    void flush();

    // Delivers a message as if the client had sent it: gotMessage() is emitted at once.
    void injectMessage(const QByteArray &message);

    // The plugin activated when a client comes; defaults to the observer plugin in the plugin root.
    QString observerPluginPath() const;
    void setObserverPluginPath(const QString &path);

    // The loaded plugin's instance, or null when none was loaded (or it was refused).
    QObject *pluginInstance() const;

Q_SIGNALS:
    void gotMessage(const QByteArray &message);
    void messageSent(const QByteArray &message);
    void enabledChanged(bool enabled);
    void viewsChanged();

private:
    QDeclarativeObserverService();
    Q_DISABLE_COPY(QDeclarativeObserverService)
    Q_DECLARE_PRIVATE(QDeclarativeObserverService)
    QScopedPointer<QDeclarativeObserverServicePrivate> d_ptr;

    Q_PRIVATE_SLOT(d_func(), void _q_clientStateChanged(bool enabled))
    Q_PRIVATE_SLOT(d_func(), void _q_messageFromClient(const QByteArray &message))
    friend class QDeclarativeObserverServiceBackend;
};

#endif // QDECLARATIVEOBSERVERSERVICE_H
