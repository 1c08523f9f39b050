/*
 * Runs a stored callback from updateState() and takes no time over it, so there is nothing to do
 * as time advances.
 */
#include "qdeclarativeactionanimator_p.h"

QDeclarativeActionAnimator::QDeclarativeActionAnimator(std::function<void()> action)
    : m_action(std::move(action))
{
}

int QDeclarativeActionAnimator::duration() const
{
    return 0;
}

void QDeclarativeActionAnimator::updateCurrentTime(int currentTime)
{
    Q_UNUSED(currentTime)
}

void QDeclarativeActionAnimator::updateState(QAbstractAnimation::State newState,
                                             QAbstractAnimation::State oldState)
{
    // Resuming goes from Paused to Running and does not repeat the action.
    if (newState == Running && oldState == Stopped)
        m_action();
}
