/*
 * Intercepts writes to one property and turns them into animation runs. setTarget() and
 * setAnimation() may come in either order, and write() then chooses between writing directly,
 * ignoring a repeated goal, redirecting the running animation and starting a new run.
 */
#include "qdeclarativeabstractanimation.h"
#include "qdeclarativebehavior_p.h"
#include "qdeclarativestateaction_p.h"

#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlproperty_p.h>

namespace {
// Without the bypass flag the write would come straight back to write(); the other flag keeps a
// binding on the property alive.
const QQmlPropertyData::WriteFlags DirectWrite =
    QQmlPropertyData::BypassInterceptor | QQmlPropertyData::DontRemoveBinding;
} // namespace

QDeclarativeBehavior::QDeclarativeBehavior(QObject *parent) : QObject(parent) { }

QDeclarativeBehavior::~QDeclarativeBehavior() = default;

QDeclarativeAbstractAnimation *QDeclarativeBehavior::animation() const
{
    return m_animation;
}

void QDeclarativeBehavior::setAnimation(QDeclarativeAbstractAnimation *animation)
{
    // The animation can be set once; a second assignment is refused with a warning and the first
    // stays.
    if (m_animation) {
        qmlWarning(this) << tr("Cannot change the animation assigned to a Behavior.");
        return;
    }
    m_animation = animation;
    if (m_animation && m_property.isValid())
        m_animation->setDefaultProperty(m_property);
}

bool QDeclarativeBehavior::enabled() const
{
    return m_enabled;
}

// Does not stop a run in progress: the next write does that when it finds the behavior disabled.
void QDeclarativeBehavior::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void QDeclarativeBehavior::setTarget(const QQmlProperty &property)
{
    m_property = property;
    if (m_animation)
        m_animation->setDefaultProperty(property);
    // The slot is looked up by its name in a string, so renaming it means changing this too. Until
    // it has run, write() does not animate.
    if (QQmlEngine *engine = qmlEngine(this)) {
        QQmlEnginePrivate::get(engine)->registerFinalizeCallback(
            this, metaObject()->indexOfSlot("componentFinalized()"));
    }
}

void QDeclarativeBehavior::componentFinalized()
{
    m_finalized = true;
}

void QDeclarativeBehavior::write(const QVariant &value)
{
    if (!m_enabled || !m_finalized || !m_animation) {
        if (m_animation && m_animation->isRunning())
            m_animation->stop();
        QQmlPropertyPrivate::write(m_property, value, DirectWrite);
        return;
    }
    // A binding that yields the same goal again must not restart the run.
    if (m_animation->isRunning() && value == m_targetValue)
        return;
    // A following animation (Smoothed-, SpringAnimation) takes the new goal as it moves: started
    // over on every value of a property that changes each frame, it would never move.
    if (m_animation->isRunning() && m_animation->retarget(m_property, value)) {
        m_targetValue = value;
        return;
    }
    m_targetValue = value;
    // Mid-run this is the value reached so far: on the way from 0 to 100, a write of 20 at 60 is
    // handed over as a change from 60 to 20.
    const QVariant current = m_property.read();
    if (m_animation->isRunning())
        m_animation->stop();

    // The write is presented as a state change of one property, so the animation's transition()
    // can serve here as well; it reports in `animated` what it took on.
    QDeclarativeStateActions actions;
    QDeclarativeStateAction action;
    action.property = m_property;
    action.fromValue = current;
    action.toValue = value;
    actions.append(action);
    QList<QQmlProperty> animated;
    m_animation->transition(actions, animated, QDeclarativeAbstractAnimation::Forward);
    // An animation that does not take the property leaves it to change at once.
    if (!animated.contains(m_property)) {
        QQmlPropertyPrivate::write(m_property, value, DirectWrite);
        return;
    }
    m_animation->start();
}
