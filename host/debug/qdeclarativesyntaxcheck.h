#ifndef QDECLARATIVESYNTAXCHECK_H
#define QDECLARATIVESYNTAXCHECK_H

#include "declarativehost_global.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlerror.h>

// Parses QML text the way the engine does, without compiling or creating anything, so that a
// client can tell a person about a typing mistake before the text goes to a running program.
// Only the grammar is checked: types, imports and property names are the program's business.
namespace QDeclarativeSyntaxCheck {

// Errors of a whole QML document (imports and one root object), with 1-based lines and columns
// of the text given; empty when it parses.
DECLARATIVEHOST_EXPORT QList<QQmlError> checkDocument(const QString &qml);

// Errors of what may stand on the right of "name:" in an object: an expression or a block.
// Lines and columns are those of the expression text.
DECLARATIVEHOST_EXPORT QList<QQmlError> checkBinding(const QString &expression);

} // namespace QDeclarativeSyntaxCheck

#endif // QDECLARATIVESYNTAXCHECK_H
