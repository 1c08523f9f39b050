/*
 * Drives property values over time, either for one property or for several at once. On a start
 * from the stopped state, updateState() resolves the properties and fixes their end values, and
 * updateCurrentValue() then writes on each step. With one property the animation runs between the
 * real values; with several it runs from 0 to 1 and each track computes its own value. Actions set
 * with setActions() take precedence over the owner's settings and must be set before the start
 * they are meant for.
 */
#include "qdeclarativepropertyanimation.h"
#include "qdeclarativepropertyanimator_p.h"

#include <private/qqmlproperty_p.h>
#include <private/qvariantanimation_p.h>

QDeclarativePropertyAnimator::QDeclarativePropertyAnimator(QDeclarativePropertyAnimation *owner)
    : m_owner(owner)
{
}

// Interpolation needs both ends of one type; a value that does not convert stays as it is.
static QVariant converted(const QVariant &value, int type)
{
    if (type <= QMetaType::UnknownType || type == QMetaType::QVariant)
        return value;
    // convert() works in place and alters the variant even when it fails, so it is tried on a copy
    // and the original is returned on failure.
    QVariant result = value;
    return result.convert(type) ? result : value;
}

void QDeclarativePropertyAnimator::setActions(const QDeclarativeStateActions &actions, bool reverse)
{
    m_actions = actions;
    // Kept apart from the list, as an empty list also counts: the animator then runs without
    // writing anything.
    m_hasActions = true;
    m_reverse = reverse;
}

// From the next start the owner's own target and property apply again; tracks already running are
// left alone.
void QDeclarativePropertyAnimator::clearActions()
{
    m_actions.clear();
    m_hasActions = false;
    m_reverse = false;
}

// Needs a living owner, which the callers check. Both ends of each track are fixed here and not
// read again during the run.
void QDeclarativePropertyAnimator::startTracks(const QDeclarativeStateActions &actions)
{
    m_tracks.clear();
    for (const QDeclarativeStateAction &action : actions) {
        if (!action.property.isValid())
            continue;
        // A type set by the owner wins over the property's own type.
        const int type = m_owner->interpolationType() != QMetaType::UnknownType
            ? m_owner->interpolationType()
            : action.property.propertyType();
        Track track;
        track.property = action.property;
        // With no from value, a property at 20 and a to value of 100, the track runs from 20 to
        // 100 and is at 40 when the progress is 0.25.
        track.from =
            converted(action.fromValue.isValid() ? action.fromValue : action.property.read(), type);
        track.to =
            converted(action.toValue.isValid() ? action.toValue : action.property.read(), type);
        track.interpolator = QVariantAnimationPrivate::getInterpolator(track.from.userType());
        m_tracks.append(track);
    }
    // These must be qreal: with int ends the progress would be interpolated in whole numbers and
    // the tracks would jump.
    setStartValue(qreal(0));
    setEndValue(qreal(1));
}

void QDeclarativePropertyAnimator::updateState(QAbstractAnimation::State newState,
                                               QAbstractAnimation::State oldState)
{
    // Resuming from a pause does not pass this test, so it keeps the values taken at the start.
    if (newState == Running && oldState == Stopped) {
        // Take the property and the values now: a looping group starts us again each round,
        // and an animation without `from` goes on from wherever the property is.
        m_property = QQmlProperty(); // no writes while the key values are set
        m_multiple = false;
        m_tracks.clear();
        if (m_hasActions) {
            m_multiple = true;
            m_directWrites = true;
            if (m_owner)
                startTracks(m_actions);
        } else if (m_owner && m_owner->selectsSeveral()) {
            m_multiple = true;
            m_directWrites = false;
            startTracks(m_owner->selectedActions());
        } else {
            // If no property resolves, m_property stays invalid and the run passes without
            // writing.
            const QQmlProperty property = m_owner ? m_owner->animatedProperty() : QQmlProperty();
            if (property.isValid()) {
                const int type = m_owner->interpolationType() != QMetaType::UnknownType
                    ? m_owner->interpolationType()
                    : property.propertyType();
                const QVariant current = property.read();
                const QVariant from = m_owner->from();
                const QVariant to = m_owner->to();
                // A missing end is filled with the current value: `from` 0 with the property at 50
                // and no `to` runs from 0 to 50.
                setStartValue(converted(from.isValid() ? from : current, type));
                setEndValue(converted(to.isValid() ? to : current, type));
            }
            m_property = property;
        }
    }
    QVariantAnimation::updateState(newState, oldState);
}

void QDeclarativePropertyAnimator::updateCurrentValue(const QVariant &value)
{
    // QVariantAnimation also reports values while stopped (when key values change).
    if (state() == Stopped)
        return;
    if (m_multiple) {
        qreal progress = value.toReal();
        // Running backwards, the value falls from 1 to 0; the flip makes the tracks still go from
        // `from` to `to`. A value of 0.25 becomes 0.75, which on a track from 0 to 100 gives 75.
        if (m_reverse)
            progress = 1 - progress;
        for (const Track &track : qAsConst(m_tracks)) {
            QVariant current =
                m_owner ? m_owner->interpolated(track.from, track.to, progress) : QVariant();
            // Types without an interpolator cannot be blended: they hold the from value and switch
            // to the to value once progress reaches 1.
            if (!current.isValid()) {
                current = track.interpolator
                    ? track.interpolator(track.from.constData(), track.to.constData(), progress)
                    : (progress < 1 ? track.from : track.to);
            }
            // Writes for actions must leave bindings in place; the plain write in the other branch
            // removes them and goes through a Behavior.
            if (m_directWrites) {
                QQmlPropertyPrivate::write(track.property, current,
                                           QQmlPropertyData::BypassInterceptor
                                               | QQmlPropertyData::DontRemoveBinding);
            } else {
                track.property.write(current);
            }
        }
        return;
    }
    if (!m_property.isValid())
        return;
    m_property.write(value);
}

QVariant QDeclarativePropertyAnimator::interpolated(const QVariant &from, const QVariant &to,
                                                    qreal progress) const
{
    // Several tracks: this is only the progress, which each track interpolates by itself.
    if (m_multiple)
        return QVariantAnimation::interpolated(from, to, progress);
    // The owner's own interpolation comes first, and an invalid result falls back to Qt's. Tracks
    // ask the owner in updateCurrentValue() instead, so that it receives their real values and not
    // the bare progress.
    const QVariant value = m_owner ? m_owner->interpolated(from, to, progress) : QVariant();
    return value.isValid() ? value : QVariantAnimation::interpolated(from, to, progress);
}
