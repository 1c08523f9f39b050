/*
 * Fills the tree model from asynchronous reads of the engine. Creation signals and refresh() go
 * through a short delay, while a repeating timer reads directly. Both end in read(), which lets
 * one request run at a time and notes whether another is needed.
 */
#include "objecttreefeed.h"

#include "enginedebugger.h"
#include "objecttreemodel.h"

ObjectTreeFeed::ObjectTreeFeed(EngineDebugger *engine, ObjectTreeModel *model, QObject *parent)
    : QObject(parent), m_engine(engine), m_model(model)
{
    m_soon.setSingleShot(true);
    // Long enough for a component's whole subtree to be made before the tree is read.
    m_soon.setInterval(40);
    connect(&m_soon, &QTimer::timeout, this, &ObjectTreeFeed::read);
    m_poll.setInterval(m_pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &ObjectTreeFeed::read);
    connect(m_engine, &EngineDebugger::objectCreated, this, &ObjectTreeFeed::refresh);
}

void ObjectTreeFeed::setPollInterval(int milliseconds)
{
    m_pollInterval = milliseconds;
    m_poll.setInterval(milliseconds);
    // A zero interval would make the timer fire continuously, so zero or less turns polling off.
    if (milliseconds <= 0)
        m_poll.stop();
    else if (m_active)
        m_poll.start();
}

void ObjectTreeFeed::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Makes answers still on their way stale. The flags are reset with it, or the read() below
    // would only queue itself behind an answer that is going to be ignored.
    ++m_generation;
    m_again = false;
    m_reading = false;
    if (active) {
        read();
        if (m_poll.interval() > 0)
            m_poll.start();
    } else {
        m_soon.stop();
        m_poll.stop();
        if (m_model)
            m_model->clear();
    }
}

void ObjectTreeFeed::refresh()
{
    if (!m_active)
        return;
    // An answer under way may predate this request, so another read follows it.
    if (m_reading)
        m_again = true;
    else
        m_soon.start();
}

void ObjectTreeFeed::read()
{
    if (!m_active)
        return;
    if (m_reading) {
        m_again = true;
        return;
    }
    m_soon.stop();
    m_reading = true;
    m_readTime.start();
    const quint64 generation = m_generation;
    const QPointer<ObjectTreeFeed> self(this);
    m_engine->fetchTree(
        [this, self, generation](bool ok, const QList<EngineDebugger::Node> &roots) {
            // The answer can arrive after the feed is destroyed, so this test comes before any
            // member is touched.
            if (!self)
                return;
            // Answers to a read from before a reconnection are not ours any more.
            if (generation != m_generation)
                return;
            m_reading = false;
            if (!ok) {
                Q_EMIT failed();
                return;
            }
            if (m_model)
                m_model->setObjects(roots);
            if (m_poll.isActive())
                m_poll.start(); // a fresh tree: the next idle read is a full interval away
            // The model already has the new tree, but updated() waits for the follow-up read.
            if (m_again) {
                m_again = false;
                read();
                return;
            }
            Q_EMIT updated();
        });
}
