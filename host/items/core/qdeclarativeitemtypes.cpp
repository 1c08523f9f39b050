#include "qdeclarativeitemtypes.h"
#include "qdeclarativeanimationgroup.h"
#include "qdeclarativeanimationtypes_p.h"
#include "qdeclarativecolorprovider_p.h"
#include "qdeclarativedynamictypes_p.h"
#include "qdeclarativeflipable.h"
#include "qdeclarativegraphicstypes_p.h"
#include "qdeclarativeinputtypes_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativelayouttypes_p.h"
#include "qdeclarativemodeltypes_p.h"
#include "qdeclarativemouseevent.h"
#include "qdeclarativepathtypes_p.h"
#include "qdeclarativepen.h"
#include "qdeclarativeqmltypes_p.h"
#include "qdeclarativestatetypes_p.h"
#include "qdeclarativetexttypes_p.h"
#include "qdeclarativetranslate.h"
#include "qdeclarativevaluetypeprovider_p.h"
#include "qdeclarativeviewstypes_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcomponent.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtWidgets/qgraphicstransform.h>
#include <private/qgraphicsitem_p.h>
#include <private/qqmlcomponentattached_p.h>
#include <private/qqmltimer_p.h>

namespace {

const char ModuleName[] = "QtQuick";

// Component.createObject(parent) and Qt.createQmlObject(..., parent) ask this how to attach a new
// object: an item made under an item becomes its child item, so that it shows.
QQmlPrivate::AutoParentResult parentItem(QObject *object, QObject *parent)
{
    auto *graphicsObject = qobject_cast<QGraphicsObject *>(object);
    if (!graphicsObject)
        return QQmlPrivate::IncompatibleObject;
    auto *parentObject = qobject_cast<QGraphicsObject *>(parent);
    if (!parentObject)
        return QQmlPrivate::IncompatibleParent;
    graphicsObject->setParentItem(parentObject);
    return QQmlPrivate::Parented;
}

void registerVersion(int minor)
{
    const char *uri = ModuleName;
    qmlRegisterType<QDeclarativeItem>(uri, 1, minor, "Item");
    // QtQml's own Component, QtObject and Timer live in another module; a file that imports
    // only us must still find them.
    qmlRegisterType<QQmlComponent>(uri, 1, minor, "Component");
    qmlRegisterType<QObject>(uri, 1, minor, "QtObject");
    qmlRegisterType<QQmlTimer>(uri, 1, minor, "Timer");
    // An item's `transform` list: Qt's rotation and scale, our translation.
    qmlRegisterType<QGraphicsRotation>(uri, 1, minor, "Rotation");
    qmlRegisterType<QGraphicsScale>(uri, 1, minor, "Scale");
    qmlRegisterType<QDeclarativeTranslate>(uri, 1, minor, "Translate");
    qmlRegisterType<QDeclarativeFlipable>(uri, 1, minor, "Flipable");

    QDeclarativeGraphicsTypes::registerTypes(uri, minor);
    QDeclarativeTextTypes::registerTypes(uri, minor);
    QDeclarativeInputTypes::registerTypes(uri, minor);
    QDeclarativeAnimationTypes::registerTypes(uri, minor);
    QDeclarativeStateTypes::registerTypes(uri, minor);
    QDeclarativeLayoutTypes::registerTypes(uri, minor);
    QDeclarativeQmlTypes::registerTypes(uri, minor);
    QDeclarativeModelTypes::registerTypes(uri, minor);
    QDeclarativePathTypes::registerTypes(uri, minor);
    QDeclarativeViewsTypes::registerTypes(uri, minor);
    QDeclarativeDynamicTypes::registerTypes(uri, minor);
}

} // namespace

const char *QDeclarativeItemTypes::moduleName()
{
    return ModuleName;
}

void QDeclarativeItemTypes::registerTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // QtQml keeps both providers for the rest of the process.
    QQml_setColorProvider(new QDeclarativeColorProvider);
    QQml_addValueTypeProvider(new QDeclarativeValueTypeProvider);

    // Types that only appear as property or argument types (`border`, a handler's `mouse`).
    qmlRegisterAnonymousType<QDeclarativePen>(ModuleName, 1);
    qmlRegisterAnonymousType<QDeclarativeMouseEvent>(ModuleName, 1);
    qmlRegisterAnonymousType<QDeclarativeAnimationGroup>(ModuleName, 1);
    qmlRegisterAnonymousType<QGraphicsTransform>(ModuleName, 1);

    // Two properties every item inherits from QGraphicsObject have types nobody registers; the
    // engine debugger reads every property of every object and would complain about each item.
    qRegisterMetaType<QGraphicsEffect *>("QGraphicsEffect*");
    qRegisterMetaType<QDeclarativeListProperty<QGraphicsObject>>(
        "QDeclarativeListProperty<QGraphicsObject>");

    QQmlPrivate::RegisterAutoParent autoParent = {0, &parentItem};
    QQmlPrivate::qmlregister(QQmlPrivate::AutoParentRegistration, &autoParent);

    registerVersion(0);
    registerVersion(1);
}
