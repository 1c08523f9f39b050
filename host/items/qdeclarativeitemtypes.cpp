#include "qdeclarativeitemtypes.h"
#include "qdeclarativecoloranimation.h"
#include "qdeclarativecolorprovider_p.h"
#include "qdeclarativeimage.h"
#include "qdeclarativeitem.h"
#include "qdeclarativemousearea.h"
#include "qdeclarativemouseevent.h"
#include "qdeclarativenumberanimation.h"
#include "qdeclarativeparallelanimation.h"
#include "qdeclarativepauseanimation.h"
#include "qdeclarativepen.h"
#include "qdeclarativerectangle.h"
#include "qdeclarativesequentialanimation.h"
#include "qdeclarativetext.h"
#include "qdeclarativevaluetypeprovider_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcomponent.h>
#include <private/qqmlcomponentattached_p.h>
#include <private/qgraphicsitem_p.h>
#include <private/qqmltimer_p.h>
#include <QtWidgets/qgraphicseffect.h>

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

template<int Minor> void registerVersion()
{
    const char *uri = ModuleName;
    qmlRegisterType<QDeclarativeItem>(uri, 1, Minor, "Item");
    qmlRegisterType<QDeclarativeRectangle>(uri, 1, Minor, "Rectangle");
    qmlRegisterType<QDeclarativeText>(uri, 1, Minor, "Text");
    qmlRegisterType<QDeclarativeImage>(uri, 1, Minor, "Image");
    qmlRegisterType<QDeclarativeMouseArea>(uri, 1, Minor, "MouseArea");
    // QtQml's own Component, QtObject and Timer live in another module; a file that imports
    // only us must still find them.
    qmlRegisterType<QQmlComponent>(uri, 1, Minor, "Component");
    qmlRegisterType<QObject>(uri, 1, Minor, "QtObject");
    qmlRegisterType<QQmlTimer>(uri, 1, Minor, "Timer");

    const QString abstractType = QDeclarativeItemTypes::tr("Animation is an abstract type");
    qmlRegisterUncreatableType<QDeclarativeAbstractAnimation>(uri, 1, Minor, "Animation",
                                                              abstractType);
    qmlRegisterType<QDeclarativePropertyAnimation>(uri, 1, Minor, "PropertyAnimation");
    qmlRegisterType<QDeclarativeNumberAnimation>(uri, 1, Minor, "NumberAnimation");
    qmlRegisterType<QDeclarativeColorAnimation>(uri, 1, Minor, "ColorAnimation");
    qmlRegisterType<QDeclarativePauseAnimation>(uri, 1, Minor, "PauseAnimation");
    qmlRegisterType<QDeclarativeSequentialAnimation>(uri, 1, Minor, "SequentialAnimation");
    qmlRegisterType<QDeclarativeParallelAnimation>(uri, 1, Minor, "ParallelAnimation");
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

    // Two properties every item inherits from QGraphicsObject have types nobody registers; the
    // engine debugger reads every property of every object and would complain about each item.
    qRegisterMetaType<QGraphicsEffect *>("QGraphicsEffect*");
    qRegisterMetaType<QDeclarativeListProperty<QGraphicsObject>>(
            "QDeclarativeListProperty<QGraphicsObject>");

    QQmlPrivate::RegisterAutoParent autoParent = {0, &parentItem};
    QQmlPrivate::qmlregister(QQmlPrivate::AutoParentRegistration, &autoParent);

    registerVersion<0>();
    registerVersion<1>();
}
