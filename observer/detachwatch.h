#ifndef DETACHWATCH_H
#define DETACHWATCH_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE

// Tells when watched items may have left the application's item tree. A view takes a delegate it
// gives up (its model row removed, scrolled out of sight) out of the tree at once and deletes it
// only on a later pass, and the items inside the delegate go with it: the watch connects to the
// parentChanged signal of each watched object and of each delegate that holds one, once each.
class DetachWatch : public QObject
{
    Q_OBJECT
public:
    explicit DetachWatch(QObject *parent = nullptr);
    ~DetachWatch() override;

    // Watches exactly these objects from now on.
    void watch(const QList<QGraphicsObject *> &objects);
    int connectionCount() const { return connections.size(); }

Q_SIGNALS:
    // A watched object or a delegate holding one has a new parent item (or none).
    void parentChanged();

private:
    struct Connection
    {
        QPointer<QObject> sender; // null once gone: another object may come at its address
        QMetaObject::Connection connection;
    };
    QHash<QObject *, Connection> connections;
};

#endif // DETACHWATCH_H
