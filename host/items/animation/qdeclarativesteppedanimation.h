#ifndef QDECLARATIVESTEPPEDANIMATION_H
#define QDECLARATIVESTEPPEDANIMATION_H

#include "qdeclarativeabstractanimation.h"

// The base of the animations that follow `to` rather than run for a set time (Smoothed- and
// SpringAnimation): the motion goes in fixed steps of animation time, keeping a position and a
// velocity, until it comes to rest on `to`. A new `to` while it moves only moves the goal and
// the motion goes on from its speed; used as a value source a new `to` sets it off again. In a
// transition (or a Behavior) it takes the change of the property it names (or of its `on`
// property) and moves it from where it is to the new value, or to `to` when that is set.
class DECLARATIVEHOST_EXPORT QDeclarativeSteppedAnimation : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTargetObject NOTIFY targetChanged)
    Q_PROPERTY(QString property READ propertyName WRITE setPropertyName NOTIFY propertyChanged)
    Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY toChanged)
public:
    // The motion's step, in milliseconds of animation time.
    static const int StepTime = 16;

    ~QDeclarativeSteppedAnimation() override;

    QObject *target() const;
    void setTargetObject(QObject *target);
    QString propertyName() const;
    void setPropertyName(const QString &name);
    qreal from() const;
    void setFrom(qreal from);
    bool hasFrom() const;
    qreal to() const;
    void setTo(qreal to);
    bool hasTo() const;

    // `target`.`property`, else the `on` property.
    QQmlProperty animatedProperty() const;

    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;
    bool retarget(const QQmlProperty &property, const QVariant &value) override;
    // The property and goal a transition handed over; invalid outside one.
    QQmlProperty transitionProperty() const;
    qreal transitionGoal() const;

    // The motion's state between steps.
    struct Motion
    {
        qreal position = 0;
        qreal velocity = 0; // units a second
        qreal goal = 0;
        qreal start = 0; // where the way to the current goal began
        qreal speed = 0; // the most this way goes at, units a second
        qreal acceleration = 0; // units a second a second
    };
    // A run starts (velocity 0) or the goal moved (velocity kept).
    virtual void aim(Motion &motion) const;
    // Moves the motion on by one step; true once it is at rest on the goal.
    virtual bool step(Motion &motion) const = 0;

Q_SIGNALS:
    void targetChanged();
    void propertyChanged();
    void fromChanged();
    void toChanged();

protected:
    explicit QDeclarativeSteppedAnimation(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY(QDeclarativeSteppedAnimation)
    QPointer<QObject> m_target;
    QString m_property;
    qreal m_from = 0;
    qreal m_to = 0;
    bool m_hasFrom = false;
    bool m_hasTo = false;
    QQmlProperty m_transitionProperty;
    qreal m_transitionGoal = 0;
};

#endif // QDECLARATIVESTEPPEDANIMATION_H
