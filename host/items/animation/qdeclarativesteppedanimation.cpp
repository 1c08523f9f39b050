/*
 * Holds what the stepped animations share: choosing the property, taking up a state change and
 * passing new goals to a running motion. transition() records one property and its goal, which the
 * animator reads as a run starts, so it has to be called before the start. Without a recorded
 * property the animator asks animatedProperty() instead. During a run, setTo() and retarget() give
 * the animator a new goal, and it calls aim() again.
 */
#include "qdeclarativesteppedanimation.h"
#include "qdeclarativestateaction_p.h"
#include "qdeclarativesteppedanimator_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>

QDeclarativeSteppedAnimation::QDeclarativeSteppedAnimation(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    setQtAnimation(new QDeclarativeSteppedAnimator(this));
}

QDeclarativeSteppedAnimation::~QDeclarativeSteppedAnimation() = default;

QQmlProperty QDeclarativeSteppedAnimation::animatedProperty() const
{
    // Both parts are needed; a target without a property, or the reverse, falls back to the `on`
    // property.
    if (m_target && !m_property.isEmpty()) {
        QQmlProperty property(m_target, m_property, qmlContext(this));
        if (!property.isValid()) {
            qmlWarning(this) << tr("Cannot animate non-existent property \"%1\"").arg(m_property);
        } else if (!property.isWritable()) {
            qmlWarning(this) << tr("Cannot animate read-only property \"%1\"").arg(m_property);
            // A read-only property still counts as valid, and the animator tests only isValid(),
            // so an invalid one is returned in its place.
            return QQmlProperty();
        }
        return property;
    }
    const QQmlProperty fallback = defaultProperty();
    if (!fallback.isValid())
        qmlWarning(this) << tr("No target or property to animate");
    return fallback;
}

void QDeclarativeSteppedAnimation::transition(QDeclarativeStateActions &actions,
                                              QList<QQmlProperty> &modified,
                                              TransitionDirection direction)
{
    Q_UNUSED(direction)
    m_transitionProperty = QQmlProperty();
    QObject *object = m_target;
    QString name = m_property;
    const QQmlProperty fallback = defaultProperty();
    // The `on` property steps in only when neither target nor property is set. A property name
    // alone leaves `object` null, which matches that property on whichever object comes first.
    if (!object && name.isEmpty() && fallback.isValid()) {
        object = fallback.object();
        name = fallback.name();
    }
    // A target without a property takes no change.
    if (name.isEmpty())
        return;
    for (QDeclarativeStateAction &action : actions) {
        if (action.event || !action.property.isValid())
            continue;
        QObject *actionObject = action.property.object();
        // The object and name a change was declared with may differ from those it resolves to; a
        // match on either is accepted.
        QObject *declared = action.specifiedObject ? action.specifiedObject.data() : actionObject;
        if (object && object != actionObject && object != declared)
            continue;
        if (action.property.name() != name && action.specifiedProperty != name)
            continue;
        // One property: the first change that matches.
        m_transitionProperty = action.property;
        // An explicit `to` overrides the value the state asks for.
        m_transitionGoal = m_hasTo ? m_to : action.toValue.toReal();
        modified.append(action.property);
        action.fromValue = m_transitionGoal;
        return;
    }
}

// Returns true if the current run covers the new value, and false if it is not running or moves
// another property. With an explicit `to` the goal stays as it was, yet the value still counts as
// taken.
bool QDeclarativeSteppedAnimation::retarget(const QQmlProperty &property, const QVariant &value)
{
    if (!isRunning() || !m_transitionProperty.isValid() || !(m_transitionProperty == property))
        return false;
    if (!m_hasTo)
        m_transitionGoal = value.toReal();
    // The cast relies on the constructor having installed this type of animator.
    static_cast<QDeclarativeSteppedAnimator *>(qtAnimation())->retarget(m_transitionGoal);
    return true;
}

QQmlProperty QDeclarativeSteppedAnimation::transitionProperty() const
{
    return m_transitionProperty;
}

qreal QDeclarativeSteppedAnimation::transitionGoal() const
{
    return m_transitionGoal;
}

void QDeclarativeSteppedAnimation::aim(Motion &motion) const
{
    // Speed and acceleration are left to subclasses that need them.
    motion.start = motion.position;
}

QObject *QDeclarativeSteppedAnimation::target() const
{
    return m_target;
}

void QDeclarativeSteppedAnimation::setTargetObject(QObject *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

QString QDeclarativeSteppedAnimation::propertyName() const
{
    return m_property;
}

void QDeclarativeSteppedAnimation::setPropertyName(const QString &name)
{
    if (m_property == name)
        return;
    m_property = name;
    Q_EMIT propertyChanged();
}

qreal QDeclarativeSteppedAnimation::from() const
{
    return m_from;
}

void QDeclarativeSteppedAnimation::setFrom(qreal from)
{
    // The flag lets a first assignment of 0 through, although it equals the initial value;
    // otherwise hasFrom() would stay false.
    if (m_hasFrom && qFuzzyCompare(m_from, from))
        return;
    m_from = from;
    m_hasFrom = true;
    Q_EMIT fromChanged();
}

bool QDeclarativeSteppedAnimation::hasFrom() const
{
    return m_hasFrom;
}

qreal QDeclarativeSteppedAnimation::to() const
{
    return m_to;
}

void QDeclarativeSteppedAnimation::setTo(qreal to)
{
    if (m_hasTo && qFuzzyCompare(m_to, to))
        return;
    m_to = to;
    m_hasTo = true;
    Q_EMIT toChanged();
    // A running motion is redirected. An idle one starts by itself only outside a group and with
    // an `on` property; otherwise `to` is just stored for the next run.
    if (isRunning())
        static_cast<QDeclarativeSteppedAnimator *>(qtAnimation())->retarget(to);
    else if (!group() && defaultProperty().isValid())
        start();
}

bool QDeclarativeSteppedAnimation::hasTo() const
{
    return m_hasTo;
}
