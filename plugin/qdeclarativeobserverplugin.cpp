#include "qdeclarativeobserverplugin.h"

#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "toolboxwiring.h"

QDeclarativeObserverPlugin::QDeclarativeObserverPlugin() = default;

QDeclarativeObserverPlugin::~QDeclarativeObserverPlugin()
{
    delete observer.data();
}

void QDeclarativeObserverPlugin::activate()
{
    // A copy: creating the observer must not be disturbed by views coming and going meanwhile.
    const QList<QDeclarativeView *> views = QDeclarativeObserverService::instance()->views();
    if (views.isEmpty())
        return;

    // Only the first view is observed. An observer made by an earlier call is left alone: it
    // stays a child of its view and dies with it.
    QDeclarativeView *view = views.first();
    useObserverToolBox();
    observer = new QDeclarativeViewObserver(view, view);
}

void QDeclarativeObserverPlugin::deactivate()
{
    delete observer.data();
}
