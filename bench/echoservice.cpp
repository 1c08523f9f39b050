/*
 * Sends each message back unchanged, either directly on the calling thread or through a queued
 * call to the thread this object lives in.
 */
#include "echoservice.h"

// Created on the application's thread, where the queued echo of GuiThread runs.
EchoService::EchoService(Route route) : QQmlDebugService(serviceName(route), 1), m_route(route) { }

QString EchoService::serviceName(Route route)
{
    return route == ServerThread ? QStringLiteral("BenchEcho") : QStringLiteral("BenchEchoGui");
}

void EchoService::messageReceived(const QByteArray &message)
{
    // The queued call carries its own copy of the message.
    if (m_route == ServerThread)
        echo(message);
    else
        QMetaObject::invokeMethod(this, "echo", Qt::QueuedConnection, Q_ARG(QByteArray, message));
}

void EchoService::echo(const QByteArray &message)
{
    Q_EMIT messageToClient(name(), message);
}
