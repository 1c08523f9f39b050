/*
 * Enters a key filter in its item's list and takes it out again on destruction, so no dangling
 * pointer stays there.
 */
#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitem_p.h"
#include "qdeclarativeitemkeyfilter_p.h"

QDeclarativeItemKeyFilter::QDeclarativeItemKeyFilter(QDeclarativeItem *item) : m_item(item)
{
    if (item)
        QDeclarativeItemPrivate::get(item)->focusData.keyFilters.append(this);
}

QDeclarativeItemKeyFilter::~QDeclarativeItemKeyFilter()
{
    // Null once the item has gone, and its list with it.
    if (m_item)
        QDeclarativeItemPrivate::get(m_item)->focusData.keyFilters.removeOne(this);
}
