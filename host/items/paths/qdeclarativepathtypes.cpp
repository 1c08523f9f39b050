/*
 * Makes the path classes known to the QML engine: the base classes without a name, so that QML
 * cannot create them, and the rest as elements.
 */
#include "qdeclarativepath.h"
#include "qdeclarativepathattribute.h"
#include "qdeclarativepathcubic.h"
#include "qdeclarativepathline.h"
#include "qdeclarativepathpercent.h"
#include "qdeclarativepathquad.h"
#include "qdeclarativepathtypes_p.h"

#include <QtQml/qqml.h>

void QDeclarativePathTypes::registerTypes(const char *uri, int minor)
{
    // The anonymous registrations take no minor version, so a second call, for another minor, has
    // nothing to add to them; the named ones below are needed for each minor.
    static bool once = false;
    if (!once) {
        once = true;
        // The type of a Path's element list; no element of its own.
        qmlRegisterAnonymousType<QDeclarativePathElement>(uri, 1);
        qmlRegisterAnonymousType<QDeclarativeCurve>(uri, 1);
    }
    qmlRegisterType<QDeclarativePath>(uri, 1, minor, "Path");
    qmlRegisterType<QDeclarativePathLine>(uri, 1, minor, "PathLine");
    qmlRegisterType<QDeclarativePathQuad>(uri, 1, minor, "PathQuad");
    qmlRegisterType<QDeclarativePathCubic>(uri, 1, minor, "PathCubic");
    qmlRegisterType<QDeclarativePathAttribute>(uri, 1, minor, "PathAttribute");
    qmlRegisterType<QDeclarativePathPercent>(uri, 1, minor, "PathPercent");
}
