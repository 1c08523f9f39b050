#include "qdeclarativesequentialanimation.h"

#include <QtCore/qsequentialanimationgroup.h>

QDeclarativeSequentialAnimation::QDeclarativeSequentialAnimation(QObject *parent)
    : QDeclarativeAnimationGroup(new QSequentialAnimationGroup, parent)
{
}

QDeclarativeSequentialAnimation::~QDeclarativeSequentialAnimation() = default;
