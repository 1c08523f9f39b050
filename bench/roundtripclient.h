#ifndef ROUNDTRIPCLIENT_H
#define ROUNDTRIPCLIENT_H

#include <QtCore/qbytearray.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qscopedpointer.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QQmlDebugConnection;
QT_END_NAMESPACE
class DebugTestClient;

// The client side of the round-trip benchmark: starts a RoundTripServer process with the scene
// of the given size, connects to it over loopback TCP as an IDE would, and times one request
// and its answer at a time.
class RoundTripClient
{
public:
    enum Target {
        Observer, // SetDesignMode to the observer, until its SetDesignMode comes back
        Echo, // the same bytes to the echo service answering on the server's thread
        EchoViaGui // the same bytes to the echo service answering from the application's thread
    };

    RoundTripClient();
    ~RoundTripClient();

    // Starts the server and waits until the observer has been activated; false with the reason.
    bool start(int itemCount, QString *error);
    int itemCount() const;

    // One round trip in nanoseconds, -1 when the answer did not come. Requests go out at most
    // every PaceMs, each on a quiet line: everything the one before set off has arrived.
    qint64 roundTrip(Target target);

    // Longer than a delayed acknowledgement (40 ms on Linux), so that whatever a request set
    // off, acknowledgements included, is through before the next one: a request sent earlier
    // would be timed with the messages that follow the last answer.
    static const int PaceMs = 50;

    // For the last round trip: nanoseconds from the request until everything it set off had
    // arrived (measured with an echo through the application's thread sent after the answer).
    qint64 lastSettle() const { return m_lastSettle; }

    // Ends the server (it goes when its client does); true when it ended by itself with
    // status 0, so that a sanitizer's complaint in it is not lost.
    bool finish();

private:
    Q_DISABLE_COPY(RoundTripClient)
    bool waitFor(DebugTestClient *client, const std::function<bool(const QByteArray &)> &answer,
                 int timeoutMs);
    bool connectTo(quint16 port, QString *error);

    QElapsedTimer m_lastRequest;
    QProcess m_server;
    QScopedPointer<QQmlDebugConnection> m_connection;
    DebugTestClient *m_observer = nullptr;
    DebugTestClient *m_echo = nullptr;
    DebugTestClient *m_echoViaGui = nullptr;
    int m_itemCount = 0;
    qint64 m_lastSettle = -1;
    bool m_designMode = false;
};

#endif // ROUNDTRIPCLIENT_H
