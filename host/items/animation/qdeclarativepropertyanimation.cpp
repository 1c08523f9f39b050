/*
 * Holds what to animate and between which values, and leaves the running to a
 * QDeclarativePropertyAnimator created in the constructor. When started on its own, the animator
 * asks back for either the one animatedProperty() or, if selectsSeveral(), the selectedActions().
 * In a transition, transition() matches the selectors against the state changes and hands the
 * result to the animator, which uses it from its next start. Values, targets and names are stored
 * here, the easing curve lives in the animator, and the duration is kept in both.
 */
#include "qdeclarativepropertyanimation.h"
#include "qdeclarativepropertyanimator_p.h"
#include "qdeclarativestateaction_p.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>

QDeclarativePropertyAnimation::QDeclarativePropertyAnimation(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    // The animator gets this object as owner, from which it reads targets and values at each
    // start. Other methods cast qtAnimation() to this type or its base, so a different kind of
    // animation must not be installed here.
    auto *animator = new QDeclarativePropertyAnimator(this);
    animator->setDuration(m_duration);
    setQtAnimation(animator);
}

QDeclarativePropertyAnimation::~QDeclarativePropertyAnimation() = default;

// Resolves the single property in a fixed order: `target` with `property`, `target` with the first
// usable default name, then the `on` property. An invalid result means there is nothing to write,
// and a warning has been given.
QQmlProperty QDeclarativePropertyAnimation::animatedProperty() const
{
    if (m_target && !m_property.isEmpty()) {
        QQmlProperty property(m_target, m_property, qmlContext(this));
        if (!property.isValid()) {
            qmlWarning(this) << tr("Cannot animate non-existent property \"%1\"").arg(m_property);
        } else if (!property.isWritable()) {
            qmlWarning(this) << tr("Cannot animate read-only property \"%1\"").arg(m_property);
            // A read-only property still counts as valid, so an empty one is returned to make the
            // animator's validity test fail.
            return QQmlProperty();
        }
        return property;
    }
    if (m_target && m_property.isEmpty()) {
        // A target may have some of the names and not others, so misses pass without a warning.
        // With "rotation" and "angle", a target that has just `angle` gets `angle`.
        for (const QString &name : m_defaultPropertyNames) {
            QQmlProperty property(m_target, name, qmlContext(this));
            if (property.isValid() && property.isWritable())
                return property;
        }
    }
    // Reached without a target, or when a target with no property name has none of the default
    // names.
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
    // Read by the animator when it starts, so a change does not affect values already converted
    // for the current run.
    m_interpolationType = type;
}

void QDeclarativePropertyAnimation::setDefaultPropertyNames(const QStringList &names)
{
    m_defaultPropertyNames = names;
}

// The base version returns an invalid value, which tells the animator to use Qt's interpolation. A
// subclass that overrides this gets the eased progress, which can leave the range 0 to 1 with
// curves that overshoot.
QVariant QDeclarativePropertyAnimation::interpolated(const QVariant &from, const QVariant &to,
                                                     qreal progress) const
{
    Q_UNUSED(from)
    Q_UNUSED(to)
    Q_UNUSED(progress)
    return QVariant();
}

void QDeclarativePropertyAnimation::setDefaultToInterpolationType(bool on)
{
    m_defaultToInterpolationType = on;
}

QStringList QDeclarativePropertyAnimation::propertyNames() const
{
    QStringList names;
    const QStringList listed = m_properties.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : listed) {
        const QString trimmed = name.trimmed();
        // Skipping empty parts does not catch blanks: "x, ,y" gives a part of one space, which is
        // empty only after trimming.
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    if (!m_property.isEmpty())
        names.append(m_property);
    return names;
}

QList<QObject *> QDeclarativePropertyAnimation::targetObjects() const
{
    QList<QObject *> objects;
    // Entries whose object has been destroyed read as null and are left out; `target` is added
    // last.
    for (const QPointer<QObject> &object : m_targets) {
        if (object)
            objects.append(object);
    }
    if (m_target)
        objects.append(m_target);
    return objects;
}

