#ifndef LISTENINGPORTS_H
#define LISTENINGPORTS_H

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstringlist.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <initializer_list>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A loopback port reserved for this process, free at the moment; 0 when none is. The suites run
// in parallel and hand the port to a server that binds it a moment later, so between the two
// nobody else may take it. The ports lie below the kernel's ephemeral range (32768 and up), which
// every connecting socket and every listen on port 0 draws from; and each is held through a lock
// on a file of its own until this process exits, which keeps the test processes apart.
inline quint16 freeLoopbackPort()
{
    constexpr int First = 20000;
    constexpr int Count = 12000;
    const QString folder =
        QDir::tempPath() + QStringLiteral("/observer-test-ports-%1").arg(uint(getuid()));
    if (!QDir().mkpath(folder))
        return 0;
    static int next = int(QCoreApplication::applicationPid() % Count);
    for (int tries = 0; tries < Count; ++tries) {
        const int port = First + next;
        next = (next + 1) % Count;
        const QByteArray lock =
            QFile::encodeName(folder + QLatin1Char('/') + QString::number(port));
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        // A second lock on the same file fails in this process too: every call gets a new port.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, quint16(port))) {
            ::close(fd);
            continue;
        }
        return quint16(port); // the descriptor stays open: the lock ends with the process
    }
    return 0;
}

// The local addresses (as the kernel writes them, "0100007F:0EB8") of the TCP sockets on the
// port that are in one of `states` (the kernel's codes: "0A" listening, "01" established, "08"
// waiting for its own side to close).
inline QStringList tcpSocketsOnPort(int port, std::initializer_list<const char *> states)
{
    const QByteArray portHex = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QStringList found;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f {QString::fromLatin1(table)};
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> cols = line.simplified().split(' ');
            // sl local_address rem_address st ...
            if (cols.size() > 3 && cols.at(1).endsWith(':' + portHex)
                && std::find(states.begin(), states.end(), cols.at(3)) != states.end())
                found << QString::fromLatin1(cols.at(1));
        }
    }
    return found;
}

// The local addresses on which some process listens on the TCP port. Lets a test wait for a
// server without connecting to it: a debug server takes one client, and a probe would be that
// client.
inline QStringList listeningAddresses(int port)
{
    return tcpSocketsOnPort(port, {"0A"});
}

// Waits until some process listens on `port`, or until `process` has ended without getting
// there. The bound sits just below the suite's own time limit rather than at a guess of how long
// a start takes: a sanitizer build on a busy machine may take long, and only a program that
// stopped (or never got there in the suite's time) is a program that failed.
inline bool waitUntilListening(const QProcess &process, int port)
{
    const auto listening = [port] { return !listeningAddresses(port).isEmpty(); };
    (void)QTest::qWaitFor([&] { return listening() || process.state() == QProcess::NotRunning; },
                          100 * 1000);
    return listening();
}

#endif // LISTENINGPORTS_H
