#include "qdeclarativeanchorline.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativelayouttypes_p.h"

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
    Q_UNUSED(minor)
}
