#include "qdeclarativeview.h"
#include "qdeclarativeimportguard_p.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitemtypes.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview_p.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicswidget.h>

QDeclarativeViewPrivate::QDeclarativeViewPrivate(QDeclarativeView *view) : q(view) { }

void QDeclarativeViewPrivate::clearRoot()
{
    if (root) {
        root->removeEventFilter(q);
        delete root.data();
    }
    delete component.data();
    declarativeRoot = nullptr;
    initialSize = QSize();
}

void QDeclarativeViewPrivate::setStatus(QDeclarativeView::Status newStatus)
{
    status = newStatus;
    Q_EMIT q->statusChanged(newStatus);
}

void QDeclarativeViewPrivate::addError(const QString &description)
{
    QDeclarativeError error;
    error.setUrl(source);
    error.setDescription(description);
    errors.append(error);
}

void QDeclarativeViewPrivate::takeErrors(QDeclarativeComponent *failed)
{
    // A refused import is told in the view's errors, which the host shows; it needs no warning.
    QDeclarativeImportGuard *guard = QDeclarativeImportGuard::of(engine);
    errors = guard->explain(failed->errors());
    guard->takeRefused();
}

void QDeclarativeViewPrivate::execute()
{
    component = new QDeclarativeComponent(engine, source, q);
    if (component->isLoading()) {
        connect(component, &QQmlComponent::statusChanged, this,
                &QDeclarativeViewPrivate::_q_continueExecute);
        return;
    }
    _q_continueExecute();
}

void QDeclarativeViewPrivate::_q_continueExecute()
{
    QDeclarativeComponent *current = component;
    if (!current || current->isLoading())
        return;
    disconnect(current, &QQmlComponent::statusChanged, this,
               &QDeclarativeViewPrivate::_q_continueExecute);

    if (current->isError()) {
        takeErrors(current);
        setStatus(QDeclarativeView::Error);
        return;
    }
    QObject *object = current->create(engine->rootContext());
    if (current->isError()) {
        takeErrors(current);
        delete object;
        setStatus(QDeclarativeView::Error);
        return;
    }
    if (!qobject_cast<QGraphicsObject *>(object)) {
        delete object;
        addError(QDeclarativeView::tr("QDeclarativeView only supports loading of root objects "
                                      "that derive from QGraphicsObject"));
        setStatus(QDeclarativeView::Error);
        return;
    }
    setRootObject(object);
    setStatus(QDeclarativeView::Ready);
}

void QDeclarativeViewPrivate::setRootObject(QObject *object)
{
    root = static_cast<QGraphicsObject *>(object);
    scene->addItem(root);
    declarativeRoot = qobject_cast<QDeclarativeItem *>(object);
    if (declarativeRoot) {
        connect(declarativeRoot, &QDeclarativeItem::widthChanged, this,
                &QDeclarativeViewPrivate::_q_updateSize);
        connect(declarativeRoot, &QDeclarativeItem::heightChanged, this,
                &QDeclarativeViewPrivate::_q_updateSize);
    } else if (root->isWidget()) {
        // A graphics widget tells of its size in resize events.
        root->installEventFilter(q);
    }
    const QSizeF size = rootSize();
    initialSize = QSize(qRound(size.width()), qRound(size.height()));
    _q_updateSize();
}

QSizeF QDeclarativeViewPrivate::rootSize() const
{
    if (declarativeRoot)
        return QSizeF(declarativeRoot->width(), declarativeRoot->height());
    if (root && root->isWidget())
        return static_cast<QGraphicsWidget *>(root.data())->size();
    if (root)
        return root->boundingRect().size();
    return QSizeF();
}

void QDeclarativeViewPrivate::_q_updateSize()
{
    if (!root)
        return;
    if (resizeMode == QDeclarativeView::SizeViewToRootObject) {
        const QSizeF size = rootSize();
        const QSize newSize(qRound(size.width()), qRound(size.height()));
        if (newSize.isValid() && newSize != q->size())
            q->resize(newSize);
    } else if (declarativeRoot) {
        declarativeRoot->setSize(q->contentsRect().size());
    } else if (root->isWidget()) {
        static_cast<QGraphicsWidget *>(root.data())->resize(q->contentsRect().size());
    }
    updateSceneRect();
    q->updateGeometry();
}

void QDeclarativeViewPrivate::updateSceneRect()
{
    // The scene starts at the root item's origin, so that at scale 1 viewport and scene
    // coordinates are the same.
    if (root)
        q->setSceneRect(QRectF(QPointF(0, 0), rootSize()));
    else
        q->setSceneRect(QRectF(QPointF(0, 0), q->contentsRect().size()));
}

