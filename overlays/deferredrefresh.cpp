#include "deferredrefresh.h"

DeferredRefresh::DeferredRefresh(std::function<void()> refresh, QObject *parent)
    : QObject(parent), m_refresh(std::move(refresh))
{
}

DeferredRefresh::~DeferredRefresh() = default;

void DeferredRefresh::request()
{
    m_pending = true;
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(this, "_q_posted", Qt::QueuedConnection);
}

void DeferredRefresh::flush()
{
    // A refresh that asks for itself (an item it measures changes as it is measured) waits for
    // the next pass instead of running again inside itself.
    if (!m_pending || m_running)
        return;
    m_pending = false;
    m_running = true;
    m_refresh();
    m_running = false;
}

void DeferredRefresh::_q_posted()
{
    m_posted = false;
    flush();
}
