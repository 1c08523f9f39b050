#ifndef OBJECTTREEFEED_H
#define OBJECTTREEFEED_H

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>

class EngineDebugger;
class ObjectTreeModel;

// Keeps the tree model in step with the program. The engine debugger announces the objects it
// creates but not the ones it destroys, so the tree is read again soon after a creation, when
// asked (after an edit, a reload), and now and then while idle. Reads never overlap: a request
// during one makes one more read after it.
class ObjectTreeFeed : public QObject
{
    Q_OBJECT
public:
    ObjectTreeFeed(EngineDebugger *engine, ObjectTreeModel *model, QObject *parent = nullptr);

    // Reads the tree soon; requests close together make one read.
    void refresh();
    // Starts reading (now, and then as above) or stops and empties the model.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    bool isReading() const { return m_reading; }

    // How often at least the tree is read while nothing happens; 0 only on request. A tree
    // that takes long to read is read less often, so that the program spends at most a tenth
    // of its time answering.
    void setPollInterval(int milliseconds);

Q_SIGNALS:
    // The model shows a tree read after every request made so far.
    void updated();
    void failed();

private:
    void read();

    EngineDebugger *m_engine;
    QPointer<ObjectTreeModel> m_model;
    QTimer m_soon;
    QTimer m_poll;
    QElapsedTimer m_readTime;
    int m_pollInterval = 1500;
    bool m_active = false;
    bool m_reading = false;
    bool m_again = false;
    quint64 m_generation = 0;
};

#endif // OBJECTTREEFEED_H