QDeclarativeView::QDeclarativeView(QWidget *parent)
    : QGraphicsView(parent), d(new QDeclarativeViewPrivate(this))
{
    // The service first: it must exist before the first engine (in block mode the engine waits
    // for the client, who must find the service offered).
    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();

    qRegisterMetaType<QDeclarativeView::Status>("QDeclarativeView::Status");
    QDeclarativeItemTypes::registerTypes();
    d->engine = new QDeclarativeEngine(this);
    QDeclarativeImportGuard::install(d->engine);
    d->scene = new QGraphicsScene(this);
    // Items move all the time (animations); an index would be rebuilt on every frame.
    d->scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    d->scene->setStickyFocus(true);
    setScene(d->scene);

    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only what changed is repainted, as one rectangle around it: every item reports what it
    // paints in its bounding rectangle, and the view adds two pixels around each change for
    // antialiased and one-pixel cosmetic lines (the overlays' frames among them).
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    d->updateSceneRect();

    // Registered only now that it is complete: with a client already listening, registering
    // activates the observer at once, and the observer works on the view's scene.
    service->addView(this);
}

QDeclarativeView::QDeclarativeView(const QUrl &source, QWidget *parent) : QDeclarativeView(parent)
{
    setSource(source);
}

QDeclarativeView::~QDeclarativeView()
{
    QDeclarativeObserverService::instance()->removeView(this);
    d->clearRoot();
    // Whatever else hangs off the view (an observer and its overlays) goes before the scene and
    // the engine do: the children are deleted in order, so move those two to the end.
    d->scene->setParent(nullptr);
    d->scene->setParent(this);
    d->engine->setParent(nullptr);
    d->engine->setParent(this);
}

QUrl QDeclarativeView::source() const
{
    return d->source;
}

void QDeclarativeView::setSource(const QUrl &url)
{
    d->source = url;
    d->clearRoot();
    d->errors.clear();
    if (url.isEmpty()) {
        if (d->status != Null)
            d->setStatus(Null);
        d->updateSceneRect();
        return;
    }
    d->setStatus(Loading);
    d->execute();
}

QDeclarativeEngine *QDeclarativeView::engine() const
{
    return d->engine;
}

QDeclarativeContext *QDeclarativeView::rootContext() const
{
    return d->engine->rootContext();
}

QGraphicsObject *QDeclarativeView::rootObject() const
{
    return d->root;
}

QDeclarativeView::ResizeMode QDeclarativeView::resizeMode() const
{
    return d->resizeMode;
}

void QDeclarativeView::setResizeMode(ResizeMode mode)
{
    if (d->resizeMode == mode)
        return;
    d->resizeMode = mode;
    d->_q_updateSize();
}

QDeclarativeView::Status QDeclarativeView::status() const
{
    return d->status;
}

QList<QDeclarativeError> QDeclarativeView::errors() const
{
    return d->errors;
}

QSize QDeclarativeView::sizeHint() const
{
    const QSize size = initialSize();
    return size.isValid() && !size.isEmpty() ? size : QGraphicsView::sizeHint();
}

QSize QDeclarativeView::initialSize() const
{
    return d->initialSize;
}

void QDeclarativeView::resizeEvent(QResizeEvent *event)
{
    if (d->resizeMode == SizeRootObjectToView)
        d->_q_updateSize();
    else
        d->updateSceneRect();
    Q_EMIT sceneResized(event->size());
    QGraphicsView::resizeEvent(event);
}

bool QDeclarativeView::event(QEvent *event)
{
    // Tab and Backtab are the items' keys (KeyNavigation, Keys). A graphics view would hand one
    // that no item takes to the scene a second time, as a plain key press, after trying to move
    // the focus; here it goes to the items once, and only then may the focus leave the view.
    if (event->type() == QEvent::KeyPress && scene() && isInteractive()) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            QCoreApplication::sendEvent(scene(), event);
            if (event->isAccepted())
                return true;
            const bool forward =
                keyEvent->key() == Qt::Key_Tab && !(keyEvent->modifiers() & Qt::ShiftModifier);
            if (!(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                QWidget::focusNextPrevChild(forward);
            return true;
        }
    }
    return QGraphicsView::event(event);
}

bool QDeclarativeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->root && event->type() == QEvent::GraphicsSceneResize
        && d->resizeMode == SizeViewToRootObject)
        d->_q_updateSize();
    return QGraphicsView::eventFilter(watched, event);
}
