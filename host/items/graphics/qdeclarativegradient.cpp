/*
 * Keeps a list of gradient stops and turns it into a vertical brush on request. QML fills the list
 * through the static list callbacks, which find their gradient in list->object, and C++ code can
 * call appendStop() directly. Both ways connect the stop, so that a later change of its position
 * or color is passed on as updated().
 */
#include "qdeclarativegradient.h"
#include "qdeclarativegradientstop.h"

#include <algorithm>

QDeclarativeGradient::QDeclarativeGradient(QObject *parent) : QObject(parent) { }

QDeclarativeGradient::~QDeclarativeGradient() = default;

QQmlListProperty<QDeclarativeGradientStop> QDeclarativeGradient::stops()
{
    return QQmlListProperty<QDeclarativeGradientStop>(this, nullptr, &stops_append, &stops_count,
                                                      &stops_at, &stops_clear);
}

void QDeclarativeGradient::appendStop(QDeclarativeGradientStop *stop)
{
    // A stop listed twice would be connected twice and announce each change twice.
    if (!stop || m_stops.contains(stop))
        return;
    m_stops.append(stop);
    // A stop without a parent is adopted and dies with the gradient, while one that has a parent
    // stays with it.
    if (!stop->parent())
        stop->setParent(this);
    connect(stop, &QDeclarativeGradientStop::positionChanged, this, &QDeclarativeGradient::updated);
    connect(stop, &QDeclarativeGradientStop::colorChanged, this, &QDeclarativeGradient::updated);
    // A stop deleted elsewhere (it may belong to another object) leaves the list.
    connect(stop, &QObject::destroyed, this, [this, stop] {
        // The stop is being destroyed here, so its pointer only serves to find the entry and is
        // not followed.
        m_stops.removeOne(stop);
        Q_EMIT updated();
    });
    Q_EMIT updated();
}

QBrush QDeclarativeGradient::brush(qreal height) const
{
    if (m_stops.isEmpty())
        return QBrush();
    QLinearGradient gradient(0, 0, 0, height);
    // QGradient sorts the stops and keeps the last of two at the same position, as the
    // QML order would have them.
    QGradientStops stops;
    // Positions outside the range are drawn at the nearest end, so 1.2 counts as 1. The stop
    // itself keeps its value.
    for (const QDeclarativeGradientStop *stop : m_stops)
        stops.append({qBound<qreal>(0, stop->position(), 1), stop->color()});
    // The sort must be stable: red at 0.5, blue at 0 and green at 0.5 become blue, red, green, so
    // green still comes last at 0.5.
    std::stable_sort(
        stops.begin(), stops.end(),
        [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
    gradient.setStops(stops);
    return QBrush(gradient);
}

void QDeclarativeGradient::stops_append(QQmlListProperty<QDeclarativeGradientStop> *list,
                                        QDeclarativeGradientStop *stop)
{
    static_cast<QDeclarativeGradient *>(list->object)->appendStop(stop);
}

int QDeclarativeGradient::stops_count(QQmlListProperty<QDeclarativeGradientStop> *list)
{
    return static_cast<QDeclarativeGradient *>(list->object)->m_stops.count();
}

QDeclarativeGradientStop *
QDeclarativeGradient::stops_at(QQmlListProperty<QDeclarativeGradientStop> *list, int index)
{
    const auto &stops = static_cast<QDeclarativeGradient *>(list->object)->m_stops;
    return index >= 0 && index < stops.count() ? stops.at(index) : nullptr;
}

void QDeclarativeGradient::stops_clear(QQmlListProperty<QDeclarativeGradientStop> *list)
{
    auto *gradient = static_cast<QDeclarativeGradient *>(list->object);
    // Stops outlive the clearing, so without this they would still trigger updated(), and one
    // appended again would be connected twice.
    for (QDeclarativeGradientStop *stop : qAsConst(gradient->m_stops))
        stop->disconnect(gradient);
    gradient->m_stops.clear();
    Q_EMIT gradient->updated();
}
