#ifndef QDECLARATIVEVIEWOBSERVER_P_H
#define QDECLARATIVEVIEWOBSERVER_P_H

//
//  W A R N I N G
//  -------------
//
// This file is not part of the observer's public interface: the observer's own sources, its
// toolbox and its tests use it. It may change from version to version without notice.
//

#include "edittoolhost.h"
#include "observerprotocol.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QEvent;
class QGraphicsItem;
class QGraphicsObject;
class QKeyEvent;
class QMouseEvent;
class QWidget;
QT_END_NAMESPACE

class AbstractLiveEditTool;
class BoundingRectHighlighter;
class DetachWatch;
class ColorPickerTool;
class LiveLayerItem;
class LiveSelectionTool;
struct ObserverMessage;
class QDeclarativeObserverService;
class QDeclarativeViewObserver;
class SubcomponentEditorTool;
class ZoomTool;

// The state of a QDeclarativeViewObserver, and the host of its tools: routing input to them,
// picking the editable items under a point, keeping the selection, highlighting, the editing
// context, live editing. One class; its code is in a file for each of these jobs.
class QDeclarativeViewObserverPrivate : public QObject, public EditToolHost
{
    Q_OBJECT
public:
    explicit QDeclarativeViewObserverPrivate(QDeclarativeViewObserver *q);
    ~QDeclarativeViewObserverPrivate() override;

    static QDeclarativeViewObserverPrivate *get(QDeclarativeViewObserver *observer);
    // One for the process: every observer's toolbox is the same kind of window.
    static QDeclarativeViewObserver::ToolBoxFactory &toolBoxFactory();

    QDeclarativeView *view = nullptr;
    QDeclarativeViewObserver *observer;
    QDeclarativeObserverService *debugService = nullptr;
    QPointer<QWidget> viewport;
    QHash<int, QString> objectIdStrings;
    QPointF lastMousePos;
    QList<QPointer<QGraphicsObject>> selectedObjects;
    int toolMode = 0; // an ObserverProtocol::ToolMode once constructed
    AbstractLiveEditTool *currentTool = nullptr;
    LiveSelectionTool *selectionTool = nullptr;
    ZoomTool *zoomTool = nullptr;
    ColorPickerTool *colorPickerTool = nullptr;
    SubcomponentEditorTool *subcomponentEditorTool = nullptr;
    // Items of the view's scene: weak, since the scene may go before the observer does.
    QPointer<LiveLayerItem> layerItem;
    QPointer<BoundingRectHighlighter> highlighter;
    bool designModeBehavior = false;
    bool showAppOnTop = false;
    bool animationPaused = false;
    double animationSpeed = 1.0;
    QPointer<QWidget> toolBox;
    // The selected and the highlighted items, watched for leaving the item tree.
    DetachWatch *selectionWatch;
    DetachWatch *highlightWatch;

    // What the tools reach through EditToolHost, beside what the files below implement.
    QDeclarativeView *observedView() const override;
    LiveLayerItem *overlayLayer() const override;
    QString idStringFor(QObject *object) const override;

    // ---- input and tools (qdeclarativeviewobserver_routing.cpp) ----
    void watchViewport(QWidget *widget);
    void activateSelectionTool();
    // Routes an input event of the viewport, or a key event of the view; true when eaten.
    bool routeEvent(QEvent *event);

    // ---- picking and the editing context (qdeclarativeviewobserver_picking.cpp) ----
    // The first of the editable items at a point, as the lists below would give it, found by a
    // walk of the editing context that stops at the topmost hit: what hover and clicks need.
    QGraphicsItem *editableItemAt(const QPoint &viewPos) const override;
    QGraphicsItem *editableItemAt(const QPointF &scenePos) const override;
    // Every editable item at a point or in a rectangle, topmost first: what the items menu and
    // the wheel step through, and what a marquee selects.
    QList<QGraphicsItem *> editableItemsAt(const QPoint &viewPos) const override;
    QList<QGraphicsItem *> editableItemsAt(const QPointF &scenePos) const;
    QList<QGraphicsItem *> editableItemsIn(const QRectF &sceneRect,
                                           Qt::ItemSelectionMode mode) const override;
    QList<QGraphicsItem *> mapToContextChildren(QList<QGraphicsItem *> &items) const;
    QList<QGraphicsItem *> restrictToContext(QList<QGraphicsItem *> &items) const;
    bool mouseInsideContext() const override;
    void enterItemContext(QGraphicsItem *item) override;

