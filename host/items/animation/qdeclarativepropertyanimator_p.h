#ifndef QDECLARATIVEPROPERTYANIMATOR_P_H
#define QDECLARATIVEPROPERTYANIMATOR_P_H

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtQml/qqmlproperty.h>

class QDeclarativePropertyAnimation;

// Moves one QML property from a start to an end value. It writes through QQmlProperty rather
// than QMetaProperty, so QML-declared and grouped properties ("border.width") work and a binding
// on the property gives way to the animation, as QML expects.
class QDeclarativePropertyAnimator : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit QDeclarativePropertyAnimator(QDeclarativePropertyAnimation *owner);

protected:
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;

private:
    // Not the QObject parent: inside a group the group's animation owns us.
    QPointer<QDeclarativePropertyAnimation> m_owner;
    QQmlProperty m_property;
};

#endif // QDECLARATIVEPROPERTYANIMATOR_P_H
