#include "qdeclarativepropertyaction.h"
#include "qdeclarativeactionanimator_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>

QDeclarativePropertyAction::QDeclarativePropertyAction(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    setQtAnimation(new QDeclarativeActionAnimator([this] { doAction(); }));
}

QDeclarativePropertyAction::~QDeclarativePropertyAction() = default;

QObject *QDeclarativePropertyAction::target() const
{
    return m_target;
}

void QDeclarativePropertyAction::setTargetObject(QObject *target)
{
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
    if (m_value == value && m_value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

QList<QQmlProperty> QDeclarativePropertyAction::actionProperties() const
{
    QList<QObject *> objects;
    if (m_target)
        objects.append(m_target);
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

void QDeclarativePropertyAction::doAction()
{
    const QList<QQmlProperty> properties = actionProperties();
    // Without a value there is nothing to write (a transition supplies the state's).
    if (!m_value.isValid())
        return;
    for (const QQmlProperty &property : properties)
        property.write(m_value);
}
