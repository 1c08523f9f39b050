#ifndef QDECLARATIVESTATEGROUP_H
#define QDECLARATIVESTATEGROUP_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>

class QDeclarativeState;
class QDeclarativeStateGroupPrivate;
class QDeclarativeTransition;

// A set of states and the transitions between them, with the name of the current state ("" is
// the base state). Every item has one for its `state`, `states` and `transitions`; StateGroup
// gives the same to any object.
class DECLARATIVEHOST_EXPORT QDeclarativeStateGroup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QQmlListProperty<QDeclarativeState> states READ statesProperty DESIGNABLE false)
    Q_PROPERTY(QQmlListProperty<QDeclarativeTransition> transitions READ transitionsProperty
                   DESIGNABLE false)
public:
    explicit QDeclarativeStateGroup(QObject *parent = nullptr);
    ~QDeclarativeStateGroup() override;

    QString state() const;
    void setState(const QString &state);

    QQmlListProperty<QDeclarativeState> statesProperty();
    QList<QDeclarativeState *> stateList() const;
    QQmlListProperty<QDeclarativeTransition> transitionsProperty();
    QList<QDeclarativeTransition *> transitionList() const;

    QDeclarativeState *findState(const QString &name) const;

    // The object QML warnings about the group name: the item whose states these are, else the
    // group itself.
    void setWarningObject(QObject *object);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void stateChanged(const QString &state);

private:
    Q_DISABLE_COPY(QDeclarativeStateGroup)
    friend class QDeclarativeStateGroupPrivate;
    QScopedPointer<QDeclarativeStateGroupPrivate> d;
};

#endif // QDECLARATIVESTATEGROUP_H
