#include "geometrywatch.h"

#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>
#include <QtCore/qvarlengtharray.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicstransform.h>

#include <algorithm>

namespace {

// Objects kept connected without being watched, at least (a watch that once followed more
// keeps as many).
constexpr int minLingering = 2048;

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

class GeometryWatchRelay;

// The connections of every watch in the application's thread: one relay for each object that
// at least one watch holds, connected to the object's signals once however many watches hold it.
// It lives as long as some watch does.
class GeometryWatchHub
{
public:
    static GeometryWatchHub *attach();
    static void detach();

    // The watch hears the object's changes from now on; connects it if no watch held it.
    void hold(GeometryWatch *watch, QObject *object, bool isItem);
    // The watch hears no more of the object; the last watch to let go disconnects it.
    void drop(GeometryWatch *watch, QObject *object);
    // From the object's relay: tells each watch that holds it, in the order they came.
    void changed(QObject *object);

private:
    struct Entry
    {
        // Null once gone: a new object may come at the address of a destroyed one.
        QPointer<QObject> object;
        GeometryWatchRelay *relay = nullptr;
        QVarLengthArray<GeometryWatch *, 2> watches;
    };
    QHash<QObject *, Entry> m_entries;
    int m_users = 0;
    int m_calling = 0; // nested calls of changed()
    static GeometryWatchHub *s_hub;
};

GeometryWatchHub *GeometryWatchHub::s_hub = nullptr;

// Hears the change signals of one object for the hub: a transform's signals are known only by
// index, and a slot of its own tells which object changed without asking sender(), which would
// search every connection made to the receiver. Deleting the relay drops all of the object's
// connections at once.
class GeometryWatchRelay : public QObject
{
    Q_OBJECT
public:
    GeometryWatchRelay(GeometryWatchHub *hub, QObject *object) : m_hub(hub), m_object(object) { }

public Q_SLOTS:
    void changed() { m_hub->changed(m_object); }

private:
    GeometryWatchHub *m_hub;
    QObject *m_object;
};

GeometryWatchHub *GeometryWatchHub::attach()
{
    if (!s_hub)
        s_hub = new GeometryWatchHub;
    ++s_hub->m_users;
    return s_hub;
}

void GeometryWatchHub::detach()
{
    Q_ASSERT(s_hub && s_hub->m_users > 0);
    if (--s_hub->m_users > 0)
        return;
    // Every watch dropped what it held as it went. A hub telling its watches of a change when
    // the last of them goes (a slot deleted them all) is deleted once it is done.
    Q_ASSERT(s_hub->m_entries.isEmpty());
    if (s_hub->m_calling == 0)
        delete s_hub;
    s_hub = nullptr;
}

void GeometryWatchHub::hold(GeometryWatch *watch, QObject *object, bool isItem)
{
    Entry &entry = m_entries[object];
    if (entry.relay && entry.object != object) {
        // A destroyed object's, at the same address: its connections went with it, and the
        // watches that held it hold nothing of this one.
        delete entry.relay;
        entry.relay = nullptr;
        entry.watches.clear();
    }
    if (!entry.relay) {
        entry.object = object;
        entry.relay = new GeometryWatchRelay(this, object);
        static const int slot = GeometryWatchRelay::staticMetaObject.indexOfSlot("changed()");
        const QVector<int> signalIndexes =
            isItem ? itemSignalIndexes() : transformSignalIndexes(object->metaObject());
        for (int signal : signalIndexes)
            QMetaObject::connect(object, signal, entry.relay, slot);
    }
    if (!entry.watches.contains(watch))
        entry.watches.append(watch);
}

void GeometryWatchHub::drop(GeometryWatch *watch, QObject *object)
{
    const auto it = m_entries.find(object);
    if (it == m_entries.end())
        return;
    const int index = it.value().watches.indexOf(watch);
    if (index < 0)
        return;
    it.value().watches.remove(index);
    if (!it.value().watches.isEmpty())
        return;
    // Safe once the object has gone, and inside the relay's own slot: nothing of it is used
    // after the call that got here.
    delete it.value().relay;
    m_entries.erase(it);
}

void GeometryWatchHub::changed(QObject *object)
{
    const auto it = m_entries.constFind(object);
    if (it == m_entries.cend())
        return;
    // A watch's slot may let go of the object, or destroy another watch: each is asked for
    // only while it still holds the object.
    const QVarLengthArray<GeometryWatch *, 2> watches = it.value().watches;
    ++m_calling;
    for (GeometryWatch *watch : watches) {
        const auto now = m_entries.constFind(object);
        if (now == m_entries.cend())
            break;
        if (now.value().watches.contains(watch))
            watch->notify(object);
    }
    if (--m_calling == 0 && m_users == 0)
        delete this;
}

GeometryWatch::GeometryWatch(QObject *receiver, const char *slot)
    : m_hub(GeometryWatchHub::attach()),
      m_receiver(receiver),
      m_slot(receiver->metaObject()->indexOfSlot(slot))
{
    Q_ASSERT_X(m_slot >= 0, "GeometryWatch", slot);
}

GeometryWatch::~GeometryWatch()
{
    // The receiver may outlive its watch; no signal may reach a slot that would ask it.
    for (auto it = m_connected.cbegin(); it != m_connected.cend(); ++it)
        disconnectFrom(it.key());
    m_connected.clear();
    GeometryWatchHub::detach();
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
    m_peak = qMax(m_peak, int(m_sources.size()));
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
    m_peak = qMax(m_peak, int(m_sources.size()));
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
            m_connected.erase(connection);
            disconnectFrom(sender);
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
    return it != m_connected.cend() && it.value();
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
    m_peak = qMax(m_peak, int(m_sources.size()));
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
    m_hub->hold(this, object, isItem);
    // Over a destroyed object's record, at the same address.
    m_connected.insert(object, object);
}

void GeometryWatch::disconnectFrom(QObject *object)
{
    m_hub->drop(this, object);
}

int GeometryWatch::lingeringLimit() const
{
    return qMax(minLingering, m_peak);
}

// Only the objects that stopped being watched since the last trim are looked at, not every
// connected one, so that giving up many items one by one stays linear.
void GeometryWatch::trimLingering()
{
    const int limit = lingeringLimit();
    if (m_connected.size() - m_sources.size() <= limit) {
        // Those taken back meanwhile would otherwise pile up in the list.
        if (m_unwatched.size() > 2 * (limit + m_connected.size()))
            compactUnwatched();
        return;
    }
    for (QObject *object : qAsConst(m_unwatched)) {
        if (m_sources.contains(object))
            continue;
        const auto it = m_connected.find(object);
        if (it == m_connected.end())
            continue;
        m_connected.erase(it);
        disconnectFrom(object);
    }
    m_unwatched.clear();
    // Objects dropped without passing the list (a recount starts from an empty table).
    if (m_connected.size() - m_sources.size() > limit) {
        for (auto it = m_connected.begin(); it != m_connected.end();) {
            if (m_sources.contains(it.key())) {
                ++it;
                continue;
            }
            QObject *object = it.key();
            it = m_connected.erase(it);
            disconnectFrom(object);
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
