#include "qdeclarativeviewobserver_p.h"

#include "boundingrecthighlighter.h"
#include "colorpickertool.h"
#include "contexthittest.h"
#include "detachwatch.h"
#include "livelayeritem.h"
#include "liveselectiontool.h"
#include "overlayitemtype.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeengine.h"
#include "qdeclarativeflickable.h"
#include "qdeclarativeimportguard_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "subcomponenteditortool.h"
#include "zoomtool.h"

#include <QtCore/qdebug.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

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

void QDeclarativeViewObserverPrivate::watchViewport(QWidget *widget)
{
    if (widget == viewport.data())
        return;
    if (viewport)
        viewport->removeEventFilter(observer);
    viewport = widget;
    if (widget) {
        // Moves without a button must arrive too: they drive hover highlighting.
        widget->setAttribute(Qt::WA_MouseTracking);
        widget->installEventFilter(observer);
    }
}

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
        subcomponentEditorTool->mouseReleaseEvent(mouseEvent);
        lastMousePos = mouseEvent->pos();
        currentTool->mouseReleaseEvent(mouseEvent);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (!designModeBehavior)
            return false;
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
    QGraphicsItem *item = editableItemAt(event->pos());
    // Qt sends a tool tip change event for every call, changed or not.
    const QString tip = item ? currentTool->itemTitle(item) : QString();
    if (tip != view->toolTip())
        view->setToolTip(tip);
    routedMove = event;
    routedMovePick = item;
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
    restrictToContext(items);

    QGraphicsItem *item = items.isEmpty() ? nullptr : items.first();
    if (item)
        item = subcomponentEditorTool->contextChildOf(item);

    subcomponentEditorTool->enterItem(item);
    subcomponentEditorTool->mouseDoubleClickEvent(event);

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
    if (currentTool == colorPickerTool)
        return;
    toolMode = ObserverProtocol::PickColorMode;
    switchTool(colorPickerTool);
    Q_EMIT observer->colorPickerActivated();
    observer->reportToolChange(ObserverProtocol::PickColorMode);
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

// ---- picking ----

QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemFor(QGraphicsItem *hit) const
{
    return hit ? subcomponentEditorTool->contextChildOf(hit) : nullptr;
}

// Only the context's own items can be the first editable item, and the first of them hit is
// the first of the list; the walk looks at nothing else.
QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemAt(const QPoint &viewPos) const
{
    // The tools ask again for the pick of the move being routed: nothing changes in between.
    if (routedMove && routedMove->pos() == viewPos)
        return routedMovePick;
    // A view that is only scaled and scrolled tests a rectangle of the scene one pixel big; a
    // turned or sheared one tests a polygon, which the walk does not follow.
    if (view->transform().type() > QTransform::TxScale)
        return editableItemsAt(viewPos).value(0);
    QGraphicsObject *context = subcomponentEditorTool->topContext();
    if (!context || context->scene() != view->scene())
        return nullptr;
    const QRectF sceneRect =
        view->viewportTransform().inverted().mapRect(QRectF(viewPos.x(), viewPos.y(), 1, 1));
    return editableItemFor(ContextHitTest::topmostIn(context, sceneRect));
}

QGraphicsItem *QDeclarativeViewObserverPrivate::editableItemAt(const QPointF &scenePos) const
{
    QGraphicsObject *context = subcomponentEditorTool->topContext();
    if (!context || context->scene() != view->scene())
        return nullptr;
    return editableItemFor(ContextHitTest::topmostAt(context, scenePos));
}

