#include "geometrywatch.h"

#include <QtCore/qmetaobject.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicstransform.h>

#include <algorithm>

namespace {

// Objects kept connected without being watched, at most.
constexpr int maxLingering = 2048;

// The notify signals of a transform's properties (a Rotation's angle, origin and axis, ...),
// looked up once for each class.
QVector<int> transformSignalIndexes(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, QVector<int>> cache;
    auto it = cache.find(meta);
    if (it == cache.end()) {
        QVector<int> indexes;
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                indexes.append(property.notifySignalIndex());
        }
        it = cache.insert(meta, indexes);
    }
    return it.value();
}

} // namespace

// Hears the change signals of one transform for a watch: a transform's signals are known only
// by index, and a slot of its own tells which transform changed without asking sender().
class GeometryWatchRelay : public QObject
{
    Q_OBJECT
public:
    GeometryWatchRelay(GeometryWatch *watch, QObject *transform)
        : m_watch(watch), m_transform(transform)
    {
    }

public Q_SLOTS:
    void changed() { m_watch->notify(m_transform); }

private:
    GeometryWatch *m_watch;
    QObject *m_transform;
};

GeometryWatch::GeometryWatch(QObject *receiver, const char *slot)
    : m_receiver(receiver), m_slot(receiver->metaObject()->indexOfSlot(slot))
{
    Q_ASSERT_X(m_slot >= 0, "GeometryWatch", slot);
}

GeometryWatch::~GeometryWatch()
{
    // The receiver may outlive its watch; no signal may reach a slot that would ask it.
    for (auto it = m_connected.begin(); it != m_connected.end(); ++it)
        disconnectFrom(it.value());
}

void GeometryWatch::notify(QObject *source)
{
    QObject *outer = m_source;
    m_source = source;
    void *arguments[] = {nullptr};
    QMetaObject::metacall(m_receiver, QMetaObject::InvokeMetaMethod, m_slot, arguments);
    m_source = outer;
}

void GeometryWatch::follow(QGraphicsObject *object)
{
    if (!object)
        return;
    Followed &followed = m_followed[object];
    if (followed.object == object)
        return;
    uncount(followed); // a destroyed object's, at the same address
    followed.object = object;
    count(followed);
}

void GeometryWatch::unfollow(QObject *object)
{
    const auto it = m_followed.find(object);
    if (it == m_followed.end())
        return;
    uncount(it.value());
    m_followed.erase(it);
    trimLingering();
}

void GeometryWatch::followOnly(const QList<QGraphicsObject *> &objects)
{
    // Counting afresh also forgets whatever a destroyed object left counted.
    m_followed.clear();
    m_sources.clear();
    for (QGraphicsObject *object : objects)
        follow(object);
    trimLingering();
}

bool GeometryWatch::isFollowed(QObject *sender)
{
    if (!sender)
        return true;
    const auto it = m_sources.constFind(sender);
    if (it == m_sources.cend()) {
        const auto connection = m_connected.find(sender);
        if (connection != m_connected.end()) {
            disconnectFrom(connection.value());
            m_connected.erase(connection);
        }
        return false;
    }
    if (it.value().object != sender) {
        // Counted for a destroyed object at the same address.
        recountAll();
    } else if (it.value().isItem) {
        const auto *item = static_cast<QGraphicsObject *>(sender);
        if (item->parentObject() != it.value().parent) {
            reparented(sender);
            // An item outside any scene and without parent is nowhere to be shown; it may be
            // in its destructor, taking itself from its parent, where nothing may ask it more.
            if (!item->parentObject() && !item->scene())
                return false;
        }
    }
    return true;
}

QGraphicsObject *GeometryWatch::soleFollowed(QObject *sender) const
{
    const auto followed = m_followed.constFind(sender);
    if (followed == m_followed.cend() || followed.value().object != sender)
        return nullptr;
    const auto source = m_sources.constFind(sender);
    if (source == m_sources.cend() || source.value().count != 1)
        return nullptr;
    return followed.value().object.data();
}

