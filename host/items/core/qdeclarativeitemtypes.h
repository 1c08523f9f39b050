#ifndef QDECLARATIVEITEMTYPES_H
#define QDECLARATIVEITEMTYPES_H

#include "declarativehost_global.h"

#include <QtCore/qcoreapplication.h>

// The QML module of our items: "QtQuick" 1.0 and 1.1.
class DECLARATIVEHOST_EXPORT QDeclarativeItemTypes
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeItemTypes)
public:
    // Registers the types and installs QML's color and value-type support for QColor and QFont.
    // Only the first call does anything. Call it before the first engine exists: the engine
    // looks the value types up once.
    static void registerTypes();
    // The module's name, "QtQuick".
    static const char *moduleName();

private:
    QDeclarativeItemTypes() = delete;
};

#endif // QDECLARATIVEITEMTYPES_H
