#include "deferredrefresh.h"

#include <QtCore/qcoreevent.h>
#include <QtWidgets/qgraphicsview.h>

DeferredRefresh::DeferredRefresh(QGraphicsView *view, std::function<void()> refresh,
                                 QObject *parent)
    : QObject(parent), m_view(view), m_refresh(std::move(refresh))
{
    watchViewport();
}

DeferredRefresh::~DeferredRefresh()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

void DeferredRefresh::request()
{
    m_pending = true;
    // The view may have been given another viewport since the last pass.
    if (m_view && m_view->viewport() != m_viewport)
        watchViewport();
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

bool DeferredRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_viewport)
        flush();
    return QObject::eventFilter(watched, event);
}

void DeferredRefresh::watchViewport()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_viewport = m_view ? m_view->viewport() : nullptr;
    if (m_viewport)
        m_viewport->installEventFilter(this);
}
