/*
 * Turns the bindings written inside a PropertyChanges into state actions. While the QML is
 * compiled, the parser rejects nested objects; when the object is created, it just stores the raw
 * bindings and the compilation unit they point into. The first actions() call decodes these into
 * plain values, handler sources and binding expressions, keyed by dotted names. Names are resolved
 * against the target set at the time of the call, and the resulting actions come out in the order
 * values, handlers, expressions. Handler objects are kept between calls for as long as the target
 * stays the same, while bindings are created anew.
 */
#include "qdeclarativepropertychanges.h"
#include "qdeclarativepropertychanges_p.h"
#include "qdeclarativereplacesignalhandler_p.h"
#include "qdeclarativestateaction_p.h"

#include <QtCore/qmetaobject.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlproperty_p.h>

// The two flags let attached properties and signal handlers through to this parser, which would
// otherwise be refused by the compiler.
QDeclarativePropertyChangesParser::QDeclarativePropertyChangesParser()
    : QQmlCustomParser(AcceptsAttachedProperties | AcceptsSignalHandlers)
{
}

// Walks the binding tree depth first, so an object hidden inside a group is rejected just like one
// at the top level.
void QDeclarativePropertyChangesParser::verify(
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
    const QV4::CompiledData::Binding *binding)
{
    if (binding->type == QV4::CompiledData::Binding::Type_Object) {
        error(unit->objectAt(binding->value.objectIndex),
              tr("PropertyChanges does not support creating state-specific objects."));
        return;
    }
    // Grouped and attached bindings carry no value of their own: their object index leads to an
    // object whose binding table holds the members.
    if (binding->type == QV4::CompiledData::Binding::Type_AttachedProperty
        || binding->type == QV4::CompiledData::Binding::Type_GroupProperty) {
        const QV4::CompiledData::Object *group = unit->objectAt(binding->value.objectIndex);
        const QV4::CompiledData::Binding *member = group->bindingTable();
        for (quint32 i = 0; i < group->nBindings; ++i, ++member)
            verify(unit, member);
    }
}

void QDeclarativePropertyChangesParser::verifyBindings(
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
    const QList<const QV4::CompiledData::Binding *> &bindings)
{
    for (const QV4::CompiledData::Binding *binding : bindings)
        verify(unit, binding);
}

// The bindings are pointers into the unit's data, so the unit has to be stored with them to keep
// them valid. Decoding waits for actions(), because the target may not have been set yet. Clearing
// the flag is what makes decode() do its work; it starts out true for objects that got no
// bindings.
void QDeclarativePropertyChangesParser::applyBindings(
    QObject *object, const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit,
    const QList<const QV4::CompiledData::Binding *> &bindings)
{
    auto *changes = static_cast<QDeclarativePropertyChanges *>(object);
    changes->d->unit = unit;
    changes->d->bindings = bindings;
    changes->d->decoded = false;
}

QDeclarativePropertyChangesPrivate::~QDeclarativePropertyChangesPrivate()
{
    // The private object owns the handlers; the actions returned by actions() refer to the same
    // instances.
    qDeleteAll(signalHandlers);
}

static bool isHandlerName(const QString &name)
{
    // The length is tested first because at(2) needs a third character. "onClicked" passes, "once"
    // fails on its lower-case c, and "on" is too short.
    return name.length() >= 3 && name.startsWith(QLatin1String("on")) && name.at(2).isUpper();
}

