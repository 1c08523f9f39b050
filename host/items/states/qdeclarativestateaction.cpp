/*
 * Builds plain property changes and supplies the event hooks' defaults: unless a subclass
 * overrides them, an event cannot be undone, replaces no other event and reports no binding
 * changes. The from value is read during construction, so an action has to be built before its
 * target property is changed.
 */
#include "qdeclarativestateaction_p.h"

#include <QtQml/qqml.h>

QDeclarativeStateAction::QDeclarativeStateAction() = default;

QDeclarativeStateAction::QDeclarativeStateAction(QObject *target, const QString &propertyName,
                                                 const QVariant &value)
    : property(target, propertyName, qmlContext(target)),
      toValue(value),
      specifiedObject(target),
      specifiedProperty(propertyName)
{
    // A name that does not resolve on the target leaves fromValue an invalid QVariant.
    if (property.isValid())
        fromValue = property.read();
}

QDeclarativeStateActionEvent::~QDeclarativeStateActionEvent() = default;

bool QDeclarativeStateActionEvent::isReversable()
{
    return false;
}

void QDeclarativeStateActionEvent::reverse(Reason) { }

void QDeclarativeStateActionEvent::saveOriginals() { }

bool QDeclarativeStateActionEvent::override(QDeclarativeStateActionEvent *)
{
    return false;
}

bool QDeclarativeStateActionEvent::needsCopy()
{
    return false;
}

void QDeclarativeStateActionEvent::copyOriginals(QDeclarativeStateActionEvent *) { }

bool QDeclarativeStateActionEvent::isRewindable()
{
    // Asks the virtual isReversable(), so a subclass overriding only that also becomes rewindable
    // and needs a working rewind().
    return isReversable();
}

void QDeclarativeStateActionEvent::rewind() { }

void QDeclarativeStateActionEvent::saveCurrentValues() { }

void QDeclarativeStateActionEvent::saveTargetValues() { }

bool QDeclarativeStateActionEvent::changesBindings()
{
    return false;
}

void QDeclarativeStateActionEvent::clearBindings() { }
