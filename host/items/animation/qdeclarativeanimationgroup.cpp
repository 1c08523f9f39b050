/*
 * Keeps a QML list of member animations in step with a QAnimationGroup, which does the running.
 * The two meet in animations_append(): the member is recorded in m_animations and its Qt animation
 * moves into the group's, which drives it from then on. The list does not own the members: one
 * that is destroyed drops out of it, and a group that is destroyed first releases those left.
 */
#include "qdeclarativeanimationgroup.h"

#include <QtCore/qanimationgroup.h>

QDeclarativeAnimationGroup::QDeclarativeAnimationGroup(QAnimationGroup *group, QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    setQtAnimation(group);
}

QDeclarativeAnimationGroup::~QDeclarativeAnimationGroup()
{
    // Members may outlive the group, and their group pointer must not dangle.
    for (QDeclarativeAbstractAnimation *animation : qAsConst(m_animations))
        animation->setGroup(nullptr);
}

void QDeclarativeAnimationGroup::setDefaultProperty(const QQmlProperty &property)
{
    // The base keeps the property too, so that animations_append() can pass it to members added
    // later.
    QDeclarativeAbstractAnimation::setDefaultProperty(property);
    for (QDeclarativeAbstractAnimation *animation : qAsConst(m_animations))
        animation->setDefaultProperty(property);
}

void QDeclarativeAnimationGroup::transition(QDeclarativeStateActions &actions,
                                            QList<QQmlProperty> &modified,
                                            TransitionDirection direction)
{
    for (QDeclarativeAbstractAnimation *animation : qAsConst(m_animations))
        animation->transition(actions, modified, direction);
}

QQmlListProperty<QDeclarativeAbstractAnimation> QDeclarativeAnimationGroup::animations()
{
    // The last argument is the clear function; without one, QML can add and read members but not
    // clear the list.
    return QQmlListProperty<QDeclarativeAbstractAnimation>(
        this, nullptr, animations_append, animations_count, animations_at, nullptr);
}

QList<QDeclarativeAbstractAnimation *> QDeclarativeAnimationGroup::animationList() const
{
    return m_animations;
}

void QDeclarativeAnimationGroup::animations_append(
    QQmlListProperty<QDeclarativeAbstractAnimation> *list, QDeclarativeAbstractAnimation *animation)
{
    auto *self = static_cast<QDeclarativeAnimationGroup *>(list->object);
    auto *group = qobject_cast<QAnimationGroup *>(self->qtAnimation());
    // A member belongs to one group at most. Null, the group itself, or an animation already in a
    // group is ignored without a warning.
    if (!group || !animation || !animation->qtAnimation() || animation->group()
        || animation == self)
        return;
    animation->setGroup(self);
    self->m_animations.append(animation);
    if (self->defaultProperty().isValid())
        animation->setDefaultProperty(self->defaultProperty());
    // The group's Qt animation now owns the member's and drives it.
    group->addAnimation(animation->qtAnimation());
    // By the time destroyed() is emitted the member is no more than a QObject, so its pointer is
    // only compared, never followed.
    connect(animation, &QObject::destroyed, self,
            [self, animation] { self->m_animations.removeAll(animation); });
}

int QDeclarativeAnimationGroup::animations_count(
    QQmlListProperty<QDeclarativeAbstractAnimation> *list)
{
    return static_cast<QDeclarativeAnimationGroup *>(list->object)->m_animations.count();
}

QDeclarativeAbstractAnimation *
QDeclarativeAnimationGroup::animations_at(QQmlListProperty<QDeclarativeAbstractAnimation> *list,
                                          int index)
{
    const auto &animations = static_cast<QDeclarativeAnimationGroup *>(list->object)->m_animations;
    // An index outside the list gives null.
    return index >= 0 && index < animations.count() ? animations.at(index) : nullptr;
}
