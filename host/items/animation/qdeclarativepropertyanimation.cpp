#include "qdeclarativepropertyanimation.h"
#include "qdeclarativepropertyanimator_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>

QDeclarativePropertyAnimation::QDeclarativePropertyAnimation(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    auto *animator = new QDeclarativePropertyAnimator(this);
    animator->setDuration(m_duration);
    setQtAnimation(animator);
}

QDeclarativePropertyAnimation::~QDeclarativePropertyAnimation() = default;

QQmlProperty QDeclarativePropertyAnimation::animatedProperty() const
{
    if (m_target && !m_property.isEmpty()) {
        QQmlProperty property(m_target, m_property, qmlContext(this));
        if (!property.isValid()) {
            qmlWarning(this) << tr("Cannot animate non-existent property \"%1\"").arg(m_property);
        } else if (!property.isWritable()) {
            qmlWarning(this) << tr("Cannot animate read-only property \"%1\"").arg(m_property);
            return QQmlProperty();
        }
        return property;
    }
    if (m_target && m_property.isEmpty()) {
        for (const QString &name : m_defaultPropertyNames) {
            QQmlProperty property(m_target, name, qmlContext(this));
            if (property.isValid() && property.isWritable())
                return property;
        }
    }
    const QQmlProperty fallback = defaultProperty();
    if (!fallback.isValid())
        qmlWarning(this) << tr("No target or property to animate");
    return fallback;
}

int QDeclarativePropertyAnimation::interpolationType() const
{
    return m_interpolationType;
}

void QDeclarativePropertyAnimation::setInterpolationType(int type)
{
    m_interpolationType = type;
}

void QDeclarativePropertyAnimation::setDefaultPropertyNames(const QStringList &names)
{
    m_defaultPropertyNames = names;
}

QVariant QDeclarativePropertyAnimation::interpolated(const QVariant &from, const QVariant &to,
                                                     qreal progress) const
{
    Q_UNUSED(from)
    Q_UNUSED(to)
    Q_UNUSED(progress)
    return QVariant();
}

QObject *QDeclarativePropertyAnimation::target() const
{
    return m_target;
}

void QDeclarativePropertyAnimation::setTargetObject(QObject *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

QString QDeclarativePropertyAnimation::propertyName() const
{
    return m_property;
}

void QDeclarativePropertyAnimation::setPropertyName(const QString &name)
{
    if (m_property == name)
        return;
    m_property = name;
    Q_EMIT propertyChanged();
}

int QDeclarativePropertyAnimation::duration() const
{
    return m_duration;
}

void QDeclarativePropertyAnimation::setDuration(int duration)
{
    if (duration < 0) {
        qmlWarning(this) << tr("Cannot set a duration of < 0");
        return;
    }
    if (m_duration == duration)
        return;
    m_duration = duration;
    if (auto *animator = static_cast<QVariantAnimation *>(qtAnimation()))
        animator->setDuration(duration);
    Q_EMIT durationChanged(duration);
}

QVariant QDeclarativePropertyAnimation::from() const
{
    return m_from;
}

void QDeclarativePropertyAnimation::setFrom(const QVariant &from)
{
    if (m_from == from && m_from.isValid())
        return;
    m_from = from;
    Q_EMIT fromChanged();
}

QVariant QDeclarativePropertyAnimation::to() const
{
    return m_to;
}

void QDeclarativePropertyAnimation::setTo(const QVariant &to)
{
    if (m_to == to && m_to.isValid())
        return;
    m_to = to;
    Q_EMIT toChanged();
}

QEasingCurve QDeclarativePropertyAnimation::easing() const
{
    return static_cast<QVariantAnimation *>(qtAnimation())->easingCurve();
}

void QDeclarativePropertyAnimation::setEasing(const QEasingCurve &easing)
{
    auto *animator = static_cast<QVariantAnimation *>(qtAnimation());
    if (animator->easingCurve() == easing)
        return;
    animator->setEasingCurve(easing);
    Q_EMIT easingChanged(easing);
}
