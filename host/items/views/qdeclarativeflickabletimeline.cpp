/*
 * Turns the absolute time reported by Qt's animation driver into the milliseconds passed since the
 * last tick and hands those to the callback.
 */
#include "qdeclarativeflickabletimeline_p.h"

QDeclarativeFlickableTimeline::QDeclarativeFlickableTimeline(std::function<void(int)> step,
                                                             QObject *parent)
    : QAbstractAnimation(parent), m_step(std::move(step))
{
}

void QDeclarativeFlickableTimeline::ensureRunning()
{
    if (state() == Running)
        return;
    // A new run counts from zero again; a stale value would make elapsed negative.
    m_lastTime = 0;
    start();
}

void QDeclarativeFlickableTimeline::updateCurrentTime(int currentTime)
{
    const int elapsed = currentTime - m_lastTime;
    m_lastTime = currentTime;
    if (elapsed > 0)
        m_step(elapsed);
}
