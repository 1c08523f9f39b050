#ifndef HTTPFIXTURESERVER_H
#define HTTPFIXTURESERVER_H

// Serves the files of a folder over HTTP on a loopback port, for the QML that the engine fetches
// from the network (a Loader's remote source, a remote import). While it is held, the requests
// wait unanswered, so that a test can act while something is still loading.

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qnetworkproxy.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>

class HttpFixtureServer
{
public:
    explicit HttpFixtureServer(const QString &folder) : m_folder(folder)
    {
        // A proxy from the environment must not see loopback requests.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { readRequest(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    m_buffers.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path));
    }

    // Held, requests are kept until release() answers them all.
    void hold() { m_held = true; }
    void release()
    {
        m_held = false;
        const QList<Waiting> waiting = m_waiting;
        m_waiting.clear();
        for (const Waiting &w : waiting) {
            if (w.socket)
                answer(w.socket, w.path);
        }
    }

    // The paths asked for so far, and those waiting while held.
    QStringList requested;
    int waiting() const { return m_waiting.size(); }

private:
    struct Waiting
    {
        QPointer<QTcpSocket> socket;
        QString path;
    };

    void readRequest(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QString path = requestLine.size() > 1
            ? QUrl(QString::fromLatin1(requestLine.at(1))).path()
            : QString();
        requested.append(path);
        if (m_held)
            m_waiting.append({socket, path});
        else
            answer(socket, path);
    }

    void answer(QTcpSocket *socket, const QString &path)
    {
        QFile file(QDir(m_folder).filePath(path.mid(1)));
        QByteArray response;
        if (!path.contains(QLatin1String("..")) && file.open(QIODevice::ReadOnly)) {
            const QByteArray body = file.readAll();
            response = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(response);
        socket->disconnectFromHost();
    }

    QString m_folder;
    QTcpServer m_server;
    bool m_held = false;
    QList<Waiting> m_waiting;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

#endif // HTTPFIXTURESERVER_H
