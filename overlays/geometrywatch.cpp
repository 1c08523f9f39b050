#include "geometrywatch.h"

#include <QtCore/qmetaobject.h>
#include <QtWidgets/qgraphicsitem.h>

#include <array>

namespace {

// Objects kept connected without being followed, at most.
constexpr int maxLingering = 2048;

const std::array<int, 6> &signalIndexes()
{
    static const std::array<int, 6> indexes = [] {
        const QMetaObject &meta = QGraphicsObject::staticMetaObject;
        return std::array<int, 6> {
            meta.indexOfSignal("xChanged()"),        meta.indexOfSignal("yChanged()"),
            meta.indexOfSignal("widthChanged()"),    meta.indexOfSignal("heightChanged()"),
            meta.indexOfSignal("rotationChanged()"), meta.indexOfSignal("scaleChanged()")};
    }();
    return indexes;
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
        if (it.value())
            disconnectFrom(it.key());
    }
}

void GeometryWatch::follow(QGraphicsObject *object)
{
    if (!object)
        return;
    m_followed.insert(object);
    if (!isConnected(object))
        connectTo(object);
}

void GeometryWatch::unfollow(QObject *object)
{
    if (m_followed.remove(object))
        trimLingering();
}

void GeometryWatch::followOnly(const QList<QGraphicsObject *> &objects)
{
    m_followed.clear();
    for (QGraphicsObject *object : objects)
        follow(object);
    trimLingering();
}

bool GeometryWatch::isFollowed(QObject *sender)
{
    if (!sender || m_followed.contains(sender))
        return true;
    if (m_connected.remove(sender))
        disconnectFrom(sender);
    return false;
}

bool GeometryWatch::isConnected(QObject *object) const
{
    const auto it = m_connected.constFind(object);
    return it != m_connected.cend() && it.value();
}

void GeometryWatch::connectTo(QGraphicsObject *object)
{
    m_connected.insert(object, object);
    for (int signal : signalIndexes())
        QMetaObject::connect(object, signal, m_receiver, m_slot);
}

void GeometryWatch::disconnectFrom(QObject *object)
{
    for (int signal : signalIndexes())
        QMetaObject::disconnect(object, signal, m_receiver, m_slot);
}

void GeometryWatch::trimLingering()
{
    if (m_connected.size() - m_followed.size() <= maxLingering)
        return;
    for (auto it = m_connected.begin(); it != m_connected.end();) {
        if (m_followed.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value())
            disconnectFrom(it.key());
        it = m_connected.erase(it);
    }
}