bool QDeclarativePropertyAnimation::selectsSeveral() const
{
    // Counts list entries, not living objects: a list whose objects have all been destroyed still
    // selects this mode.
    return !m_properties.isEmpty() || !m_targets.isEmpty();
}

// Makes one action for each usable pair of object and name, so two objects and two names give up
// to four. An unusable pair is warned about and skipped without stopping the rest.
QDeclarativeStateActions QDeclarativePropertyAnimation::selectedActions() const
{
    QDeclarativeStateActions actions;
    QList<QObject *> objects = targetObjects();
    QStringList names = propertyNames();
    const QQmlProperty fallback = defaultProperty();
    // Object and name fall back separately: with `targets` alone, the name of the `on` property is
    // applied to each target; with `properties` alone, the names are looked up on its object.
    if (objects.isEmpty() && fallback.isValid())
        objects.append(fallback.object());
    if (names.isEmpty() && fallback.isValid())
        names.append(fallback.name());
    for (QObject *object : qAsConst(objects)) {
        for (const QString &name : qAsConst(names)) {
            QDeclarativeStateAction action;
            action.property = QQmlProperty(object, name, qmlContext(this));
            if (!action.property.isValid()) {
                qmlWarning(this) << tr("Cannot animate non-existent property \"%1\"").arg(name);
                continue;
            }
            if (!action.property.isWritable()) {
                qmlWarning(this) << tr("Cannot animate read-only property \"%1\"").arg(name);
                continue;
            }
            // Either value may be invalid here; the animator then reads the property at the start
            // instead.
            action.fromValue = m_from;
            action.toValue = m_to;
            actions.append(action);
        }
    }
    // Pairs that failed above have had their own warning, so this one is kept for an empty
    // selection.
    if (actions.isEmpty() && (objects.isEmpty() || names.isEmpty()))
        qmlWarning(this) << tr("No target or property to animate");
    return actions;
}

// Picks the state changes this animation covers, reports them in `modified` and gives the animator
// its own copies. In the shared list just the from value of a taken change is moved on.
void QDeclarativePropertyAnimation::transition(QDeclarativeStateActions &actions,
                                               QList<QQmlProperty> &modified,
                                               TransitionDirection direction)
{
    QStringList names = propertyNames();
    // RotationAnimation takes the changed `rotation`s and `angle`s when told nothing.
    if (names.isEmpty())
        names = m_defaultPropertyNames;
    QList<QObject *> objects = targetObjects();
    QList<QObject *> excluded;
    for (const QPointer<QObject> &object : qAsConst(m_exclude)) {
        if (object)
            excluded.append(object);
    }
    // Exclusions count as selectors too, so an animation with nothing but `exclude` does not fall
    // back to the `on` property.
    const bool hasSelectors = !names.isEmpty() || !objects.isEmpty() || !excluded.isEmpty();
    const bool byType = names.isEmpty() && m_defaultToInterpolationType;
    const QQmlProperty fallback = defaultProperty();
    if (fallback.isValid() && !hasSelectors) {
        names.append(fallback.name());
        objects.append(fallback.object());
    }

    QDeclarativeStateActions mine;
    for (QDeclarativeStateAction &action : actions) {
        if (action.event || !action.property.isValid())
            continue;
        QObject *object = action.property.object();
        const QString name = action.property.name();
        QObject *declaredObject = action.specifiedObject;
        // A change may name a specified object that differs from the one written. Selectors and
        // exclusions are then tested against both, and the specified property name is accepted as
        // well.
        const bool same = object == declaredObject || !declaredObject;
        const bool objectSelected = objects.isEmpty() || objects.contains(object)
            || (!same && objects.contains(declaredObject));
        const bool objectExcluded =
            excluded.contains(object) || (!same && excluded.contains(declaredObject));
        // No names and no type matching means no change is selected, while an empty object list
        // allows any object.
        const bool propertySelected = names.contains(name)
            || (!same && names.contains(action.specifiedProperty))
            || (byType && action.property.propertyType() == m_interpolationType);
        if (!objectSelected || objectExcluded || !propertySelected)
            continue;
        QDeclarativeStateAction animated = action;
        // Without `from` the animation starts where the property is when it starts, so that
        // the second of two animations of one property goes on from where the first ended.
        animated.fromValue = m_from;
        if (m_to.isValid())
            animated.toValue = m_to;
        modified.append(action.property);
        mine.append(animated);
        // Passes the end value on to whatever handles this change next. If the state goes from 0
        // to 100 and `to` is 40, this animation runs to 40 and the change continues from 40.
        action.fromValue = animated.toValue;
    }

    // An animation that names its target and property and says where to go runs even when the
    // state change does not touch that property.
    if (mine.isEmpty() && m_to.isValid()) {
        for (QObject *object : qAsConst(objects)) {
            for (const QString &name : qAsConst(names)) {
                QDeclarativeStateAction action;
                action.property = QQmlProperty(object, name, qmlContext(this));
                // Unusable pairs are skipped without a warning here, unlike in selectedActions().
                if (!action.property.isValid() || !action.property.isWritable())
                    continue;
                action.fromValue = m_from;
                action.toValue = m_to;
                modified.append(action.property);
                mine.append(action);
            }
        }
    }

    // Called even when nothing was selected: an empty list makes the animator move nothing, where
    // no list at all would make it animate the property set on this object.
    static_cast<QDeclarativePropertyAnimator *>(qtAnimation())
        ->setActions(mine, direction == Backward);
}

