/*
 * Declares the focus links that QML attaches to an item, one for each direction. The properties
 * are thin wrappers around target() and setTarget(), which share a single array indexed by
 * Direction. Key events come in through the two overrides of the key filter base class, and only
 * there are hidden or disabled targets skipped.
 */
#ifndef QDECLARATIVEKEYNAVIGATIONATTACHED_H
#define QDECLARATIVEKEYNAVIGATIONATTACHED_H

#include "qdeclarativeitemkeyfilter_p.h"

#include <QtCore/qobject.h>
#include <QtQml/qqml.h>

class QDeclarativeItem;

// The `KeyNavigation` attached property: the arrow keys, Tab and Backtab move active focus to the
// item named for that direction. A target that is hidden or disabled is passed over to its own
// target in the same direction.
class DECLARATIVEHOST_EXPORT QDeclarativeKeyNavigationAttached : public QObject,
                                                                 public QDeclarativeItemKeyFilter
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeItem *left READ left WRITE setLeft NOTIFY leftChanged)
    Q_PROPERTY(QDeclarativeItem *right READ right WRITE setRight NOTIFY rightChanged)
    Q_PROPERTY(QDeclarativeItem *up READ up WRITE setUp NOTIFY upChanged)
    Q_PROPERTY(QDeclarativeItem *down READ down WRITE setDown NOTIFY downChanged)
    Q_PROPERTY(QDeclarativeItem *tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QDeclarativeItem *backtab READ backtab WRITE setBacktab NOTIFY backtabChanged)
    Q_PROPERTY(Priority priority READ priority WRITE setPriority NOTIFY priorityChanged)
public:
    // Compared with the `post` argument of the key functions: BeforeItem acts when it is false,
    // AfterItem when it is true.
    enum Priority { BeforeItem, AfterItem };
    Q_ENUM(Priority)
    enum Direction { Left, Right, Up, Down, Tab, Backtab, DirectionCount };

    // The parent has to be a QDeclarativeItem; with any other parent, or null, the constructor
    // warns.
    explicit QDeclarativeKeyNavigationAttached(QObject *parent = nullptr);
    ~QDeclarativeKeyNavigationAttached() override;

    // Returns the target as it was set, even if it is hidden or disabled, and null once that item
    // is destroyed.
    QDeclarativeItem *left() const { return target(Left); }
    void setLeft(QDeclarativeItem *item) { setTarget(Left, item); }
    QDeclarativeItem *right() const { return target(Right); }
    void setRight(QDeclarativeItem *item) { setTarget(Right, item); }
    QDeclarativeItem *up() const { return target(Up); }
    void setUp(QDeclarativeItem *item) { setTarget(Up, item); }
    QDeclarativeItem *down() const { return target(Down); }
    void setDown(QDeclarativeItem *item) { setTarget(Down, item); }
    QDeclarativeItem *tab() const { return target(Tab); }
    void setTab(QDeclarativeItem *item) { setTarget(Tab, item); }
    QDeclarativeItem *backtab() const { return target(Backtab); }
    void setBacktab(QDeclarativeItem *item) { setTarget(Backtab, item); }
    Priority priority() const { return m_priority; }
    void setPriority(Priority priority);

    // `direction` indexes the array unchecked, so it must be one of Left to Backtab;
    // DirectionCount would read past the end.
    QDeclarativeItem *target(Direction direction) const;
    // Null clears the link. Setting the same item again emits nothing; otherwise the signal of
    // that one direction is emitted.
    void setTarget(Direction direction, QDeclarativeItem *item);

    // Leaves the event ignored unless focus was really moved.
    void keyPressed(QKeyEvent *event, bool post) override;
    void keyReleased(QKeyEvent *event, bool post) override;

    // QML finds this function because of the QML_HAS_ATTACHED_PROPERTIES declaration at the end of
    // the header.
    static QDeclarativeKeyNavigationAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void leftChanged();
    void rightChanged();
    void upChanged();
    void downChanged();
    void tabChanged();
    void backtabChanged();
    void priorityChanged();

private:
    // Gives a Direction, or -1 for a key that does not navigate; check for -1 before casting the
    // result.
    static int directionOf(const QKeyEvent *event);
    // The item that takes focus for `direction`: the target, or the first shown and enabled
    // one along the targets' own KeyNavigation.
    QDeclarativeItem *navigableTarget(Direction direction) const;

    Q_DISABLE_COPY(QDeclarativeKeyNavigationAttached)
    QPointer<QDeclarativeItem> m_targets[DirectionCount];
    // An item that uses the arrow keys itself, such as a text input, needs AfterItem to get them
    // first.
    Priority m_priority = BeforeItem;
};

QML_DECLARE_TYPEINFO(QDeclarativeKeyNavigationAttached, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVEKEYNAVIGATIONATTACHED_H
