/*
 * Registers the animation family with QML under one version of a module. The base goes in as
 * uncreatable, so QML can use Animation as a type, for a property say, but not create one. The
 * others are created by QML itself, which is why each needs a constructor that can be called
 * without arguments.
 */
#include "qdeclarativeanimationtypes_p.h"
#include "qdeclarativecoloranimation.h"
#include "qdeclarativenumberanimation.h"
#include "qdeclarativeparallelanimation.h"
#include "qdeclarativepauseanimation.h"
#include "qdeclarativepropertyaction.h"
#include "qdeclarativerotationanimation.h"
#include "qdeclarativescriptaction.h"
#include "qdeclarativesequentialanimation.h"
#include "qdeclarativesmoothedanimation.h"
#include "qdeclarativespringanimation.h"

#include <QtQml/qqml.h>
#include <private/qqmlvaluetype_p.h>

void QDeclarativeAnimationTypes::registerTypes(const char *uri, int minor)
{
    // The text QML reports when a document tries to create an Animation directly.
    const QString abstractType = tr("Animation is an abstract type");
    qmlRegisterUncreatableType<QDeclarativeAbstractAnimation>(uri, 1, minor, "Animation",
                                                              abstractType);
    qmlRegisterType<QDeclarativePropertyAnimation>(uri, 1, minor, "PropertyAnimation");
    qmlRegisterType<QDeclarativeNumberAnimation>(uri, 1, minor, "NumberAnimation");
    qmlRegisterType<QDeclarativeColorAnimation>(uri, 1, minor, "ColorAnimation");
    qmlRegisterType<QDeclarativePauseAnimation>(uri, 1, minor, "PauseAnimation");
    qmlRegisterType<QDeclarativeSequentialAnimation>(uri, 1, minor, "SequentialAnimation");
    qmlRegisterType<QDeclarativeParallelAnimation>(uri, 1, minor, "ParallelAnimation");
    qmlRegisterType<QDeclarativeRotationAnimation>(uri, 1, minor, "RotationAnimation");
    qmlRegisterType<QDeclarativeSmoothedAnimation>(uri, 1, minor, "SmoothedAnimation");
    qmlRegisterType<QDeclarativeSpringAnimation>(uri, 1, minor, "SpringAnimation");
    qmlRegisterType<QDeclarativePropertyAction>(uri, 1, minor, "PropertyAction");
    qmlRegisterType<QDeclarativeScriptAction>(uri, 1, minor, "ScriptAction");
    // `easing` is a QEasingCurve, which QtQml already knows as a value type (`easing.type`,
    // `easing.amplitude`...); its enumeration, `Easing.InQuad`, QtQml registers per module.
    QQmlValueTypeFactory::registerValueTypes(uri, 1, minor);
}
