#include "qdeclarativeviewobserver.h"

#include "boundingrecthighlighter.h"
#include "colorpickertool.h"
#include "livelayeritem.h"
#include "liveselectiontool.h"
#include "observermessagewriter.h"
#include "observerresources.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver_p.h"
#include "subcomponenteditortool.h"
#include "viewbounds.h"
#include "zoomtool.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qdebug.h>

namespace {

// The host's clock takes the speed at single precision; paused freezes it.
void applySlowDown(bool paused, double speed)
{
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(paused ? 0.0 : double(float(speed)));
}

} // namespace

QDeclarativeViewObserver::QDeclarativeViewObserver(QDeclarativeView *view, QObject *parent)
    : QObject(parent), d_ptr(new QDeclarativeViewObserverPrivate(this))
{
    Q_D(QDeclarativeViewObserver);
    registerObserverResources();
    d->view = view;
    d->layerItem = new LiveLayerItem(view->scene());

    // The tools are the observer's children, and reach it through its private half.
    d->selectionTool = new LiveSelectionTool(d, this);
    d->zoomTool = new ZoomTool(d, this);
    d->colorPickerTool = new ColorPickerTool(d, this);
    d->highlighter = new BoundingRectHighlighter(view);
    d->subcomponentEditorTool = new SubcomponentEditorTool(d, this);
    d->currentTool = d->selectionTool;

    view->installEventFilter(this);
    d->watchViewport(view->viewport());

    d->debugService = QDeclarativeObserverService::instance();

    connect(d->debugService, &QDeclarativeObserverService::gotMessage, this,
            &QDeclarativeViewObserver::handleMessage);
    connect(view, &QDeclarativeView::statusChanged, d,
            &QDeclarativeViewObserverPrivate::_q_onStatusChanged);
    connect(d->colorPickerTool, &ColorPickerTool::selectedColorChanged, this,
            &QDeclarativeViewObserver::selectedColorChanged);
    connect(d->colorPickerTool, &ColorPickerTool::selectedColorChanged, this,
            &QDeclarativeViewObserver::sendColorChanged);
    connect(d->subcomponentEditorTool, &SubcomponentEditorTool::cleared, this,
            &QDeclarativeViewObserver::inspectorContextCleared);
    connect(d->subcomponentEditorTool, &SubcomponentEditorTool::contextPushed, this,
            &QDeclarativeViewObserver::inspectorContextPushed);
    connect(d->subcomponentEditorTool, &SubcomponentEditorTool::contextPopped, this,
            &QDeclarativeViewObserver::inspectorContextPopped);
    connect(d->subcomponentEditorTool, &SubcomponentEditorTool::contextPathChanged, this,
            &QDeclarativeViewObserver::sendContextPathUpdated);

    d->_q_changeToSingleSelectTool();
}

QDeclarativeViewObserver::~QDeclarativeViewObserver()
{
    Q_D(QDeclarativeViewObserver);
    // The scene would keep our overlays otherwise: frames and masks left on screen, still wired
    // to items that move, long after this observer (and a client) is gone. The scene may have
    // gone first, then the weak pointers read null.
    delete d->highlighter.data();
    delete d->layerItem.data();
    // The toolbox too: its buttons would do nothing once we are gone, and the host makes a new
    // observer (and with it a new toolbox) for every client. It stores its geometry as it goes,
    // so the next one opens where this one was.
    delete d->toolBox.data();
    // Speed and pause are the client's, like design mode and the tools: once it has gone, and
    // with it this observer, the application's animations run as they would without one. The
    // next observer starts from there.
    if (d->animationPaused || d->animationSpeed != 1.0)
        applySlowDown(false, 1.0);
}

QDeclarativeView *QDeclarativeViewObserver::view() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->view;
}

bool QDeclarativeViewObserver::showAppOnTop() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->showAppOnTop;
}

int QDeclarativeViewObserver::toolMode() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->toolMode;
}

qreal QDeclarativeViewObserver::animationSpeed() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->animationSpeed;
}

bool QDeclarativeViewObserver::animationPaused() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->animationPaused;
}

QColor QDeclarativeViewObserver::selectedColor() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->colorPickerTool->selectedColor();
}

void QDeclarativeViewObserver::setToolBoxFactory(ToolBoxFactory factory)
{
    QDeclarativeViewObserverPrivate::toolBoxFactory() = factory;
}

QList<QGraphicsItem *> QDeclarativeViewObserver::selection() const
{
    Q_D(const QDeclarativeViewObserver);
    return d->selection();
}

void QDeclarativeViewObserver::setSelection(const QList<QGraphicsItem *> &items)
{
    Q_D(QDeclarativeViewObserver);
    d->setSelection(items);
}

QRectF QDeclarativeViewObserver::clampToViewBounds(const QRectF &rect) const
{
    Q_D(const QDeclarativeViewObserver);
    return ViewBounds::clamp(d->view, rect);
}

QString QDeclarativeViewObserver::idStringFor(QObject *object) const
{
    Q_D(const QDeclarativeViewObserver);
    return d->idStringFor(object);
}

