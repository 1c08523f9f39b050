#ifndef QDECLARATIVEGRADIENT_H
#define QDECLARATIVEGRADIENT_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtGui/qbrush.h>
#include <QtQml/qqmllist.h>

class QDeclarativeGradientStop;

// A vertical gradient for a Rectangle, from its top (position 0.0) to its bottom (1.0), made of
// GradientStops. A change of any stop, or of the list, is announced by updated().
class DECLARATIVEHOST_EXPORT QDeclarativeGradient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QDeclarativeGradientStop> stops READ stops)
    Q_CLASSINFO("DefaultProperty", "stops")
public:
    explicit QDeclarativeGradient(QObject *parent = nullptr);
    ~QDeclarativeGradient() override;

    QQmlListProperty<QDeclarativeGradientStop> stops();
    QList<QDeclarativeGradientStop *> stopList() const { return m_stops; }
    void appendStop(QDeclarativeGradientStop *stop);

    // The stops as a brush for a rectangle `height` high; an empty gradient gives no brush.
    QBrush brush(qreal height) const;
    bool isEmpty() const { return m_stops.isEmpty(); }

Q_SIGNALS:
    void updated();

private:
    static void stops_append(QQmlListProperty<QDeclarativeGradientStop> *list,
                             QDeclarativeGradientStop *stop);
    static int stops_count(QQmlListProperty<QDeclarativeGradientStop> *list);
    static QDeclarativeGradientStop *stops_at(QQmlListProperty<QDeclarativeGradientStop> *list,
                                              int index);
    static void stops_clear(QQmlListProperty<QDeclarativeGradientStop> *list);

    Q_DISABLE_COPY(QDeclarativeGradient)
    QList<QDeclarativeGradientStop *> m_stops;
};

#endif // QDECLARATIVEGRADIENT_H
