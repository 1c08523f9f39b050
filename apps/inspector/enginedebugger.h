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
        // A value as the engine sends it; an object as "Type" or "Type #id" text.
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

    explicit EngineDebugger(QObject *parent = nullptr);
    ~EngineDebugger() override;

    // Uses the connection from now on (it has to be attached before the connection opens, so
    // that the handshake lists the service); null detaches. Unanswered queries fail.
    void attach(QQmlDebugConnection *connection);
    void detach();

    // The handshake has told whether the program offers the engine debugger.
    bool isKnown() const;
    bool isAvailable() const;

    void fetchTree(std::function<void(bool ok, const QList<Node> &roots)> done);
    void fetchObject(qint32 id, std::function<void(bool ok, const Object &object)> done);
    // A literal value or a binding expression; accepted is what the program answered.
    void setBinding(qint32 id, const QString &property, const QVariant &value, bool literal,
                    std::function<void(bool ok, bool accepted)> done);
    // Reports changes of the object's properties through propertyChanged(); -1 watches nothing.
    // One object is watched at a time.
    void watchObject(qint32 id);
    qint32 watchedObject() const { return m_watchedObject; }

    // Turns a property value as the engine sends it into something a person can read.
    static QVariant readableValue(const QVariant &value);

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
    void failAll();

    QPointer<QQmlDebugConnection> m_connection;
    EngineDebugClient *m_client = nullptr;
    QHash<qint32, Answer> m_pending;
    qint32 m_watchedObject = -1;
    qint32 m_watch = -1;
};

#endif // ENGINEDEBUGGER_H