// Flattens one binding into the decoded lists. Members of a group recurse with the group's name
// and a dot as prefix, so width inside border is stored as "border.width".
void QDeclarativePropertyChangesPrivate::decodeBinding(const QString &prefix,
                                                       const QV4::CompiledData::Binding *binding)
{
    const QString name = prefix + unit->stringAt(binding->propertyNameIndex);
    switch (binding->type) {
    case QV4::CompiledData::Binding::Type_AttachedProperty:
    case QV4::CompiledData::Binding::Type_GroupProperty: {
        const QV4::CompiledData::Object *group = unit->objectAt(binding->value.objectIndex);
        const QV4::CompiledData::Binding *member = group->bindingTable();
        for (quint32 i = 0; i < group->nBindings; ++i, ++member)
            decodeBinding(name + QLatin1Char('.'), member);
        return;
    }
    case QV4::CompiledData::Binding::Type_Script: {
        Expression expression;
        expression.name = name;
        expression.source = unit->bindingValueAsScriptString(binding);
        expression.url = unit->finalUrlString();
        expression.line = quint16(binding->location.line);
        expression.column = quint16(binding->location.column);
        // The last segment alone decides. "Keys.onPressed" is cut after the dot and gives
        // "onPressed"; in "onClicked" lastIndexOf() returns -1, so the cut starts at 0 and keeps
        // the whole name.
        if (isHandlerName(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1)))
            handlerSources.append(qMakePair(name, expression));
        else
            expressions.append(expression);
        return;
    }
    case QV4::CompiledData::Binding::Type_Boolean:
        values.append(qMakePair(name, QVariant(binding->valueAsBoolean())));
        return;
    case QV4::CompiledData::Binding::Type_Number: {
        // A number without a fraction is stored as an int and others as a double: 10 becomes int
        // 10, while 2.5 stays 2.5.
        const double number = unit->bindingValueAsNumber(binding);
        values.append(qMakePair(
            name, double(int(number)) == number ? QVariant(int(number)) : QVariant(number)));
        return;
    }
    // Translations are stored as the string obtained here. As decoding happens once, later
    // actions() calls reuse that text.
    case QV4::CompiledData::Binding::Type_String:
    case QV4::CompiledData::Binding::Type_Translation:
    case QV4::CompiledData::Binding::Type_TranslationById:
        values.append(qMakePair(name, QVariant(unit->bindingValueAsString(binding))));
        return;
    case QV4::CompiledData::Binding::Type_Null:
        // A typed null object pointer is stored, since an invalid QVariant would not say that null
        // was assigned.
        values.append(qMakePair(name, QVariant::fromValue(static_cast<QObject *>(nullptr))));
        return;
    default:
        return;
    }
}

// Runs once per applyBindings(); later calls return at once and the decoded lists are reused for
// each entry into the state.
void QDeclarativePropertyChangesPrivate::decode()
{
    if (decoded)
        return;
    for (const QV4::CompiledData::Binding *binding : qAsConst(bindings))
        decodeBinding(QString(), binding);
    // The pointers are dropped before the unit reference, because releasing the unit may free the
    // data they point to.
    bindings.clear();
    unit = QQmlRefPointer<QV4::ExecutableCompilationUnit>();
    decoded = true;
}

// Looks the name up in the context of the PropertyChanges, so attached type names resolve through
// the imports of its own file. An invalid result means that the warning has been given and the
// caller just skips the change.
QQmlProperty QDeclarativePropertyChangesPrivate::property(const QString &name) const
{
    QQmlProperty property(object, name, qmlContext(q));
    if (!property.isValid()) {
        qmlWarning(q) << QDeclarativePropertyChanges::tr(
                             "Cannot assign to non-existent property \"%1\"")
                             .arg(name);
        return QQmlProperty();
    }
    // Signals must leave before the next check, since isWritable() is false for them and handlers
    // would be reported as read-only.
    if (property.type() & QQmlProperty::SignalProperty)
        return property;
    if (!property.isWritable()) {
        qmlWarning(q) << QDeclarativePropertyChanges::tr(
                             "Cannot assign to read-only property \"%1\"")
                             .arg(name);
        return QQmlProperty();
    }
    return property;
}

void QDeclarativePropertyChangesPrivate::clearSignalHandlers()
{
    qDeleteAll(signalHandlers);
    signalHandlers.clear();
}

QDeclarativePropertyChanges::QDeclarativePropertyChanges(QObject *parent)
    : QDeclarativeStateOperation(parent), d(new QDeclarativePropertyChangesPrivate(this))
{
}

// Defined here because QScopedPointer needs the complete private type to delete it.
QDeclarativePropertyChanges::~QDeclarativePropertyChanges() = default;

QObject *QDeclarativePropertyChanges::object() const
{
    return d->object;
}

// Nothing is applied here; the new target counts from the next actions() call. The pointer is a
// QPointer, so a destroyed target reads as null.
void QDeclarativePropertyChanges::setObject(QObject *object)
{
    if (d->object == object)
        return;
    d->object = object;
    Q_EMIT targetChanged();
}

bool QDeclarativePropertyChanges::restoreEntryValues() const
{
    return d->restoreEntryValues;
}

void QDeclarativePropertyChanges::setRestoreEntryValues(bool restore)
{
    if (d->restoreEntryValues == restore)
        return;
    d->restoreEntryValues = restore;
    Q_EMIT restoreEntryValuesChanged();
}

bool QDeclarativePropertyChanges::isExplicit() const
{
    return d->isExplicit;
}

void QDeclarativePropertyChanges::setIsExplicit(bool isExplicit)
{
    if (d->isExplicit == isExplicit)
        return;
    d->isExplicit = isExplicit;
    Q_EMIT explicitChanged();
}

