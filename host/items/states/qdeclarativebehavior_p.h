#ifndef QDECLARATIVEBEHAVIOR_P_H
#define QDECLARATIVEBEHAVIOR_P_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlproperty.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>

class QDeclarativeAbstractAnimation;

// `Behavior on x { NumberAnimation { ... } }`: every later write of the property (a binding, a
// script, a state change without a transition) is animated from the current to the new value.
// Writes made while the component is still being built, or with `enabled: false`, go straight
// through.
class DECLARATIVEHOST_EXPORT QDeclarativeBehavior : public QObject,
                                                    public QQmlPropertyValueInterceptor
{
    Q_OBJECT
    Q_INTERFACES(QQmlPropertyValueInterceptor)
    Q_CLASSINFO("DefaultProperty", "animation")
    Q_PROPERTY(QDeclarativeAbstractAnimation *animation READ animation WRITE setAnimation)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit QDeclarativeBehavior(QObject *parent = nullptr);
    ~QDeclarativeBehavior() override;

    QDeclarativeAbstractAnimation *animation() const;
    void setAnimation(QDeclarativeAbstractAnimation *animation);
    bool enabled() const;
    void setEnabled(bool enabled);

    void setTarget(const QQmlProperty &property) override;
    void write(const QVariant &value) override;

Q_SIGNALS:
    void enabledChanged();

private Q_SLOTS:
    void componentFinalized();

private:
    Q_DISABLE_COPY(QDeclarativeBehavior)
    QPointer<QDeclarativeAbstractAnimation> m_animation;
    QQmlProperty m_property;
    QVariant m_targetValue;
    bool m_enabled = true;
    // False until the component that declares the behavior is complete.
    bool m_finalized = false;
};

#endif // QDECLARATIVEBEHAVIOR_P_H
