/*
 * Animates items from their old to their new geometry when a state change alters their anchors.
 * The constructor installs a QDeclarativeAnchorAnimator, which also holds the duration and easing,
 * so those properties have no copy here. `transition()` picks the anchor changes out of the
 * state's actions and hands them to that animator as moves.
 */
#include "qdeclarativeanchoranimation.h"
#include "qdeclarativeanchoranimator_p.h"
#include "qdeclarativeanchorchanges.h"
#include "qdeclarativeitem.h"

#include <QtQml/qqmlinfo.h>

QDeclarativeAnchorAnimation::QDeclarativeAnchorAnimation(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    auto *animator = new QDeclarativeAnchorAnimator;
    animator->setDuration(250);
    setQtAnimation(animator);
}

QDeclarativeAnchorAnimation::~QDeclarativeAnchorAnimation() = default;

static void targets_append(QQmlListProperty<QDeclarativeItem> *list, QDeclarativeItem *item)
{
    static_cast<QList<QDeclarativeItem *> *>(list->data)->append(item);
}

static int targets_count(QQmlListProperty<QDeclarativeItem> *list)
{
    return static_cast<QList<QDeclarativeItem *> *>(list->data)->count();
}

static QDeclarativeItem *targets_at(QQmlListProperty<QDeclarativeItem> *list, int index)
{
    // `value()` gives null for an index out of range, where `at()` would assert.
    return static_cast<QList<QDeclarativeItem *> *>(list->data)->value(index);
}

QQmlListProperty<QDeclarativeItem> QDeclarativeAnchorAnimation::targets()
{
    // The list works directly on `m_targets`; with no clear function, QML can append to it but not
    // empty it.
    return QQmlListProperty<QDeclarativeItem>(this, &m_targets, targets_append, targets_count,
                                              targets_at, nullptr);
}

int QDeclarativeAnchorAnimation::duration() const
{
    // The cast relies on the animator installed by the constructor still being the one in place.
    return static_cast<QVariantAnimation *>(qtAnimation())->duration();
}

void QDeclarativeAnchorAnimation::setDuration(int duration)
{
    // 0 is accepted; a negative value warns and leaves the old duration.
    if (duration < 0) {
        qmlWarning(this) << tr("Cannot set a duration of < 0");
        return;
    }
    auto *animator = static_cast<QVariantAnimation *>(qtAnimation());
    if (animator->duration() == duration)
        return;
    animator->setDuration(duration);
    Q_EMIT durationChanged(duration);
}

QEasingCurve QDeclarativeAnchorAnimation::easing() const
{
    return static_cast<QVariantAnimation *>(qtAnimation())->easingCurve();
}

void QDeclarativeAnchorAnimation::setEasing(const QEasingCurve &easing)
{
    auto *animator = static_cast<QVariantAnimation *>(qtAnimation());
    if (animator->easingCurve() == easing)
        return;
    animator->setEasingCurve(easing);
    Q_EMIT easingChanged(easing);
}

// Builds one move for each anchor change that applies. With `targets` holding only A and changes
// for A and B, B is skipped and the animator gets one move.
void QDeclarativeAnchorAnimation::transition(QDeclarativeStateActions &actions,
                                             QList<QQmlProperty> &, TransitionDirection direction)
{
    QVector<QDeclarativeAnchorAnimator::Move> moves;
    for (const QDeclarativeStateAction &action : qAsConst(actions)) {
        // This check is what makes the downcast below valid, as other events and plain property
        // actions share the list.
        if (!action.event || action.event->typeName() != QDeclarativeAnchorChanges::eventTypeName())
            continue;
        auto *changes = static_cast<QDeclarativeAnchorChanges *>(action.event);
        QDeclarativeItem *item = changes->object();
        // Empty `targets` means no restriction, so every changed item is moved.
        if (!item || (!m_targets.isEmpty() && !m_targets.contains(item)))
            continue;
        QDeclarativeAnchorAnimator::Move move;
        move.item = item;
        move.from = changes->fromGeometry();
        move.to = changes->toGeometry();
        moves.append(move);
    }
    // Runs even when nothing matched, handing over an empty list. The moves keep their from and to
    // as recorded; the flag alone tells the animator that the transition runs backward.
    static_cast<QDeclarativeAnchorAnimator *>(qtAnimation())
        ->setMoves(moves, direction == Backward);
}
