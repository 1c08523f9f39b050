/*
 * Gives QML a settable pause length; the waiting itself is left to the Qt animation that the
 * constructor hands to the base class.
 */
#ifndef QDECLARATIVEPAUSEANIMATION_H
#define QDECLARATIVEPAUSEANIMATION_H

#include "qdeclarativeabstractanimation.h"

// Waits `duration` milliseconds; a pause between the steps of a SequentialAnimation.
class DECLARATIVEHOST_EXPORT QDeclarativePauseAnimation : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
public:
    explicit QDeclarativePauseAnimation(QObject *parent = nullptr);
    ~QDeclarativePauseAnimation() override;

    int duration() const;
    // A negative value is refused with a warning and the old duration stays; 0 is accepted.
    void setDuration(int duration);

Q_SIGNALS:
    void durationChanged(int duration);

private:
    Q_DISABLE_COPY(QDeclarativePauseAnimation)
    int m_duration = 250;
};

#endif // QDECLARATIVEPAUSEANIMATION_H
