#include "geometrywatch.h"

#include <QtCore/qmetaobject.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicstransform.h>

#include <algorithm>

namespace {

// Objects kept connected without being watched, at most.
constexpr int maxLingering = 2048;

const QVector<int> &itemSignalIndexes()
{
    static const QVector<int> indexes = [] {
        const QMetaObject &meta = QGraphicsObject::staticMetaObject;
        return QVector<int> {
            meta.indexOfSignal("xChanged()"),        meta.indexOfSignal("yChanged()"),
            meta.indexOfSignal("widthChanged()"),    meta.indexOfSignal("heightChanged()"),
            meta.indexOfSignal("rotationChanged()"), meta.indexOfSignal("scaleChanged()"),
            meta.indexOfSignal("parentChanged()")};
    }();
    return indexes;
}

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

GeometryWatch::GeometryWatch(QObject *receiver, const char *slot)
    : m_receiver(receiver), m_slot(receiver->metaObject()->indexOfSlot(slot))
{
    Q_ASSERT_X(m_slot >= 0, "GeometryWatch", slot);
}

GeometryWatch::~GeometryWatch()
{
    // The receiver may outlive its watch; no signal may reach a slot that would ask it.
    for (auto it = m_connected.cbegin(); it != m_connected.cend(); ++it) {
        if (it.value().object)
            disconnectFrom(it.key(), it.value());
    }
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
            disconnectFrom(sender, connection.value());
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
    Connection connection {
        object, isItem ? itemSignalIndexes() : transformSignalIndexes(object->metaObject())};
    for (int signal : qAsConst(connection.signalIndexes))
        QMetaObject::connect(object, signal, m_receiver, m_slot);
    m_connected.insert(object, connection);
}

void GeometryWatch::disconnectFrom(QObject *object, const Connection &connection)
{
    for (int signal : connection.signalIndexes)
        QMetaObject::disconnect(object, signal, m_receiver, m_slot);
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
        if (it.value().object)
            disconnectFrom(it.key(), it.value());
        it = m_connected.erase(it);
    }
}