QList<QGraphicsItem *> QDeclarativeViewObserverPrivate::editableItemsAt(const QPoint &viewPos) const
{
    QList<QGraphicsItem *> items = view->items(viewPos);
    return mapToContextChildren(items);
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::editableItemsAt(const QPointF &scenePos) const
{
    QList<QGraphicsItem *> items = view->scene()->items(scenePos);
    return mapToContextChildren(items);
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::editableItemsIn(const QRectF &sceneRect,
                                                 Qt::ItemSelectionMode mode) const
{
    QList<QGraphicsItem *> items = view->scene()->items(sceneRect, mode);
    return mapToContextChildren(items);
}

// Hits become the items of the editing context that hold them (its children, or delegates below
// it), each once, in the hit order of their first hit descendant. One pass: an item hit itself
// keeps its own place, and one only reached through descendants takes the place of the first of
// them.
QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::mapToContextChildren(QList<QGraphicsItem *> &items) const
{
    QVector<QGraphicsItem *> mapped;
    mapped.reserve(items.size());
    QSet<QGraphicsItem *> hitChildren;
    for (QGraphicsItem *item : qAsConst(items)) {
        QGraphicsItem *child = subcomponentEditorTool->contextChildOf(item);
        mapped.append(child);
        if (child == item)
            hitChildren.insert(item);
    }
    QList<QGraphicsItem *> result;
    result.reserve(items.size());
    QSet<QGraphicsItem *> placed;
    for (int i = 0; i < items.size(); ++i) {
        QGraphicsItem *item = items.at(i);
        QGraphicsItem *child = mapped.at(i);
        if (!child)
            continue;
        if (child == item) {
            result.append(item);
        } else if (!hitChildren.contains(child) && !placed.contains(child)) {
            placed.insert(child);
            result.append(child);
        }
    }
    items = result;
    return items;
}

QList<QGraphicsItem *>
QDeclarativeViewObserverPrivate::restrictToContext(QList<QGraphicsItem *> &items) const
{
    QList<QGraphicsItem *> kept;
    for (QGraphicsItem *item : qAsConst(items)) {
        if (!isOverlayItem(item) && subcomponentEditorTool->contextChildOf(item))
            kept.append(item);
    }
    items = kept;
    return items;
}

// ---- selection ----

QList<QGraphicsItem *> QDeclarativeViewObserverPrivate::selection() const
{
    QList<QGraphicsItem *> items;
    for (const QPointer<QGraphicsObject> &object : selectedObjects) {
        if (object)
            items.append(object.data());
    }
    return items;
}

void QDeclarativeViewObserverPrivate::applySelection(const QList<QGraphicsItem *> &items)
{
    const QSet<QGraphicsItem *> wanted(items.cbegin(), items.cend());
    QSet<QGraphicsObject *> kept;
    for (auto it = selectedObjects.begin(); it != selectedObjects.end();) {
        if (!*it) {
            it = selectedObjects.erase(it);
        } else if (!wanted.contains(it->data())) {
            disconnect(it->data(), &QObject::destroyed, this,
                       &QDeclarativeViewObserverPrivate::_q_removeFromSelection);
            it = selectedObjects.erase(it);
        } else {
            kept.insert(it->data());
            ++it;
        }
    }

    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        if (!object || kept.contains(object))
            continue;
        kept.insert(object);
        connect(object, &QObject::destroyed, this,
                &QDeclarativeViewObserverPrivate::_q_removeFromSelection);
        selectedObjects.append(object);
    }
    QList<QGraphicsObject *> watched;
    watched.reserve(selectedObjects.size());
    for (const QPointer<QGraphicsObject> &object : qAsConst(selectedObjects))
        watched.append(object.data());
    selectionWatch->watch(watched);

    currentTool->refreshSelection();
}

void QDeclarativeViewObserverPrivate::setSelection(const QList<QGraphicsItem *> &items)
{
    const QList<QPointer<QGraphicsObject>> before = selectedObjects;
    applySelection(items);
    if (before == selectedObjects)
        return;

    QList<QObject *> objects;
    for (const QPointer<QGraphicsObject> &object : qAsConst(selectedObjects)) {
        if (object)
            objects.append(object.data());
    }
    reportSelection(objects);
}

void QDeclarativeViewObserverPrivate::reportSelection(const QList<QObject *> &objects)
{
    observer->reportSelection(objects);
}

// By the time destroyed() arrives the object's weak pointer reads null, so selection() already
// leaves it out; setSelection then drops the entry and reports the rest.
void QDeclarativeViewObserverPrivate::_q_removeFromSelection(QObject *)
{
    // destroyed() comes from inside ~QObject: the object's weak pointer already reads null, so
    // selection() has left it out. Casting the object itself would read a half-destroyed object.
    setSelection(selection());
}

// The client's selection: only declarative items count, and it is not sent back.
void QDeclarativeViewObserverPrivate::_q_onCurrentObjectsChanged(const QList<QObject *> &objects)
{
    QList<QGraphicsItem *> items;
    QList<QGraphicsObject *> graphicsObjects;
    for (QObject *object : objects) {
        if (QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object)) {
            items.append(item);
            graphicsObjects.append(item);
        }
    }
    if (!designModeBehavior)
        return;

    applySelection(items);
    clearHighlights();
    highlightObjects(graphicsObjects, HighlightAsIs);
}

