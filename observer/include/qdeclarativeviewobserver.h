#ifndef QDECLARATIVEVIEWOBSERVER_H
#define QDECLARATIVEVIEWOBSERVER_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QWidget;
QT_END_NAMESPACE
class QDeclarativeView;
class QDeclarativeViewObserverPrivate;

// Turns one running QDeclarativeView into an inspectable scene for a debug client.
//
// In design mode the view's input goes to the current edit tool instead of the application;
// the observer keeps the selection, drives the animation speed and speaks the observer
// protocol with the client through the host's observer service.
class QDeclarativeViewObserver : public QObject
{
    Q_OBJECT
public:
    explicit QDeclarativeViewObserver(QDeclarativeView *view, QObject *parent = nullptr);
    ~QDeclarativeViewObserver() override;

    QDeclarativeView *view() const;
    bool showAppOnTop() const;
    // The current tool, an ObserverProtocol::ToolMode.
    int toolMode() const;
    qreal animationSpeed() const;
    bool animationPaused() const;
    // The color the color picker last picked.
    QColor selectedColor() const;

    QList<QGraphicsItem *> selection() const;
    void setSelection(const QList<QGraphicsItem *> &items);

    // Pulls a rectangle's edges inside the view, so that frames at the border stay visible.
    QRectF clampToViewBounds(const QRectF &rect) const;
    // The QML id the client announced for the object, or an empty string.
    QString idStringFor(QObject *object) const;

    void reportSelection(const QList<QObject *> &objects);
    void reportToolChange(int toolMode);
    void reportReloaded();
    void reportDesignMode(bool designMode);
    void reportShowAppOnTop(bool appOnTop);
    void reportAnimationSpeed(qreal speed);
    void reportAnimationPaused(bool paused);

    // Makes the toolbox window that _q_setToolBoxVisible() shows, given the observer, the object
    // whose slots switch the tools and the view to parent the window to. The toolbox lives above
    // the observer, so whoever links both hands its factory in (the plugin does, before it makes
    // an observer); the observer shows, hides and deletes the window it made.
    using ToolBoxFactory = QWidget *(*)(QDeclarativeViewObserver *observer, QObject *toolSlots,
                                        QWidget *parentView);
    static void setToolBoxFactory(ToolBoxFactory factory);

public Q_SLOTS:
    void sendColorChanged(const QColor &color);
    void sendContextPathUpdated(const QStringList &path);
    void setDesignModeBehavior(bool value);
    bool designModeBehavior();
    void setShowAppOnTop(bool appOnTop);
    void setAnimationSpeed(qreal factor);
    void setAnimationPaused(bool paused);
    void setObserverContext(int contextIndex);

Q_SIGNALS:
    void designModeBehaviorChanged(bool inDesignMode);
    void showAppOnTopChanged(bool showAppOnTop);
    void reloadRequested();
    void marqueeSelectToolActivated();
    void selectToolActivated();
    void zoomToolActivated();
    void colorPickerActivated();
    void selectedColorChanged(const QColor &color);
    void animationSpeedChanged(qreal factor);
    void animationPausedChanged(bool paused);
    void inspectorContextCleared();
    void inspectorContextPushed(const QString &contextTitle);
    void inspectorContextPopped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void handleMessage(const QByteArray &message);
    void animationSpeedChangeRequested(qreal factor);
    void animationPausedChangeRequested(bool paused);

private:
    Q_DISABLE_COPY(QDeclarativeViewObserver)
    Q_DECLARE_PRIVATE(QDeclarativeViewObserver)
    QScopedPointer<QDeclarativeViewObserverPrivate> d_ptr;
    friend class QDeclarativeViewObserverPrivate;

    // Reachable by name on the observer itself, for hosts that show the toolbox.
    Q_PRIVATE_SLOT(d_func(), void _q_setToolBoxVisible(bool))
};

#endif // QDECLARATIVEVIEWOBSERVER_H
