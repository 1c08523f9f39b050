#ifndef QDECLARATIVEPROPERTYANIMATION_H
#define QDECLARATIVEPROPERTYANIMATION_H

#include "qdeclarativeabstractanimation.h"

#include <QtCore/qeasingcurve.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>

// Animates one property of one object (`target` and `property`, or the property of
// `PropertyAnimation on property`) from `from` to `to` over `duration` milliseconds. Without
// `from` it starts at the property's value when it starts; without `to` it ends there too.
// `easing` shapes the way between them (`easing.type: Easing.OutBounce`, QtQml's value type).
// `targets` and `properties` (comma-separated) name several at once. In a transition it
// animates the changed properties these select (less those of `exclude`) from their old to
// their new values; without any, ColorAnimation takes every changed color.
class DECLARATIVEHOST_EXPORT QDeclarativePropertyAnimation : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTargetObject NOTIFY targetChanged)
    Q_PROPERTY(QString property READ propertyName WRITE setPropertyName NOTIFY propertyChanged)
    Q_PROPERTY(QQmlListProperty<QObject> targets READ targets)
    Q_PROPERTY(QString properties READ properties WRITE setProperties NOTIFY propertiesChanged)
    Q_PROPERTY(QQmlListProperty<QObject> exclude READ exclude)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QVariant from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QVariant to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
public:
    explicit QDeclarativePropertyAnimation(QObject *parent = nullptr);
    ~QDeclarativePropertyAnimation() override;

    QObject *target() const;
    void setTargetObject(QObject *target);
    QString propertyName() const;
    void setPropertyName(const QString &name);
    QQmlListProperty<QObject> targets();
    QString properties() const;
    void setProperties(const QString &properties);
    QQmlListProperty<QObject> exclude();
    int duration() const;
    void setDuration(int duration);
    QVariant from() const;
    void setFrom(const QVariant &from);
    QVariant to() const;
    void setTo(const QVariant &to);
    QEasingCurve easing() const;
    void setEasing(const QEasingCurve &easing);

    // The property the animation writes: `target`.`property`, else the `on` property.
    QQmlProperty animatedProperty() const;
    // The type the values are interpolated in; UnknownType: the animated property's own type.
    int interpolationType() const;

    // True when `targets` or `properties` name what to animate; the animation then writes
    // every pair of the selected targets and properties.
    bool selectsSeveral() const;
    QDeclarativeStateActions selectedActions() const;

    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

Q_SIGNALS:
    void targetChanged();
    void propertyChanged();
    void propertiesChanged();
    void durationChanged(int duration);
    void fromChanged();
    void toChanged();
    void easingChanged(const QEasingCurve &easing);

protected:
    void setInterpolationType(int type);
    // With a target but no property, the first of these the target has (RotationAnimation's
    // "rotation", "angle").
    void setDefaultPropertyNames(const QStringList &names);

    friend class QDeclarativePropertyAnimator;
    // The value at `progress` (already eased) between `from` and `to`; invalid: interpolate as
    // Qt does for the type.
    virtual QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const;
    // In a transition without `property` or `properties`, animate every changed property of
    // the interpolation type.
    void setDefaultToInterpolationType(bool on);

private:
    QStringList propertyNames() const;
    QList<QObject *> targetObjects() const;

    Q_DISABLE_COPY(QDeclarativePropertyAnimation)
    QPointer<QObject> m_target;
    QString m_property;
    QStringList m_defaultPropertyNames;
    QList<QPointer<QObject>> m_targets;
    QString m_properties;
    QList<QPointer<QObject>> m_exclude;
    QVariant m_from;
    QVariant m_to;
    int m_duration = 250;
    int m_interpolationType = QMetaType::UnknownType;
    bool m_defaultToInterpolationType = false;
};

#endif // QDECLARATIVEPROPERTYANIMATION_H
