/*
 * Builds an item that is marked as a focus scope from construction on.
 */
#include "qdeclarativefocusscope.h"

QDeclarativeFocusScope::QDeclarativeFocusScope(QDeclarativeItem *parent) : QDeclarativeItem(parent)
{
    setFocusScope();
}

QDeclarativeFocusScope::~QDeclarativeFocusScope() = default;