void QDeclarativeViewObserver::reportSelection(const QList<QObject *> &objects)
{
    Q_D(QDeclarativeViewObserver);
    QVector<qint32> ids;
    ids.reserve(objects.size());
    for (QObject *object : objects)
        ids.append(QDeclarativeDebugService::idForObject(object));
    d->debugService->sendMessage(ObserverMessageWriter::currentObjectsChanged(ids));
}

void QDeclarativeViewObserver::reportToolChange(int toolMode)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::toolChanged(toolMode));
}

void QDeclarativeViewObserver::reportReloaded()
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::reloaded());
}

void QDeclarativeViewObserver::reportDesignMode(bool designMode)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::setDesignMode(designMode));
}

void QDeclarativeViewObserver::reportShowAppOnTop(bool appOnTop)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::showAppOnTop(appOnTop));
}

void QDeclarativeViewObserver::reportAnimationSpeed(qreal speed)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::animationSpeedChanged(double(speed)));
}

void QDeclarativeViewObserver::reportAnimationPaused(bool paused)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::animationPausedChanged(paused));
}

void QDeclarativeViewObserver::sendColorChanged(const QColor &color)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::colorChanged(color));
}

void QDeclarativeViewObserver::sendContextPathUpdated(const QStringList &path)
{
    Q_D(QDeclarativeViewObserver);
    d->debugService->sendMessage(ObserverMessageWriter::contextPathUpdated(path));
}

// No early return: the client hears every call, and the editing context starts over each time.
void QDeclarativeViewObserver::setDesignModeBehavior(bool value)
{
    Q_D(QDeclarativeViewObserver);
    // A toolbox shows the change through its connection to designModeBehaviorChanged().
    Q_EMIT designModeBehaviorChanged(value);
    reportDesignMode(value);
    // The client waits for this answer; the messages of the context's restart below follow it.
    d->debugService->flush();
    d->designModeBehavior = value;

    d->subcomponentEditorTool->clear();
    d->clearHighlights();
    d->setSelection(QList<QGraphicsItem *>());
    if (QGraphicsObject *root = d->view->rootObject())
        d->subcomponentEditorTool->pushContext(root);

    if (!d->designModeBehavior)
        d->clearSelectionAndHighlights();
}

bool QDeclarativeViewObserver::designModeBehavior()
{
    Q_D(QDeclarativeViewObserver);
    return d->designModeBehavior;
}

void QDeclarativeViewObserver::setShowAppOnTop(bool appOnTop)
{
    Q_D(QDeclarativeViewObserver);
    if (d->view) {
        QWidget *window = d->view->window();
        Qt::WindowFlags flags = window->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, appOnTop);
        window->setWindowFlags(flags);
        // Changing the flags hides the window.
        window->show();
    }
    d->showAppOnTop = appOnTop;
    reportShowAppOnTop(appOnTop);
    Q_EMIT showAppOnTopChanged(appOnTop);
}

// The toolbar's and the user's changes are reported; the client's own are not echoed.
void QDeclarativeViewObserver::setAnimationSpeed(qreal factor)
{
    Q_D(QDeclarativeViewObserver);
    if (factor == d->animationSpeed)
        return;
    animationSpeedChangeRequested(factor);
    reportAnimationSpeed(factor);
}

void QDeclarativeViewObserver::setAnimationPaused(bool paused)
{
    Q_D(QDeclarativeViewObserver);
    if (paused == d->animationPaused)
        return;
    animationPausedChangeRequested(paused);
    reportAnimationPaused(paused);
}

void QDeclarativeViewObserver::animationSpeedChangeRequested(qreal factor)
{
    Q_D(QDeclarativeViewObserver);
    if (!(factor == d->animationSpeed)) { // NaN counts as a change
        d->animationSpeed = factor;
        Q_EMIT animationSpeedChanged(factor);
    }
    applySlowDown(d->animationPaused, factor);
}

void QDeclarativeViewObserver::animationPausedChangeRequested(bool paused)
{
    Q_D(QDeclarativeViewObserver);
    if (paused != d->animationPaused) {
        d->animationPaused = paused;
        Q_EMIT animationPausedChanged(paused);
    }
    applySlowDown(paused, d->animationSpeed);
}

void QDeclarativeViewObserver::setObserverContext(int contextIndex)
{
    Q_D(QDeclarativeViewObserver);
    if (contextIndex == d->subcomponentEditorTool->contextIndex())
        return;
    if (QGraphicsObject *object = d->subcomponentEditorTool->popToIndex(contextIndex))
        d->setSelection(QList<QGraphicsItem *>() << object);
}

bool QDeclarativeViewObserver::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(QDeclarativeViewObserver);
    if (watched == d->view) {
        // A view replaces its viewport by deleting the old one.
        if (event->type() == QEvent::ChildRemoved) {
            if (d->view->viewport() != d->viewport.data())
                d->watchViewport(d->view->viewport());
        } else if (d->designModeBehavior
                   && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            // Keys go to the focused widget, which is the view: its viewport forwards focus to
            // it. So in design mode the view's keys take the viewport's route.
            return d->routeEvent(event);
        } else if (d->designModeBehavior && event->type() == QEvent::InputMethod) {
            // Text that an input method composes would still reach a focused text field.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (d->routeEvent(event))
        return true;
    return QObject::eventFilter(watched, event);
}

#include "moc_qdeclarativeviewobserver.cpp"
