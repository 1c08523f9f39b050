/*
 * Turns the errors of Qt's declarative syntax checker into printable strings such as "3:7:
 * description", in the checker's order, so an empty list means the text parsed.
 */
#include "syntaxerrors.h"

#include <qdeclarativesyntaxcheck.h>

namespace SyntaxErrors {

namespace {

QStringList lines(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &e : errors)
        lines << QStringLiteral("%1:%2: %3").arg(e.line()).arg(e.column()).arg(e.description());
    return lines;
}

} // namespace

QStringList ofDocument(const QString &qml)
{
    return lines(QDeclarativeSyntaxCheck::checkDocument(qml));
}

QStringList ofBinding(const QString &expression)
{
    return lines(QDeclarativeSyntaxCheck::checkBinding(expression));
}

} // namespace SyntaxErrors
