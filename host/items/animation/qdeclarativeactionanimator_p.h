#ifndef QDECLARATIVEACTIONANIMATOR_P_H
#define QDECLARATIVEACTIONANIMATOR_P_H

#include <QtCore/qabstractanimation.h>

#include <functional>

// A Qt animation of no duration that does one thing each time it starts: PropertyAction's
// write, ScriptAction's script. A sequential group starts every member it passes, also when
// it jumps to its end, so the action is never skipped; rewinding a looping group does not
// start its members and so does not repeat it.
class QDeclarativeActionAnimator : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit QDeclarativeActionAnimator(std::function<void()> action);

    int duration() const override;

protected:
    void updateCurrentTime(int currentTime) override;
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;

private:
    std::function<void()> m_action;
};

#endif // QDECLARATIVEACTIONANIMATOR_P_H