void QDeclarativeViewObserverPrivate::clearSelectionAndHighlights()
{
    clearHighlights();
    setSelection(QList<QGraphicsItem *>());
}

// ---- highlighting ----

void QDeclarativeViewObserverPrivate::highlightObjects(const QList<QGraphicsObject *> &objects,
                                                       HighlightFlag flags)
{
    if (objects.isEmpty())
        return;

    QList<QGraphicsObject *> framed;
    for (QGraphicsObject *object : objects) {
        QGraphicsItem *item = object;
        if (flags == HighlightInContext)
            item = subcomponentEditorTool->contextChildOf(item);
        if (QGraphicsObject *itemObject = item ? item->toGraphicsObject() : nullptr)
            framed.append(itemObject);
    }
    if (highlighter) {
        highlighter->highlightItems(framed);
        // Nothing to frame leaves the frames, and what they follow, as they are.
        if (!framed.isEmpty())
            highlightWatch->watch(framed);
    }
}

void QDeclarativeViewObserverPrivate::highlightObject(QGraphicsObject *object, HighlightFlag flags)
{
    highlightObjects(QList<QGraphicsObject *>() << object, flags);
}

void QDeclarativeViewObserverPrivate::clearHighlights()
{
    if (highlighter)
        highlighter->clearBoxes();
    highlightWatch->watch({});
}

bool QDeclarativeViewObserverPrivate::isAttached(QGraphicsItem *item) const
{
    if (!item || item->scene() != view->scene())
        return false;
    QGraphicsObject *root = view->rootObject();
    return !root || item->topLevelItem() == root;
}

// A selected or highlighted item its view gave up goes from the selection (which the client
// hears of) and loses its frame now, not once the view deletes it on a later pass.
void QDeclarativeViewObserverPrivate::_q_dropDetachedItems()
{
    const QList<QGraphicsItem *> selected = selection();
    QList<QGraphicsItem *> keptSelection;
    for (QGraphicsItem *item : selected) {
        if (isAttached(item))
            keptSelection.append(item);
    }
    if (keptSelection.size() != selected.size())
        setSelection(keptSelection);

    if (!highlighter)
        return;
    const QList<QGraphicsObject *> highlighted = highlighter->highlightedItems();
    QList<QGraphicsObject *> keptHighlights;
    for (QGraphicsObject *object : highlighted) {
        if (isAttached(object))
            keptHighlights.append(object);
    }
    if (keptHighlights.size() == highlighted.size())
        return;
    if (keptHighlights.isEmpty()) {
        clearHighlights();
    } else {
        highlighter->highlightItems(keptHighlights);
        highlightWatch->watch(keptHighlights);
    }
}

// ---- editing context ----

bool QDeclarativeViewObserverPrivate::mouseInsideContext() const
{
    return subcomponentEditorTool->isPointInContext(lastMousePos.toPoint());
}

void QDeclarativeViewObserverPrivate::enterItemContext(QGraphicsItem *item)
{
    if (item && subcomponentEditorTool->contextChildOf(item))
        subcomponentEditorTool->enterItem(item);
}

void QDeclarativeViewObserverPrivate::_q_changeContextPathIndex(int index)
{
    const int current = subcomponentEditorTool->contextIndex();
    if (index < 0 || index > current) {
        qWarning().noquote()
            << QStringLiteral("Observer: no context %1 in the context path, which goes from 0 to "
                              "%2; the context stays at %2")
                   .arg(index)
                   .arg(current);
        return;
    }
    subcomponentEditorTool->popToIndex(index);
}

