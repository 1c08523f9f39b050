#ifndef DEBUGSESSION_H
#define DEBUGSESSION_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

class DebugSessionPrivate;
class EngineDebugger;

// The connection to a program's debug server, kept up for as long as the window wants it: it
// retries while the program starts, waits while another client holds the server, and comes back
// by itself when the program is restarted on the same port. One engine debugger serves every
// connection in turn.
class DebugSession : public QObject
{
    Q_OBJECT
public:
    enum State {
        Idle, // not asked to connect
        Connecting, // a connection is being made
        Waiting, // nobody listens yet; trying again shortly
        Busy, // another client holds the debug server; trying again shortly
        Connected, // handshake done
    };
    Q_ENUM(State)

    explicit DebugSession(QObject *parent = nullptr);
    ~DebugSession() override;

    void setAddress(const QString &host, quint16 port);
    QString host() const;
    quint16 port() const;

    // Starts connecting, and keeps trying until close().
    void open();
    // Drops the connection (if any) and connects anew at once.
    void reconnect();
    void close();

    State state() const;
    // One sentence for the status bar: "connected to 127.0.0.1:3768", "waiting for the program
    // on 127.0.0.1:3768...", "another client is already connected to 127.0.0.1:3768".
    QString statusText() const;
    // The program offers the observer and its plugin has greeted us.
    bool hasObserver() const;

    // False when there is no observer to send to.
    bool sendToObserver(const QByteArray &message);

    EngineDebugger *engine() const;

    // How long to wait before trying again; tests make it short.
    void setRetryInterval(int milliseconds);

Q_SIGNALS:
    void stateChanged(DebugSession::State state);
    void statusChanged(const QString &text);
    void connected();
    void disconnected();
    void observerMessage(const QByteArray &message);
    void observerAvailable();

private:
    Q_DECLARE_PRIVATE(DebugSession)
    QScopedPointer<DebugSessionPrivate> d_ptr;
};

#endif // DEBUGSESSION_H