// Must run before the changes are applied, because it reads the current property values as the
// ones to start from. Without a target it warns and returns an empty list.
QDeclarativeStateActions QDeclarativePropertyChanges::actions()
{
    d->decode();
    QDeclarativeStateActions list;
    if (!d->object) {
        qmlWarning(this) << tr("PropertyChanges has no target");
        return list;
    }
    QQmlContext *context = qmlContext(this);

    for (const auto &value : qAsConst(d->values)) {
        const QQmlProperty property = d->property(value.first);
        // property() has already warned about an invalid name. A signal cannot take a plain value,
        // so it is skipped as well.
        if (!property.isValid() || (property.type() & QQmlProperty::SignalProperty))
            continue;
        QDeclarativeStateAction action;
        action.property = property;
        action.fromValue = property.read();
        action.toValue = value.second;
        // With restore false, QDeclarativeState::apply() records no revert for this property, so
        // the value outlives the state.
        action.restore = d->restoreEntryValues;
        action.specifiedObject = d->object;
        action.specifiedProperty = value.first;
        list.append(action);
    }

    // A handler belongs to the object it was made for; a new target needs new ones.
    if (d->signalHandlersObject != d->object) {
        // The same handler instances are returned until the target changes, which lets
        // QDeclarativeState recognise an event by its pointer. Storing the target before the loop
        // also means that a source that fails is reported once per target.
        d->clearSignalHandlers();
        d->signalHandlersObject = d->object;
        for (const auto &source : qAsConst(d->handlerSources)) {
            const QQmlProperty property = d->property(source.first);
            if (!property.isValid())
                continue;
            // Decoding judged the spelling alone. An ordinary property called "onTop" would end up
            // here too and is refused.
            if (!(property.type() & QQmlProperty::SignalProperty)) {
                qmlWarning(this) << tr("Cannot assign a handler to \"%1\", it is not a signal")
                                        .arg(source.first);
                continue;
            }
            const QMetaMethod signal = property.method();
            // The handler's body can use the signal's parameters by name: for moved(int x, int y)
            // the joined string is "x,y".
            QStringList parameters;
            const QList<QByteArray> names = signal.parameterNames();
            for (const QByteArray &name : names)
                parameters.append(QString::fromUtf8(name));
            const QDeclarativePropertyChangesPrivate::Expression &expression = source.second;
            // The signal belongs to property.object(), which for a dotted name can differ from the
            // target. The scope is still the target, so unqualified names in the handler resolve
            // there.
            auto *bound = new QQmlBoundSignalExpression(
                property.object(), QQmlPropertyPrivate::get(property)->signalIndex(),
                QQmlContextData::get(context), d->object, expression.source, expression.url,
                expression.line, expression.column, source.first,
                parameters.join(QLatin1Char(',')));
            // The new handler takes over the expression's initial reference, and the list owns the
            // handler.
            d->signalHandlers.append(new QDeclarativeReplaceSignalHandler(property, bound));
        }
    }
    for (QDeclarativeReplaceSignalHandler *handler : qAsConst(d->signalHandlers)) {
        QDeclarativeStateAction action;
        action.event = handler;
        action.restore = d->restoreEntryValues;
        list.append(action);
    }

    for (const QDeclarativePropertyChangesPrivate::Expression &expression :
         qAsConst(d->expressions)) {
        const QQmlProperty property = d->property(expression.name);
        if (!property.isValid() || (property.type() & QQmlProperty::SignalProperty))
            continue;
        QDeclarativeStateAction action;
        action.property = property;
        action.fromValue = property.read();
        action.restore = d->restoreEntryValues;
        action.specifiedObject = d->object;
        action.specifiedProperty = expression.name;
        if (d->isExplicit) {
            // Evaluated once, as the state is entered; later changes of what it reads are not
            // followed.
            QQmlExpression evaluation(context, d->object, expression.source);
            // Makes error messages point at the place in the QML file.
            evaluation.setSourceLocation(expression.url, expression.line, expression.column);
            action.toValue = evaluation.evaluate();
            if (evaluation.hasError())
                qmlWarning(this) << evaluation.error().description();
        } else {
            // The context is that of the PropertyChanges and the scope is the target, so in
            // "width: parent.width / 2" parent is the target's parent. The binding is just
            // prepared here; it goes into the action and is not yet installed on the property.
            QQmlBinding *binding = QQmlBinding::create(
                &QQmlPropertyPrivate::get(property)->core, expression.source, d->object,
                QQmlContextData::get(context), expression.url, expression.line);
            // create() takes a line but no column, so the full location is set afterwards.
            binding->setSourceLocation(
                QQmlSourceLocation(expression.url, expression.line, expression.column));
            binding->setTarget(property);
            action.toBinding = binding;
        }
        list.append(action);
    }
    return list;
}
