#ifndef QDECLARATIVEPROPERTYANIMATION_H
#define QDECLARATIVEPROPERTYANIMATION_H

#include "qdeclarativeabstractanimation.h"

#include <QtCore/qeasingcurve.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

// Animates one property of one object (`target` and `property`, or the property of
// `PropertyAnimation on property`) from `from` to `to` over `duration` milliseconds. Without
// `from` it starts at the property's value when it starts; without `to` it ends there too.
// `easing` shapes the way between them (`easing.type: Easing.OutBounce`, QtQml's value type).
class DECLARATIVEHOST_EXPORT QDeclarativePropertyAnimation : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTargetObject NOTIFY targetChanged)
    Q_PROPERTY(QString property READ propertyName WRITE setPropertyName NOTIFY propertyChanged)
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

Q_SIGNALS:
    void targetChanged();
    void propertyChanged();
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

private:
    Q_DISABLE_COPY(QDeclarativePropertyAnimation)
    QPointer<QObject> m_target;
    QString m_property;
    QStringList m_defaultPropertyNames;
    QVariant m_from;
    QVariant m_to;
    int m_duration = 250;
    int m_interpolationType = QMetaType::UnknownType;
};

#endif // QDECLARATIVEPROPERTYANIMATION_H
