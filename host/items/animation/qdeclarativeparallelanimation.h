#ifndef QDECLARATIVEPARALLELANIMATION_H
#define QDECLARATIVEPARALLELANIMATION_H

#include "qdeclarativeanimationgroup.h"

// Runs the animations declared inside it all at the same time.
class DECLARATIVEHOST_EXPORT QDeclarativeParallelAnimation : public QDeclarativeAnimationGroup
{
    Q_OBJECT
public:
    explicit QDeclarativeParallelAnimation(QObject *parent = nullptr);
    ~QDeclarativeParallelAnimation() override;

private:
    Q_DISABLE_COPY(QDeclarativeParallelAnimation)
};

#endif // QDECLARATIVEPARALLELANIMATION_H
