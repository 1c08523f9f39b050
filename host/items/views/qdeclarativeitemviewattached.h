#ifndef QDECLARATIVEITEMVIEWATTACHED_H
#define QDECLARATIVEITEMVIEWATTACHED_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QDeclarativeItemView;

// What a view tells each of its delegates (`GridView.view`, `GridView.isCurrentItem`, ...), and
// what a delegate tells the view back: `delayRemove` keeps a removed delegate in the view until
// it is set back to false (a removal animation runs meanwhile). `add` and `remove` are sent when
// the delegate's row is added to or removed from the model.
class DECLARATIVEHOST_EXPORT QDeclarativeItemViewAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeItemView *view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool isCurrentItem READ isCurrentItem NOTIFY currentItemChanged)
    Q_PROPERTY(bool delayRemove READ delayRemove WRITE setDelayRemove NOTIFY delayRemoveChanged)
public:
    explicit QDeclarativeItemViewAttached(QObject *parent);

    QDeclarativeItemView *view() const;
    void setView(QDeclarativeItemView *view);
    bool isCurrentItem() const { return m_isCurrent; }
    void setIsCurrentItem(bool current);
    bool delayRemove() const { return m_delayRemove; }
    void setDelayRemove(bool delay);

Q_SIGNALS:
    void viewChanged();
    void currentItemChanged();
    void delayRemoveChanged();
    void add();
    void remove();

private:
    Q_DISABLE_COPY(QDeclarativeItemViewAttached)
    QPointer<QDeclarativeItemView> m_view;
    bool m_isCurrent = false;
    bool m_delayRemove = false;
};

#endif // QDECLARATIVEITEMVIEWATTACHED_H
