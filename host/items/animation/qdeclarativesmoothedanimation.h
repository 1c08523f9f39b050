#ifndef QDECLARATIVESMOOTHEDANIMATION_H
#define QDECLARATIVESMOOTHEDANIMATION_H

#include "qdeclarativesteppedanimation.h"

// Follows `to` at up to `velocity` units a second, speeding up at the start and slowing down
// to stop on it. With `duration` (milliseconds) too, the quicker of the two paces the way; -1
// turns either off. Speeding up and slowing down take at most `maximumEasingTime`
// milliseconds each; with -1 the way is half speeding up, half slowing down.
// `reversingMode` says what a new `to` behind the moving value does.
class DECLARATIVEHOST_EXPORT QDeclarativeSmoothedAnimation : public QDeclarativeSteppedAnimation
{
    Q_OBJECT
    Q_PROPERTY(qreal velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(ReversingMode reversingMode READ reversingMode WRITE setReversingMode NOTIFY
                   reversingModeChanged)
    Q_PROPERTY(int maximumEasingTime READ maximumEasingTime WRITE setMaximumEasingTime NOTIFY
                   maximumEasingTimeChanged)
public:
    // Eased: slows down, then turns; Immediate: turns at once, from speed 0; Sync: jumps to
    // the new `to`.
    enum ReversingMode { Eased, Immediate, Sync };
    Q_ENUM(ReversingMode)

    explicit QDeclarativeSmoothedAnimation(QObject *parent = nullptr);
    ~QDeclarativeSmoothedAnimation() override;

    qreal velocity() const;
    void setVelocity(qreal velocity);
    int duration() const;
    void setDuration(int duration);
    ReversingMode reversingMode() const;
    void setReversingMode(ReversingMode mode);
    int maximumEasingTime() const;
    void setMaximumEasingTime(int time);

    void aim(Motion &motion) const override;
    bool step(Motion &motion) const override;

Q_SIGNALS:
    void velocityChanged();
    void durationChanged();
    void reversingModeChanged();
    void maximumEasingTimeChanged();

private:
    Q_DISABLE_COPY(QDeclarativeSmoothedAnimation)
    qreal m_velocity = 200;
    int m_duration = -1;
    ReversingMode m_reversingMode = Eased;
    int m_maximumEasingTime = -1;
};

#endif // QDECLARATIVESMOOTHEDANIMATION_H
