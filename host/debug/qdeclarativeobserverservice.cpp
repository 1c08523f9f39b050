#include "qdeclarativeobserverservice.h"
#include "qdeclarativeobserverservice_p.h"

#include "observerprotocol.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverinterface.h"
#include "qdeclarativeobserverservicebackend_p.h"
#include "qdeclarativepluginloader.h"
#include "qdeclarativeview.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qthread.h>

#include <algorithm>
#include <private/qqmldebugconnector_p.h>
#include <utility>

namespace {
QDeclarativeObserverService *s_instance = nullptr;
}

bool QDeclarativeObserverServicePrivate::attachWanted = true;

QDeclarativeObserverServicePrivate::QDeclarativeObserverServicePrivate(
    QDeclarativeObserverService *service)
    : q_ptr(service)
{
}

QDeclarativeObserverServicePrivate::~QDeclarativeObserverServicePrivate() = default;

void QDeclarativeObserverServicePrivate::attachToConnector()
{
    if (backend || attachRefused || !attachWanted || !QQmlDebugConnector::instance())
        return;
    auto *created = new QDeclarativeObserverServiceBackend(q_ptr);
    if (!created->isRegistered()) {
        // The name is taken on this server (Qt has said so); do not ask again on every call.
        attachRefused = true;
        delete created;
        return;
    }
    backend = created;
}

void QDeclarativeObserverServicePrivate::_q_clientStateChanged(bool enabled)
{
    Q_Q(QDeclarativeObserverService);
    if (clientEnabled == enabled)
        return;
    clientEnabled = enabled;
    Q_EMIT q->enabledChanged(enabled);
    updateActivation();
}

void QDeclarativeObserverServicePrivate::_q_messageFromClient(const QByteArray &message)
{
    deliver(message);
}

void QDeclarativeObserverServicePrivate::deliver(const QByteArray &message)
{
    Q_Q(QDeclarativeObserverService);
    ++delivering;
    Q_EMIT q->gotMessage(message);
    --delivering;
    // Also at the end of a nested delivery (a handler that runs an event loop): the messages
    // collected so far go out in order, and none waits for the outer handler.
    flushOutgoing();
}

bool QDeclarativeObserverServicePrivate::flushOutgoing()
{
    if (outgoing.isEmpty())
        return false;
    const QList<QByteArray> batch = std::exchange(outgoing, QList<QByteArray>());
    if (!backend)
        return false;
    backend->sendToClient(batch);
    return true;
}

void QDeclarativeObserverServicePrivate::viewDestroyed(QObject *view)
{
    Q_Q(QDeclarativeObserverService);
    // By now the pointer may already read null; drop every dead entry.
    const int before = views.size();
    views.erase(std::remove_if(views.begin(), views.end(),
                               [view](const QPointer<QDeclarativeView> &v) {
                                   return v.isNull() || static_cast<QObject *>(v.data()) == view;
                               }),
                views.end());
    if (views.size() != before) {
        Q_EMIT q->viewsChanged();
        updateActivation();
    }
}

QList<QDeclarativeView *> QDeclarativeObserverServicePrivate::liveViews() const
{
    QList<QDeclarativeView *> result;
    for (const QPointer<QDeclarativeView> &view : views) {
        if (view)
            result.append(view.data());
    }
    return result;
}

void QDeclarativeObserverServicePrivate::updateActivation()
{
    const bool wanted = clientEnabled && !liveViews().isEmpty();
    if (wanted == active)
        return;
    if (wanted) {
        if (QDeclarativeObserverInterface *plugin = loadObserver()) {
            active = true;
            plugin->activate();
        }
    } else {
        active = false;
        if (observer)
            observer->deactivate();
    }
}

