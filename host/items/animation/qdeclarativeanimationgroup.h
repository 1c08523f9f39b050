#ifndef QDECLARATIVEANIMATIONGROUP_H
#define QDECLARATIVEANIMATIONGROUP_H

#include "qdeclarativeabstractanimation.h"

#include <QtQml/qqmllist.h>

QT_BEGIN_NAMESPACE
class QAnimationGroup;
QT_END_NAMESPACE

// The base of Sequential- and ParallelAnimation: the animations declared inside run as one.
class DECLARATIVEHOST_EXPORT QDeclarativeAnimationGroup : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QDeclarativeAbstractAnimation> animations READ animations)
    Q_CLASSINFO("DefaultProperty", "animations")
public:
    ~QDeclarativeAnimationGroup() override;

    QQmlListProperty<QDeclarativeAbstractAnimation> animations();
    QList<QDeclarativeAbstractAnimation *> animationList() const;

    // Hands the changes to the members in order, so that the first to select a property
    // animates it from its old value.
    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

protected:
    QDeclarativeAnimationGroup(QAnimationGroup *group, QObject *parent);
    // `SequentialAnimation on y { ... }`: the animations inside without a target of their own
    // animate y.
    void setDefaultProperty(const QQmlProperty &property) override;

private:
    static void animations_append(QQmlListProperty<QDeclarativeAbstractAnimation> *list,
                                  QDeclarativeAbstractAnimation *animation);
    static int animations_count(QQmlListProperty<QDeclarativeAbstractAnimation> *list);
    static QDeclarativeAbstractAnimation *
    animations_at(QQmlListProperty<QDeclarativeAbstractAnimation> *list, int index);

    Q_DISABLE_COPY(QDeclarativeAnimationGroup)
    QList<QDeclarativeAbstractAnimation *> m_animations;
};

#endif // QDECLARATIVEANIMATIONGROUP_H
