/*
 * Keeps a debug connection to a program alive for as long as one is wanted. startAttempt() builds
 * a connection with an observer client and an attached EngineDebugger; checkHandshake() declares
 * the session up once both know their state, and the first observer message marks the observer as
 * present. A failure goes to failed(), which sets the status and starts the retry timer, leading
 * back to startAttempt(). The flags of an attempt are reset in teardown(), which runs before each
 * new one.
 */
#include "debugsession.h"

#include "enginedebugger.h"
#include "observerclient.h"

#include <private/qqmldebugconnection_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qabstractsocket.h>

class DebugSessionPrivate
{
    Q_DECLARE_PUBLIC(DebugSession)
public:
    explicit DebugSessionPrivate(DebugSession *q) : q_ptr(q) { }

    QString address() const { return host + QLatin1Char(':') + QString::number(port); }
    void setState(DebugSession::State s, const QString &text);
    void startAttempt();
    void teardown();
    void failed(int socketError);
    // The current attempt is over for the user's sake; a session that was up says so.
    void endAttempt(bool wantedAfter);
    void checkHandshake();
    void updateConnectedText();

    DebugSession *q_ptr;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 3768;
    // What the user asked for, apart from what the connection does: retries and delayed calls
    // check it before they act.
    bool wanted = false;
    DebugSession::State state = DebugSession::Idle;
    QString status;
    QQmlDebugConnection *connection = nullptr;
    ObserverClient *observer = nullptr;
    EngineDebugger *engine = nullptr;
    QTimer retry;
    QTimer greeting;
    // True while the session is up; failed() and endAttempt() read it to decide whether
    // disconnected() is due.
    bool handshakeDone = false;
    bool greeted = false;
    bool greetingOverdue = false;
    // Set by the first failure or by endAttempt(); it silences later signals of the same
    // connection until teardown() clears it.
    bool attemptOver = false;
    int retryInterval = 500;
};

static QString sessionText(const char *text)
{
    return QCoreApplication::translate("DebugSession", text);
}

void DebugSessionPrivate::setState(DebugSession::State s, const QString &text)
{
    Q_Q(DebugSession);
    // The text can change while the state stays, as when the observer's greeting is overdue, so
    // each has its own signal.
    const bool stateChanged = s != state;
    state = s;
    if (stateChanged)
        Q_EMIT q->stateChanged(s);
    if (text != status) {
        status = text;
        Q_EMIT q->statusChanged(text);
    }
}

void DebugSessionPrivate::teardown()
{
    Q_Q(DebugSession);
    retry.stop();
    greeting.stop();
    // Fails the engine queries still pending. It also emits availabilityChanged(), which reaches
    // checkHandshake() and stops there, as the engine's state is no longer known.
    engine->detach();
    if (observer) {
        QObject::disconnect(observer, nullptr, q, nullptr);
        // A debug client belongs to its connection and has to go before it.
        delete observer;
        observer = nullptr;
    }
    if (connection) {
        // Disconnected before close(), so that closing on purpose is not taken for a failure by
        // failed().
        QObject::disconnect(connection, nullptr, q, nullptr);
        connection->close();
        connection->deleteLater();
        connection = nullptr;
    }
    handshakeDone = false;
    greeted = false;
    greetingOverdue = false;
    attemptOver = false;
}