// The four list functions serve both `targets` and `exclude`. They cast `data` to a list of
// QPointer, so they may be used just with lists of that type; the ready-made functions of
// QQmlListProperty expect raw pointers.
static void objects_append(QQmlListProperty<QObject> *list, QObject *object)
{
    static_cast<QList<QPointer<QObject>> *>(list->data)->append(object);
}

static int objects_count(QQmlListProperty<QObject> *list)
{
    return static_cast<QList<QPointer<QObject>> *>(list->data)->count();
}

static QObject *objects_at(QQmlListProperty<QObject> *list, int index)
{
    const auto *objects = static_cast<QList<QPointer<QObject>> *>(list->data);
    // Gives null for an index out of range and also for a destroyed object, which keeps its place
    // in the list and in the count.
    return index >= 0 && index < objects->count() ? objects->at(index).data() : nullptr;
}

static void objects_clear(QQmlListProperty<QObject> *list)
{
    static_cast<QList<QPointer<QObject>> *>(list->data)->clear();
}

QQmlListProperty<QObject> QDeclarativePropertyAnimation::targets()
{
    return QQmlListProperty<QObject>(this, &m_targets, objects_append, objects_count, objects_at,
                                     objects_clear);
}

QString QDeclarativePropertyAnimation::properties() const
{
    return m_properties;
}

void QDeclarativePropertyAnimation::setProperties(const QString &properties)
{
    if (m_properties == properties)
        return;
    m_properties = properties;
    Q_EMIT propertiesChanged();
}

QQmlListProperty<QObject> QDeclarativePropertyAnimation::exclude()
{
    return QQmlListProperty<QObject>(this, &m_exclude, objects_append, objects_count, objects_at,
                                     objects_clear);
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
    // The animator is updated before the signal, so that handlers find the new duration in both
    // places.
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
    // An invalid value passes this check even when the old one is invalid too, so clearing twice
    // signals twice.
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
    // The animator reads this when it starts; a run in progress keeps the end value it started
    // with.
    m_to = to;
    Q_EMIT toChanged();
}

QEasingCurve QDeclarativePropertyAnimation::easing() const
{
    // The curve has no copy in this class, so the animator must exist when easing is read or set.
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
