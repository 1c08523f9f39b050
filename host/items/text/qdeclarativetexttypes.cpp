/*
 * Makes the text items, the validators, the font loader and the font enumerations known to the QML
 * engine, under one uri and the minor version that the caller passes.
 */
#include "qdeclarativefontloader.h"
#include "qdeclarativefontvaluetype_p.h"
#include "qdeclarativetext.h"
#include "qdeclarativetextedit.h"
#include "qdeclarativetextinput.h"
#include "qdeclarativetexttypes_p.h"

#include <QtGui/qvalidator.h>
#include <QtQml/qqml.h>

// QValidator is abstract, so it gets no element name and only lets properties hold a validator.
// That registration takes just the major version, which is why it is left to the call with minor
// 0.
void QDeclarativeTextTypes::registerTypes(const char *uri, int minor)
{
    qmlRegisterType<QDeclarativeText>(uri, 1, minor, "Text");
    qmlRegisterType<QDeclarativeTextInput>(uri, 1, minor, "TextInput");
    qmlRegisterType<QDeclarativeTextEdit>(uri, 1, minor, "TextEdit");
    // Qt's own validators are the elements: their properties are those QML documents.
    if (minor == 0)
        qmlRegisterAnonymousType<QValidator>(uri, 1);
    qmlRegisterType<QIntValidator>(uri, 1, minor, "IntValidator");
    qmlRegisterType<QDoubleValidator>(uri, 1, minor, "DoubleValidator");
    qmlRegisterType<QRegExpValidator>(uri, 1, minor, "RegExpValidator");
    qmlRegisterType<QDeclarativeFontLoader>(uri, 1, minor, "FontLoader");
    // `font.weight: Font.Bold`, `font.capitalization: Font.AllUppercase`.
    qmlRegisterUncreatableMetaObject(QDeclarativeFontValueType::staticMetaObject, uri, 1, minor,
                                     "Font", tr("Font only holds the enumerations of a font"));
}
