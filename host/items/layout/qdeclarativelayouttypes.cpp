#include "qdeclarativeanchorline.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativecolumn.h"
#include "qdeclarativeflow.h"
#include "qdeclarativegrid.h"
#include "qdeclarativelayouttypes_p.h"
#include "qdeclarativepositionerattached.h"
#include "qdeclarativerow.h"

#include <QtQml/qqml.h>

void QDeclarativeLayoutTypes::registerTypes(const char *uri, int minor)
{
    static bool once = false;
    if (!once) {
        once = true;
        // `anchors` is a group, never a type of its own; its lines read as text in the inspector.
        qmlRegisterAnonymousType<QDeclarativeAnchors>(uri, 1);
        qRegisterMetaType<QDeclarativeAnchorLine>("QDeclarativeAnchorLine");
        QMetaType::registerConverter<QDeclarativeAnchorLine, QString>(
            &QDeclarativeAnchorLine::toString);
    }
    qmlRegisterType<QDeclarativeRow>(uri, 1, minor, "Row");
    qmlRegisterType<QDeclarativeColumn>(uri, 1, minor, "Column");
    qmlRegisterType<QDeclarativeGrid>(uri, 1, minor, "Grid");
    qmlRegisterType<QDeclarativeFlow>(uri, 1, minor, "Flow");
    // Only there for its attached properties (`Positioner.index`).
    qmlRegisterUncreatableType<QDeclarativeBasePositioner>(
        uri, 1, minor, "Positioner",
        QDeclarativeLayoutTypes::tr("Positioner is an abstract type that is only available as an "
                                    "attached property."));
}
