/*
 * Registers the state and transition types with the QML engine under the caller's URI. Types that
 * QML can create are registered on each call at version 1.minor, while the two anonymous ones are
 * registered only in the call for minor 0.
 */
#include "qdeclarativeanchoranimation.h"
#include "qdeclarativeanchorchanges.h"
#include "qdeclarativebehavior_p.h"
#include "qdeclarativeparentchange.h"
#include "qdeclarativepropertychanges.h"
#include "qdeclarativepropertychanges_p.h"
#include "qdeclarativestate.h"
#include "qdeclarativestatechangescript.h"
#include "qdeclarativestategroup.h"
#include "qdeclarativestateoperation.h"
#include "qdeclarativestatetypes_p.h"
#include "qdeclarativetransition.h"

#include <QtQml/qqml.h>

void QDeclarativeStateTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeState>(uri, 1, minor, "State");
    qmlRegisterType<QDeclarativeStateGroup>(uri, 1, minor, "StateGroup");
    qmlRegisterType<QDeclarativeTransition>(uri, 1, minor, "Transition");
    qmlRegisterType<QDeclarativeStateChangeScript>(uri, 1, minor, "StateChangeScript");
    qmlRegisterType<QDeclarativeParentChange>(uri, 1, minor, "ParentChange");
    qmlRegisterType<QDeclarativeBehavior>(uri, 1, minor, "Behavior");
    qmlRegisterType<QDeclarativeAnchorChanges>(uri, 1, minor, "AnchorChanges");
    qmlRegisterType<QDeclarativeAnchorAnimation>(uri, 1, minor, "AnchorAnimation");
    // Each registration owns its parser.
    qmlRegisterCustomType<QDeclarativePropertyChanges>(uri, 1, minor, "PropertyChanges",
                                                       new QDeclarativePropertyChangesParser);
    // An anonymous registration takes just the major version, so one call serves all the minors.
    // It makes a type known to the engine without letting QML create it. A caller that leaves out
    // minor 0 leaves these two unregistered.
    if (minor == 0) {
        qmlRegisterAnonymousType<QDeclarativeStateOperation>(uri, 1);
        qmlRegisterAnonymousType<QDeclarativeAnchorSet>(uri, 1);
    }
}
