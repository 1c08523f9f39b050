#include "qmltoolbar.h"

#include "toolbarcolorbox.h"

#include <QtGui/qicon.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qactiongroup.h>
#include <QtWidgets/qmenu.h>

struct QmlToolBar::Controls
{
    QAction *designModeAction = nullptr;
    QAction *playAction = nullptr;
    QAction *selectAction = nullptr;
    QAction *selectMarqueeAction = nullptr;
    QAction *zoomAction = nullptr;
    QAction *colorPickerAction = nullptr;
    QAction *toQmlAction = nullptr;
    QAction *fromQmlAction = nullptr;
    QIcon playIcon;
    QIcon pauseIcon;
    ToolBarColorBox *colorBox = nullptr;
    QActionGroup *speedGroup = nullptr;
};

QmlToolBar::QmlToolBar(QWidget *parent)
    : QToolBar(parent),
      emitSignals(true),
      paused(false),
      animationSpeed(1.0),
      activeTool(ObserverProtocol::ToolMode(0)),
      controls(new Controls)
{
    controls->playIcon = QIcon(QStringLiteral(":/qml/images/play-24.png"));
    controls->pauseIcon = QIcon(QStringLiteral(":/qml/images/pause-24.png"));

    controls->designModeAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/observermode-24.png")), tr("Observer Mode"), this);
    controls->playAction = new QAction(controls->pauseIcon, tr("Play/Pause Animations"), this);
    controls->selectAction =
        new QAction(QIcon(QStringLiteral(":/qml/images/select-24.png")), tr("Select"), this);
    controls->selectMarqueeAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/select-marquee-24.png")), tr("Select (Marquee)"), this);
    controls->zoomAction =
        new QAction(QIcon(QStringLiteral(":/qml/images/zoom-24.png")), tr("Zoom"), this);
    controls->colorPickerAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/color-picker-24.png")), tr("Color Picker"), this);
    controls->toQmlAction = new QAction(QIcon(QStringLiteral(":/qml/images/to-qml-24.png")),
                                        tr("Apply Changes to QML Viewer"), this);
    controls->fromQmlAction = new QAction(QIcon(QStringLiteral(":/qml/images/from-qml-24.png")),
                                          tr("Apply Changes to Document"), this);

    controls->designModeAction->setCheckable(true);
    controls->designModeAction->setChecked(false);
    controls->playAction->setCheckable(false);
    controls->selectAction->setCheckable(true);
    controls->selectMarqueeAction->setCheckable(true);
    controls->zoomAction->setCheckable(true);
    controls->colorPickerAction->setCheckable(true);

    setWindowTitle(tr("Tools"));

    // The marquee and apply actions get no button: they exist for the observer to mirror.
    addAction(controls->designModeAction);
    addAction(controls->playAction);
    addSeparator();
    addAction(controls->selectAction);
    addSeparator();
    addAction(controls->zoomAction);
    addAction(controls->colorPickerAction);

    controls->colorBox = new ToolBarColorBox(this);
    controls->colorBox->setMinimumSize(24, 24);
    controls->colorBox->setMaximumSize(28, 28);
    controls->colorBox->setColor(Qt::black);
    addWidget(controls->colorBox);

    // A toolbox's layout reparents the toolbar, which turns it into a plain child widget again.
    setWindowFlags(Qt::Tool);

    auto *speedMenu = new QMenu(this);
    controls->speedGroup = new QActionGroup(this);
    controls->speedGroup->setExclusive(true);

    // The factor slows animations down; the text shows the speed that results.
    const struct
    {
        const char *text;
        float factor;
    } speeds[] = {{QT_TR_NOOP("1x"), 1.0f},
                  {QT_TR_NOOP("0.5x"), 2.0f},
                  {QT_TR_NOOP("0.25x"), 4.0f},
                  {QT_TR_NOOP("0.125x"), 8.0f},
                  {QT_TR_NOOP("0.1x"), 10.0f}};
    for (const auto &speed : speeds) {
        QAction *entry = speedMenu->addAction(tr(speed.text), this, SLOT(changeAnimationSpeed()),
                                              QKeySequence());
        entry->setCheckable(true);
        entry->setData(speed.factor);
        controls->speedGroup->addAction(entry);
    }
    controls->speedGroup->actions().constFirst()->setChecked(true);

    controls->playAction->setMenu(speedMenu);

    connect(controls->designModeAction, SIGNAL(toggled(bool)), this,
            SLOT(setDesignModeBehaviorOnClick(bool)));
    connect(controls->playAction, SIGNAL(triggered()), this, SLOT(activatePlayOnClick()));
    connect(controls->selectAction, SIGNAL(triggered()), this, SLOT(activateSelectToolOnClick()));
    connect(controls->zoomAction, SIGNAL(triggered()), this, SLOT(activateZoomOnClick()));
    connect(controls->colorPickerAction, SIGNAL(triggered()), this,
            SLOT(activateColorPickerOnClick()));
    connect(controls->selectMarqueeAction, SIGNAL(triggered()), this,
            SLOT(activateMarqueeSelectToolOnClick()));
    connect(controls->toQmlAction, SIGNAL(triggered()), this, SLOT(activateToQml()));
    connect(controls->fromQmlAction, SIGNAL(triggered()), this, SLOT(activateFromQml()));
}

