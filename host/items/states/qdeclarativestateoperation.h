#ifndef QDECLARATIVESTATEOPERATION_H
#define QDECLARATIVESTATEOPERATION_H

#include "declarativehost_global.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

class QDeclarativeState;
class QDeclarativeStateAction;
typedef QList<QDeclarativeStateAction> QDeclarativeStateActions;

// One of the changes a State lists (PropertyChanges, ParentChange, StateChangeScript...): it
// says what entering the state does, as a list of actions built when the state is entered.
class DECLARATIVEHOST_EXPORT QDeclarativeStateOperation : public QObject
{
    Q_OBJECT
public:
    explicit QDeclarativeStateOperation(QObject *parent = nullptr);
    ~QDeclarativeStateOperation() override;

    virtual QDeclarativeStateActions actions();

    QDeclarativeState *state() const;
    void setState(QDeclarativeState *state);

private:
    Q_DISABLE_COPY(QDeclarativeStateOperation)
    QDeclarativeState *m_state = nullptr;
};

#endif // QDECLARATIVESTATEOPERATION_H
