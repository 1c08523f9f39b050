#ifndef DETACHWATCH_H
#define DETACHWATCH_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE

// Tells when watched items may have left the application's item tree. A view takes a delegate it
// gives up (its model row removed, scrolled out of sight) out of the tree at once and deletes it
// only on a later pass, and the items inside the delegate go with it: the watch connects to the
// parentChanged signal of each watched object and of each delegate that holds one, once each.
//
// An object that stops being watched keeps its connection until it next changes its parent, when
// it is dropped without a word: a selection of a thousand items that comes and goes would
// otherwise connect and disconnect a thousand items each time. As many stay connected so as were
// watched at once, and never fewer than a couple of thousand; beyond it they are disconnected.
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
    void senderReparented(QObject *sender);
    void trimLingering();

    struct Connection
    {
        QPointer<QObject> sender; // null once gone: another object may come at its address
        QMetaObject::Connection connection;
    };
    // Every object connected, watched or not.
    QHash<QObject *, Connection> connections;
    QSet<QObject *> watched;
    // The most objects watched at once.
    int peak = 0;
};

#endif // DETACHWATCH_H
