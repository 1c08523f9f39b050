#include "geometrywatch.h"

#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>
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

// The position, size, rotation, scale and parent signals of an item.
const QVector<int> &itemSignalIndexes()
{
    static const QVector<int> indexes = [] {
        QVector<int> found;
        const QMetaObject &meta = QGraphicsObject::staticMetaObject;
        for (const char *signal : {"xChanged()", "yChanged()", "widthChanged()", "heightChanged()",
                                   "rotationChanged()", "scaleChanged()", "parentChanged()"}) {
            const int index = meta.indexOfSignal(signal);
            Q_ASSERT(index >= 0);
            found.append(index);
        }
        return found;
    }();
    return indexes;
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
    const auto it = m_followed.find(object);
    if (it != m_followed.end()) {
        if (it.value() == object)
            return;
        // A destroyed object's, at the same address: what it left counted goes with a recount.
        it.value() = object;
        recountAll();
        return;
    }
    m_followed.insert(object, object);
    m_stale = false;
    acquire(object);
    if (m_stale)
        recountAll();
}

void GeometryWatch::unfollow(QObject *object)
{
    const auto it = m_followed.find(object);
    if (it == m_followed.end())
        return;
    m_followed.erase(it);
    release(object);
    trimLingering();
}

void GeometryWatch::followOnly(const QList<QGraphicsObject *> &objects)
{
    // Counting afresh also forgets whatever a destroyed object left counted. Each ancestor is
    // met once: the walk up from an object stops at the first ancestor already counted.
    m_followed.clear();
    m_sources.clear();
    m_stale = false;
    for (QGraphicsObject *object : objects) {
        if (!object)
            continue;
        auto &followed = m_followed[object];
        if (followed == object)
            continue;
        followed = object;
        acquire(object);
    }
    if (m_stale)
        recountAll();
    else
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
    if (followed == m_followed.cend() || followed.value() != sender)
        return nullptr;
    // Counted once for itself, and once more for each counted child.
    const auto source = m_sources.constFind(sender);
    if (source == m_sources.cend() || source.value().count != 1)
        return nullptr;
    return followed.value().data();
}

bool GeometryWatch::isConnected(QObject *object) const
{
    const auto it = m_connected.constFind(object);
    return it != m_connected.cend() && it.value().object;
}

// Counts the item once more: for itself when followed, or for a counted child. An item counted
// for the first time is connected, and counts its transforms and its parent in turn.
void GeometryWatch::acquire(QGraphicsObject *item)
{
    while (item) {
        Source &source = m_sources[item];
        if (source.count > 0 && source.object == item) {
            ++source.count;
            return;
        }
        if (source.count > 0)
            m_stale = true; // a destroyed object's count, at the same address
        QGraphicsObject *parent = item->parentObject();
        source.object = item;
        source.parent = parent;
        source.isItem = true;
        source.count = 1;
        const QList<QGraphicsTransform *> transforms = item->transformations();
        source.transforms.clear();
        source.transforms.reserve(transforms.size());
        for (QGraphicsTransform *transform : transforms)
            source.transforms.append(transform);
        // The reference goes: inserting below may move the table.
        const QVector<QObject *> counted = source.transforms;
        if (!isConnected(item))
            connectTo(item, true);
        for (QObject *transform : counted) {
            Source &t = m_sources[transform];
            if (t.count > 0 && t.object != transform)
                m_stale = true;
            if (t.count++ == 0 || t.object != transform) {
                t.object = transform;
                t.parent = nullptr;
                t.isItem = false;
                t.count = 1;
            }
            if (!isConnected(transform))
                connectTo(transform, false);
        }
        item = parent;
    }
}

