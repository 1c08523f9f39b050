#ifndef QDECLARATIVEABSTRACTANIMATION_H
#define QDECLARATIVEABSTRACTANIMATION_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlproperty.h>
#include <QtQml/qqmlpropertyvaluesource.h>

QT_BEGIN_NAMESPACE
class QAbstractAnimation;
QT_END_NAMESPACE

class QDeclarativeAnimationGroup;
class QDeclarativeStateAction;
typedef QList<QDeclarativeStateAction> QDeclarativeStateActions;

// The base of the QML animations: a Qt animation (driven by Qt's unified animation timer, so the
// slow-down factor applies) plus the running/paused/loops state QML sees.
//
// `running: true` written during creation takes effect once the component is complete. An
// animation inside a Sequential/ParallelAnimation is driven by its group and cannot be started
// on its own. Used as a property value source (`NumberAnimation on x { ... }`) it animates that
// property and starts by itself.
class DECLARATIVEHOST_EXPORT QDeclarativeAbstractAnimation : public QObject,
                                                             public QQmlParserStatus,
                                                             public QQmlPropertyValueSource
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus QQmlPropertyValueSource)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool paused READ isPaused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY loopCountChanged)
public:
    enum Loops { Infinite = -1 };
    Q_ENUM(Loops)
    // A transition that matched the other way round runs its animations backwards.
    enum TransitionDirection { Forward, Backward };

    ~QDeclarativeAbstractAnimation() override;

    bool isRunning() const;
    void setRunning(bool running);
    bool isPaused() const;
    void setPaused(bool paused);
    int loops() const;
    // Any negative count means for ever.
    void setLoops(int loops);

    QDeclarativeAnimationGroup *group() const;
    // The Qt animation doing the work; owned by this object (or, inside a group, by the group's).
    QAbstractAnimation *qtAnimation() const;

    // Called by a Transition (and a Behavior) before it runs this animation: the animation
    // takes the changes in `actions` it animates, appends their properties to `modified` so
    // that the state machinery leaves them to it, and may edit the actions (a later animation
    // of the same property starts where this one ends). The default takes nothing: the
    // animation just runs for its duration.
    virtual void transition(QDeclarativeStateActions &actions, QList<QQmlProperty> &modified,
                            TransitionDirection direction);
    // A running animation that follows a moving goal (Smoothed-, SpringAnimation) takes a new
    // end value for `property` as it moves, keeping its speed; false when it cannot, and the
    // caller starts it over instead. A Behavior asks this on each new value.
    virtual bool retarget(const QQmlProperty &property, const QVariant &value);

public Q_SLOTS:
    void start();
    void stop();
    void pause();
    void resume();
    void restart();
    // Jumps to the end, leaving the animated properties at their final values.
    void complete();

Q_SIGNALS:
    void started();
    void completed();
    void runningChanged(bool running);
    void pausedChanged(bool paused);
    void loopCountChanged(int loops);

protected:
    explicit QDeclarativeAbstractAnimation(QObject *parent = nullptr);
    // Called once by each subclass constructor with the animation it drives.
    void setQtAnimation(QAbstractAnimation *animation);
    // The property named by `Animation on property` (or by the group's that holds this one),
    // invalid otherwise.
    QQmlProperty defaultProperty() const;
    // A group hands the property on to its animations.
    virtual void setDefaultProperty(const QQmlProperty &property);

    void classBegin() override;
    void componentComplete() override;
    void setTarget(const QQmlProperty &property) override;

private:
    friend class QDeclarativeAnimationGroup;
    // A Behavior gives its animation the property it is on.
    friend class QDeclarativeBehavior;
    void setGroup(QDeclarativeAnimationGroup *group);
    void onStateChanged();

    Q_DISABLE_COPY(QDeclarativeAbstractAnimation)
    QPointer<QAbstractAnimation> m_animation;
    QDeclarativeAnimationGroup *m_group = nullptr;
    QQmlProperty m_defaultProperty;
    int m_loops = 1;
    bool m_running = false;
    bool m_paused = false;
    bool m_componentComplete = true;
    bool m_startWhenComplete = false;
};

#endif // QDECLARATIVEABSTRACTANIMATION_H
