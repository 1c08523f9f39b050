#ifndef QDECLARATIVESTATE_H
#define QDECLARATIVESTATE_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtQml/qqmllist.h>

class QDeclarativeStateGroup;
class QDeclarativeStateOperation;
class QDeclarativeStatePrivate;
class QDeclarativeTransition;

// A named configuration of properties: the changes it lists (`changes`, the default property)
// apply while it is the current state of its item or StateGroup and are undone when it is left.
// `when` makes it current by itself while true; `extend` builds on another state's changes.
class DECLARATIVEHOST_EXPORT QDeclarativeState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool when READ when WRITE setWhen NOTIFY whenChanged)
    Q_PROPERTY(QString extend READ extends WRITE setExtends NOTIFY extendChanged)
    Q_PROPERTY(QQmlListProperty<QDeclarativeStateOperation> changes READ changes)
    Q_CLASSINFO("DefaultProperty", "changes")
public:
    explicit QDeclarativeState(QObject *parent = nullptr);
    ~QDeclarativeState() override;

    QString name() const;
    void setName(const QString &name);
    bool isNamed() const;
    bool when() const;
    void setWhen(bool when);
    // True once `when` was given: only such states follow it.
    bool isWhenKnown() const;
    QString extends() const;
    void setExtends(const QString &name);

    QQmlListProperty<QDeclarativeStateOperation> changes();
    QList<QDeclarativeStateOperation *> operations() const;

    QDeclarativeStateGroup *stateGroup() const;
    void setStateGroup(QDeclarativeStateGroup *group);

    // Makes this the applied state, leaving `revert`, animated by `transition` if given.
    void apply(QDeclarativeTransition *transition, QDeclarativeState *revert);
    // Stops a running transition into this state.
    void cancel();
    bool isStateActive() const;

Q_SIGNALS:
    void nameChanged();
    void whenChanged();
    void extendChanged();
    // The state is fully applied (its transition, if any, is over).
    void completed();

private:
    Q_DISABLE_COPY(QDeclarativeState)
    friend class QDeclarativeStatePrivate;
    QScopedPointer<QDeclarativeStatePrivate> d;
};

#endif // QDECLARATIVESTATE_H
