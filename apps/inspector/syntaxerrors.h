#ifndef SYNTAXERRORS_H
#define SYNTAXERRORS_H

#include <QtCore/qstringlist.h>

// QML text checked before it is sent, since the program compiles it with no word back: its
// errors as "line:column: description", one a line, none for text that parses.
namespace SyntaxErrors {

QStringList ofDocument(const QString &qml);
QStringList ofBinding(const QString &expression);

} // namespace SyntaxErrors

#endif // SYNTAXERRORS_H