QmlToolBar::~QmlToolBar()
{
    delete controls;
}

void QmlToolBar::setDesignModeBehavior(bool inDesignMode)
{
    emitSignals = false;
    // Checking runs setDesignModeBehaviorOnClick through toggled() when the state changes.
    controls->designModeAction->setChecked(inDesignMode);
    setDesignModeBehaviorOnClick(inDesignMode);
    emitSignals = true;
}

void QmlToolBar::setColorBoxColor(const QColor &color)
{
    controls->colorBox->setColor(color);
}

void QmlToolBar::activateColorPicker()
{
    emitSignals = false;
    activateColorPickerOnClick();
    emitSignals = true;
}

void QmlToolBar::activateSelectTool()
{
    emitSignals = false;
    activateSelectToolOnClick();
    emitSignals = true;
}

void QmlToolBar::activateMarqueeSelectTool()
{
    emitSignals = false;
    activateMarqueeSelectToolOnClick();
    emitSignals = true;
}

void QmlToolBar::activateZoom()
{
    emitSignals = false;
    activateZoomOnClick();
    emitSignals = true;
}

void QmlToolBar::setAnimationSpeed(qreal slowDownFactor)
{
    if (animationSpeed == slowDownFactor)
        return;
    animationSpeed = slowDownFactor;
    emitSignals = false;
    // Checking an entry does not trigger it. A factor no entry offers keeps the old check mark.
    const QList<QAction *> entries = controls->speedGroup->actions();
    for (QAction *entry : entries) {
        if (entry->data().toDouble() == slowDownFactor) {
            entry->setChecked(true);
            break;
        }
    }
    emitSignals = true;
}

void QmlToolBar::setAnimationPaused(bool pausedNow)
{
    if (paused == pausedNow)
        return;
    paused = pausedNow;
    updatePlayAction();
}

void QmlToolBar::setDesignModeBehaviorOnClick(bool inDesignMode)
{
    controls->selectAction->setEnabled(inDesignMode);
    controls->selectMarqueeAction->setEnabled(inDesignMode);
    controls->zoomAction->setEnabled(inDesignMode);
    controls->colorPickerAction->setEnabled(inDesignMode);
    controls->toQmlAction->setEnabled(inDesignMode);
    controls->fromQmlAction->setEnabled(inDesignMode);
    if (emitSignals)
        emit designModeBehaviorChanged(inDesignMode);
}

// A press on the button always asks for the other state, whoever changed the last one.
void QmlToolBar::activatePlayOnClick()
{
    paused = !paused;
    emit animationPausedChanged(paused);
    updatePlayAction();
}

void QmlToolBar::activateColorPickerOnClick()
{
    selectTool(ObserverProtocol::PickColorMode);
}

void QmlToolBar::activateSelectToolOnClick()
{
    selectTool(ObserverProtocol::SingleSelectMode);
}

void QmlToolBar::activateMarqueeSelectToolOnClick()
{
    selectTool(ObserverProtocol::MarqueeSelectMode);
}

void QmlToolBar::activateZoomOnClick()
{
    selectTool(ObserverProtocol::ZoomMode);
}

void QmlToolBar::selectTool(ObserverProtocol::ToolMode mode)
{
    // A click on the checked button has just unchecked it: check it again.
    controls->selectAction->setChecked(mode == ObserverProtocol::SingleSelectMode);
    controls->selectMarqueeAction->setChecked(mode == ObserverProtocol::MarqueeSelectMode);
    controls->zoomAction->setChecked(mode == ObserverProtocol::ZoomMode);
    controls->colorPickerAction->setChecked(mode == ObserverProtocol::PickColorMode);

    if (activeTool == mode)
        return;
    activeTool = mode;
    if (!emitSignals)
        return;
    switch (mode) {
    case ObserverProtocol::SingleSelectMode:
        emit selectToolSelected();
        break;
    case ObserverProtocol::MarqueeSelectMode:
        emit marqueeSelectToolSelected();
        break;
    case ObserverProtocol::ZoomMode:
        emit zoomToolSelected();
        break;
    case ObserverProtocol::PickColorMode:
        emit colorPickerSelected();
        break;
    }
}

void QmlToolBar::activateFromQml()
{
    if (emitSignals)
        emit applyChangesFromQmlFileSelected();
}

void QmlToolBar::activateToQml()
{
    if (emitSignals)
        emit applyChangesToQmlFileSelected();
}

void QmlToolBar::changeAnimationSpeed()
{
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    animationSpeed = entry->data().toDouble();
    emit animationSpeedChanged(animationSpeed);
}

void QmlToolBar::updatePlayAction()
{
    controls->playAction->setIcon(paused ? controls->playIcon : controls->pauseIcon);
}
