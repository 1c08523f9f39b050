/*
 * Runs the animations of a state change as one parallel group and tells the transition manager
 * when they are over. The expected order is setReversed(), prepare(), which stores the manager and
 * lets the group work on the actions, and then start(). The end arrives through the group's
 * runningChanged signal, or directly from start() if nothing keeps running. A non-null m_manager
 * means that a finish is still owed; stop() clears it, so a stopped transition reports none.
 */
#include "qdeclarativetransition.h"
#include "qdeclarativestateaction_p.h"
#include "qdeclarativetransitionmanager_p.h"

#include "qdeclarativeparallelanimation.h"

#include <QtCore/qanimationgroup.h>

QDeclarativeTransition::QDeclarativeTransition(QObject *parent)
    : QObject(parent), m_group(new QDeclarativeParallelAnimation(this))
{
    connect(m_group, &QDeclarativeAbstractAnimation::runningChanged, this,
            &QDeclarativeTransition::onRunningChanged);
}

QDeclarativeTransition::~QDeclarativeTransition()
{
    // The group is a child and is deleted only after this object's own members are gone, so its
    // signals must no longer arrive here.
    m_manager = nullptr;
    disconnect(m_group, nullptr, this, nullptr);
}

QString QDeclarativeTransition::fromState() const
{
    return m_from;
}

void QDeclarativeTransition::setFromState(const QString &from)
{
    if (m_from == from)
        return;
    m_from = from;
    Q_EMIT fromChanged();
}

QString QDeclarativeTransition::toState() const
{
    return m_to;
}

void QDeclarativeTransition::setToState(const QString &to)
{
    if (m_to == to)
        return;
    m_to = to;
    Q_EMIT toChanged();
}

bool QDeclarativeTransition::reversible() const
{
    return m_reversible;
}

void QDeclarativeTransition::setReversible(bool reversible)
{
    if (m_reversible == reversible)
        return;
    m_reversible = reversible;
    Q_EMIT reversibleChanged();
}

QQmlListProperty<QDeclarativeAbstractAnimation> QDeclarativeTransition::animations()
{
    // The list is the group's: an animation declared here becomes one of its members.
    QQmlListProperty<QDeclarativeAbstractAnimation> list = m_group->animations();
    return list;
}

void QDeclarativeTransition::setReversed(bool reversed)
{
    m_reversed = reversed;
}

bool QDeclarativeTransition::isReversed() const
{
    return m_reversed;
}

// Qt's groups pass their direction to their members only as they start them; set it all the
// way down first so that every member runs the same way.
static void setDirection(QAbstractAnimation *animation, QAbstractAnimation::Direction direction)
{
    animation->setDirection(direction);
    // A group's direction does not reach nested members before they start, hence the recursion.
    if (auto *group = qobject_cast<QAnimationGroup *>(animation)) {
        for (int i = 0; i < group->animationCount(); ++i)
            setDirection(group->animationAt(i), direction);
    }
}

void QDeclarativeTransition::prepare(QDeclarativeStateActions &actions, QList<QQmlProperty> &after,
                                     QDeclarativeTransitionManager *manager)
{
    m_manager = manager;
    const auto direction = m_reversed ? QDeclarativeAbstractAnimation::Backward
                                      : QDeclarativeAbstractAnimation::Forward;
    m_group->transition(actions, after, direction);
}

void QDeclarativeTransition::start()
{
    // The flag is read again here, so it must not change between prepare() and start().
    setDirection(m_group->qtAnimation(),
                 m_reversed ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
    m_group->setRunning(true);
    // A transition without animations (or with ones of no duration) is over at once.
    if (!m_group->isRunning() && m_manager)
        onRunningChanged(false);
}

void QDeclarativeTransition::stop()
{
    // Cleared before the group stops, so that the resulting runningChanged is not taken for a
    // finish.
    m_manager = nullptr;
    m_group->setRunning(false);
}

bool QDeclarativeTransition::isRunning() const
{
    return m_group->isRunning();
}

void QDeclarativeTransition::onRunningChanged(bool running)
{
    if (running || !m_manager)
        return;
    QDeclarativeTransitionManager *manager = m_manager;
    // Cleared before the call, so that finished() is reported once and a manager set by a new
    // prepare() during it is not wiped afterwards.
    m_manager = nullptr;
    manager->finished();
}
