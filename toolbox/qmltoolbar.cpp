/*
 * Builds the toolbar's actions and keeps their check marks, enabled states and icon in line with
 * the current state. Clicks and the public slots for design mode and the tools end in the same
 * handlers; the slots lower m_emitSignals around the call, which is what keeps a change from being
 * echoed. The tool handlers all pass through selectTool(), which makes the tools exclusive and
 * remembers the last one. Pause and speed keep their own stored values, and their setters return
 * early when nothing is new.
 */
#include "qmltoolbar.h"

#include "toolbarcolorbox.h"

#include <QtGui/qicon.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qactiongroup.h>
#include <QtWidgets/qmenu.h>

// Plain pointers to objects that the toolbar owns as their QObject parent; only the two icons
// belong to the struct itself.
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
      m_emitSignals(true),
      m_paused(false),
      m_animationSpeed(1.0),
      m_activeTool(ObserverProtocol::ToolMode(0)),
      m_controls(new Controls)
{
    m_controls->playIcon = QIcon(QStringLiteral(":/qml/images/play-24.png"));
    m_controls->pauseIcon = QIcon(QStringLiteral(":/qml/images/pause-24.png"));

    m_controls->designModeAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/observermode-24.png")), tr("Observer Mode"), this);
    // Starts with the pause icon to match m_paused being false, as updatePlayAction() would set
    // it.
    m_controls->playAction = new QAction(m_controls->pauseIcon, tr("Play/Pause Animations"), this);
    m_controls->selectAction =
        new QAction(QIcon(QStringLiteral(":/qml/images/select-24.png")), tr("Select"), this);
    m_controls->selectMarqueeAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/select-marquee-24.png")), tr("Select (Marquee)"), this);
    m_controls->zoomAction =
        new QAction(QIcon(QStringLiteral(":/qml/images/zoom-24.png")), tr("Zoom"), this);
    m_controls->colorPickerAction = new QAction(
        QIcon(QStringLiteral(":/qml/images/color-picker-24.png")), tr("Color Picker"), this);
    m_controls->toQmlAction = new QAction(QIcon(QStringLiteral(":/qml/images/to-qml-24.png")),
                                          tr("Apply Changes to QML Viewer"), this);
    m_controls->fromQmlAction = new QAction(QIcon(QStringLiteral(":/qml/images/from-qml-24.png")),
                                            tr("Apply Changes to Document"), this);

    m_controls->designModeAction->setCheckable(true);
    // Set before the connections are made, so building the toolbar emits nothing.
    m_controls->designModeAction->setChecked(false);
    // The paused state is shown by swapping the icon, not by a check mark.
    m_controls->playAction->setCheckable(false);
    // The four tool actions are in no exclusive group; selectTool() keeps a single one checked.
    m_controls->selectAction->setCheckable(true);
    m_controls->selectMarqueeAction->setCheckable(true);
    m_controls->zoomAction->setCheckable(true);
    m_controls->colorPickerAction->setCheckable(true);

    setWindowTitle(tr("Tools"));

    // The marquee and apply actions get no button: they exist for the observer to mirror.
    addAction(m_controls->designModeAction);
    addAction(m_controls->playAction);
    addSeparator();
    addAction(m_controls->selectAction);
    addSeparator();
    addAction(m_controls->zoomAction);
    addAction(m_controls->colorPickerAction);

    m_controls->colorBox = new ToolBarColorBox(this);
    m_controls->colorBox->setMinimumSize(24, 24);
    m_controls->colorBox->setMaximumSize(28, 28);
    m_controls->colorBox->setColor(Qt::black);
    addWidget(m_controls->colorBox);

    // A toolbox's layout reparents the toolbar, which turns it into a plain child widget again.
    setWindowFlags(Qt::Tool);

    auto *speedMenu = new QMenu(this);
    // Exclusive, so checking one speed unchecks the previous one, both on a click and in
    // setAnimationSpeed().
    m_controls->speedGroup = new QActionGroup(this);
    m_controls->speedGroup->setExclusive(true);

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
    // QT_TR_NOOP only marks the texts for translation; tr() looks them up here. The entry "0.25x"
    // carries the factor 4.
    for (const auto &speed : speeds) {
        QAction *entry =
            speedMenu->addAction(tr(speed.text), this, &QmlToolBar::changeAnimationSpeed);
        entry->setCheckable(true);
        // Stored as a float and later compared with == as a double. That works because 1, 2, 4, 8
        // and 10 are exact in both types; a factor such as 0.1 would never match.
        entry->setData(speed.factor);
        m_controls->speedGroup->addAction(entry);
    }
    // The entry for factor 1, in agreement with the initial m_animationSpeed.
    m_controls->speedGroup->actions().constFirst()->setChecked(true);

    m_controls->playAction->setMenu(speedMenu);

    // toggled() also fires when code changes the check mark. The other actions use triggered(),
    // which setChecked() does not emit, so selectTool() can set check marks without calling itself
    // again.
    connect(m_controls->designModeAction, &QAction::toggled, this,
            &QmlToolBar::setDesignModeBehaviorOnClick);
    connect(m_controls->playAction, &QAction::triggered, this, &QmlToolBar::activatePlayOnClick);
    connect(m_controls->selectAction, &QAction::triggered, this,
            &QmlToolBar::activateSelectToolOnClick);
    connect(m_controls->zoomAction, &QAction::triggered, this, &QmlToolBar::activateZoomOnClick);
    connect(m_controls->colorPickerAction, &QAction::triggered, this,
            &QmlToolBar::activateColorPickerOnClick);
    connect(m_controls->selectMarqueeAction, &QAction::triggered, this,
            &QmlToolBar::activateMarqueeSelectToolOnClick);
    connect(m_controls->toQmlAction, &QAction::triggered, this, &QmlToolBar::activateToQml);
    connect(m_controls->fromQmlAction, &QAction::triggered, this, &QmlToolBar::activateFromQml);
}