// ---- live editing ----

// What the observer refused or could not do for the client is said on the application's stderr
// through Qt's warning channel, where the application's own QML errors appear.
QString QDeclarativeViewObserverPrivate::describe(QObject *object)
{
    if (!object)
        return QStringLiteral("<none>");
    QString text = QStringLiteral("%1 (%2")
                       .arg(QDeclarativeDebugService::idForObject(object))
                       .arg(QString::fromLatin1(object->metaObject()->className()));
    if (!object->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(object->objectName());
    return text + QLatin1Char(')');
}

// Each error as Qt prints a QML error, "file:line:column: description", with the file name the
// client gave and the position in the QML it sent: the import lines put in front of it are not
// counted, and an error in one of them names that import. An error with neither file nor place
// is the runtime's own explanation, told as it is.
void QDeclarativeViewObserverPrivate::warnCreateErrors(const QList<QDeclarativeError> &errors,
                                                       const QStringList &imports,
                                                       const QString &filename)
{
    const QString file = filename.isEmpty() ? QStringLiteral("<Unknown File>") : filename;
    for (const QDeclarativeError &error : errors) {
        if (error.url().isEmpty() && error.line() <= 0) {
            qWarning().noquote() << error.description();
            continue;
        }
        QString where = file;
        QString description = error.description();
        const int line = error.line() - imports.size();
        if (error.line() > 0 && line <= 0) {
            description = QStringLiteral("import \"%1\": %2")
                              .arg(imports.at(error.line() - 1).trimmed(), description);
        } else if (line > 0) {
            where += QLatin1Char(':') + QString::number(line);
            if (error.column() > 0)
                where += QLatin1Char(':') + QString::number(error.column());
        }
        qWarning().noquote().nospace() << where << ": " << description;
    }
}

// Where a child item of `parent` goes: what is put in a Flickable (a ListView...) goes into its
// content, as what a file declares in it does, so that it scrolls with the rest.
static QDeclarativeItem *parentItemFor(QObject *parent)
{
    if (auto *flickable = qobject_cast<QDeclarativeFlickable *>(parent))
        return flickable->contentItem();
    return qobject_cast<QDeclarativeItem *>(parent);
}

// The object as a child of `parent`: a QObject child always, and an item a child item too
// when the parent is an item.
static void placeUnder(QObject *object, QObject *parent)
{
    object->setParent(parent);
    QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object);
    QDeclarativeItem *parentItem = parentItemFor(parent);
    if (item && parentItem)
        item->setParentItem(parentItem);
}

void QDeclarativeViewObserverPrivate::_q_createQmlObject(const QString &qml, QObject *parent,
                                                         const QStringList &imports,
                                                         const QString &filename)
{
    if (!parent)
        return;

    QString header;
    for (const QString &line : imports)
        header += line + QLatin1Char('\n');

    QDeclarativeContext *context = QDeclarativeEngine::contextForObject(parent);
    // Ours: it goes with the observer, which goes before the engine it belongs to.
    auto *component = new QDeclarativeComponent(view->engine(), this);
    // The QML compiler reads UTF-8: any other encoding would corrupt non-ASCII text.
    const QByteArray source = QString(header + qml).toUtf8();
    // Without a file name the text is named as Qt.createQmlObject() names it, beside the file of
    // its parent's context: relative imports then name local folders.
    const QUrl url = filename.isEmpty()
        ? (context ? context->resolvedUrl(QUrl(QStringLiteral("inline")))
                   : view->source().resolved(QUrl(QStringLiteral("inline"))))
        : QUrl::fromLocalFile(filename);
    component->setData(source, url);
    if (!component->isLoading()) {
        finishCreate(component, parent, context, imports, filename);
        delete component;
        return;
    }

    // An import from the network is fetched in the background. The object is made once it is
    // there, if its parent (and the context it would live in) still is; should the observer go
    // first, the component goes with it and nothing is made.
    const QPointer<QObject> guardedParent(parent);
    const QPointer<QDeclarativeContext> guardedContext(context);
    const bool hadContext = context;
    connect(component, &QDeclarativeComponent::statusChanged, this,
            [=](QDeclarativeComponent::Status status) {
                if (status == QDeclarativeComponent::Loading)
                    return;
                component->disconnect(this);
                component->deleteLater();
                if (!guardedParent || (hadContext && !guardedContext)) {
                    qWarning().noquote()
                        << QStringLiteral("Observer: nothing created: the parent went away "
                                          "while the imports were loading");
                    return;
                }
                finishCreate(component, guardedParent, guardedContext, imports, filename);
            });
}

