#ifndef QDECLARATIVEITEMKEYFILTER_P_H
#define QDECLARATIVEITEMKEYFILTER_P_H

#include "declarativehost_global.h"

#include <QtCore/qpointer.h>

class QDeclarativeItem;
class QKeyEvent;

// Something that sees an item's keys before or after the item itself (the Keys and KeyNavigation
// attached objects). An item runs its filters in the order they were made: first those that go
// before the item, then the item's own handling, then those that go after it. A filter accepts
// the event to stop it there.
class DECLARATIVEHOST_EXPORT QDeclarativeItemKeyFilter
{
public:
    explicit QDeclarativeItemKeyFilter(QDeclarativeItem *item);
    virtual ~QDeclarativeItemKeyFilter();

    // `post` tells which round this is: before the item's own handling (false) or after it.
    virtual void keyPressed(QKeyEvent *event, bool post) = 0;
    virtual void keyReleased(QKeyEvent *event, bool post) = 0;

protected:
    QDeclarativeItem *filteredItem() const { return m_item.data(); }

private:
    Q_DISABLE_COPY(QDeclarativeItemKeyFilter)
    // The filter is the item's QObject child: it goes after the item, which by then is null here.
    QPointer<QDeclarativeItem> m_item;
};

#endif // QDECLARATIVEITEMKEYFILTER_P_H
