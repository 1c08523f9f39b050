#ifndef ENGINEDEBUGGER_H
#define ENGINEDEBUGGER_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <functional>
#include <memory>

class QQmlDebugConnection;
class EngineDebugClient;
struct TreeWalk;

// The program's engine debugger, asked without waiting: every query takes the function that
// receives its answer, called once, with ok false when the connection went away first. The
// debugger outlives connections: attach() it to each new one.
class EngineDebugger : public QObject
{
    Q_OBJECT
public:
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
        // A value as the engine sends it; an object in the form objectValues() gives.
        QVariant value;
        QString typeName;
        QString binding; // empty when not bound
        bool hasNotifySignal = false;
    };

    struct Object
    {
        qint32 id = -1; // -1: no live object had the id asked for
        QString type;
        QString qmlId;
        QString objectName;
        QList<Property> properties; // each name once
    };

    // How a value that is an object is handed on: as text a person reads ("Rectangle #12"), or
    // as a map a program reads, of "objectType" and, when the engine gave one, "objectId".
    enum ObjectValues { ObjectsAsText, ObjectsAsMaps };

    // The client's name is the file the program gives for the bindings it sets.
    explicit EngineDebugger(const QString &clientName, QObject *parent = nullptr);
    ~EngineDebugger() override;

    // Uses the connection from now on (it has to be attached before the connection opens, so
    // that the handshake lists the service); null detaches. Unanswered queries fail.
    void attach(QQmlDebugConnection *connection);
    void detach();

    // The handshake has told whether the program offers the engine debugger.
    bool isKnown() const;
    bool isAvailable() const;

    ObjectValues objectValues() const { return m_objectValues; }
    void setObjectValues(ObjectValues form) { m_objectValues = form; }

    // Answered once the program has handled everything sent before it, on every service: the
    // answers to earlier messages are then here.
    void barrier(std::function<void(bool ok)> done);
    void fetchTree(std::function<void(bool ok, const QList<Node> &roots)> done);
    void fetchObject(qint32 id, std::function<void(bool ok, const Object &object)> done);
    // A literal value or a binding expression; accepted is what the program answered.
    void setBinding(qint32 id, const QString &property, const QVariant &value, bool literal,
                    std::function<void(bool ok, bool accepted)> done);
    // The value of a QML expression in the object's context, as the engine debugger gives it
    // ("<undefined>" for an expression that fails or gives nothing).
    void evaluate(qint32 id, const QString &expression,
                  std::function<void(bool ok, const QVariant &result)> done);
    // Every query under way fails now; what the program answers to them later is dropped.
    void cancelQueries();
    // Reports changes of the object's properties through propertyChanged(); -1 watches nothing.
    // One object is watched at a time.
    void watchObject(qint32 id);
    qint32 watchedObject() const { return m_watchedObject; }

    // Turns a property value as the engine sends it into something a person can read.
    static QVariant readableValue(const QVariant &value);
    // What the engine gives for code it cannot show: a compiled binding, a function value.
    static bool isOpaqueCode(const QString &text);

Q_SIGNALS:
    void availabilityChanged();
    void objectCreated(qint32 id);
    void propertyChanged(qint32 objectId, const QString &name, const QVariant &value);

private:
    using Answer = std::function<void(bool ok)>;
    // Sends the query ask() makes and remembers what to do with its answer.
    void query(const std::function<qint32(bool *)> &ask, Answer answer);
    void answered(const QByteArray &type, qint32 queryId);
    void stepTree(const std::shared_ptr<TreeWalk> &walk);
    QVariant handedValue(const QVariant &value) const;

    QString m_clientName;
    ObjectValues m_objectValues = ObjectsAsText;
    QPointer<QQmlDebugConnection> m_connection;
    EngineDebugClient *m_client = nullptr;
    QHash<qint32, Answer> m_pending;
    qint32 m_watchedObject = -1;
    qint32 m_watch = -1;
};

#endif // ENGINEDEBUGGER_H
