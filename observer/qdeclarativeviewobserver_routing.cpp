// QDeclarativeViewObserverPrivate: routing the view's input to the current tool in design mode,
// and switching tools.

#include "qdeclarativeviewobserver_p.h"

#include "abstractliveedittool.h"
#include "colorpickertool.h"
#include "liveselectiontool.h"
#include "subcomponenteditortool.h"
#include "zoomtool.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>

// Turns input events into calls on the current tool while design mode is on, and replaces that
// tool when asked. routeEvent dispatches by event type and returns true for what it consumes;
// moves, double clicks and key releases go through step methods of their own. On mouse moves and
// releases subcomponentEditorTool gets its turn before the current tool. lastMousePos and the pick
// of the move in progress are shared with the picking code. currentTool is used unchecked, so it
// must be set before design mode input or a tool switch arrives.
void QDeclarativeViewObserverPrivate::watchViewport(QWidget *widget)
{
    if (widget == viewport.data())
        return;
    // The weak pointer reads null once the widget is deleted, so the filter is taken only off a
    // living viewport; left there, the old viewport would go on sending its events to the
    // observer.
    if (viewport)
        viewport->removeEventFilter(observer);
    viewport = widget;
    if (widget) {
        // Moves without a button must arrive too: they drive hover highlighting.
        widget->setAttribute(Qt::WA_MouseTracking);
        widget->installEventFilter(observer);
    }
}

// Clears the outgoing tool while it is still current and the incoming one once it has become
// current. Passing the tool that is already current clears it twice.
void QDeclarativeViewObserverPrivate::switchTool(AbstractLiveEditTool *tool)
{
    currentTool->clear();
    currentTool = tool;
    currentTool->clear();
}

void QDeclarativeViewObserverPrivate::activateSelectionTool()
{
    if (currentTool == selectionTool)
        return;
    switchTool(selectionTool);
    // Selection changes refresh only the tool current at that moment, so the selection tool has to
    // catch up with those made while another tool was active.
    selectionTool->refreshSelection();
}

