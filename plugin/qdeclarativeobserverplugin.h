#ifndef QDECLARATIVEOBSERVERPLUGIN_H
#define QDECLARATIVEOBSERVERPLUGIN_H

#include "qdeclarativeobserverinterface.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QDeclarativeViewObserver;

// The object the host loads: it attaches an observer to the first registered view on activate()
// and takes it away again on deactivate().
class QDeclarativeObserverPlugin : public QObject, public QDeclarativeObserverInterface
{
    Q_OBJECT
    Q_INTERFACES(QDeclarativeObserverInterface)
public:
    QDeclarativeObserverPlugin();
    ~QDeclarativeObserverPlugin() override;

    void activate() override;
    void deactivate() override;

private:
    Q_DISABLE_COPY(QDeclarativeObserverPlugin)

    // Guarded: the observer is a child of its view and may die with it behind our back.
    QPointer<QDeclarativeViewObserver> observer;
};

#endif // QDECLARATIVEOBSERVERPLUGIN_H