void DebugSessionPrivate::startAttempt()
{
    Q_Q(DebugSession);
    teardown();
    connection = new QQmlDebugConnection(q);
    // Both clients exist before the handshake, which lists the services they want.
    observer = new ObserverClient(connection);
    engine->attach(connection);
    QObject::connect(observer, &ObserverClient::received, q, [this](const QByteArray &m) {
        Q_Q(DebugSession);
        // Any first message counts as the greeting. observerAvailable() goes out before that
        // message does, so a listener can get ready for it.
        if (!greeted) {
            greeted = true;
            greeting.stop();
            updateConnectedText();
            Q_EMIT q->observerAvailable();
        }
        Q_EMIT q->observerMessage(m);
    });
    QObject::connect(observer, &QQmlDebugClient::stateChanged, q, [this] { checkHandshake(); });
    QObject::connect(connection, &QQmlDebugConnection::socketError, q,
                     [this](QAbstractSocket::SocketError e) { failed(int(e)); });
    QObject::connect(connection, &QQmlDebugConnection::disconnected, q,
                     [this] { failed(int(QAbstractSocket::RemoteHostClosedError)); });
    // Set before connecting, so that a failure reported from within connectToHost() is not
    // overwritten by "connecting".
    setState(DebugSession::Connecting, sessionText("connecting to %1...").arg(address()));
    connection->connectToHost(host, port);
}

void DebugSessionPrivate::checkHandshake()
{
    Q_Q(DebugSession);
    // Called when either client changes state, in whichever order they do; the call that finds
    // both known goes on, once per attempt.
    if (attemptOver || handshakeDone || !observer || !engine->isKnown()
        || observer->state() == QQmlDebugClient::NotConnected)
        return;
    // Set before the signals below, so that sendToObserver() already works in a slot of
    // connected().
    handshakeDone = true;
    updateConnectedText();
    // Without the service no greeting can come, and the status text already says so.
    if (observer->state() == QQmlDebugClient::Enabled)
        greeting.start();
    Q_EMIT q->connected();
}

void DebugSessionPrivate::updateConnectedText()
{
    QString text = sessionText("connected to %1").arg(address());
    if (observer && observer->state() != QQmlDebugClient::Enabled)
        text = sessionText("connected to %1, but the program offers no observer service")
                   .arg(address());
    else if (!greeted && greetingOverdue)
        text =
            sessionText("connected to %1, but the observer does not answer (is its plugin loaded?)")
                .arg(address());
    // Independent of the observer's part: the note is added to whichever text was chosen above.
    if (!engine->isAvailable())
        text += sessionText("; it offers no engine debugger, so there is no object tree");
    setState(DebugSession::Connected, text);
}

void DebugSessionPrivate::failed(int socketError)
{
    Q_Q(DebugSession);
    // A failing socket reports both an error and a disconnection: the first one tells.
    if (attemptOver)
        return;
    attemptOver = true;
    const bool wasConnected = handshakeDone;
    // Cleared before any signal, so that a slot calling close() or reconnect() does not cause a
    // second disconnected().
    handshakeDone = false;
    // With the default of 500 ms, a refused or dropped connection is tried again after 500 ms, the
    // other cases after 2000 ms.
    int delay = retryInterval;
    switch (QAbstractSocket::SocketError(socketError)) {
    case QAbstractSocket::ConnectionRefusedError:
        setState(DebugSession::Waiting,
                 sessionText("waiting for the program on %1...").arg(address()));
        break;
    case QAbstractSocket::RemoteHostClosedError:
        // The same error has two meanings: after the handshake the program went away, before it
        // the server turned this client down.
        if (wasConnected) {
            setState(DebugSession::Waiting,
                     sessionText("the program closed the connection; waiting for it on %1...")
                         .arg(address()));
        } else {
            // Qt's debug server takes one client and closes every further connection at once.
            setState(DebugSession::Busy,
                     sessionText("another client is already connected to %1").arg(address()));
            delay = retryInterval * 4;
        }
        break;
    case QAbstractSocket::HostNotFoundError:
        setState(DebugSession::Waiting,
                 sessionText("host %1 not found; trying again...").arg(host));
        delay = retryInterval * 4;
        break;
    default: {
        // Null for a value the enum does not list; the number is shown then.
        const char *key =
            QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(socketError);
        setState(
            DebugSession::Waiting,
            sessionText("cannot connect to %1 (%2); trying again...")
                .arg(address(), key ? QString::fromLatin1(key) : QString::number(socketError)));
        delay = retryInterval * 4;
        break;
    }
    }
    if (wasConnected)
        Q_EMIT q->disconnected();
    // Checked after disconnected(), whose slots may have called close().
    if (wanted)
        retry.start(delay);
}

