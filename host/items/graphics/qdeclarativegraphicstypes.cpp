#include "qdeclarativegraphicstypes_p.h"
#include "qdeclarativeimage.h"
#include "qdeclarativerectangle.h"

#include <QtQml/qqml.h>

void QDeclarativeGraphicsTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeRectangle>(uri, 1, minor, "Rectangle");
    qmlRegisterType<QDeclarativeImage>(uri, 1, minor, "Image");
}
