/*
 * Passes `parent` on to QObject, which then owns the element.
 */
#include "qdeclarativepathelement.h"

QDeclarativePathElement::QDeclarativePathElement(QObject *parent) : QObject(parent) { }
