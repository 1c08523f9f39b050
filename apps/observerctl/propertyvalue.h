#ifndef PROPERTYVALUE_H
#define PROPERTYVALUE_H

#include <QtCore/qjsonvalue.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

// Property values as the engine debugger sends them (numbers, strings, colours, points, lists
// ...), turned into text and JSON, and compared with what a user typed.
namespace PropertyValue {

// "40", "\"hello\"", "#ff0000", "10,20", "[1, 2]"; typeName is the property's type.
QString toText(const QVariant &value, const QString &typeName = QString());
QJsonValue toJson(const QVariant &value);

// The text, read as QML reads a value of the property's type, is the value.
bool sameValue(const QVariant &value, const QString &text, const QString &typeName);
// The text can be read as a value of the property's type.
bool converts(const QString &text, const QVariant &value, const QString &typeName);

} // namespace PropertyValue

#endif // PROPERTYVALUE_H