DebugSession::DebugSession(QObject *parent) : QObject(parent), d_ptr(new DebugSessionPrivate(this))
{
    Q_D(DebugSession);
    d->engine = new EngineDebugger(QStringLiteral("inspector"), this);
    connect(d->engine, &EngineDebugger::availabilityChanged, this, [d] {
        // The signal also comes from detach(), when there may be no connection to look at.
        if (d->connection)
            d->checkHandshake();
    });
    d->retry.setSingleShot(true);
    connect(&d->retry, &QTimer::timeout, this, [d] {
        if (d->wanted)
            d->startAttempt();
    });
    d->greeting.setSingleShot(true);
    d->greeting.setInterval(3000);
    connect(&d->greeting, &QTimer::timeout, this, [d] {
        // Changes the text only; the session stays connected, and a later greeting corrects it.
        d->greetingOverdue = true;
        d->updateConnectedText();
    });
}

DebugSession::~DebugSession()
{
    Q_D(DebugSession);
    d->wanted = false;
    // Before the engine is deleted, because teardown() calls its detach().
    d->teardown();
    delete d->engine;
    d->engine = nullptr;
}

void DebugSession::setAddress(const QString &host, quint16 port)
{
    Q_D(DebugSession);
    // Used from the next attempt on, a pending retry included; a connection already open stays as
    // it is.
    d->host = host;
    d->port = port;
}

QString DebugSession::host() const
{
    return d_func()->host;
}

quint16 DebugSession::port() const
{
    return d_func()->port;
}

void DebugSession::open()
{
    Q_D(DebugSession);
    // A session that is connecting, up or waiting for a retry is left alone; after close() a new
    // attempt starts at once.
    if (d->wanted && d->state != Idle)
        return;
    d->wanted = true;
    d->startAttempt();
}

void DebugSessionPrivate::endAttempt(bool wantedAfter)
{
    Q_Q(DebugSession);
    const bool wasConnected = handshakeDone;
    wanted = wantedAfter;
    // Whatever the old connection still reports until teardown() is ignored by failed().
    attemptOver = true;
    retry.stop();
    if (wasConnected)
        Q_EMIT q->disconnected();
}

void DebugSession::reconnect()
{
    Q_D(DebugSession);
    d->endAttempt(true);
    // Not from inside one of the connection's own signals: it is deleted on the way.
    QTimer::singleShot(0, this, [d] {
        // A close() made in the meantime wins.
        if (d->wanted)
            d->startAttempt();
    });
}

void DebugSession::close()
{
    Q_D(DebugSession);
    d->endAttempt(false);
    d->setState(Idle, sessionText("not connected"));
    QTimer::singleShot(0, this, [d] {
        // If open() was called before this runs, the connection is already a new one and has to
        // stay.
        if (!d->wanted)
            d->teardown();
    });
}

DebugSession::State DebugSession::state() const
{
    return d_func()->state;
}

QString DebugSession::statusText() const
{
    return d_func()->status;
}

bool DebugSession::hasObserver() const
{
    Q_D(const DebugSession);
    // The service being enabled is not enough: a message must have arrived from the observer.
    return d->handshakeDone && d->greeted;
}

bool DebugSession::sendToObserver(const QByteArray &message)
{
    Q_D(DebugSession);
    if (!d->handshakeDone || !d->observer || d->observer->state() != QQmlDebugClient::Enabled)
        return false;
    // True tells that the message was handed to the client, not that the observer answered it.
    d->observer->sendMessage(message);
    return true;
}

EngineDebugger *DebugSession::engine() const
{
    return d_func()->engine;
}

void DebugSession::setRetryInterval(int milliseconds)
{
    // At least 10 ms, so that 0 or a negative value does not make the retries spin; it applies
    // from the next failure on.
    d_func()->retryInterval = qMax(10, milliseconds);
}
