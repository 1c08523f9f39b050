/*
 * Runs queries to the program's engine debugger without blocking: query() sends one and stores its
 * answer function in m_pending under the query id, and answered() finds it again when
 * EngineDebugClient reports that id. The client holds just the last decoded answer, so an answer
 * function reads it at once, before another message replaces it. fetchTree() chains such queries
 * through stepTree(), which sends the next one from inside the previous answer while a shared
 * TreeWalk carries the progress. Losing the service and detaching both end in cancelQueries(),
 * which fails whatever is still pending.
 */
#include "enginedebugger.h"

#include "enginedebugclient.h"

#include <private/qqmldebugconnection_p.h>

#include <QtCore/qset.h>

#include <algorithm>
#include <memory>

namespace {

// Copies an object and its subtree depth first. The caller keeps one seen set for the whole walk,
// so an object already placed under an earlier root is left out here too.
EngineDebugger::Node toNode(const QQmlEngineDebugObjectReference &o, QSet<qint32> *seen)
{
    EngineDebugger::Node n;
    n.id = o.debugId;
    n.type = o.className;
    n.qmlId = o.idString;
    n.objectName = o.name;
    n.internal = o.contextDebugId < 0 && o.source.lineNumber < 0;
    // Entered before the children are visited, so that an object listed somewhere below itself
    // cannot make the recursion endless.
    seen->insert(o.debugId);
    n.children.reserve(o.children.size());
    for (const QQmlEngineDebugObjectReference &c : o.children) {
        // An object is in the tree once, where it is met first, whatever the program sends.
        if (!seen->contains(c.debugId))
            n.children << toNode(c, seen);
    }
    return n;
}

void collectObjects(const QQmlEngineDebugContextReference &context,
                    QList<QQmlEngineDebugObjectReference> *objects)
{
    *objects << context.objects;
    for (const QQmlEngineDebugContextReference &child : context.contexts)
        collectObjects(child, objects);
}

} // namespace

// One walk over the engines, their contexts and their objects, a query at a time: an object
// already met inside another's subtree is not asked for again.
struct TreeWalk
{
    std::function<void(bool, const QList<EngineDebugger::Node> &)> done;
    // engines and objects are work lists, emptied from the front; roots and seen only grow, and
    // seen spans all engines.
    QList<QQmlEngineDebugEngineReference> engines;
    QList<QQmlEngineDebugObjectReference> objects;
    QList<EngineDebugger::Node> roots;
    QSet<qint32> seen;
};

EngineDebugger::EngineDebugger(const QString &clientName, QObject *parent)
    : QObject(parent), m_clientName(clientName)
{
}

EngineDebugger::~EngineDebugger()
{
    detach();
}

void EngineDebugger::attach(QQmlDebugConnection *connection)
{
    // Also fails the queries still pending on the former connection, before the new client exists.
    detach();
    if (!connection)
        return;
    m_connection = connection;
    m_client = new EngineDebugClient(
        connection, [this](const QByteArray &type, qint32 id) { answered(type, id); });
    // The client's state changes with the handshake and when the connection goes; in any state but
    // Enabled no answer can be expected, so the pending ones fail before availabilityChanged() is
    // emitted.
    connect(m_client, &QQmlDebugClient::stateChanged, this, [this](QQmlDebugClient::State s) {
        if (s != QQmlDebugClient::Enabled)
            cancelQueries();
        Q_EMIT availabilityChanged();
    });
    connect(m_client, &QQmlEngineDebugClient::newObject, this, &EngineDebugger::objectCreated);
    connect(m_client, &QQmlEngineDebugClient::valueChanged, this,
            [this](const QByteArray &name, const QVariant &value) {
                // Both ids are -1 when nothing is watched and no message is being handled, so
                // equality alone is not enough. A late change from a watch since replaced carries
                // the old id and is dropped.
                if (m_client->currentQueryId() == m_watch && m_watch >= 0)
                    Q_EMIT propertyChanged(m_watchedObject, QString::fromUtf8(name),
                                           handedValue(value));
            });
}

void EngineDebugger::detach()
{
    if (!m_client)
        return;
    // A debug client belongs to its connection and has to go before it.
    delete m_client;
    // Cleared before cancelQueries(): the answer functions run there may ask something new, which
    // then fails at once in query() instead of reaching the deleted client.
    m_client = nullptr;
    m_connection = nullptr;
    m_watch = -1;
    m_watchedObject = -1;
    cancelQueries();
    Q_EMIT availabilityChanged();
}

