#ifndef QDECLARATIVEOBSERVERSERVICE_P_H
#define QDECLARATIVEOBSERVERSERVICE_P_H

#include "qdeclarativeobserverservice.h"

#include <QtCore/qpointer.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qstring.h>

class QDeclarativeObserverInterface;
class QDeclarativeObserverServiceBackend;
class QDeclarativePluginLoader;

class QDeclarativeObserverServicePrivate
{
    Q_DECLARE_PUBLIC(QDeclarativeObserverService)
public:
    explicit QDeclarativeObserverServicePrivate(QDeclarativeObserverService *service);
    ~QDeclarativeObserverServicePrivate();

    static QDeclarativeObserverServicePrivate *get(QDeclarativeObserverService *service)
    {
        return service->d_func();
    }

    // Registers the debug service with Qt's debug connector once one exists. Must run before the
    // server accepts a client, so that the client's hello already finds the service.
    void attachToConnector();
    // False when the debug server was started with a services list that leaves us out.
    static bool attachWanted;

    // Both slots run on the GUI thread, queued there by the backend from the server's thread.
    void _q_clientStateChanged(bool enabled);
    void _q_messageFromClient(const QByteArray &message);

    // Hands a message to the observer. What it sends while it handles the message is collected
    // and goes to the client in one hand-over once it is done (or at flush()).
    void deliver(const QByteArray &message);
    // True when a batch went to the server's thread.
    bool flushOutgoing();

    void viewDestroyed(QObject *view);
    QList<QDeclarativeView *> liveViews() const;

    // Activates the plugin when a client listens and a view exists, and deactivates it as soon
    // as either is gone, so that every activate() is followed by one deactivate().
    void updateActivation();
    QDeclarativeObserverInterface *loadObserver();

    QDeclarativeObserverService *q_ptr;
    QDeclarativeObserverServiceBackend *backend = nullptr;
    bool attachRefused = false;
    QList<QPointer<QDeclarativeView>> views;
    bool clientEnabled = false;
    int delivering = 0; // deliver() calls under way, nested ones included
    QList<QByteArray> outgoing;

    QString pluginPath;
    bool pluginPathSet = false;
    bool loadAttempted = false; // the plugin is loaded at most once per process
    QScopedPointer<QDeclarativePluginLoader> loader;
    QDeclarativeObserverInterface *observer = nullptr;
    bool active = false;
};

#endif // QDECLARATIVEOBSERVERSERVICE_P_H
