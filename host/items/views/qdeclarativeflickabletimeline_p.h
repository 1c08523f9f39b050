#ifndef QDECLARATIVEFLICKABLETIMELINE_P_H
#define QDECLARATIVEFLICKABLETIMELINE_P_H

#include <QtCore/qabstractanimation.h>

#include <functional>

// The clock a Flickable moves by: an endless animation on Qt's unified timer, so that a flick
// slows down and pauses with every other animation of the scene. Each tick hands the time since
// the previous one, in milliseconds, to `step`.
class QDeclarativeFlickableTimeline : public QAbstractAnimation
{
    Q_OBJECT
public:
    QDeclarativeFlickableTimeline(std::function<void(int)> step, QObject *parent);

    int duration() const override { return -1; }
    // Restarts the clock at zero unless it is already running.
    void ensureRunning();

protected:
    void updateCurrentTime(int currentTime) override;

private:
    Q_DISABLE_COPY(QDeclarativeFlickableTimeline)
    std::function<void(int)> m_step;
    int m_lastTime = 0;
};

#endif // QDECLARATIVEFLICKABLETIMELINE_P_H
