#ifndef QDECLARATIVEANCHORANIMATION_H
#define QDECLARATIVEANCHORANIMATION_H

#include "qdeclarativeabstractanimation.h"

#include <QtCore/qeasingcurve.h>
#include <QtQml/qqmllist.h>

class QDeclarativeItem;

// In a transition, moves the items whose anchors an AnchorChanges changes from their old to
// their new place and size (all of them, or those of `targets`), with the anchors held back
// meanwhile.
class DECLARATIVEHOST_EXPORT QDeclarativeAnchorAnimation : public QDeclarativeAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QDeclarativeItem> targets READ targets)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
public:
    explicit QDeclarativeAnchorAnimation(QObject *parent = nullptr);
    ~QDeclarativeAnchorAnimation() override;

    QQmlListProperty<QDeclarativeItem> targets();
    int duration() const;
    void setDuration(int duration);
    QEasingCurve easing() const;
    void setEasing(const QEasingCurve &easing);

    void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                    TransitionDirection direction) override;

Q_SIGNALS:
    void durationChanged(int duration);
    void easingChanged(const QEasingCurve &easing);

private:
    Q_DISABLE_COPY(QDeclarativeAnchorAnimation)
    QList<QDeclarativeItem *> m_targets;
};

#endif // QDECLARATIVEANCHORANIMATION_H
