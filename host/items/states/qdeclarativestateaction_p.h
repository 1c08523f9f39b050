#ifndef QDECLARATIVESTATEACTION_P_H
#define QDECLARATIVESTATEACTION_P_H

#include "declarativehost_global.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlproperty.h>
#include <private/qqmlabstractbinding_p.h>

class QDeclarativeStateActionEvent;

// One change a state makes: a property going from one value (or binding) to another, or an
// event (a reparenting, a script) that is more than a property write.
//
// States build these lists when they are entered; a transition's animations read and edit them:
// an animation that takes a property over records it and the state machinery leaves that
// property to the animation until the transition ends.
class DECLARATIVEHOST_EXPORT QDeclarativeStateAction
{
public:
    QDeclarativeStateAction();
    // A plain value change of `target`.`propertyName`; the from value is the current one.
    QDeclarativeStateAction(QObject *target, const QString &propertyName, const QVariant &value);

    QQmlProperty property;
    QVariant fromValue;
    QVariant toValue;
    // The binding the property had before the change (put back when the state is left).
    QQmlAbstractBinding::Ptr fromBinding;
    // The binding the state gives the property while it is active.
    QQmlAbstractBinding::Ptr toBinding;
    // The object and property as the QML declared them; they differ from `property` when the
    // declaration went through an alias.
    QPointer<QObject> specifiedObject;
    QString specifiedProperty;
    QDeclarativeStateActionEvent *event = nullptr;
    // False when the state was told not to restore the property on leaving.
    bool restore = true;
    // The event is undone rather than done (leaving the state that made it).
    bool reverseEvent = false;
    // Set by an animation that carried out the event itself during a transition.
    bool actionDone = false;
};

typedef QList<QDeclarativeStateAction> QDeclarativeStateActions;

// A state change that is not a property write: reparenting, anchoring, running a script. The
// state machinery calls these hooks to do, undo, and (for animated transitions) measure it.
class DECLARATIVEHOST_EXPORT QDeclarativeStateActionEvent
{
public:
    virtual ~QDeclarativeStateActionEvent();

    enum Reason { ActualChange, FastForward };

    // Events of one type replace each other when two states change the same thing.
    virtual QString typeName() const = 0;
    virtual void execute(Reason reason = ActualChange) = 0;
    virtual bool isReversable();
    virtual void reverse(Reason reason = ActualChange);
    virtual void saveOriginals();
    // True when this event replaces `other` (the same target).
    virtual bool override(QDeclarativeStateActionEvent *other);
    virtual bool needsCopy();
    virtual void copyOriginals(QDeclarativeStateActionEvent *other);
    // Rewinding puts the target back where it was when saveCurrentValues() ran; a transition
    // measures an event's end values by doing it, saving them, and rewinding.
    virtual bool isRewindable();
    virtual void rewind();
    virtual void saveCurrentValues();
    virtual void saveTargetValues();
    virtual bool changesBindings();
    virtual void clearBindings();
};

#endif // QDECLARATIVESTATEACTION_P_H
