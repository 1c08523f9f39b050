#include "qdeclarativepropertyanimation.h"
#include "qdeclarativepropertyanimator_p.h"

QDeclarativePropertyAnimator::QDeclarativePropertyAnimator(QDeclarativePropertyAnimation *owner)
    : m_owner(owner)
{
}

// Interpolation needs both ends of one type; a value that does not convert stays as it is.
static QVariant converted(const QVariant &value, int type)
{
    if (type <= QMetaType::UnknownType || type == QMetaType::QVariant)
        return value;
    QVariant result = value;
    return result.convert(type) ? result : value;
}

void QDeclarativePropertyAnimator::updateState(QAbstractAnimation::State newState,
                                               QAbstractAnimation::State oldState)
{
    if (newState == Running && oldState == Stopped) {
        // Take the property and the values now: a looping group starts us again each round,
        // and an animation without `from` goes on from wherever the property is.
        m_property = QQmlProperty(); // no writes while the key values are set
        const QQmlProperty property = m_owner ? m_owner->animatedProperty() : QQmlProperty();
        if (property.isValid()) {
            const int type = m_owner->interpolationType() != QMetaType::UnknownType
                ? m_owner->interpolationType()
                : property.propertyType();
            const QVariant current = property.read();
            const QVariant from = m_owner->from();
            const QVariant to = m_owner->to();
            setStartValue(converted(from.isValid() ? from : current, type));
            setEndValue(converted(to.isValid() ? to : current, type));
        }
        m_property = property;
    }
    QVariantAnimation::updateState(newState, oldState);
}

void QDeclarativePropertyAnimator::updateCurrentValue(const QVariant &value)
{
    // QVariantAnimation also reports values while stopped (when key values change).
    if (state() == Stopped || !m_property.isValid())
        return;
    m_property.write(value);
}

QVariant QDeclarativePropertyAnimator::interpolated(const QVariant &from, const QVariant &to,
                                                    qreal progress) const
{
    const QVariant value = m_owner ? m_owner->interpolated(from, to, progress) : QVariant();
    return value.isValid() ? value : QVariantAnimation::interpolated(from, to, progress);
}
