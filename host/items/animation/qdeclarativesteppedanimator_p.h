#ifndef QDECLARATIVESTEPPEDANIMATOR_P_H
#define QDECLARATIVESTEPPEDANIMATOR_P_H

#include "qdeclarativesteppedanimation.h"

#include <QtCore/qabstractanimation.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlproperty.h>

// The Qt animation of a stepped animation: of no set length, it steps the motion in fixed steps
// of animation time (a slowed-down clock slows it; a stepped clock gives the same path every
// time) and stops itself at rest.
class QDeclarativeSteppedAnimator : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit QDeclarativeSteppedAnimator(QDeclarativeSteppedAnimation *owner);

    int duration() const override;
    // The goal moved while running.
    void retarget(qreal goal);

protected:
    void updateCurrentTime(int currentTime) override;
    // A motion has no way backwards: a transition run in reverse still moves it forwards.
    void updateDirection(QAbstractAnimation::Direction direction) override;
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;

private:
    void write();

    // Not the QObject parent: inside a group the group's animation owns us.
    QPointer<QDeclarativeSteppedAnimation> m_owner;
    QQmlProperty m_property;
    QDeclarativeSteppedAnimation::Motion m_motion;
    // In a transition: written past Behaviors, bindings left to the state machinery.
    bool m_directWrites = false;
    int m_steppedTime = 0;
    // A run stopped before rest (a Behavior or a transition starting over on a new value): the
    // next run of the same property from the same place goes on at its speed.
    QQmlProperty m_interruptedProperty;
    qreal m_interruptedPosition = 0;
    qreal m_interruptedVelocity = 0;
    bool m_atRest = true;
};

#endif // QDECLARATIVESTEPPEDANIMATOR_P_H
