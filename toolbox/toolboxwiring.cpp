#include "toolboxwiring.h"

#include "observerprotocol.h"
#include "qdeclarativeviewobserver.h"
#include "qmltoolbar.h"
#include "toolbox.h"

namespace {

// A toolbox may open long after the client changed the tool, paused or slowed the animations or
// picked a color: its controls show the observer's state from the start, so that the first press
// of a button asks for a change. The toolbar's public slots show a state without signalling it.
void showObserverState(QDeclarativeViewObserver *observer, QmlToolBar *toolBar)
{
    toolBar->setDesignModeBehavior(observer->designModeBehavior());
    switch (observer->toolMode()) {
    case ObserverProtocol::SingleSelectMode:
        toolBar->activateSelectTool();
        break;
    case ObserverProtocol::MarqueeSelectMode:
        toolBar->activateMarqueeSelectTool();
        break;
    case ObserverProtocol::ZoomMode:
        toolBar->activateZoom();
        break;
    case ObserverProtocol::PickColorMode:
        toolBar->activateColorPicker();
        break;
    }
    toolBar->setAnimationSpeed(observer->animationSpeed());
    toolBar->setAnimationPaused(observer->animationPaused());
    toolBar->setColorBoxColor(observer->selectedColor());
}

} // namespace

ToolBox *createObserverToolBox(QDeclarativeViewObserver *observer, QObject *privateObject,
                               QWidget *parentView)
{
    auto *toolBox = new ToolBox(parentView);
    QmlToolBar *toolBar = toolBox->toolBar();

    // By name: the private object's slots are known to the meta-object system only.
    QObject::connect(observer, SIGNAL(selectedColorChanged(QColor)), toolBar,
                     SLOT(setColorBoxColor(QColor)));
    QObject::connect(observer, SIGNAL(designModeBehaviorChanged(bool)), toolBar,
                     SLOT(setDesignModeBehavior(bool)));
    QObject::connect(toolBar, SIGNAL(designModeBehaviorChanged(bool)), observer,
                     SLOT(setDesignModeBehavior(bool)));
    QObject::connect(toolBar, SIGNAL(animationSpeedChanged(qreal)), observer,
                     SLOT(setAnimationSpeed(qreal)));
    QObject::connect(toolBar, SIGNAL(animationPausedChanged(bool)), observer,
                     SLOT(setAnimationPaused(bool)));
    QObject::connect(toolBar, SIGNAL(colorPickerSelected()), privateObject,
                     SLOT(_q_changeToColorPickerTool()));
    QObject::connect(toolBar, SIGNAL(zoomToolSelected()), privateObject,
                     SLOT(_q_changeToZoomTool()));
    QObject::connect(toolBar, SIGNAL(selectToolSelected()), privateObject,
                     SLOT(_q_changeToSingleSelectTool()));
    QObject::connect(toolBar, SIGNAL(marqueeSelectToolSelected()), privateObject,
                     SLOT(_q_changeToMarqueeSelectTool()));
    QObject::connect(toolBar, SIGNAL(applyChangesFromQmlFileSelected()), privateObject,
                     SLOT(_q_applyChangesFromClient()));
    QObject::connect(observer, SIGNAL(animationSpeedChanged(qreal)), toolBar,
                     SLOT(setAnimationSpeed(qreal)));
    QObject::connect(observer, SIGNAL(animationPausedChanged(bool)), toolBar,
                     SLOT(setAnimationPaused(bool)));
    QObject::connect(observer, SIGNAL(selectToolActivated()), toolBar, SLOT(activateSelectTool()));
    QObject::connect(observer, SIGNAL(colorPickerActivated()), toolBar,
                     SLOT(activateColorPicker()));
    QObject::connect(observer, SIGNAL(zoomToolActivated()), toolBar, SLOT(activateZoom()));
    QObject::connect(observer, SIGNAL(marqueeSelectToolActivated()), toolBar,
                     SLOT(activateMarqueeSelectTool()));
    // The toolbar's applyChangesToQmlFileSelected() has no receiver: nothing applies changes to
    // the viewer from here.

    showObserverState(observer, toolBar);
    return toolBox;
}

void useObserverToolBox()
{
    QDeclarativeViewObserver::setToolBoxFactory([](QDeclarativeViewObserver *observer,
                                                   QObject *toolSlots,
                                                   QWidget *parentView) -> QWidget * {
        return createObserverToolBox(observer, toolSlots, parentView);
    });
}