bool EngineDebugger::isKnown() const
{
    // Unavailable counts as known: the handshake is over and the program does not offer the
    // service.
    return m_client && m_client->state() != QQmlDebugClient::NotConnected;
}

bool EngineDebugger::isAvailable() const
{
    return m_client && m_client->state() == QQmlDebugClient::Enabled;
}

void EngineDebugger::cancelQueries()
{
    // The table is emptied first, because an answer function may call query() or cancelQueries()
    // again while this loop runs.
    const QHash<qint32, Answer> pending = std::exchange(m_pending, {});
    for (const Answer &a : pending)
        a(false);
}

// ask() runs before this returns, so it may capture the caller's locals by reference; answer
// outlives the call and has to own what it captures. When nothing could be sent, answer(false) is
// called from here, before the caller gets control back.
void EngineDebugger::query(const std::function<qint32(bool *)> &ask, Answer answer)
{
    bool ok = false;
    const qint32 id = isAvailable() ? ask(&ok) : -1;
    if (!ok) {
        answer(false);
        return;
    }
    m_pending.insert(id, std::move(answer));
}

void EngineDebugger::answered(const QByteArray &type, qint32 queryId)
{
    Q_UNUSED(type);
    const auto it = m_pending.find(queryId);
    // Ids without an entry are normal: answers to cancelled queries and those to watch requests,
    // which do not go through query().
    if (it == m_pending.end())
        return;
    // Taken out of the table before it is called, since the answer function may send the next
    // query and so change m_pending under the iterator.
    const Answer answer = it.value();
    m_pending.erase(it);
    answer(true);
}

void EngineDebugger::barrier(std::function<void(bool)> done)
{
    // The list of engines is not read; only the arrival of the answer matters.
    query([this](bool *ok) { return m_client->queryAvailableEngines(ok); }, std::move(done));
}

void EngineDebugger::fetchTree(std::function<void(bool, const QList<Node> &)> done)
{
    // Owned by the pending answer functions alone: once the last of them is dropped, the walk is
    // freed. A failure at any step ends it with an empty list, not with a partial tree.
    auto walk = std::make_shared<TreeWalk>();
    walk->done = std::move(done);
    query([this](bool *ok) { return m_client->queryAvailableEngines(ok); },
          [this, walk](bool ok) {
              if (!ok)
                  return walk->done(false, {});
              walk->engines = m_client->engines();
              stepTree(walk);
          });
}

void EngineDebugger::stepTree(const std::shared_ptr<TreeWalk> &walk)
{
    // At most one query is sent per call, and its answer calls stepTree() again. With objects 3, 4
    // and 7 where 4 lies under 3, it asks for 3, skips 4 as seen, then asks for 7, and the roots
    // are 3 and 7.
    while (!walk->objects.isEmpty()) {
        const QQmlEngineDebugObjectReference o = walk->objects.takeFirst();
        if (walk->seen.contains(o.debugId))
            continue;
        query([&](bool *ok) { return m_client->queryObjectTree(o.debugId, ok); },
              [this, walk](bool ok) {
                  if (!ok)
                      return walk->done(false, {});
                  const QQmlEngineDebugObjectReference found = m_client->object();
                  // An id of -1 means that the object was gone by the time the program looked for
                  // it; the walk goes on without it.
                  if (found.debugId >= 0 && !walk->seen.contains(found.debugId))
                      walk->roots << toNode(found, &walk->seen);
                  stepTree(walk);
              });
        return;
    }
    // Every object is in the forest once (toNode() leaves out what was met before), so the
    // roots are what was asked for and not met inside an answer before.
    if (walk->engines.isEmpty())
        return walk->done(true, walk->roots);
    // Reached only with objects empty, so the list filled and sorted below holds the objects of
    // this one engine.
    const QQmlEngineDebugEngineReference engine = walk->engines.takeFirst();
    query([&](bool *ok) { return m_client->queryRootContexts(engine, ok); },
          [this, walk](bool ok) {
              if (!ok)
                  return walk->done(false, {});
              collectObjects(m_client->rootContext(), &walk->objects);
              // A context lists every object made in it, in no particular order. Ids are
              // handed out as objects are made, parents first: asking in id order brings the
              // outermost object first, with everything under it, in one answer.
              std::sort(
                  walk->objects.begin(), walk->objects.end(),
                  [](const QQmlEngineDebugObjectReference &a,
                     const QQmlEngineDebugObjectReference &b) { return a.debugId < b.debugId; });
              stepTree(walk);
          });
}

