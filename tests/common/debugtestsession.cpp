/*
 * Opens a debug session and fetches the scene in steps, each query using the previous answer:
 * engines, then the first engine's contexts, then one object with its descendants.
 */
#include "debugtestsession.h"

#include "observerprotocol.h"

#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>

#include <functional>

// Both clients take the connection's address, so the header must keep declaring it before them: it
// is then built first and destroyed last.
DebugTestSession::DebugTestSession()
    : observer(QLatin1String(ObserverProtocol::serviceName()), &connection), engine(&connection)
{
    // The client library decodes QColor and friends only when QtGui is really linked in.
    QColor anchor(Qt::red);
    Q_UNUSED(anchor);
}

bool DebugTestSession::connectTo(quint16 port, int timeout)
{
    connection.connectToHost(QStringLiteral("127.0.0.1"), port);
    return connection.waitForConnected(timeout);
}

QQmlEngineDebugObjectReference DebugTestSession::objectTree(int timeout)
{
    // Each query is answered by one result(); the spy exists before the question goes out.
    auto ask = [&](const std::function<void(bool *)> &query) {
        QSignalSpy result(&engine, &QQmlEngineDebugClient::result);
        bool ok = false;
        query(&ok);
        // A query that could not be sent fails at once without waiting. The timeout applies to
        // each query, so three slow answers at the default 30000 ms can take almost 90 s.
        return ok && result.wait(timeout);
    };
    QQmlEngineDebugObjectReference root;
    if (!ask([&](bool *ok) { engine.queryAvailableEngines(ok); }) || engine.engines().isEmpty())
        return root;
    if (!ask([&](bool *ok) { engine.queryRootContexts(engine.engines().first(), ok); }))
        return root;
    QList<QQmlEngineDebugContextReference> contexts {engine.rootContext()};
    while (!contexts.isEmpty() && root.debugId == -1) {
        const QQmlEngineDebugContextReference context = contexts.takeFirst();
        if (!context.objects.isEmpty())
            root = context.objects.first();
        // Children join the back of the queue: a root holding A and B leaves [A, B], and A's
        // children wait behind B.
        contexts.append(context.contexts);
    }
    if (root.debugId == -1 || !ask([&](bool *ok) { engine.queryObjectRecursive(root, ok); }))
        return QQmlEngineDebugObjectReference();
    return engine.object();
}
