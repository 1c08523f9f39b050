/*
 * Computes a motion that speeds up, holds a top speed and brakes to stop on its goal. aim() turns
 * the velocity, duration and easing settings into a top speed and an acceleration for the way
 * ahead, and step() uses just those two to advance the motion. Changing a setting therefore
 * affects the pace only once aim() is called again. Infinite values serve as signals between the
 * two: infinite speed means arrive at once, infinite acceleration means no easing.
 */
#include "qdeclarativesmoothedanimation.h"

#include <QtCore/qmath.h>

#include <limits>

QDeclarativeSmoothedAnimation::QDeclarativeSmoothedAnimation(QObject *parent)
    : QDeclarativeSteppedAnimation(parent)
{
}

QDeclarativeSmoothedAnimation::~QDeclarativeSmoothedAnimation() = default;

qreal QDeclarativeSmoothedAnimation::velocity() const
{
    return m_velocity;
}

void QDeclarativeSmoothedAnimation::setVelocity(qreal velocity)
{
    if (qFuzzyCompare(m_velocity, velocity))
        return;
    m_velocity = velocity;
    Q_EMIT velocityChanged();
}

int QDeclarativeSmoothedAnimation::duration() const
{
    return m_duration;
}

void QDeclarativeSmoothedAnimation::setDuration(int duration)
{
    // Anything below -1 is stored as -1, the one value for off.
    if (duration < -1)
        duration = -1;
    if (m_duration == duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

QDeclarativeSmoothedAnimation::ReversingMode QDeclarativeSmoothedAnimation::reversingMode() const
{
    return m_reversingMode;
}

void QDeclarativeSmoothedAnimation::setReversingMode(ReversingMode mode)
{
    if (m_reversingMode == mode)
        return;
    m_reversingMode = mode;
    Q_EMIT reversingModeChanged();
}

int QDeclarativeSmoothedAnimation::maximumEasingTime() const
{
    return m_maximumEasingTime;
}

void QDeclarativeSmoothedAnimation::setMaximumEasingTime(int time)
{
    if (time < -1)
        time = -1;
    if (m_maximumEasingTime == time)
        return;
    m_maximumEasingTime = time;
    Q_EMIT maximumEasingTimeChanged();
}

void QDeclarativeSmoothedAnimation::aim(Motion &motion) const
{
    // Goes first so that `start` holds the position from before a Sync jump.
    QDeclarativeSteppedAnimation::aim(motion);
    const qreal difference = motion.goal - motion.position;
    const qreal distance = qAbs(difference);
    // Opposite signs give a negative product; a motion at rest gives 0 and is left alone. Eased
    // changes nothing here, as step() brakes a velocity that points away from the goal.
    if (motion.velocity * difference < 0) {
        // The goal is now behind the motion.
        if (m_reversingMode == Immediate) {
            motion.velocity = 0;
        } else if (m_reversingMode == Sync) {
            motion.position = motion.goal;
            motion.velocity = 0;
        }
    }
    // The way takes `time` seconds at most `speed`, speeding up for `easing` seconds and
    // slowing down as long. An easing time of -1 eases over the whole way.
    const qreal infinity = std::numeric_limits<qreal>::infinity();
    const qreal maximumEasing =
        m_maximumEasingTime < 0 ? infinity : qreal(m_maximumEasingTime) / 1000;
    qreal time = infinity;
    qreal speed = 0;
    qreal easing = 0;
    // With velocity 200, distance 100 and no easing limit, easing is 0.5 s, time 1 s and
    // acceleration 400. A limit of 100 ms gives 0.1 s, 0.6 s and 2000.
    if (m_velocity > 0) {
        speed = m_velocity;
        easing = qMin(maximumEasing, distance / speed);
        time = distance / speed + easing;
    }
    // Replaces the pace only if it is quicker. For distance 100, a duration of 500 beats the 1 s
    // above: easing 0.25 s, speed 100 / 0.25 = 400, acceleration 1600. A duration of 0 gives
    // infinite speed. If both settings are off, speed stays 0, and step() lands at once in either
    // case.
    if (m_duration >= 0 && qreal(m_duration) / 1000 < time) {
        time = qreal(m_duration) / 1000;
        easing = qMin(maximumEasing, time / 2);
        speed = time > 0 ? distance / (time - easing) : infinity;
    }
    motion.speed = speed;
    motion.acceleration = easing > 0 && speed > 0 && !qIsInf(speed) ? speed / easing : infinity;
}

bool QDeclarativeSmoothedAnimation::step(Motion &motion) const
{
    const qreal h = qreal(StepTime) / 1000;
    const qreal difference = motion.goal - motion.position;
    const qreal direction = difference < 0 ? -1 : 1;
    const qreal distance = qAbs(difference);
    const auto land = [&motion] {
        motion.position = motion.goal;
        motion.velocity = 0;
        return true;
    };
    if (distance <= 0 && qAbs(motion.velocity) <= 0)
        return land();
    // No pace at all: there at once.
    if (motion.speed <= 0 || qIsInf(motion.speed))
        return land();
    if (qIsInf(motion.acceleration)) {
        // No easing: full speed at once.
        if (distance <= motion.speed * h)
            return land();
        motion.velocity = direction * motion.speed;
        motion.position += motion.velocity * h;
        return false;
    }

    const qreal a = motion.acceleration;
    qreal velocity = motion.velocity;
    // A velocity of 0 counts as towards, so a motion at rest can set off.
    const bool towards = velocity * direction >= 0;
    // The distance needed to stop from this velocity: at 200 with acceleration 400 it is 50.
    const qreal braking = velocity * velocity / (2 * a);
    // The extra half step makes up for moving in whole steps: at velocity 200 it adds 1.6, so
    // braking starts with 51.6 left.
    if (towards && distance <= braking + qAbs(velocity) * h / 2) {
        velocity -= direction * a * h;
        // Braking has used up the speed, so the motion ends on the goal instead of turning back
        // just short of it.
        if (velocity * direction <= 0)
            return land();
    } else {
        // Speeds up towards the goal, or slows a motion that is still heading away from it until
        // it turns.
        velocity += direction * a * h;
        if (qAbs(velocity) > motion.speed)
            velocity = direction * motion.speed;
    }
    motion.velocity = velocity;
    motion.position += velocity * h;
    // Passing the goal ends the way on it.
    if ((motion.goal - motion.position) * direction < 0 && velocity * direction > 0)
        return land();
    return false;
}
