#ifndef LISTENINGPORTS_H
#define LISTENINGPORTS_H

#include <QtCore/qfile.h>
#include <QtCore/qstringlist.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpserver.h>

// A port on the loopback interface that nobody listens on at the moment; 0 when none is free.
inline quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The local addresses (as the kernel writes them, "0100007F:0EB8") on which some process listens
// on the TCP port. Lets a test wait for a server without connecting to it: a debug server takes
// one client, and a probe would be that client.
inline QStringList listeningAddresses(int port)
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
            // sl local_address rem_address st ...; state 0A is LISTEN
            if (cols.size() > 3 && cols.at(3) == "0A" && cols.at(1).endsWith(':' + portHex))
                found << QString::fromLatin1(cols.at(1));
        }
    }
    return found;
}

#endif // LISTENINGPORTS_H
