/*
 * Supplies the QParallelAnimationGroup that the base class takes over and fills with the members.
 */
#include "qdeclarativeparallelanimation.h"

#include <QtCore/qparallelanimationgroup.h>

QDeclarativeParallelAnimation::QDeclarativeParallelAnimation(QObject *parent)
    : QDeclarativeAnimationGroup(new QParallelAnimationGroup, parent)
{
}

QDeclarativeParallelAnimation::~QDeclarativeParallelAnimation() = default;
