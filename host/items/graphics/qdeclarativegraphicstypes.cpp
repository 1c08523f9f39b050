/*
 * Registers the graphics elements with QML under the given module and minor version of major
 * version 1.
 */
#include "qdeclarativeanimatedimage.h"
#include "qdeclarativeborderimage.h"
#include "qdeclarativegradient.h"
#include "qdeclarativegradientstop.h"
#include "qdeclarativegraphicstypes_p.h"
#include "qdeclarativeimage.h"
#include "qdeclarativerectangle.h"
#include "qdeclarativescalegrid.h"
#include "qdeclarativesystempalette.h"

#include <QtQml/qqml.h>

void QDeclarativeGraphicsTypes::registerTypes(const char *uri, int minor)
{
    // These registrations depend on no minor version and are made for 0 alone, so a call with 0
    // has to be among the calls for a module.
    if (minor == 0) {
        // Only seen as the type of a group property (`border` of a BorderImage).
        qmlRegisterAnonymousType<QDeclarativeScaleGrid>(uri, 1);
        // Registered without a name, the base class is known to QML but cannot be created in a
        // file.
        qmlRegisterAnonymousType<QDeclarativeImageBase>(uri, 1);
        // Queued connections and signal spies carry the status by value.
        qRegisterMetaType<QDeclarativeImageBase::Status>();
    }
    qmlRegisterType<QDeclarativeRectangle>(uri, 1, minor, "Rectangle");
    qmlRegisterType<QDeclarativeGradient>(uri, 1, minor, "Gradient");
    qmlRegisterType<QDeclarativeGradientStop>(uri, 1, minor, "GradientStop");
    qmlRegisterType<QDeclarativeImage>(uri, 1, minor, "Image");
    qmlRegisterType<QDeclarativeBorderImage>(uri, 1, minor, "BorderImage");
    qmlRegisterType<QDeclarativeAnimatedImage>(uri, 1, minor, "AnimatedImage");
    qmlRegisterType<QDeclarativeSystemPalette>(uri, 1, minor, "SystemPalette");
}
