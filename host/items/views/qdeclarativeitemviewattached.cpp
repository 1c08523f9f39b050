/*
 * Stores what a view tells one delegate and passes changes on as signals; each setter returns
 * early on an equal value, so repeating a call wakes no binding.
 */
#include "qdeclarativeitemviewattached.h"
#include "qdeclarativeitemview.h"

QDeclarativeItemViewAttached::QDeclarativeItemViewAttached(QObject *parent) : QObject(parent) { }

QDeclarativeItemView *QDeclarativeItemViewAttached::view() const
{
    // Held through a QPointer, so this turns null once the view is destroyed.
    return m_view;
}

void QDeclarativeItemViewAttached::setView(QDeclarativeItemView *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void QDeclarativeItemViewAttached::setIsCurrentItem(bool current)
{
    if (m_isCurrent == current)
        return;
    m_isCurrent = current;
    Q_EMIT currentItemChanged();
}

void QDeclarativeItemViewAttached::setDelayRemove(bool delay)
{
    if (m_delayRemove == delay)
        return;
    m_delayRemove = delay;
    Q_EMIT delayRemoveChanged();
}