    // ---- selection and highlights (qdeclarativeviewobserver_selection.cpp) ----
    QList<QGraphicsItem *> selection() const override;
    void setSelection(const QList<QGraphicsItem *> &items) override;
    // Takes the items as the selection without telling the client.
    void applySelection(const QList<QGraphicsItem *> &items);
    void reportSelection(const QList<QObject *> &objects);
    void clearSelectionAndHighlights();
    void highlightObjects(const QList<QGraphicsObject *> &objects, HighlightFlag flags);
    void highlightObject(QGraphicsObject *object, HighlightFlag flags) override;
    void clearHighlights() override;

    // ---- live editing and reload (qdeclarativeviewobserver_liveediting.cpp) ----
    // An object as the observer's messages name it: its debug id, class and object name.
    static QString describe(QObject *object);
    void finishCreate(QDeclarativeComponent *component, QObject *parent,
                      QDeclarativeContext *context, const QStringList &imports,
                      const QString &filename);
    static void warnCreateErrors(const QList<QDeclarativeError> &errors, const QStringList &imports,
                                 const QString &filename);

    // ---- the client's messages (qdeclarativeviewobserver_messages.cpp) ----
    // What the client's messages ask for, one handler per kind that needs more than a call.
    void handleChangeTool(const ObserverMessage &message);
    void handleCreateObject(const ObserverMessage &message);
    void handleDestroyObject(const ObserverMessage &message);
    void handleMoveObject(const ObserverMessage &message);
    void handleObjectIdList(const ObserverMessage &message);
    void handleSetCurrentObjects(const ObserverMessage &message);

public Q_SLOTS:
    // The view's status and the toolbox (qdeclarativeviewobserver_p.cpp).
    void _q_setToolBoxVisible(bool visible);
    void _q_onStatusChanged(QDeclarativeView::Status status);
    // Tools.
    void _q_changeToSingleSelectTool();
    void _q_changeToMarqueeSelectTool();
    void _q_changeToZoomTool();
    void _q_changeToColorPickerTool();
    // The editing context.
    void _q_changeContextPathIndex(int index);
    // Selection and highlights.
    void _q_onCurrentObjectsChanged(const QList<QObject *> &objects);
    void _q_removeFromSelection(QObject *object);
    void _q_dropDetachedItems();
    // Live editing and reload.
    void _q_reloadView();
    void _q_applyChangesFromClient();
    void _q_createQmlObject(const QString &qml, QObject *parent, const QStringList &imports,
                            const QString &filename);
    void _q_createQmlObject(const QString &qml, QObject *parent, const QStringList &imports);
    void _q_reparentQmlObject(QObject *object, QObject *newParent);
    void _q_clearComponentCache();

private:
    // Input: the pick of the mouse move being routed, which the tools ask for once more.
    const QMouseEvent *routedMove = nullptr;
    QGraphicsItem *routedMovePick = nullptr;
    void mouseMoveSteps(QMouseEvent *event);
    void doubleClickSteps(QMouseEvent *event);
    void keyReleaseSteps(QKeyEvent *event);
    void switchTool(AbstractLiveEditTool *tool);

    // Picking: the walk's hit mapped to the editing context's item that holds it.
    QGraphicsItem *editableItemFor(QGraphicsItem *hit) const;

    // Selection: whether the item is still in the application's item tree in the view's scene.
    bool isAttached(QGraphicsItem *item) const;
};

#endif // QDECLARATIVEVIEWOBSERVER_P_H
