#include "qdeclarativeforwardingparser_p.h"

QDeclarativeForwardingParser::QDeclarativeForwardingParser(QQmlCustomParser *parser)
    : QQmlCustomParser(parser->flags()), m_parser(parser)
{
}

void QDeclarativeForwardingParser::verifyBindings(
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> &compilationUnit,
    const QList<const QV4::CompiledData::Binding *> &bindings)
{
    lendContext();
    m_parser->clearErrors();
    m_parser->verifyBindings(compilationUnit, bindings);
    // The compiler reads the errors from us.
    const QVector<QQmlError> errors = m_parser->errors();
    m_parser->clearErrors();
    for (const QQmlError &parserError : errors) {
        QV4::CompiledData::Location location;
        location.line = quint32(qMax(parserError.line(), 0));
        location.column = quint32(qMax(parserError.column(), 0));
        error(location, parserError.description());
    }
}

void QDeclarativeForwardingParser::applyBindings(
    QObject *object, const QQmlRefPointer<QV4::ExecutableCompilationUnit> &compilationUnit,
    const QList<const QV4::CompiledData::Binding *> &bindings)
{
    lendContext();
    m_parser->applyBindings(object, compilationUnit, bindings);
}

void QDeclarativeForwardingParser::lendContext()
{
    // The compiler hands the file's imports and engine to the parser it calls, this one; the
    // parser that does the work needs them to resolve type names (ListModel's ListElement).
    static_cast<QQmlCustomParser &>(*m_parser) = static_cast<const QQmlCustomParser &>(*this);
}
