#ifndef QDECLARATIVEFORWARDINGPARSER_P_H
#define QDECLARATIVEFORWARDINGPARSER_P_H

#include <private/qqmlcustomparser_p.h>

// Lends a type registered by QtQml (Connections, with its `onSignal:` handlers, ListModel with
// its ListElements) its custom parser under a second name. Each registration owns and deletes its parser, so a second
// registration gets this stand-in instead of Qt's parser itself.
class QDeclarativeForwardingParser : public QQmlCustomParser
{
public:
    explicit QDeclarativeForwardingParser(QQmlCustomParser *parser);

    void verifyBindings(const QQmlRefPointer<QV4::ExecutableCompilationUnit> &compilationUnit,
                        const QList<const QV4::CompiledData::Binding *> &bindings) override;
    void applyBindings(QObject *object,
                       const QQmlRefPointer<QV4::ExecutableCompilationUnit> &compilationUnit,
                       const QList<const QV4::CompiledData::Binding *> &bindings) override;

private:
    Q_DISABLE_COPY(QDeclarativeForwardingParser)
    void lendContext();
    QQmlCustomParser *m_parser;
};

#endif // QDECLARATIVEFORWARDINGPARSER_P_H
