#ifndef QMLTOOLBAR_H
#define QMLTOOLBAR_H

#include "observerprotocol.h"

#include <QtGui/qcolor.h>
#include <QtWidgets/qtoolbar.h>

// The toolbox's row of controls: design mode, play/pause with the animation speeds, the tools and
// the color swatch. It is a view of the observer's state and never talks to the observer itself:
// user actions leave as its signals, the observer's changes come in through its public slots,
// which update the controls without signalling them back.
class QmlToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit QmlToolBar(QWidget *parent = nullptr);
    ~QmlToolBar() override;

public Q_SLOTS:
    void setDesignModeBehavior(bool inDesignMode);
    void setColorBoxColor(const QColor &color);

    void activateColorPicker();
    void activateSelectTool();
    void activateMarqueeSelectTool();
    void activateZoom();

    void setAnimationSpeed(qreal slowDownFactor);
    void setAnimationPaused(bool paused);

Q_SIGNALS:
    void animationSpeedChanged(qreal factor);
    void animationPausedChanged(bool paused);

    void designModeBehaviorChanged(bool inDesignMode);
    void colorPickerSelected();
    void selectToolSelected();
    void marqueeSelectToolSelected();
    void zoomToolSelected();

    void applyChangesToQmlFileSelected();
    void applyChangesFromQmlFileSelected();

private Q_SLOTS:
    void setDesignModeBehaviorOnClick(bool inDesignMode);
    void activatePlayOnClick();
    void activateColorPickerOnClick();
    void activateSelectToolOnClick();
    void activateMarqueeSelectToolOnClick();
    void activateZoomOnClick();

    void activateFromQml();
    void activateToQml();

    void changeAnimationSpeed();

    void updatePlayAction();

private:
    Q_DISABLE_COPY(QmlToolBar)
    struct Controls;

    // Checks the tool's action alone and announces the tool if it is new.
    void selectTool(ObserverProtocol::ToolMode mode);

    // False while a public slot shows a change that came from the observer.
    bool m_emitSignals;
    bool m_paused;
    double m_animationSpeed;
    // The last tool chosen on or for the toolbar; no tool at first.
    ObserverProtocol::ToolMode m_activeTool;
    Controls *m_controls;
};

#endif // QMLTOOLBAR_H