// Counts the object once less; one no longer counted lets go of its transforms and its parent.
// Its connections linger.
void GeometryWatch::release(QObject *object)
{
    while (object) {
        const auto it = m_sources.find(object);
        if (it == m_sources.end() || --it.value().count > 0)
            return;
        QObject *parent = it.value().parent;
        const QVector<QObject *> transforms = it.value().transforms;
        m_sources.erase(it);
        m_unwatched.append(object);
        for (QObject *transform : transforms) {
            const auto t = m_sources.find(transform);
            if (t != m_sources.end() && --t.value().count <= 0) {
                m_sources.erase(t);
                m_unwatched.append(transform);
            }
        }
        object = parent;
    }
}

// The new parent is counted before the old one lets go, so that an ancestor they share stays
// connected.
void GeometryWatch::reparented(QObject *object)
{
    const auto it = m_sources.find(object);
    if (it == m_sources.end())
        return;
    QGraphicsObject *oldParent = it.value().parent;
    QGraphicsObject *newParent = static_cast<QGraphicsObject *>(object)->parentObject();
    it.value().parent = newParent;
    m_stale = false;
    acquire(newParent);
    release(oldParent);
    if (m_stale)
        recountAll();
    else
        trimLingering();
}

void GeometryWatch::recountAll()
{
    m_sources.clear();
    m_stale = false;
    for (auto it = m_followed.begin(); it != m_followed.end();) {
        if (!it.value()) {
            it = m_followed.erase(it);
            continue;
        }
        acquire(it.value());
        ++it;
    }
    // Nothing stale is left once the table starts empty.
    m_stale = false;
    trimLingering();
}

void GeometryWatch::connectTo(QObject *object, bool isItem)
{
    Connection connection;
    connection.object = object;
    // A relay of its own for each object tells which one changed: a slot that asked sender()
    // would search every connection made to the receiver, a thousand selected items' among
    // them. Deleting the relay drops all of the object's connections at once.
    auto *relay = new GeometryWatchRelay(this, object);
    static const int slot = GeometryWatchRelay::staticMetaObject.indexOfSlot("changed()");
    const QVector<int> signalIndexes =
        isItem ? itemSignalIndexes() : transformSignalIndexes(object->metaObject());
    for (int signal : signalIndexes)
        QMetaObject::connect(object, signal, relay, slot);
    connection.relay = relay;
    // A destroyed object's, at the same address, lets go of its relay.
    const auto old = m_connected.find(object);
    if (old != m_connected.end())
        disconnectFrom(old.value());
    m_connected.insert(object, connection);
}

void GeometryWatch::disconnectFrom(Connection &connection)
{
    // Safe once the object has gone: its connections went with it.
    delete connection.relay;
    connection.relay = nullptr;
}

// Only the objects that stopped being watched since the last trim are looked at, not every
// connected one, so that giving up many items one by one stays linear.
void GeometryWatch::trimLingering()
{
    if (m_connected.size() - m_sources.size() <= maxLingering) {
        // Those taken back meanwhile would otherwise pile up in the list.
        if (m_unwatched.size() > 2 * (maxLingering + m_connected.size()))
            compactUnwatched();
        return;
    }
    for (QObject *object : qAsConst(m_unwatched)) {
        if (m_sources.contains(object))
            continue;
        const auto it = m_connected.find(object);
        if (it == m_connected.end())
            continue;
        disconnectFrom(it.value());
        m_connected.erase(it);
    }
    m_unwatched.clear();
    // Objects dropped without passing the list (a recount starts from an empty table).
    if (m_connected.size() - m_sources.size() > maxLingering) {
        for (auto it = m_connected.begin(); it != m_connected.end();) {
            if (m_sources.contains(it.key())) {
                ++it;
                continue;
            }
            disconnectFrom(it.value());
            it = m_connected.erase(it);
        }
    }
}

void GeometryWatch::compactUnwatched()
{
    QSet<QObject *> seen;
    QVector<QObject *> kept;
    for (QObject *object : qAsConst(m_unwatched)) {
        if (!m_sources.contains(object) && m_connected.contains(object) && !seen.contains(object)) {
            seen.insert(object);
            kept.append(object);
        }
    }
    m_unwatched = kept;
}

#include "geometrywatch.moc"
