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

private:
    Q_DISABLE_COPY(QDeclarativeSequentialAnimation)
};

#endif // QDECLARATIVESEQUENTIALANIMATION_H
