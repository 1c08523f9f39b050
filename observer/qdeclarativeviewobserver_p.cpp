#include "qdeclarativeviewobserver_p.h"

#include "detachwatch.h"
#include "livelayeritem.h"
#include "qdeclarativedebugservice.h"
#include "subcomponenteditortool.h"

#include <QtCore/qdebug.h>

// The rest of the class is in files named after its jobs: _routing (input and tool switching),
// _picking (picking and the editing context), _selection (selection and highlights),
// _liveediting (live editing and reload) and _messages (the client's messages).

QDeclarativeViewObserverPrivate::QDeclarativeViewObserverPrivate(QDeclarativeViewObserver *q)
    : QObject(),
      observer(q),
      selectionWatch(new DetachWatch(this)),
      highlightWatch(new DetachWatch(this))
{
    connect(selectionWatch, &DetachWatch::parentChanged, this,
            &QDeclarativeViewObserverPrivate::_q_dropDetachedItems);
    connect(highlightWatch, &DetachWatch::parentChanged, this,
            &QDeclarativeViewObserverPrivate::_q_dropDetachedItems);
}

QDeclarativeViewObserverPrivate::~QDeclarativeViewObserverPrivate() = default;

QDeclarativeViewObserver::ToolBoxFactory &QDeclarativeViewObserverPrivate::toolBoxFactory()
{
    static QDeclarativeViewObserver::ToolBoxFactory factory = nullptr;
    return factory;
}

QDeclarativeView *QDeclarativeViewObserverPrivate::observedView() const
{
    return view;
}

LiveLayerItem *QDeclarativeViewObserverPrivate::overlayLayer() const
{
    return layerItem.data();
}

QString QDeclarativeViewObserverPrivate::idStringFor(QObject *object) const
{
    return objectIdStrings.value(QDeclarativeDebugService::idForObject(object));
}

QDeclarativeViewObserverPrivate *
QDeclarativeViewObserverPrivate::get(QDeclarativeViewObserver *observer)
{
    return observer->d_func();
}

// ---- view status and the toolbox ----

// Reloaded means a new scene is there: a load that ends in an error sends none (the host prints
// the errors, and a client waiting for the scene tells its user). The old scene is gone either
// way, and so is the editing context inside it.
void QDeclarativeViewObserverPrivate::_q_onStatusChanged(QDeclarativeView::Status status)
{
    if (status == QDeclarativeView::Error) {
        if (subcomponentEditorTool->contextIndex() != -1)
            subcomponentEditorTool->clear();
        return;
    }
    if (status != QDeclarativeView::Ready)
        return;
    if (QGraphicsObject *root = view->rootObject()) {
        if (subcomponentEditorTool->contextIndex() != -1)
            subcomponentEditorTool->clear();
        subcomponentEditorTool->pushContext(root);
    }
    observer->reportReloaded();
}

// The toolbox is made on the first request to show it and then only shown and hidden; it belongs
// to the view and goes with it.
void QDeclarativeViewObserverPrivate::_q_setToolBoxVisible(bool visible)
{
    if (!toolBox) {
        if (!visible)
            return;
        const QDeclarativeViewObserver::ToolBoxFactory factory = toolBoxFactory();
        if (!factory) {
            qWarning().noquote() << QStringLiteral("Observer: no toolbox to show: this build of "
                                                   "the observer was given none");
            return;
        }
        toolBox = factory(observer, this, view);
    }
    toolBox->setVisible(visible);
}