void QDeclarativeViewObserverPrivate::finishCreate(QDeclarativeComponent *component,
                                                   QObject *parent, QDeclarativeContext *context,
                                                   const QStringList &imports,
                                                   const QString &filename)
{
    if (component->isError()) {
        // Told once, in the runtime's words where it refused an import.
        QList<QDeclarativeError> errors = component->errors();
        if (QDeclarativeImportGuard *guard = QDeclarativeImportGuard::of(view->engine())) {
            errors = guard->explain(errors);
            guard->takeRefused();
        }
        warnCreateErrors(errors, imports, filename);
        return;
    }
    // Placed before its bindings run, so that `parent` and anchors to it hold from the start.
    QObject *object = component->beginCreate(context ? context : view->engine()->rootContext());
    if (!object) {
        qWarning().noquote()
            << QStringLiteral("Observer: cannot create an object under %1:").arg(describe(parent));
        warnCreateErrors(component->errors(), imports, filename);
        return;
    }
    placeUnder(object, parent);
    const QPointer<QObject> made = object;
    component->completeCreate();
    // Made as a script's createObject() makes it: the client may destroy it again, and so may
    // the application's scripts. Its parent keeps it alive.
    if (made)
        QDeclarativeEngine::setObjectOwnership(made, QDeclarativeEngine::JavaScriptOwnership);
}

void QDeclarativeViewObserverPrivate::_q_createQmlObject(const QString &qml, QObject *parent,
                                                         const QStringList &imports)
{
    _q_createQmlObject(qml, parent, imports, QString());
}

// Whether making the new parent the object's parent would close a loop: it is the object itself
// or one of its descendants, in the QObject tree or in the item tree.
static bool wouldBeOwnAncestor(QObject *object, QObject *newParent)
{
    for (QObject *o = newParent; o; o = o->parent()) {
        if (o == object)
            return true;
    }
    // Only between two declarative items does a move change the item tree as well.
    QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object);
    QDeclarativeItem *parentItem = parentItemFor(newParent);
    return item && parentItem && (item == parentItem || item->isAncestorOf(parentItem));
}

void QDeclarativeViewObserverPrivate::_q_reparentQmlObject(QObject *object, QObject *newParent)
{
    if (!object || !newParent)
        return;
    // A parent loop would hang or crash the application the next time anything walks up the
    // tree or deletes it; half a move (one tree but not the other) would leave them disagreeing.
    if (object == newParent) {
        qWarning().noquote()
            << QStringLiteral("Observer: refused to move %1 into itself").arg(describe(object));
        return;
    }
    if (wouldBeOwnAncestor(object, newParent)) {
        qWarning().noquote()
            << QStringLiteral("Observer: refused to move %1 into %2: that is inside it, and an "
                              "object cannot be its own ancestor")
                   .arg(describe(object), describe(newParent));
        return;
    }

    placeUnder(object, newParent);
}

void QDeclarativeViewObserverPrivate::_q_clearComponentCache()
{
    view->engine()->clearComponentCache();
}

// Reloading is up to whoever listens to reloadRequested(); the selection is left alone.
void QDeclarativeViewObserverPrivate::_q_reloadView()
{
    subcomponentEditorTool->clear();
    clearHighlights();
    Q_EMIT observer->reloadRequested();
}

void QDeclarativeViewObserverPrivate::_q_applyChangesFromClient() { }
