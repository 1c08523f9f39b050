#include "qdeclarativeanimationtypes_p.h"
#include "qdeclarativecoloranimation.h"
#include "qdeclarativenumberanimation.h"
#include "qdeclarativeparallelanimation.h"
#include "qdeclarativepauseanimation.h"
#include "qdeclarativesequentialanimation.h"

#include <QtQml/qqml.h>

void QDeclarativeAnimationTypes::registerTypes(const char *uri, int minor)
{
    const QString abstractType = tr("Animation is an abstract type");
    qmlRegisterUncreatableType<QDeclarativeAbstractAnimation>(uri, 1, minor, "Animation",
                                                              abstractType);
    qmlRegisterType<QDeclarativePropertyAnimation>(uri, 1, minor, "PropertyAnimation");
    qmlRegisterType<QDeclarativeNumberAnimation>(uri, 1, minor, "NumberAnimation");
    qmlRegisterType<QDeclarativeColorAnimation>(uri, 1, minor, "ColorAnimation");
    qmlRegisterType<QDeclarativePauseAnimation>(uri, 1, minor, "PauseAnimation");
    qmlRegisterType<QDeclarativeSequentialAnimation>(uri, 1, minor, "SequentialAnimation");
    qmlRegisterType<QDeclarativeParallelAnimation>(uri, 1, minor, "ParallelAnimation");
}
