/*
 * Registers the input types with QML under one uri and minor version. Types that QML may not
 * create are still registered, so that their enum names and attached properties can be reached,
 * with the message shown when someone tries to create one.
 */
#include "qdeclarativedrag.h"
#include "qdeclarativefocusscope.h"
#include "qdeclarativeinputtypes_p.h"
#include "qdeclarativekeyevent.h"
#include "qdeclarativekeynavigationattached.h"
#include "qdeclarativekeysattached.h"
#include "qdeclarativemousearea.h"

#include <QtQml/qqml.h>

void QDeclarativeInputTypes::registerTypes(const char *uri, int minor)
{
    // An anonymous type has no QML name to offer in each version, so the call with minor 0
    // registers it and later ones skip it.
    if (minor == 0)
        qmlRegisterAnonymousType<QDeclarativeKeyEvent>(uri, 1);
    qmlRegisterType<QDeclarativeMouseArea>(uri, 1, minor, "MouseArea");
    // For the axis names: `drag.axis: Drag.XAxis`.
    qmlRegisterUncreatableType<QDeclarativeDrag>(
        uri, 1, minor, "Drag",
        QDeclarativeInputTypes::tr("Drag is only available as a MouseArea's drag"));
    qmlRegisterType<QDeclarativeFocusScope>(uri, 1, minor, "FocusScope");
    qmlRegisterUncreatableType<QDeclarativeKeysAttached>(
        uri, 1, minor, "Keys",
        QDeclarativeInputTypes::tr("Keys is only available via attached "
                                   "properties"));
    qmlRegisterUncreatableType<QDeclarativeKeyNavigationAttached>(
        uri, 1, minor, "KeyNavigation",
        QDeclarativeInputTypes::tr("KeyNavigation is only available via attached properties"));
}