QmlToolBar::~QmlToolBar()
{
    // Frees the struct alone; the actions, menu, group and colour box go with the toolbar as its
    // children.
    delete m_controls;
}

void QmlToolBar::setDesignModeBehavior(bool inDesignMode)
{
    // Has to be lowered before setChecked(), since toggled() reaches the handler within that call.
    m_emitSignals = false;
    // Checking runs setDesignModeBehaviorOnClick through toggled() when the state changes.
    m_controls->designModeAction->setChecked(inDesignMode);
    // Needed when the check mark already has the right value and toggled() stays silent: on a new
    // toolbar, false would otherwise leave the tool actions enabled.
    setDesignModeBehaviorOnClick(inDesignMode);
    m_emitSignals = true;
}

void QmlToolBar::setColorBoxColor(const QColor &color)
{
    m_controls->colorBox->setColor(color);
}

// Runs the click handler silently. The tool still becomes the active one, so a later click on it
// announces nothing. The flag is set back to true, not to its earlier value, so these slots must
// not be nested.
void QmlToolBar::activateColorPicker()
{
    m_emitSignals = false;
    activateColorPickerOnClick();
    m_emitSignals = true;
}

void QmlToolBar::activateSelectTool()
{
    m_emitSignals = false;
    activateSelectToolOnClick();
    m_emitSignals = true;
}

void QmlToolBar::activateMarqueeSelectTool()
{
    m_emitSignals = false;
    activateMarqueeSelectToolOnClick();
    m_emitSignals = true;
}

void QmlToolBar::activateZoom()
{
    m_emitSignals = false;
    activateZoomOnClick();
    m_emitSignals = true;
}

void QmlToolBar::setAnimationSpeed(qreal slowDownFactor)
{
    // Also stops the observer's answer to a speed chosen here, because changeAnimationSpeed() has
    // already stored it.
    if (m_animationSpeed == slowDownFactor)
        return;
    m_animationSpeed = slowDownFactor;
    m_emitSignals = false;
    // Checking an entry does not trigger it. A factor no entry offers keeps the old check mark.
    const QList<QAction *> entries = m_controls->speedGroup->actions();
    for (QAction *entry : entries) {
        if (entry->data().toDouble() == slowDownFactor) {
            entry->setChecked(true);
            break;
        }
    }
    m_emitSignals = true;
}

