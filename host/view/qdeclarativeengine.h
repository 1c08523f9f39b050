#ifndef QDECLARATIVEENGINE_H
#define QDECLARATIVEENGINE_H

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlerror.h>

// The engine types of the declarative runtime are Qt's QML engine types.
using QDeclarativeEngine = QQmlEngine;
using QDeclarativeComponent = QQmlComponent;
using QDeclarativeContext = QQmlContext;
using QDeclarativeError = QQmlError;

#endif // QDECLARATIVEENGINE_H
