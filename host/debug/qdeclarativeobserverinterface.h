#ifndef QDECLARATIVEOBSERVERINTERFACE_H
#define QDECLARATIVEOBSERVERINTERFACE_H

#include <QtCore/qobject.h>

// The interface an observer plugin implements. The host loads the plugin, casts its instance to
// this interface by the identifier below and calls activate() once a debug client listens and a
// view exists, deactivate() when the client goes away.
class QDeclarativeObserverInterface
{
public:
    QDeclarativeObserverInterface() = default;
    virtual ~QDeclarativeObserverInterface() = default;

    virtual void activate() = 0;
    virtual void deactivate() = 0;

private:
    Q_DISABLE_COPY(QDeclarativeObserverInterface)
};

#define QDeclarativeObserverInterface_iid "com.orvanta.Tarnwick.QDeclarativeObserverInterface/1.0"

Q_DECLARE_INTERFACE(QDeclarativeObserverInterface, QDeclarativeObserverInterface_iid)

#endif // QDECLARATIVEOBSERVERINTERFACE_H
