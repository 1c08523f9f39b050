#include "qdeclarativespringanimation.h"

#include <QtCore/qmath.h>

namespace {

// The motion is computed in seconds; the stiffness and damping a QML file gives are small
// numbers (a spring of 2 to 5, a damping below 1) that this scales to a lively swing: a damping
// of 1 on a spring of 2 just does not swing past.
const qreal StiffnessScale = 100;
const qreal DampingScale = 30;

// `value` wrapped into [0, modulus).
qreal wrapped(qreal value, qreal modulus)
{
    value = std::fmod(value, modulus);
    return value < 0 ? value + modulus : value;
}

} // namespace

QDeclarativeSpringAnimation::QDeclarativeSpringAnimation(QObject *parent)
    : QDeclarativeSteppedAnimation(parent)
{
}

QDeclarativeSpringAnimation::~QDeclarativeSpringAnimation() = default;

bool QDeclarativeSpringAnimation::step(Motion &motion) const
{
    const qreal h = qreal(StepTime) / 1000;
    qreal target = m_modulus > 0 ? wrapped(motion.goal, m_modulus) : motion.goal;
    qreal difference = target - motion.position;
    if (m_modulus > 0 && qAbs(difference) > m_modulus / 2) {
        // The other way round is shorter.
        difference += difference > 0 ? -m_modulus : m_modulus;
        target = motion.position + difference;
    }
    const auto land = [&motion, target, this] {
        motion.position = m_modulus > 0 ? wrapped(target, m_modulus) : target;
        motion.velocity = 0;
        return true;
    };

    if (m_spring <= 0) {
        // No spring: straight there at the given speed (at once without one).
        const qreal reach = m_velocity > 0 ? m_velocity * h : qAbs(difference);
        if (qAbs(difference) <= reach)
            return land();
        motion.velocity = difference > 0 ? m_velocity : -m_velocity;
        motion.position += motion.velocity * h;
    } else {
        const qreal stiffness = m_spring * StiffnessScale;
        const qreal damping = m_damping * DampingScale;
        const qreal mass = qMax<qreal>(m_mass, 0.01);
        // Semi-implicit Euler: stable for the steps and stiffnesses in use.
        motion.velocity += (stiffness * difference - damping * motion.velocity) / mass * h;
        if (m_velocity > 0)
            motion.velocity = qBound(-m_velocity, motion.velocity, m_velocity);
        motion.position += motion.velocity * h;
        if (qAbs(target - motion.position) < m_epsilon && qAbs(motion.velocity * h) < m_epsilon)
            return land();
    }
    if (m_modulus > 0)
        motion.position = wrapped(motion.position, m_modulus);
    return false;
}

qreal QDeclarativeSpringAnimation::spring() const
{
    return m_spring;
}

void QDeclarativeSpringAnimation::setSpring(qreal spring)
{
    if (qFuzzyCompare(m_spring, spring))
        return;
    m_spring = spring;
    Q_EMIT springChanged();
}

qreal QDeclarativeSpringAnimation::damping() const
{
    return m_damping;
}

void QDeclarativeSpringAnimation::setDamping(qreal damping)
{
    if (qFuzzyCompare(m_damping, damping))
        return;
    m_damping = damping;
    Q_EMIT dampingChanged();
}

qreal QDeclarativeSpringAnimation::epsilon() const
{
    return m_epsilon;
}

void QDeclarativeSpringAnimation::setEpsilon(qreal epsilon)
{
    if (qFuzzyCompare(m_epsilon, epsilon))
        return;
    m_epsilon = epsilon;
    Q_EMIT epsilonChanged();
}

qreal QDeclarativeSpringAnimation::mass() const
{
    return m_mass;
}

void QDeclarativeSpringAnimation::setMass(qreal mass)
{
    if (qFuzzyCompare(m_mass, mass))
        return;
    m_mass = mass;
    Q_EMIT massChanged();
}

qreal QDeclarativeSpringAnimation::modulus() const
{
    return m_modulus;
}

void QDeclarativeSpringAnimation::setModulus(qreal modulus)
{
    if (qFuzzyCompare(m_modulus, modulus))
        return;
    m_modulus = modulus;
    Q_EMIT modulusChanged();
}

qreal QDeclarativeSpringAnimation::velocity() const
{
    return m_velocity;
}

void QDeclarativeSpringAnimation::setVelocity(qreal velocity)
{
    if (qFuzzyCompare(m_velocity, velocity))
        return;
    m_velocity = velocity;
    Q_EMIT velocityChanged();
}
