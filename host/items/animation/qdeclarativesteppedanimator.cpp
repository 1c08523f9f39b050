/*
 * Drives a stepped animation's motion from Qt's animation clock. Starting a run picks the
 * property, sets up the motion and has the owner aim it; each clock update then takes the steps
 * that are due and writes the position. Stopping before rest saves position and velocity, so that
 * the next run can carry on smoothly.
 */
#include "qdeclarativesteppedanimator_p.h"

#include <private/qqmlproperty_p.h>

QDeclarativeSteppedAnimator::QDeclarativeSteppedAnimator(QDeclarativeSteppedAnimation *owner)
    : m_owner(owner)
{
}

int QDeclarativeSteppedAnimator::duration() const
{
    // In Qt, -1 means an undefined duration: the run lasts until stop() is called.
    return -1;
}

void QDeclarativeSteppedAnimator::retarget(qreal goal)
{
    if (!m_owner || !m_property.isValid())
        return;
    m_motion.goal = goal;
    m_owner->aim(m_motion);
}

void QDeclarativeSteppedAnimator::updateState(QAbstractAnimation::State newState,
                                              QAbstractAnimation::State oldState)
{
    if (newState == Stopped) {
        // Only a run cut short leaves something to continue.
        m_interruptedProperty = m_atRest ? QQmlProperty() : m_property;
        m_interruptedPosition = m_motion.position;
        m_interruptedVelocity = m_motion.velocity;
        return;
    }
    // Resuming from a pause keeps the motion as it is.
    if (newState != Running || oldState != Stopped)
        return;
    m_steppedTime = 0;
    m_atRest = false;
    m_property = QQmlProperty();
    if (!m_owner)
        return;
    m_directWrites = m_owner->transitionProperty().isValid();
    m_property = m_directWrites ? m_owner->transitionProperty() : m_owner->animatedProperty();
    if (!m_property.isValid())
        return;
    m_motion = QDeclarativeSteppedAnimation::Motion();
    m_motion.position = m_owner->hasFrom() ? m_owner->from() : m_property.read().toReal();
    if (m_directWrites)
        m_motion.goal = m_owner->transitionGoal();
    else
        m_motion.goal = m_owner->hasTo() ? m_owner->to() : m_motion.position;
    // The speed carries over only if the property is the same and still where the last run left
    // it; if the value was changed in between, the motion starts from velocity 0.
    if (m_interruptedProperty.isValid() && m_interruptedProperty == m_property
        && qFuzzyCompare(m_motion.position, m_interruptedPosition))
        m_motion.velocity = m_interruptedVelocity;
    m_interruptedProperty = QQmlProperty();
    // Comes after the velocity is restored, because aim() may compare it with the direction of the
    // goal.
    m_owner->aim(m_motion);
    if (m_owner->hasFrom())
        write();
}

void QDeclarativeSteppedAnimator::updateDirection(QAbstractAnimation::Direction direction)
{
    // The steps cannot be undone, so a backward run is turned forward again.
    if (direction == Backward)
        setDirection(Forward);
}

void QDeclarativeSteppedAnimator::write()
{
    // Bypassing the interceptor keeps a Behavior on the property from catching each step as a new
    // change, and the other flag keeps the property's binding.
    if (m_directWrites)
        QQmlPropertyPrivate::write(m_property, m_motion.position,
                                   QQmlPropertyData::BypassInterceptor
                                       | QQmlPropertyData::DontRemoveBinding);
    else
        m_property.write(m_motion.position);
}

void QDeclarativeSteppedAnimator::updateCurrentTime(int currentTime)
{
    if (state() == Stopped)
        return;
    if (!m_property.isValid() || !m_owner) {
        stop();
        return;
    }
    bool atRest = false;
    const int stepTime = QDeclarativeSteppedAnimation::StepTime;
    // Fixed steps make the path independent of the frame rate. With 32 ms done and the clock at
    // 70, steps run to 48 and 64; the remaining 6 ms count towards the next update.
    while (m_steppedTime + stepTime <= currentTime && !atRest) {
        m_steppedTime += stepTime;
        atRest = m_owner->step(m_motion);
    }
    write();
    if (atRest) {
        // Has to be set before stop(), which leads to updateState() reading it.
        m_atRest = true;
        stop();
    }
}
