#include "qdeclarativesyntaxcheck.h"

#include <private/qqmljsast_p.h>
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>

#include <QtCore/qcoreapplication.h>

namespace {

QQmlError errorAt(const QString &description, int line, int column)
{
    QQmlError e;
    e.setDescription(description);
    e.setLine(line);
    e.setColumn(column);
    return e;
}

struct Parsed
{
    QList<QQmlError> errors;
    QQmlJS::AST::UiProgram *program = nullptr;
};

// The parser's nodes live in the engine's pool: the caller keeps the engine while it looks.
Parsed parse(QQmlJS::Engine *engine, const QString &text)
{
    QQmlJS::Lexer lexer(engine);
    lexer.setCode(text, 1, true);
    QQmlJS::Parser parser(engine);
    Parsed result;
    if (parser.parse())
        result.program = parser.ast();
    const QList<QQmlJS::DiagnosticMessage> messages = parser.diagnosticMessages();
    for (const QQmlJS::DiagnosticMessage &m : messages) {
        if (m.isError())
            result.errors << errorAt(m.message, int(m.loc.startLine), int(m.loc.startColumn));
    }
    if (!result.program && result.errors.isEmpty())
        result.errors << errorAt(
            QCoreApplication::translate("QDeclarativeSyntaxCheck", "Syntax error"), 1, 1);
    return result;
}

} // namespace

QList<QQmlError> QDeclarativeSyntaxCheck::checkDocument(const QString &qml)
{
    QQmlJS::Engine engine;
    const Parsed parsed = parse(&engine, qml);
    if (!parsed.errors.isEmpty())
        return parsed.errors;
    if (!parsed.program->members)
        return {errorAt(
            QCoreApplication::translate("QDeclarativeSyntaxCheck", "The text declares no object"),
            1, 1)};
    return {};
}

QList<QQmlError> QDeclarativeSyntaxCheck::checkBinding(const QString &expression)
{
    using namespace QQmlJS::AST;
    if (expression.trimmed().isEmpty())
        return {errorAt(
            QCoreApplication::translate("QDeclarativeSyntaxCheck", "The expression is empty"), 1,
            1)};
    // The expression as the one binding of an object, on the first line so that only columns
    // of that line need shifting back.
    const QString prefix = QStringLiteral("X{p:");
    QQmlJS::Engine engine;
    const Parsed parsed = parse(&engine, prefix + expression + QStringLiteral("\n}"));
    QList<QQmlError> errors = parsed.errors;
    // An error past the expression (the parser wanted more before the closing brace) is at
    // its end.
    const QStringList lines = expression.split(QLatin1Char('\n'));
    for (QQmlError &e : errors) {
        if (e.line() > lines.size()) {
            e.setLine(lines.size());
            e.setColumn(lines.last().size() + (lines.size() == 1 ? int(prefix.size()) : 0) + 1);
        }
        if (e.line() == 1)
            e.setColumn(qMax(1, e.column() - int(prefix.size())));
    }
    if (!errors.isEmpty())
        return errors;
    // Text such as "1 } Item {" parses too, as more than one member: it is not one binding.
    const auto *object = cast<UiObjectDefinition *>(parsed.program->members->member);
    const UiObjectMemberList *members =
        object && object->initializer ? object->initializer->members : nullptr;
    if (parsed.program->members->next || !members || members->next
        || !cast<UiScriptBinding *>(members->member))
        return {errorAt(QCoreApplication::translate("QDeclarativeSyntaxCheck",
                                                    "Not a single expression or block"),
                        1, 1)};
    return {};
}
