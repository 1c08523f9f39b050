#ifndef QDECLARATIVEDRAGVELOCITY_P_H
#define QDECLARATIVEDRAGVELOCITY_P_H

#include <QtCore/qglobal.h>

// The speed of a drag along one axis, for the flick its release starts. It is sampled at each
// move that comes later than the last sample (moves at the same time add up), on the clock the
// item moves by.
class QDeclarativeDragVelocity
{
public:
    // A drag that stands still at `time` (ms).
    void start(int time)
    {
        m_velocity = 0;
        m_distance = 0;
        m_time = time;
    }
    // The drag went `distance` on at `time`.
    void add(qreal distance, int time)
    {
        m_distance += distance;
        if (time <= m_time)
            return;
        m_velocity = m_distance * 1000 / (time - m_time);
        m_distance = 0;
        m_time = time;
    }
    // What was sampled so far flicks nothing.
    void stop() { m_velocity = 0; }
    // The speed (distance a second) that a release at `time` flicks with: none after a drag
    // held still for longer than a flick allows.
    qreal releaseVelocity(int time) const { return time - m_time > FlickTimeout ? 0 : m_velocity; }

private:
    // A release this long (ms) after the last sample is a held drag.
    static constexpr int FlickTimeout = 100;

    qreal m_velocity = 0;
    qreal m_distance = 0; // gone since the last sample
    int m_time = 0;
};

#endif // QDECLARATIVEDRAGVELOCITY_P_H