QDeclarativeObserverInterface *QDeclarativeObserverServicePrivate::loadObserver()
{
    if (loadAttempted)
        return observer;
    loadAttempted = true;
    Q_Q(QDeclarativeObserverService);
    loader.reset(new QDeclarativePluginLoader(q->observerPluginPath()));
    observer = loader->instanceAs<QDeclarativeObserverInterface>(QDeclarativeObserverInterface_iid);
    if (!observer) {
        // The application runs on without the observer.
        qWarning().noquote() << QDeclarativeObserverService::tr("Observer not loaded: %1")
                                    .arg(loader->errorString());
    }
    return observer;
}

QDeclarativeObserverService::QDeclarativeObserverService()
    : d_ptr(new QDeclarativeObserverServicePrivate(this))
{
    // Messages and state changes are queued to this object: it must live on the GUI thread.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (thread() != app->thread())
            moveToThread(app->thread());
    }
}

QDeclarativeObserverService::~QDeclarativeObserverService()
{
    Q_D(QDeclarativeObserverService);
    if (d->active && d->observer)
        d->observer->deactivate();
    delete d->backend;
    if (s_instance == this)
        s_instance = nullptr;
}

QDeclarativeObserverService *QDeclarativeObserverService::instance()
{
    // Lives as long as the process: Qt's debug server keeps a pointer to the backend until its
    // own shutdown, which comes after the application object is gone.
    if (!s_instance)
        s_instance = new QDeclarativeObserverService;
    // A debug server may have been started since the last call.
    s_instance->d_func()->attachToConnector();
    return s_instance;
}

QString QDeclarativeObserverService::serviceName()
{
    return QLatin1String(ObserverProtocol::serviceName());
}

QList<QDeclarativeView *> QDeclarativeObserverService::views() const
{
    Q_D(const QDeclarativeObserverService);
    return d->liveViews();
}

void QDeclarativeObserverService::addView(QDeclarativeView *view)
{
    Q_D(QDeclarativeObserverService);
    if (!view || d->liveViews().contains(view))
        return;
    d->views.append(view);
    connect(view, &QObject::destroyed, this, [d](QObject *object) { d->viewDestroyed(object); });
    Q_EMIT viewsChanged();
    d->updateActivation();
}

void QDeclarativeObserverService::removeView(QDeclarativeView *view)
{
    Q_D(QDeclarativeObserverService);
    if (!view)
        return;
    disconnect(view, nullptr, this, nullptr);
    d->viewDestroyed(view);
}

bool QDeclarativeObserverService::isEnabled() const
{
    Q_D(const QDeclarativeObserverService);
    return d->clientEnabled;
}

void QDeclarativeObserverService::sendMessage(const QByteArray &message)
{
    Q_D(QDeclarativeObserverService);
    if (d->backend && d->clientEnabled) {
        d->outgoing.append(message);
        if (!d->delivering)
            d->flushOutgoing();
    }
    Q_EMIT messageSent(message);
}

void QDeclarativeObserverService::flush()
{
    Q_D(QDeclarativeObserverService);
    // The scheduler tends to wake the server's thread on this processor, where it would wait
    // for the rest of the handler before it writes the answer (some 40 us for a design-mode
    // switch, on top of a 300 us round trip): let it run first.
    if (d->flushOutgoing())
        QThread::yieldCurrentThread();
}

void QDeclarativeObserverService::injectMessage(const QByteArray &message)
{
    Q_D(QDeclarativeObserverService);
    d->deliver(message);
}

QString QDeclarativeObserverService::observerPluginPath() const
{
    Q_D(const QDeclarativeObserverService);
    return d->pluginPathSet ? d->pluginPath : QDeclarativeHostEnvironment::observerPluginPath();
}

void QDeclarativeObserverService::setObserverPluginPath(const QString &path)
{
    Q_D(QDeclarativeObserverService);
    d->pluginPath = path;
    d->pluginPathSet = true;
    // A plugin that loaded stays for the process; after a refusal another file may be tried.
    if (!d->observer)
        d->loadAttempted = false;
}

QObject *QDeclarativeObserverService::pluginInstance() const
{
    Q_D(const QDeclarativeObserverService);
    return d->observer && d->loader ? d->loader->instance() : nullptr;
}

#include "moc_qdeclarativeobserverservice.cpp"