bool EngineDebugger::isOpaqueCode(const QString &text)
{
    // The whole text has to match; code that merely contains these words is not opaque.
    return text == QLatin1String("function() { [native code] }");
}

QVariant EngineDebugger::readableValue(const QVariant &value)
{
    if (value.userType() != qMetaTypeId<QQmlEngineDebugObjectReference>())
        return value;
    const auto o = value.value<QQmlEngineDebugObjectReference>();
    // The class name may come as a pointer type: "QQuickItem*" with id 12 becomes "QQuickItem
    // #12", and without an id just "QQuickItem".
    const QString type = QString(o.className).remove(QLatin1Char('*'));
    return o.debugId >= 0 ? QStringLiteral("%1 #%2").arg(type).arg(o.debugId) : type;
}

QVariant EngineDebugger::handedValue(const QVariant &value) const
{
    // Values that are not objects pass through readableValue() unchanged in either form.
    if (m_objectValues == ObjectsAsText
        || value.userType() != qMetaTypeId<QQmlEngineDebugObjectReference>())
        return readableValue(value);
    const auto o = value.value<QQmlEngineDebugObjectReference>();
    QVariantMap map {{QStringLiteral("objectType"), QString(o.className).remove(QLatin1Char('*'))}};
    if (o.debugId >= 0)
        map.insert(QStringLiteral("objectId"), o.debugId);
    return map;
}

void EngineDebugger::fetchObject(qint32 id, std::function<void(bool, const Object &)> done)
{
    QQmlEngineDebugObjectReference ref;
    ref.debugId = id;
    query([&](bool *ok) { return m_client->queryObject(ref, ok); },
          [this, done = std::move(done)](bool ok) {
              Object object;
              if (!ok)
                  return done(false, object);
              const QQmlEngineDebugObjectReference o = m_client->object();
              object.id = o.debugId;
              object.type = o.className;
              object.qmlId = o.idString;
              object.objectName = o.name;
              // A property a class redeclares is listed once for every class that declares
              // it, the base class first; QML reads and writes the last one.
              QHash<QString, int> index;
              // index maps a name to its place in the result. For width, color, width the second
              // width overwrites entry 0, so the list keeps the order of first appearance with the
              // last value.
              for (const QQmlEngineDebugPropertyReference &p : o.properties) {
                  const Property property {p.name, handedValue(p.value), p.valueTypeName, p.binding,
                                           p.hasNotifySignal};
                  const auto it = index.constFind(p.name);
                  if (it == index.cend()) {
                      index.insert(p.name, object.properties.size());
                      object.properties << property;
                  } else {
                      object.properties[*it] = property;
                  }
              }
              done(true, object);
          });
}

void EngineDebugger::setBinding(qint32 id, const QString &property, const QVariant &value,
                                bool literal, std::function<void(bool, bool)> done)
{
    query(
        [&](bool *ok) {
            // The client name and 1 are the file and line the program records for the new binding.
            return m_client->setBindingForObject(id, property, value, literal, m_clientName, 1, ok);
        },
        [this, done = std::move(done)](bool ok) { done(ok, ok && m_client->valid()); });
}

void EngineDebugger::evaluate(qint32 id, const QString &expression,
                              std::function<void(bool, const QVariant &)> done)
{
    query([&](bool *ok) { return m_client->queryExpressionResult(id, expression, ok); },
          [this, done = std::move(done)](bool ok) {
              done(ok, ok ? m_client->resultExpr() : QVariant());
          });
}

void EngineDebugger::watchObject(qint32 id)
{
    if (id == m_watchedObject)
        return;
    // The old watch is removed first, so the program stops reporting on an object nobody follows.
    if (m_watch >= 0 && isAvailable()) {
        bool ok = false;
        m_client->removeWatch(m_watch, &ok);
    }
    m_watch = -1;
    m_watchedObject = id;
    if (id < 0 || !isAvailable())
        return;
    QQmlEngineDebugObjectReference ref;
    ref.debugId = id;
    bool ok = false;
    // The watch id is the query id that later changes carry; the valueChanged() handler compares
    // against it.
    const qint32 watch = m_client->addWatch(ref, &ok);
    if (ok)
        m_watch = watch;
}