bool GeometryWatch::isConnected(QObject *object) const
{
    const auto it = m_connected.constFind(object);
    return it != m_connected.cend() && it.value().object;
}

void GeometryWatch::count(Followed &followed)
{
    for (QGraphicsObject *item = followed.object; item; item = item->parentObject()) {
        addSource(item, item->parentObject(), true, &followed.chain);
        const QList<QGraphicsTransform *> transforms = item->transformations();
        for (QGraphicsTransform *transform : transforms)
            addSource(transform, nullptr, false, &followed.chain);
    }
}

void GeometryWatch::uncount(Followed &followed)
{
    for (QObject *object : qAsConst(followed.chain)) {
        const auto it = m_sources.find(object);
        if (it != m_sources.end() && --it.value().count <= 0)
            m_sources.erase(it); // its connections linger
    }
    followed.chain.clear();
}

void GeometryWatch::addSource(QObject *object, QGraphicsObject *parent, bool isItem,
                              QVector<QObject *> *chain)
{
    chain->append(object);
    Source &source = m_sources[object];
    if (source.count++ == 0 || source.object != object) {
        source.object = object;
        source.parent = parent;
        source.isItem = isItem;
    }
    if (!isConnected(object))
        connectTo(object, isItem);
}

// The followed objects beneath the reparented object are counted again along their new
// ancestors; the old ancestors' counts drop with it.
void GeometryWatch::reparented(QObject *object)
{
    for (Followed &followed : m_followed) {
        if (!followed.chain.contains(object))
            continue;
        uncount(followed);
        if (followed.object)
            count(followed);
    }
    const auto it = m_sources.find(object);
    if (it != m_sources.end())
        it.value().parent = static_cast<QGraphicsObject *>(object)->parentObject();
    trimLingering();
}

void GeometryWatch::recountAll()
{
    m_sources.clear();
    for (Followed &followed : m_followed) {
        followed.chain.clear();
        if (followed.object)
            count(followed);
    }
    trimLingering();
}

void GeometryWatch::connectTo(QObject *object, bool isItem)
{
    Connection connection;
    connection.object = object;
    if (isItem) {
        // Connected to functors that name the item: a slot that asked sender() would search
        // every connection made to the receiver, a thousand selected items' among them.
        auto *item = static_cast<QGraphicsObject *>(object);
        auto changed = [this, object] { notify(object); };
        for (void (QGraphicsObject::*signal)() :
             {&QGraphicsObject::xChanged, &QGraphicsObject::yChanged,
              &QGraphicsObject::widthChanged, &QGraphicsObject::heightChanged,
              &QGraphicsObject::rotationChanged, &QGraphicsObject::scaleChanged,
              &QGraphicsObject::parentChanged})
            connection.handles.append(QObject::connect(item, signal, m_receiver, changed));
    } else {
        auto *relay = new GeometryWatchRelay(this, object);
        const int slot = GeometryWatchRelay::staticMetaObject.indexOfSlot("changed()");
        const QVector<int> signalIndexes = transformSignalIndexes(object->metaObject());
        for (int signal : signalIndexes)
            QMetaObject::connect(object, signal, relay, slot);
        connection.relay = relay;
    }
    m_connected.insert(object, connection);
}

void GeometryWatch::disconnectFrom(Connection &connection)
{
    // Safe once the object has gone: its connections went with it, and the handles know.
    for (const QMetaObject::Connection &handle : qAsConst(connection.handles))
        QObject::disconnect(handle);
    connection.handles.clear();
    delete connection.relay;
    connection.relay = nullptr;
}

void GeometryWatch::trimLingering()
{
    if (m_connected.size() - m_sources.size() <= maxLingering)
        return;
    for (auto it = m_connected.begin(); it != m_connected.end();) {
        if (m_sources.contains(it.key())) {
            ++it;
            continue;
        }
        disconnectFrom(it.value());
        it = m_connected.erase(it);
    }
}

#include "geometrywatch.moc"
