#ifndef QDECLARATIVEPROPERTYCHANGES_P_H
#define QDECLARATIVEPROPERTYCHANGES_P_H

#include "qdeclarativepropertychanges.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlproperty.h>
#include <private/qqmlcustomparser_p.h>
#include <private/qv4executablecompilationunit_p.h>

class QDeclarativeReplaceSignalHandler;

// The QML compiler hands every binding of a PropertyChanges that is not one of its own
// properties (`x: 10`, `border.width: 2`, `onClicked: ...`) to this parser; they are decoded
// when the state is first entered, against the target the PropertyChanges has by then.
class QDeclarativePropertyChangesParser : public QQmlCustomParser
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativePropertyChanges)
public:
    QDeclarativePropertyChangesParser();

    void verifyBindings(const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
                        const QList<const QV4::CompiledData::Binding *> &bindings) override;
    void applyBindings(QObject *object, const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
                       const QList<const QV4::CompiledData::Binding *> &bindings) override;

private:
    void verify(const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
                const QV4::CompiledData::Binding *binding);
};

class QDeclarativePropertyChangesPrivate
{
public:
    explicit QDeclarativePropertyChangesPrivate(QDeclarativePropertyChanges *changes) : q(changes)
    {
    }
    ~QDeclarativePropertyChangesPrivate();

    struct Expression
    {
        QString name;
        QString source;
        QString url;
        quint16 line = 0;
        quint16 column = 0;
    };

    void decode();
    void decodeBinding(const QString &prefix, const QV4::CompiledData::Binding *binding);
    // The target's property `name`, with a warning when there is none to change.
    QQmlProperty property(const QString &name) const;
    void clearSignalHandlers();

    QDeclarativePropertyChanges *q;
    QPointer<QObject> object;
    bool restoreEntryValues = true;
    bool isExplicit = false;
    // What the compiler handed over, kept until decoded.
    QQmlRefPointer<QV4::ExecutableCompilationUnit> unit;
    QList<const QV4::CompiledData::Binding *> bindings;
    bool decoded = true;
    // The decoded changes: values, binding sources, and the handlers of `on<Signal>`. The
    // signal handlers are built for the target the PropertyChanges had when decoding.
    QList<QPair<QString, QVariant>> values;
    QList<Expression> expressions;
    QList<QPair<QString, Expression>> handlerSources;
    QList<QDeclarativeReplaceSignalHandler *> signalHandlers;
    QPointer<QObject> signalHandlersObject;
};

#endif // QDECLARATIVEPROPERTYCHANGES_P_H
