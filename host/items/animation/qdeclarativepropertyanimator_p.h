#ifndef QDECLARATIVEPROPERTYANIMATOR_P_H
#define QDECLARATIVEPROPERTYANIMATOR_P_H

#include "qdeclarativestateaction_p.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlproperty.h>

class QDeclarativePropertyAnimation;

// Moves one QML property from a start to an end value. It writes through QQmlProperty rather
// than QMetaProperty, so QML-declared and grouped properties ("border.width") work and a binding
// on the property gives way to the animation, as QML expects.
//
// Given actions (by a transition or a behavior), it moves all of their properties at once
// instead, each from its from value (its value at the start when none is given) to its to
// value, writing past any Behavior and leaving bindings to the state machinery.
class QDeclarativePropertyAnimator : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit QDeclarativePropertyAnimator(QDeclarativePropertyAnimation *owner);

    // `reverse`: the animation runs backwards in time and still moves from the from values to
    // the to values.
    void setActions(const QDeclarativeStateActions &actions, bool reverse);
    void clearActions();

protected:
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;

private:
    struct Track
    {
        QQmlProperty property;
        QVariant from;
        QVariant to;
        QVariantAnimation::Interpolator interpolator = nullptr;
    };
    void startTracks(const QDeclarativeStateActions &actions);

    // Not the QObject parent: inside a group the group's animation owns us.
    QPointer<QDeclarativePropertyAnimation> m_owner;
    QQmlProperty m_property;
    QDeclarativeStateActions m_actions;
    QVector<Track> m_tracks;
    bool m_hasActions = false;
    bool m_reverse = false;
    // Several properties at once: the animation runs from 0 to 1 and the tracks follow.
    bool m_multiple = false;
    // Tracks write as the state machinery does; otherwise as a plain animation does.
    bool m_directWrites = false;
};

#endif // QDECLARATIVEPROPERTYANIMATOR_P_H
