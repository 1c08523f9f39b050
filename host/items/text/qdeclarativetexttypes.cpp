#include "qdeclarativetext.h"
#include "qdeclarativetexttypes_p.h"

#include <QtQml/qqml.h>

void QDeclarativeTextTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeText>(uri, 1, minor, "Text");
}
