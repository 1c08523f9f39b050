#include "qdeclarativepropertychanges.h"
#include "qdeclarativepropertychanges_p.h"
#include "qdeclarativestate.h"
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
    // Each registration owns its parser.
    qmlRegisterCustomType<QDeclarativePropertyChanges>(uri, 1, minor, "PropertyChanges",
                                                       new QDeclarativePropertyChangesParser);
    if (minor == 0)
        qmlRegisterAnonymousType<QDeclarativeStateOperation>(uri, 1);
}
