#ifndef QDECLARATIVESPRINGANIMATION_H
#define QDECLARATIVESPRINGANIMATION_H

#include "qdeclarativesteppedanimation.h"

// Moves a number towards `to` as a mass on a spring would: `spring` is the stiffness, `damping`
// how quickly the swinging dies down, `mass` how slowly it answers. With `spring` 0 it moves at
// `velocity` units a second; otherwise `velocity`, when above 0, caps the speed. It runs until
// value and speed are both within `epsilon` of rest and then lands on `to`. A `modulus` makes the
// values wrap (angles: 360), taking the shorter way round.
class DECLARATIVEHOST_EXPORT QDeclarativeSpringAnimation : public QDeclarativeSteppedAnimation
{
    Q_OBJECT
    Q_PROPERTY(qreal spring READ spring WRITE setSpring NOTIFY springChanged)
    Q_PROPERTY(qreal damping READ damping WRITE setDamping NOTIFY dampingChanged)
    Q_PROPERTY(qreal epsilon READ epsilon WRITE setEpsilon NOTIFY epsilonChanged)
    Q_PROPERTY(qreal mass READ mass WRITE setMass NOTIFY massChanged)
    Q_PROPERTY(qreal modulus READ modulus WRITE setModulus NOTIFY modulusChanged)
    Q_PROPERTY(qreal velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
public:
    explicit QDeclarativeSpringAnimation(QObject *parent = nullptr);
    ~QDeclarativeSpringAnimation() override;

    qreal spring() const;
    void setSpring(qreal spring);
    qreal damping() const;
    void setDamping(qreal damping);
    qreal epsilon() const;
    void setEpsilon(qreal epsilon);
    qreal mass() const;
    void setMass(qreal mass);
    qreal modulus() const;
    void setModulus(qreal modulus);
    qreal velocity() const;
    void setVelocity(qreal velocity);

    bool step(Motion &motion) const override;

Q_SIGNALS:
    void springChanged();
    void dampingChanged();
    void epsilonChanged();
    void massChanged();
    void modulusChanged();
    void velocityChanged();

private:
    Q_DISABLE_COPY(QDeclarativeSpringAnimation)
    qreal m_spring = 0;
    qreal m_damping = 0;
    qreal m_epsilon = 0.01;
    qreal m_mass = 1;
    qreal m_modulus = 0;
    qreal m_velocity = 0;
};

#endif // QDECLARATIVESPRINGANIMATION_H
