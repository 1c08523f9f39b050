#ifndef ENGINEINSPECTOR_H
#define ENGINEINSPECTOR_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <functional>

class QQmlDebugConnection;
class QQmlEngineDebugClient;

// The engine debugger's side of a session: the object tree, an object's properties, setting a
// value or a binding, and the objects the engine announces as they are created. Each query
// waits for its answer (within the timeout the session gives).
class EngineInspector : public QObject
{
    Q_OBJECT
public:
    // Runs the event loop until done() or the seconds are over; false on timeout.
    using Spin = std::function<bool(const std::function<bool()> &done, double seconds)>;

    struct Node
    {
        qint32 id = -1;
        QString type;
        QString qmlId;
        QString objectName;
        // Made by the runtime for its own use (a pen group, an animation's internals), not by
        // QML text: the engine knows neither a context nor a source line for it.
        bool internal = false;
        QList<Node> children;
    };

    struct Property
    {
        QString name;
        // A value as the engine sends it; an object as a map of "objectType" and, when the
        // engine gave one, "objectId".
        QVariant value;
        QString typeName;
        QString binding; // empty when not bound
    };

    struct Object
    {
        qint32 id = -1; // -1: no live object had the id asked for
        QString type;
        QString qmlId;
        QString objectName;
        QList<Property> properties; // each name once
    };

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
    bool query(const std::function<qint32(bool *)> &ask);

    QQmlEngineDebugClient *m_client = nullptr;
    Spin m_spin;
    double m_timeout;
    bool m_closed = false;
};

#endif // ENGINEINSPECTOR_H
