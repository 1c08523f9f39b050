#ifndef ENGINEINSPECTOR_H
#define ENGINEINSPECTOR_H

#include "enginedebugger.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <functional>

class QQmlDebugConnection;

// The engine debugger's side of a session, one query at a time: the object tree, an object's
// properties, setting a value or a binding, and the objects the engine announces as they are
// created. Each query waits for its answer (within the timeout the session gives); an object
// in a property's value is a map of "objectType" and "objectId", as the JSON output has it.
class EngineInspector : public QObject
{
    Q_OBJECT
public:
    // Runs the event loop until done() or the seconds are over; false on timeout.
    using Spin = std::function<bool(const std::function<bool()> &done, double seconds)>;
    using Node = EngineDebugger::Node;
    using Property = EngineDebugger::Property;
    using Object = EngineDebugger::Object;

    EngineInspector(QQmlDebugConnection *connection, Spin spin, double timeoutSeconds,
                    QObject *parent = nullptr);
    ~EngineInspector() override;

    // The program offers the engine debugger.
    bool isEnabled() const;
    // The handshake has told whether the program offers it.
    bool isKnown() const;

    // Answered once the program has handled everything sent before it, on every service: the
    // answers to earlier messages are then here.
    bool barrier();

    bool fetchTree(QList<Node> *roots);
    // False when the query failed; an id without a live object gives id -1.
    bool fetchObject(qint32 id, Object *object);
    // False when the query failed; *accepted tells what the program answered.
    bool setProperty(qint32 id, const QString &name, const QString &value, bool isBinding,
                     bool *accepted);
    // The value of a QML expression in the object's context, as the engine debugger gives it
    // ("<undefined>" for an expression that fails or gives nothing).
    bool evaluate(qint32 id, const QString &expression, QVariant *result);

Q_SIGNALS:
    void objectCreated(qint32 id);

private:
    // Sends what ask() asks, handing it the function that takes the answer, and waits for that.
    bool wait(const std::function<void(const std::function<void(bool ok)> &answer)> &ask);

    EngineDebugger *m_debugger;
    Spin m_spin;
    double m_timeout;
    bool m_closed = false;
};

#endif // ENGINEINSPECTOR_H
