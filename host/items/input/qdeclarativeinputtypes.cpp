#include "qdeclarativeinputtypes_p.h"
#include "qdeclarativemousearea.h"

#include <QtQml/qqml.h>

void QDeclarativeInputTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeMouseArea>(uri, 1, minor, "MouseArea");
}
