#ifndef QDECLARATIVESEQUENTIALANIMATION_H
#define QDECLARATIVESEQUENTIALANIMATION_H

#include "qdeclarativeanimationgroup.h"

// Runs the animations declared inside it one after the other.
class DECLARATIVEHOST_EXPORT QDeclarativeSequentialAnimation : public QDeclarativeAnimationGroup
{
    Q_OBJECT
public:
    explicit QDeclarativeSequentialAnimation(QObject *parent = nullptr);
    ~QDeclarativeSequentialAnimation() override;

    // Backwards, the last member runs first, so it is the first to select its properties.
    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

private:
    Q_DISABLE_COPY(QDeclarativeSequentialAnimation)
};

#endif // QDECLARATIVESEQUENTIALANIMATION_H
