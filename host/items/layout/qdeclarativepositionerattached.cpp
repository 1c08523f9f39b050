/*
 * Keeps an item's place in its positioner for bindings to read; setPlace() signals just the values
 * that differ from before.
 */
#include "qdeclarativepositionerattached.h"

QDeclarativePositionerAttached::QDeclarativePositionerAttached(QObject *parent)
    : QObject(parent) { }

int QDeclarativePositionerAttached::index() const
{
    return m_index;
}

bool QDeclarativePositionerAttached::isFirstItem() const
{
    return m_first;
}

bool QDeclarativePositionerAttached::isLastItem() const
{
    return m_last;
}

void QDeclarativePositionerAttached::setPlace(int index, int count)
{
    const bool first = index == 0;
    // Testing index >= 0 matters for a skipped item: -1 of 0 would otherwise equal count - 1.
    const bool last = index >= 0 && index == count - 1;
    if (m_index != index) {
        m_index = index;
        Q_EMIT indexChanged();
    }
    if (m_first != first) {
        m_first = first;
        Q_EMIT isFirstItemChanged();
    }
    if (m_last != last) {
        m_last = last;
        Q_EMIT isLastItemChanged();
    }
}
