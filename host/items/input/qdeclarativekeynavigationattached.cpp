/*
 * Moves active focus from item to item on the arrow keys, Tab and Backtab. Each attached object
 * stores one target for each direction. On a press, the key is mapped to a direction, the targets
 * are followed until one is visible and enabled, and that item takes focus. `priority` picks which
 * of the two passes, told apart by `post`, acts on the key.
 */
#include "qdeclarativekeynavigationattached.h"
#include "qdeclarativeitem.h"

#include <QtGui/qevent.h>
#include <QtQml/qqmlinfo.h>

QDeclarativeKeyNavigationAttached::QDeclarativeKeyNavigationAttached(QObject *parent)
    : QObject(parent), QDeclarativeItemKeyFilter(qobject_cast<QDeclarativeItem *>(parent))
{
    // The cast gives null for a parent that is not a QDeclarativeItem. The object is still
    // created; the warning is the only sign.
    if (!filteredItem())
        qmlWarning(parent) << tr("KeyNavigation is only available via attached properties");
}

QDeclarativeKeyNavigationAttached::~QDeclarativeKeyNavigationAttached() = default;

QDeclarativeKeyNavigationAttached *
QDeclarativeKeyNavigationAttached::qmlAttachedProperties(QObject *object)
{
    // The object becomes the QObject parent, so it deletes the attached object along with itself.
    return new QDeclarativeKeyNavigationAttached(object);
}

QDeclarativeItem *QDeclarativeKeyNavigationAttached::target(Direction direction) const
{
    return m_targets[direction].data();
}

void QDeclarativeKeyNavigationAttached::setTarget(Direction direction, QDeclarativeItem *item)
{
    if (m_targets[direction] == item)
        return;
    m_targets[direction] = item;
    switch (direction) {
    case Left:
        Q_EMIT leftChanged();
        break;
    case Right:
        Q_EMIT rightChanged();
        break;
    case Up:
        Q_EMIT upChanged();
        break;
    case Down:
        Q_EMIT downChanged();
        break;
    case Tab:
        Q_EMIT tabChanged();
        break;
    case Backtab:
        Q_EMIT backtabChanged();
        break;
    // This is only the array size, listed so that the switch names every enumerator.
    case DirectionCount:
        break;
    }
}

void QDeclarativeKeyNavigationAttached::setPriority(Priority priority)
{
    if (m_priority == priority)
        return;
    m_priority = priority;
    Q_EMIT priorityChanged();
}

int QDeclarativeKeyNavigationAttached::directionOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab; both give Backtab.
        return event->modifiers() & Qt::ShiftModifier ? Backtab : Tab;
    case Qt::Key_Backtab:
        return Backtab;
    default:
        return -1;
    }
}

QDeclarativeItem *QDeclarativeKeyNavigationAttached::navigableTarget(Direction direction) const
{
    QDeclarativeItem *item = target(direction);
    QList<QDeclarativeItem *> seen;
    while (item && (!item->isVisible() || !item->isEnabled())) {
        // Targets may form a ring. With A and B hidden and pointing at each other, the walk goes
        // B, A, B and stops here with null instead of looping for ever.
        if (seen.contains(item))
            return nullptr;
        seen.append(item);
        // Passing false looks the attached object up without creating one; a hidden item that has
        // none ends the walk with no target.
        auto *next = qobject_cast<QDeclarativeKeyNavigationAttached *>(
            qmlAttachedPropertiesObject<QDeclarativeKeyNavigationAttached>(item, false));
        item = next ? next->target(direction) : nullptr;
    }
    return item;
}

void QDeclarativeKeyNavigationAttached::keyPressed(QKeyEvent *event, bool post)
{
    event->ignore();
    // BeforeItem acts when `post` is false and AfterItem when it is true, so one key is not
    // handled in both passes.
    if (post != (m_priority == AfterItem))
        return;
    const int direction = directionOf(event);
    if (direction < 0)
        return;
    // If nothing along the chain can take focus, the event stays ignored and the key goes on.
    if (QDeclarativeItem *item = navigableTarget(Direction(direction))) {
        item->forceActiveFocus();
        event->accept();
    }
}

void QDeclarativeKeyNavigationAttached::keyReleased(QKeyEvent *event, bool post)
{
    // The release of a key that moved focus is spent too: it must not reach the new item's
    // parents as a key of its own.
    event->ignore();
    if (post != (m_priority == AfterItem))
        return;
    const int direction = directionOf(event);
    if (direction >= 0 && target(Direction(direction)))
        event->accept();
}