bool QDeclarativeViewObserverPrivate::routeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (!designModeBehavior)
            return false;
        auto mouseEvent = static_cast<QMouseEvent *>(event);
        lastMousePos = mouseEvent->pos();
        currentTool->mousePressEvent(mouseEvent);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!designModeBehavior)
            return false;
        auto mouseEvent = static_cast<QMouseEvent *>(event);
        // Runs while lastMousePos still holds the position of the last press or move, which is
        // what mouseInsideContext() tests.
        subcomponentEditorTool->mouseReleaseEvent(mouseEvent);
        lastMousePos = mouseEvent->pos();
        currentTool->mouseReleaseEvent(mouseEvent);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (!designModeBehavior)
            return false;
        // The mode is tested because single and marquee selection share one tool object. With the
        // zoom or color picker tool the double click is consumed without effect.
        if (toolMode == ObserverProtocol::SingleSelectMode
            || toolMode == ObserverProtocol::MarqueeSelectMode)
            doubleClickSteps(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        if (!designModeBehavior) {
            // Outside design mode nothing stays selected or highlighted.
            clearSelectionAndHighlights();
            return false;
        }
        mouseMoveSteps(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::KeyPress:
        if (!designModeBehavior)
            return false;
        currentTool->keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::KeyRelease:
        if (!designModeBehavior)
            return false;
        keyReleaseSteps(static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::Leave:
        if (!designModeBehavior)
            return false;
        clearHighlights();
        return true;
    case QEvent::Wheel:
        if (!designModeBehavior)
            return false;
        currentTool->wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    default:
        return false;
    }
}

void QDeclarativeViewObserverPrivate::mouseMoveSteps(QMouseEvent *event)
{
    lastMousePos = event->pos();
    // Must come before routedMove is set, so that this call does the real pick instead of
    // returning the remembered one.
    QGraphicsItem *item = editableItemAt(event->pos());
    // Qt sends a tool tip change event for every call, changed or not.
    const QString tip = item ? currentTool->itemTitle(item) : QString();
    if (tip != view->toolTip())
        view->setToolTip(tip);
    routedMove = event;
    routedMovePick = item;
    // Forgets the pick on every way out: the event and item pointers hold only for this move, and
    // a later query at the same position must walk the scene again.
    struct Forget
    {
        QDeclarativeViewObserverPrivate *d;
        ~Forget()
        {
            d->routedMove = nullptr;
            d->routedMovePick = nullptr;
        }
    } forget {this};

    if (event->buttons() != Qt::NoButton) {
        subcomponentEditorTool->mouseMoveEvent(event);
        currentTool->mouseMoveEvent(event);
    } else {
        subcomponentEditorTool->hoverMoveEvent(event);
        currentTool->hoverMoveEvent(event);
    }
}

// A double click enters the item under the pointer; the current tool never sees it.
void QDeclarativeViewObserverPrivate::doubleClickSteps(QMouseEvent *event)
{
    QList<QGraphicsItem *> items = view->items(event->pos());
    // Filters the list in place, keeping its topmost-first order, so the first entry left is the
    // topmost hit that is no overlay and lies within the context.
    restrictToContext(items);

    QGraphicsItem *item = items.isEmpty() ? nullptr : items.first();
    // Looked up before enterItem, because entering can change the context that the lookup depends
    // on.
    if (item)
        item = subcomponentEditorTool->contextChildOf(item);

    subcomponentEditorTool->enterItem(item);
    subcomponentEditorTool->mouseDoubleClickEvent(event);

    // Plain graphics items are skipped, as the selection holds only graphics objects.
    if ((event->buttons() & Qt::LeftButton) && item && item->toGraphicsObject())
        setSelection(QList<QGraphicsItem *>() << item);
}

void QDeclarativeViewObserverPrivate::keyReleaseSteps(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_V:
        _q_changeToSingleSelectTool();
        break;
    case Qt::Key_I:
        _q_changeToColorPickerTool();
        break;
    case Qt::Key_Z:
        _q_changeToZoomTool();
        break;
    case Qt::Key_Space:
        observer->setAnimationPaused(!animationPaused);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // New items are appended to the selection, so the first is the one selected longest: with
        // A selected and B added later, Return enters A.
        const QList<QGraphicsItem *> selected = selection();
        if (!selected.isEmpty())
            subcomponentEditorTool->enterItem(selected.first());
        break;
    }
    default:
        break;
    }
    // The tool that is current after the shortcut gets the release as well.
    currentTool->keyReleaseEvent(event);
}

// ---- tool switching ----

void QDeclarativeViewObserverPrivate::_q_changeToSingleSelectTool()
{
    toolMode = ObserverProtocol::SingleSelectMode;
    selectionTool->setMarqueeMode(false);
    // Coming from marquee mode this returns at once, since the selection tool is already current;
    // only the marquee flag and toolMode change, and the selection tool is not cleared.
    activateSelectionTool();
    Q_EMIT observer->selectToolActivated();
    observer->reportToolChange(ObserverProtocol::SingleSelectMode);
}

void QDeclarativeViewObserverPrivate::_q_changeToMarqueeSelectTool()
{
    activateSelectionTool();
    toolMode = ObserverProtocol::MarqueeSelectMode;
    selectionTool->setMarqueeMode(true);
    Q_EMIT observer->marqueeSelectToolActivated();
    observer->reportToolChange(ObserverProtocol::MarqueeSelectMode);
}

void QDeclarativeViewObserverPrivate::_q_changeToZoomTool()
{
    toolMode = ObserverProtocol::ZoomMode;
    switchTool(zoomTool);
    Q_EMIT observer->zoomToolActivated();
    observer->reportToolChange(ObserverProtocol::ZoomMode);
}

void QDeclarativeViewObserverPrivate::_q_changeToColorPickerTool()
{
    // Choosing the picker again neither clears it nor emits or reports anything, unlike the other
    // three switches, which signal and report each time.
    if (currentTool == colorPickerTool)
        return;
    toolMode = ObserverProtocol::PickColorMode;
    switchTool(colorPickerTool);
    Q_EMIT observer->colorPickerActivated();
    observer->reportToolChange(ObserverProtocol::PickColorMode);
}
