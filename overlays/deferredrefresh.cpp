#include "deferredrefresh.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcoreevent.h>

namespace {

int refreshEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

} // namespace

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
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(refreshEventType())),
                                Qt::HighEventPriority);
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

bool DeferredRefresh::event(QEvent *event)
{
    if (event->type() != refreshEventType())
        return QObject::event(event);
    m_posted = false;
    flush();
    return true;
}
