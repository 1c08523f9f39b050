/*
 * Plays its members in order through a QSequentialAnimationGroup, and offers them a transition's
 * changes in the order in which they will run.
 */
#include "qdeclarativesequentialanimation.h"

#include <QtCore/qsequentialanimationgroup.h>

QDeclarativeSequentialAnimation::QDeclarativeSequentialAnimation(QObject *parent)
    : QDeclarativeAnimationGroup(new QSequentialAnimationGroup, parent)
{
}

QDeclarativeSequentialAnimation::~QDeclarativeSequentialAnimation() = default;

void QDeclarativeSequentialAnimation::transition(QDeclarativeStateActions &actions,
                                                 QList<QQmlProperty> &modified,
                                                 TransitionDirection direction)
{
    if (direction == Forward) {
        QDeclarativeAnimationGroup::transition(actions, modified, direction);
        return;
    }
    // The order matters because members share `actions` and `modified`: what one member takes is
    // visible to those asked after it.
    const QList<QDeclarativeAbstractAnimation *> animations = animationList();
    for (int i = animations.count() - 1; i >= 0; --i)
        animations.at(i)->transition(actions, modified, direction);
}
