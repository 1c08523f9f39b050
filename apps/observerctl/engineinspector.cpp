#include "engineinspector.h"

#include <private/qqmldebugconnection_p.h>
#include <private/qqmlenginedebugclient_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

EngineInspector::EngineInspector(QQmlDebugConnection *connection, Spin spin, double timeoutSeconds,
                                 QObject *parent)
    : QObject(parent),
      m_client(new QQmlEngineDebugClient(connection)),
      m_spin(std::move(spin)),
      m_timeout(timeoutSeconds)
{
    connect(m_client, &QQmlEngineDebugClient::newObject, this, &EngineInspector::objectCreated);
    connect(connection, &QQmlDebugConnection::disconnected, this, [this] { m_closed = true; });
}

EngineInspector::~EngineInspector()
{
    // A debug client belongs to its connection and has to go before it.
    delete m_client;
}

bool EngineInspector::isEnabled() const
{
    return m_client->state() == QQmlDebugClient::Enabled;
}

bool EngineInspector::isKnown() const
{
    return m_client->state() != QQmlDebugClient::NotConnected;
}

bool EngineInspector::query(const std::function<qint32(bool *)> &ask)
{
    if (!isEnabled() || m_closed)
        return false;
    bool ok = false;
    bool answered = false;
    const auto c =
        connect(m_client, &QQmlEngineDebugClient::result, this, [&] { answered = true; });
    ask(&ok);
    const bool done = ok && m_spin([&] { return answered || m_closed; }, m_timeout) && answered;
    disconnect(c);
    return done;
}

bool EngineInspector::barrier()
{
    return query([&](bool *ok) { return m_client->queryAvailableEngines(ok); });
}

bool EngineInspector::fetchTree(QList<Node> *roots)
{
    if (!barrier())
        return false;
    const QList<QQmlEngineDebugEngineReference> engines = m_client->engines();

    QSet<qint32> seen;
    std::function<Node(const QQmlEngineDebugObjectReference &)> toNode =
        [&](const QQmlEngineDebugObjectReference &o) {
            Node n;
            n.id = o.debugId;
            n.type = o.className;
            n.qmlId = o.idString;
            n.objectName = o.name;
            n.internal = o.contextDebugId < 0 && o.source.lineNumber < 0;
            seen.insert(o.debugId);
            for (const QQmlEngineDebugObjectReference &c : o.children)
                n.children << toNode(c);
            return n;
        };
    // Objects are listed per context; each object's query brings its whole subtree, so an
    // object already met inside another's subtree is not listed again.
    std::function<bool(const QQmlEngineDebugContextReference &)> walk =
        [&](const QQmlEngineDebugContextReference &context) {
            for (const QQmlEngineDebugObjectReference &o : context.objects) {
                if (seen.contains(o.debugId))
                    continue;
                if (!query([&](bool *ok) { return m_client->queryObjectRecursive(o, ok); }))
                    return false;
                *roots << toNode(m_client->object());
            }
            for (const QQmlEngineDebugContextReference &child : context.contexts) {
                if (!walk(child))
                    return false;
            }
            return true;
        };
    for (const QQmlEngineDebugEngineReference &engine : engines) {
        if (!query([&](bool *ok) { return m_client->queryRootContexts(engine, ok); }))
            return false;
        if (!walk(m_client->rootContext()))
            return false;
    }
    return true;
}

bool EngineInspector::fetchObject(qint32 id, Object *object)
{
    QQmlEngineDebugObjectReference ref;
    ref.debugId = id;
    if (!query([&](bool *ok) { return m_client->queryObject(ref, ok); }))
        return false;
    const QQmlEngineDebugObjectReference o = m_client->object();
    *object = Object();
    object->id = o.debugId;
    object->type = o.className;
    object->qmlId = o.idString;
    object->objectName = o.name;
    // A property a class redeclares is listed once for every class that declares it, the base
    // class first; QML reads and writes the last one.
    QHash<QString, int> index;
    for (const QQmlEngineDebugPropertyReference &p : o.properties) {
        Property property {p.name, p.value, p.valueTypeName, p.binding};
        if (p.value.userType() == qMetaTypeId<QQmlEngineDebugObjectReference>()) {
            const auto value = p.value.value<QQmlEngineDebugObjectReference>();
            QVariantMap map {
                {QStringLiteral("objectType"), QString(value.className).remove(QLatin1Char('*'))}};
            if (value.debugId >= 0)
                map.insert(QStringLiteral("objectId"), value.debugId);
            property.value = map;
        }
        const auto it = index.constFind(p.name);
        if (it == index.cend()) {
            index.insert(p.name, object->properties.size());
            object->properties << property;
        } else {
            object->properties[*it] = property;
        }
    }
    return true;
}

bool EngineInspector::setProperty(qint32 id, const QString &name, const QString &value,
                                  bool isBinding, bool *accepted)
{
    if (!query([&](bool *ok) {
            return m_client->setBindingForObject(id, name, value, !isBinding,
                                                 QStringLiteral("observerctl"), 1, ok);
        }))
        return false;
    *accepted = m_client->valid();
    return true;
}

bool EngineInspector::evaluate(qint32 id, const QString &expression, QVariant *result)
{
    if (!query([&](bool *ok) { return m_client->queryExpressionResult(id, expression, ok); }))
        return false;
    *result = m_client->resultExpr();
    return true;
}