void QmlToolBar::setAnimationPaused(bool pausedNow)
{
    // After a click on the button the state is already stored, so the same value coming back
    // changes nothing.
    if (m_paused == pausedNow)
        return;
    m_paused = pausedNow;
    updatePlayAction();
}

// Enables or disables the tool and apply actions together. Check marks and m_activeTool stay, so
// the last tool is still marked when design mode returns.
void QmlToolBar::setDesignModeBehaviorOnClick(bool inDesignMode)
{
    m_controls->selectAction->setEnabled(inDesignMode);
    m_controls->selectMarqueeAction->setEnabled(inDesignMode);
    m_controls->zoomAction->setEnabled(inDesignMode);
    m_controls->colorPickerAction->setEnabled(inDesignMode);
    m_controls->toQmlAction->setEnabled(inDesignMode);
    m_controls->fromQmlAction->setEnabled(inDesignMode);
    if (m_emitSignals)
        Q_EMIT designModeBehaviorChanged(inDesignMode);
}

// A press on the button always asks for the other state, whoever changed the last one.
void QmlToolBar::activatePlayOnClick()
{
    // Flipped before the signal, so a receiver that calls setAnimationPaused() with the same value
    // returns at once. The icon is set last, from whatever m_paused holds by then.
    m_paused = !m_paused;
    Q_EMIT animationPausedChanged(m_paused);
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

// The point where clicks and observer changes of the tool meet. A mode other than the four below
// would uncheck all the actions and signal nothing.
void QmlToolBar::selectTool(ObserverProtocol::ToolMode mode)
{
    // A click on the checked button has just unchecked it: check it again.
    m_controls->selectAction->setChecked(mode == ObserverProtocol::SingleSelectMode);
    m_controls->selectMarqueeAction->setChecked(mode == ObserverProtocol::MarqueeSelectMode);
    m_controls->zoomAction->setChecked(mode == ObserverProtocol::ZoomMode);
    m_controls->colorPickerAction->setChecked(mode == ObserverProtocol::PickColorMode);

    // Stands after the check marks on purpose: a second click on Zoom gets its mark back here but
    // is not announced again.
    if (m_activeTool == mode)
        return;
    // Stored even when signals are off. After activateZoom(), a click on Zoom is therefore no
    // news, while one on Select is signalled.
    m_activeTool = mode;
    if (!m_emitSignals)
        return;
    switch (mode) {
    case ObserverProtocol::SingleSelectMode:
        Q_EMIT selectToolSelected();
        break;
    case ObserverProtocol::MarqueeSelectMode:
        Q_EMIT marqueeSelectToolSelected();
        break;
    case ObserverProtocol::ZoomMode:
        Q_EMIT zoomToolSelected();
        break;
    case ObserverProtocol::PickColorMode:
        Q_EMIT colorPickerSelected();
        break;
    }
}

void QmlToolBar::activateFromQml()
{
    if (m_emitSignals)
        Q_EMIT applyChangesFromQmlFileSelected();
}

void QmlToolBar::activateToQml()
{
    if (m_emitSignals)
        Q_EMIT applyChangesToQmlFileSelected();
}

void QmlToolBar::changeAnimationSpeed()
{
    // The entry is known only as the signal's sender, so a direct call finds none and does
    // nothing. Choosing "0.5x" sends the factor 2.
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    m_animationSpeed = entry->data().toDouble();
    Q_EMIT animationSpeedChanged(m_animationSpeed);
}

// Shows what the next press will do: the play icon while paused, the pause icon while running.
void QmlToolBar::updatePlayAction()
{
    m_controls->playAction->setIcon(m_paused ? m_controls->playIcon : m_controls->pauseIcon);
}
