#include "echoservice.h"

#include <private/qqmldebugconnector_p.h>

// Created on the application's thread, where the queued echo of GuiThread runs.
EchoService::EchoService(Route route) : QQmlDebugService(serviceName(route), 1), m_route(route) { }

// The server keeps a pointer to every service it offers.
EchoService::~EchoService()
{
    if (QQmlDebugConnector *connector = QQmlDebugConnector::instance())
        connector->removeService(name());
}

QString EchoService::serviceName(Route route)
{
    return route == ServerThread ? QStringLiteral("BenchEcho") : QStringLiteral("BenchEchoGui");
}

void EchoService::messageReceived(const QByteArray &message)
{
    if (m_route == ServerThread)
        echo(message);
    else
        QMetaObject::invokeMethod(this, "echo", Qt::QueuedConnection, Q_ARG(QByteArray, message));
}

void EchoService::echo(const QByteArray &message)
{
    Q_EMIT messageToClient(name(), message);
}
