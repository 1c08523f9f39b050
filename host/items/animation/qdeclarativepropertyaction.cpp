/*
 * Writes values to selected properties in one step when its animator calls back. The setters just
 * store the selection and the value; nothing is resolved until the action runs or a transition
 * asks. In a transition, transition() runs first: it picks the matching state changes and stores
 * them as property and value pairs. doAction() then writes those pairs, or resolves the action's
 * own targets and names if there are none.
 */
#include "qdeclarativepropertyaction.h"
#include "qdeclarativeactionanimator_p.h"
#include "qdeclarativestateaction_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>
#include <private/qqmlproperty_p.h>

QDeclarativePropertyAction::QDeclarativePropertyAction(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    // The callback reads the members when it runs, so changes made to target, names or value after
    // construction still count.
    setQtAnimation(new QDeclarativeActionAnimator([this] { doAction(); }));
}

QDeclarativePropertyAction::~QDeclarativePropertyAction() = default;

QObject *QDeclarativePropertyAction::target() const
{
    return m_target;
}

void QDeclarativePropertyAction::setTargetObject(QObject *target)
{
    // m_target turns null when its object is destroyed, without a signal; setting null after that
    // counts as no change.
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

QString QDeclarativePropertyAction::propertyName() const
{
    return m_property;
}

void QDeclarativePropertyAction::setPropertyName(const QString &name)
{
    if (m_property == name)
        return;
    m_property = name;
    Q_EMIT propertyChanged();
}

QQmlListProperty<QObject> QDeclarativePropertyAction::targets()
{
    // The list works directly on m_targets, so changes made from QML bypass this class and emit
    // nothing.
    return QQmlListProperty<QObject>(this, &m_targets);
}

QString QDeclarativePropertyAction::properties() const
{
    return m_properties;
}

void QDeclarativePropertyAction::setProperties(const QString &properties)
{
    if (m_properties == properties)
        return;
    m_properties = properties;
    Q_EMIT propertiesChanged();
}

QQmlListProperty<QObject> QDeclarativePropertyAction::exclude()
{
    return QQmlListProperty<QObject>(this, &m_exclude);
}

QVariant QDeclarativePropertyAction::value() const
{
    return m_value;
}

void QDeclarativePropertyAction::setValue(const QVariant &value)
{
    // An invalid value is not treated as unchanged: setting an invalid value over an invalid one
    // still emits valueChanged.
    if (m_value == value && m_value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

// Builds every pair of selected object and name. With `property` "x", `properties` "y, x" and two
// objects, the names are x and y and up to four properties result. Pairs that do not exist or are
// read-only are warned about and left out, and the others are still returned.
QList<QQmlProperty> QDeclarativePropertyAction::actionProperties() const
{
    QList<QObject *> objects;
    if (m_target)
        objects.append(m_target);
    // Null entries and repeats are dropped, so that an object that is both `target` and in
    // `targets` is written once per name.
    for (QObject *object : m_targets) {
        if (object && !objects.contains(object) && !m_exclude.contains(object))
            objects.append(object);
    }
    QStringList names;
    if (!m_property.isEmpty())
        names.append(m_property);
    const QStringList listed = m_properties.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : listed) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names.append(trimmed);
    }

    QList<QQmlProperty> result;
    const QQmlProperty fallback = defaultProperty();
    // Without objects, the `on` property stands in: as it is when no names are given, otherwise
    // its object is used and the names are looked up there.
    if (objects.isEmpty() && fallback.isValid()) {
        if (names.isEmpty())
            return {fallback};
        objects.append(fallback.object());
    }
    if (objects.isEmpty() || names.isEmpty()) {
        qmlWarning(this) << tr("No target or property to set");
        return result;
    }
    for (QObject *object : qAsConst(objects)) {
        for (const QString &name : qAsConst(names)) {
            // The context is needed to resolve names that depend on the QML imports, such as
            // attached properties.
            QQmlProperty property(object, name, qmlContext(this));
            if (!property.isValid())
                qmlWarning(this) << tr("Cannot set non-existent property \"%1\"").arg(name);
            else if (!property.isWritable())
                qmlWarning(this) << tr("Cannot set read-only property \"%1\"").arg(name);
            else
                result.append(property);
        }
    }
    return result;
}

// Takes the state changes that match this action and keeps them for doAction(). Without objects,
// changes on any object can match, but a property name must match in every case.
void QDeclarativePropertyAction::transition(QDeclarativeStateActions &actions,
                                            QList<QQmlProperty> &modified,
                                            TransitionDirection direction)
{
    Q_UNUSED(direction)
    QStringList names;
    if (!m_property.isEmpty())
        names.append(m_property);
    const QStringList listed = m_properties.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : listed)
        names.append(name.trimmed());
    QList<QObject *> objects;
    if (m_target)
        objects.append(m_target);
    for (QObject *object : qAsConst(m_targets)) {
        if (object)
            objects.append(object);
    }
    const QQmlProperty fallback = defaultProperty();
    // The `on` property serves as selector just when neither names nor objects are given.
    if (names.isEmpty() && objects.isEmpty() && fallback.isValid()) {
        names.append(fallback.name());
        objects.append(fallback.object());
    }

    // Drops the pairs of the previous transition, which would otherwise be written again.
    m_transitionWrites.clear();
    m_inTransition = true;
    for (QDeclarativeStateAction &action : actions) {
        if (action.event || !action.property.isValid())
            continue;
        QObject *object = action.property.object();
        // A change can carry a specified object and name besides the ones actually written; a
        // selector or an exclusion may use either.
        QObject *declared = action.specifiedObject ? action.specifiedObject.data() : object;
        const bool objectSelected =
            objects.isEmpty() || objects.contains(object) || objects.contains(declared);
        const bool excluded = m_exclude.contains(object) || m_exclude.contains(declared);
        const bool propertySelected = names.contains(action.property.name())
            || (!action.specifiedProperty.isEmpty() && names.contains(action.specifiedProperty));
        if (!objectSelected || excluded || !propertySelected)
            continue;
        // With `value` 5 and a state value of 10, 5 is stored for writing and also becomes the
        // change's new from value. Without `value` both are 10.
        const QVariant value = m_value.isValid() ? m_value : action.toValue;
        m_transitionWrites.append(qMakePair(action.property, value));
        modified.append(action.property);
        // What follows in the transition starts from here.
        action.fromValue = value;
    }
}

void QDeclarativePropertyAction::doAction()
{
    // A transition that changes none of the named properties still gets the action's own
    // write.
    if (m_inTransition && !m_transitionWrites.isEmpty()) {
        // Written as the state machinery writes: past any Behavior, bindings left to it.
        for (const auto &write : qAsConst(m_transitionWrites))
            QQmlPropertyPrivate::write(write.first, write.second,
                                       QQmlPropertyData::BypassInterceptor
                                           | QQmlPropertyData::DontRemoveBinding);
        return;
    }
    // Resolved ahead of the value check, so warnings about the selection appear even when there is
    // no value to write.
    const QList<QQmlProperty> properties = actionProperties();
    // Without a value there is nothing to write (a transition supplies the state's).
    if (!m_value.isValid())
        return;
    // A plain write: unlike the transition writes above, it goes through a Behavior and removes a
    // binding on the property.
    for (const QQmlProperty &property : properties)
        property.write(m_value);
}
