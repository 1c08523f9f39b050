/*
 * Wraps one Qt animation and mirrors its state for QML. setRunning() and setPaused() only ask the
 * Qt animation to change; the flags QML reads are updated in onStateChanged(), once the Qt
 * animation reports back. Without an animation from setQtAnimation() those requests come to
 * nothing. Between classBegin() and componentComplete() a start is only remembered, and an
 * animation in a group refuses direct control altogether.
 */
#include "qdeclarativeabstractanimation.h"
#include "qdeclarativeanimationgroup.h"

#include <QtCore/qabstractanimation.h>
#include <QtQml/qqmlinfo.h>

QDeclarativeAbstractAnimation::QDeclarativeAbstractAnimation(QObject *parent) : QObject(parent) { }

// A group's Qt animation deletes its members' Qt animations with itself. The QPointer is then
// already null here, so nothing is deleted twice.
QDeclarativeAbstractAnimation::~QDeclarativeAbstractAnimation()
{
    // Inside a group the Qt animation belongs to the group's; deleting it also takes it out.
    // Disconnect first: stopping a running animation while we are half destroyed must not call
    // back into us.
    if (m_animation) {
        m_animation->disconnect(this);
        delete m_animation.data();
    }
}

void QDeclarativeAbstractAnimation::setQtAnimation(QAbstractAnimation *animation)
{
    Q_ASSERT(!m_animation);
    m_animation = animation;
    animation->setParent(this);
    animation->setLoopCount(m_loops);
    connect(animation, &QAbstractAnimation::stateChanged, this,
            &QDeclarativeAbstractAnimation::onStateChanged);
}

QAbstractAnimation *QDeclarativeAbstractAnimation::qtAnimation() const
{
    return m_animation;
}

void QDeclarativeAbstractAnimation::transition(QDeclarativeStateActions &, QList<QQmlProperty> &,
                                               TransitionDirection)
{
}

bool QDeclarativeAbstractAnimation::retarget(const QQmlProperty &property, const QVariant &value)
{
    Q_UNUSED(property)
    Q_UNUSED(value)
    return false;
}

QQmlProperty QDeclarativeAbstractAnimation::defaultProperty() const
{
    return m_defaultProperty;
}

void QDeclarativeAbstractAnimation::setDefaultProperty(const QQmlProperty &property)
{
    m_defaultProperty = property;
}

QDeclarativeAnimationGroup *QDeclarativeAbstractAnimation::group() const
{
    return m_group;
}

// Only records the group. Moving the Qt animation into the group's is up to the caller.
void QDeclarativeAbstractAnimation::setGroup(QDeclarativeAnimationGroup *group)
{
    m_group = group;
}

bool QDeclarativeAbstractAnimation::isRunning() const
{
    return m_running;
}

void QDeclarativeAbstractAnimation::setRunning(bool running)
{
    if (m_group) {
        qmlWarning(this) << tr("setRunning() cannot be used on non-root animation nodes.");
        return;
    }
    if (!m_componentComplete) {
        // The last request before completion wins: a false written after a true cancels the
        // pending start.
        m_startWhenComplete = running;
        return;
    }
    if (!m_animation)
        return;
    // A paused animation is not Stopped, so asking it to run changes nothing; only
    // setPaused(false) gets it going again.
    if (running && m_animation->state() == QAbstractAnimation::Stopped)
        m_animation->start();
    else if (!running)
        m_animation->stop();
}

bool QDeclarativeAbstractAnimation::isPaused() const
{
    return m_paused;
}

void QDeclarativeAbstractAnimation::setPaused(bool paused)
{
    if (m_group) {
        qmlWarning(this) << tr("setPaused() cannot be used on non-root animation nodes.");
        return;
    }
    if (!m_animation)
        return;
    if (paused && m_animation->state() == QAbstractAnimation::Running)
        m_animation->pause();
    else if (!paused && m_animation->state() == QAbstractAnimation::Paused)
        m_animation->resume();
}

int QDeclarativeAbstractAnimation::loops() const
{
    return m_loops;
}

void QDeclarativeAbstractAnimation::setLoops(int loops)
{
    // Every negative count is stored as -1, so setLoops(-5) followed by setLoops(-1) signals one
    // change at most.
    if (loops < 0)
        loops = Infinite;
    if (m_loops == loops)
        return;
    m_loops = loops;
    if (m_animation)
        m_animation->setLoopCount(loops);
    Q_EMIT loopCountChanged(loops);
}

void QDeclarativeAbstractAnimation::start()
{
    setRunning(true);
}

void QDeclarativeAbstractAnimation::stop()
{
    setRunning(false);
}

void QDeclarativeAbstractAnimation::pause()
{
    setPaused(true);
}

void QDeclarativeAbstractAnimation::resume()
{
    setPaused(false);
}

void QDeclarativeAbstractAnimation::restart()
{
    // The stop is needed because setRunning(true) ignores an animation that is not stopped. Before
    // completion the pair just leaves the start pending.
    stop();
    start();
}

void QDeclarativeAbstractAnimation::complete()
{
    if (m_group || !m_animation || m_animation->state() == QAbstractAnimation::Stopped)
        return;
    if (m_animation->loopCount() < 0) {
        // A loop for ever has no end: end the current round instead.
        m_animation->setLoopCount(m_animation->currentLoop() + 1);
        // With a duration of 250 and currentLoop() at 2, the count is now 3 and the total 750, a
        // time the animation can be set to. With an endless count the total would be -1.
        m_animation->setCurrentTime(m_animation->totalDuration());
        // Put the endless count back, or the next start would end after those few rounds.
        m_animation->setLoopCount(m_loops);
        return;
    }
    m_animation->setCurrentTime(m_animation->totalDuration());
}

void QDeclarativeAbstractAnimation::classBegin()
{
    m_componentComplete = false;
}

void QDeclarativeAbstractAnimation::componentComplete()
{
    m_componentComplete = true;
    if (m_startWhenComplete) {
        // Cleared first, so that one request leads to one start.
        m_startWhenComplete = false;
        setRunning(true);
    }
}

void QDeclarativeAbstractAnimation::setTarget(const QQmlProperty &property)
{
    setDefaultProperty(property);
    // `Animation on property` runs without being told to.
    setRunning(true);
}

void QDeclarativeAbstractAnimation::onStateChanged()
{
    // Paused counts as running. Each flag is stored before its signal goes out, so a handler reads
    // the new value.
    const QAbstractAnimation::State state = m_animation->state();
    const bool running = state != QAbstractAnimation::Stopped;
    const bool paused = state == QAbstractAnimation::Paused;
    if (paused != m_paused) {
        m_paused = paused;
        Q_EMIT pausedChanged(paused);
    }
    // Going from Running to Paused gives pausedChanged(true) alone. Stopping from Paused gives
    // pausedChanged(false), then completed() for a top-level animation, then
    // runningChanged(false).
    if (running != m_running) {
        m_running = running;
        // Only a top-level animation starts and completes in its own right.
        if (!m_group) {
            if (running)
                Q_EMIT started();
            else
                Q_EMIT completed();
        }
        Q_EMIT runningChanged(running);
    }
}
