/*
 * Turns the callback-style queries of EngineDebugger into calls that block until the answer is in.
 * Each query goes through wait(), which sends the request and then runs the caller's Spin function
 * until a callback has recorded success or failure. Results are copied to the caller's out
 * parameters only on success. After a disconnect m_closed makes further queries fail without being
 * sent.
 */
#include "engineinspector.h"

#include <private/qqmldebugconnection_p.h>

#include <memory>

EngineInspector::EngineInspector(QQmlDebugConnection *connection, Spin spin, double timeoutSeconds,
                                 QObject *parent)
    : QObject(parent),
      m_debugger(new EngineDebugger(QStringLiteral("observerctl"), this)),
      m_spin(std::move(spin)),
      m_timeout(timeoutSeconds)
{
    m_debugger->setObjectValues(EngineDebugger::ObjectsAsMaps);
    m_debugger->attach(connection);
    connect(m_debugger, &EngineDebugger::objectCreated, this, &EngineInspector::objectCreated);
    connect(connection, &QQmlDebugConnection::disconnected, this, [this] {
        m_closed = true;
        m_debugger->cancelQueries();
    });
}

EngineInspector::~EngineInspector()
{
    // The debugger's client belongs to the connection and has to go before it.
    m_debugger->detach();
}

bool EngineInspector::isEnabled() const
{
    return m_debugger->isAvailable();
}

bool EngineInspector::isKnown() const
{
    return m_debugger->isKnown();
}

bool EngineInspector::wait(const std::function<void(const std::function<void(bool)> &)> &ask)
{
    if (!isEnabled() || m_closed)
        return false;
    // Shared with the answer, which a query that fails at once gives before ask() returns.
    const auto answer = std::make_shared<int>(-1);
    // -1 means no answer yet, 0 a failed query and 1 a successful one, so the spin ends on either
    // outcome and only 1 gives true.
    ask([answer](bool ok) { *answer = ok ? 1 : 0; });
    if (!m_spin([&] { return *answer >= 0; }, m_timeout)) {
        // Out of time or interrupted: nothing answers into this call once it has returned.
        m_debugger->cancelQueries();
        return false;
    }
    return *answer == 1;
}

bool EngineInspector::barrier()
{
    return wait([&](const std::function<void(bool)> &answer) { m_debugger->barrier(answer); });
}

bool EngineInspector::fetchTree(QList<Node> *roots)
{
    return wait([&](const std::function<void(bool)> &answer) {
        // Captured by value because the callback may run after ask() has returned, when the
        // reference to answer is gone. roots still points into the waiting caller: wait() leaves
        // only after the answer or after cancelling the query.
        m_debugger->fetchTree([=](bool ok, const QList<Node> &found) {
            if (ok)
                *roots = found;
            answer(ok);
        });
    });
}

bool EngineInspector::fetchObject(qint32 id, Object *object)
{
    return wait([&](const std::function<void(bool)> &answer) {
        m_debugger->fetchObject(id, [=](bool ok, const Object &found) {
            if (ok)
                *object = found;
            answer(ok);
        });
    });
}

bool EngineInspector::setProperty(qint32 id, const QString &name, const QString &value,
                                  bool isBinding, bool *accepted)
{
    return wait([&](const std::function<void(bool)> &answer) {
        // The debugger's flag has the opposite sense of isBinding. ok says whether the query was
        // answered and taken what the program decided, so a refused value still returns true, with
        // *accepted false.
        m_debugger->setBinding(id, name, value, !isBinding, [=](bool ok, bool taken) {
            if (ok)
                *accepted = taken;
            answer(ok);
        });
    });
}

bool EngineInspector::evaluate(qint32 id, const QString &expression, QVariant *result)
{
    return wait([&](const std::function<void(bool)> &answer) {
        m_debugger->evaluate(id, expression, [=](bool ok, const QVariant &value) {
            if (ok)
                *result = value;
            answer(ok);
        });
    });
}
