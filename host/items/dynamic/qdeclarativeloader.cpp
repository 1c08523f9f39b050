#include "qdeclarativeloader.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>
#include <QtWidgets/qgraphicsscene.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlglobal_p.h>

class QDeclarativeLoaderPrivate
{
public:
    explicit QDeclarativeLoaderPrivate(QDeclarativeLoader *loader) : q(loader) { }

    void clear();
    void load();
    void create();
    void fail(const QList<QQmlError> &errors);
    void disconnectItem();
    void watchComponent();
    void updateSize(bool loaderResized);
    void setStatus(QDeclarativeLoader::Status newStatus);
    void setProgress(qreal newProgress);

    QDeclarativeLoader *q;
    QUrl source;
    // The component in use: the Loader's own one for `source`, or the `sourceComponent`.
    QPointer<QQmlComponent> component;
    QPointer<QQmlComponent> ownComponent;
    QPointer<QGraphicsObject> item;
    QVector<QMetaObject::Connection> itemConnections;
    QVector<QMetaObject::Connection> componentConnections;
    QDeclarativeLoader::Status status = QDeclarativeLoader::Null;
    qreal progress = 0;
    // Counts the sources: a load that finds it changed (a script of the new item set another
    // source while it was being made) leaves the rest to the newer one.
    int generation = 0;
    // Whether the item had a size of its own before the Loader gave it one.
    bool itemWidthValid = false;
    bool itemHeightValid = false;
    bool updatingSize = false;
};

void QDeclarativeLoaderPrivate::setStatus(QDeclarativeLoader::Status newStatus)
{
    if (status == newStatus)
        return;
    status = newStatus;
    Q_EMIT q->statusChanged();
}

void QDeclarativeLoaderPrivate::setProgress(qreal newProgress)
{
    if (qFuzzyCompare(progress + 1, newProgress + 1))
        return;
    progress = newProgress;
    Q_EMIT q->progressChanged();
}

// How far a component has loaded, from 0 to 1. Qt 5.15 hands on the download's progress of a
// remote file on its internal scale of 0 to 255.
static qreal loadedPart(const QQmlComponent *component)
{
    const qreal progress = component->progress();
    return qBound(qreal(0), progress > 1 ? progress / 255 : progress, qreal(1));
}

void QDeclarativeLoaderPrivate::disconnectItem()
{
    for (const QMetaObject::Connection &connection : qAsConst(itemConnections))
        QObject::disconnect(connection);
    itemConnections.clear();
}

// Drops the item and the component; the caller says what comes next.
void QDeclarativeLoaderPrivate::clear()
{
    ++generation;
    for (const QMetaObject::Connection &connection : qAsConst(componentConnections))
        QObject::disconnect(connection);
    componentConnections.clear();
    component = nullptr;
    // Later: the item may be the one whose script (a click in it) changed the source, and the
    // component may be in the middle of making that item.
    if (ownComponent)
        ownComponent->deleteLater();
    ownComponent = nullptr;

    disconnectItem();
    if (QGraphicsObject *old = item.data()) {
        item = nullptr;
        // Out of the scene at once, so that it neither shows nor takes clicks until it goes.
        old->setParentItem(nullptr);
        if (QGraphicsScene *scene = old->scene())
            scene->removeItem(old);
        old->deleteLater();
        Q_EMIT q->itemChanged();
    }
    q->setImplicitWidth(0);
    q->setImplicitHeight(0);
}

void QDeclarativeLoaderPrivate::watchComponent()
{
    if (!componentConnections.isEmpty())
        return;
    componentConnections.append(QObject::connect(component.data(), &QQmlComponent::statusChanged, q,
                                                 &QDeclarativeLoader::_q_componentStatusChanged));
    componentConnections.append(QObject::connect(component.data(), &QQmlComponent::progressChanged,
                                                 q,
                                                 &QDeclarativeLoader::_q_componentProgressChanged));
}

// Errors are told as the engine tells those of the application's own files: each with the
// file and line where it is.
void QDeclarativeLoaderPrivate::fail(const QList<QQmlError> &errors)
{
    if (!errors.isEmpty())
        QQmlEnginePrivate::warning(qmlEngine(q), errors);
    setStatus(QDeclarativeLoader::Error);
}

void QDeclarativeLoaderPrivate::load()
{
    if (!q->isComponentComplete() || !component)
        return;
    if (component->isLoading()) {
        watchComponent();
        setProgress(loadedPart(component));
        setStatus(QDeclarativeLoader::Loading);
        return;
    }
    if (component->isError()) {
        setProgress(loadedPart(component));
        fail(component->errors());
        return;
    }
    if (component->isReady())
        create();
}

void QDeclarativeLoaderPrivate::create()
{
    const int loading = generation;
    QPointer<QQmlComponent> maker = component;
    QQmlContext *creationContext = maker->creationContext();
    if (!creationContext)
        creationContext = qmlContext(q);
    auto *context = new QQmlContext(creationContext);
    context->setContextObject(q);

    QObject *object = maker->beginCreate(context);
    if (!object) {
        delete context;
        if (generation == loading)
            fail(maker->errors());
        return;
    }
    auto *graphicsObject = qobject_cast<QGraphicsObject *>(object);
    if (!graphicsObject || generation != loading) {
        if (generation == loading)
            qmlWarning(q) << QDeclarativeLoader::tr(
                "Loader does not support loading non-visual elements.");
        if (maker)
            maker->completeCreate();
        delete object;
        delete context;
        if (generation == loading) {
            if (maker)
                setProgress(loadedPart(maker));
            setStatus(QDeclarativeLoader::Error);
        }
        return;
    }

    // In the Loader before its bindings run, so that they see it as their parent.
    QQml_setParent_noEvent(context, graphicsObject);
    QQml_setParent_noEvent(graphicsObject, q);
    graphicsObject->setParentItem(q);
    item = graphicsObject;
    if (maker)
        maker->completeCreate();
    if (generation != loading || item != graphicsObject)
        return; // its own script replaced or removed it

    if (auto *declarativeItem = qobject_cast<QDeclarativeItem *>(graphicsObject)) {
        itemWidthValid = declarativeItem->widthValid();
        itemHeightValid = declarativeItem->heightValid();
        itemConnections.append(QObject::connect(declarativeItem, &QGraphicsObject::widthChanged, q,
                                                &QDeclarativeLoader::_q_itemSizeChanged));
        itemConnections.append(QObject::connect(declarativeItem, &QGraphicsObject::heightChanged, q,
                                                &QDeclarativeLoader::_q_itemSizeChanged));
        itemConnections.append(QObject::connect(declarativeItem,
                                                &QDeclarativeItem::implicitWidthChanged, q,
                                                &QDeclarativeLoader::_q_itemSizeChanged));
        itemConnections.append(QObject::connect(declarativeItem,
                                                &QDeclarativeItem::implicitHeightChanged, q,
                                                &QDeclarativeLoader::_q_itemSizeChanged));
    }
    itemConnections.append(QObject::connect(graphicsObject, &QObject::destroyed, q,
                                            &QDeclarativeLoader::_q_itemDestroyed));
    updateSize(true);

    // As Qt Quick 1.1 tells it: the item first, then that it is there.
    setStatus(QDeclarativeLoader::Ready);
    setProgress(1);
    if (generation != loading)
        return;
    Q_EMIT q->itemChanged();
    if (generation != loading)
        return;
    Q_EMIT q->loaded();
}

// The Loader's size goes to the item where the Loader has one of its own; otherwise the
// Loader takes the item's (as its implicit size, so that a size set later still wins).
void QDeclarativeLoaderPrivate::updateSize(bool loaderResized)
{
    auto *declarativeItem = qobject_cast<QDeclarativeItem *>(item.data());
    if (!declarativeItem || updatingSize)
        return;
    updatingSize = true;
    if (loaderResized && q->widthValid())
        declarativeItem->setWidth(q->width());
    if (loaderResized && q->heightValid())
        declarativeItem->setHeight(q->height());
    q->setImplicitWidth(itemWidthValid ? declarativeItem->width()
                                       : declarativeItem->implicitWidth());
    q->setImplicitHeight(itemHeightValid ? declarativeItem->height()
                                         : declarativeItem->implicitHeight());
    updatingSize = false;
}

QDeclarativeLoader::QDeclarativeLoader(QDeclarativeItem *parent)
    : QDeclarativeItem(parent), d(new QDeclarativeLoaderPrivate(this))
{
    setFocusScope();
}

QDeclarativeLoader::~QDeclarativeLoader()
{
    // The item goes with the Loader's child items, after this part of the Loader is gone.
    d->disconnectItem();
    for (const QMetaObject::Connection &connection : qAsConst(d->componentConnections))
        QObject::disconnect(connection);
}

QUrl QDeclarativeLoader::source() const
{
    return d->source;
}

void QDeclarativeLoader::setSource(const QUrl &source)
{
    QUrl url = source;
    if (url.isRelative() && !url.isEmpty()) {
        if (QQmlContext *context = qmlContext(this))
            url = context->resolvedUrl(url);
    }
    // An empty source empties the Loader, whatever it had loaded.
    if (d->source == url && (url.isEmpty() ? !d->component && !d->item : bool(d->ownComponent)))
        return;

    d->clear();
    d->source = url;
    if (url.isEmpty()) {
        d->setProgress(0);
        d->setStatus(Null);
        Q_EMIT sourceChanged();
        return;
    }

    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        qmlWarning(this) << tr("Loader has no QML engine to load %1 with").arg(url.toString());
        d->setStatus(Error);
        Q_EMIT sourceChanged();
        return;
    }
    d->ownComponent = new QQmlComponent(engine, this);
    d->component = d->ownComponent;
    d->ownComponent->loadUrl(url);
    Q_EMIT sourceChanged();
    d->load();
}

QQmlComponent *QDeclarativeLoader::sourceComponent() const
{
    return d->ownComponent ? nullptr : d->component.data();
}

void QDeclarativeLoader::setSourceComponent(QQmlComponent *component)
{
    if (!d->ownComponent && d->component == component)
        return;
    d->clear();
    d->source = QUrl();
    d->component = component;
    if (!component) {
        d->setProgress(0);
        d->setStatus(Null);
    }
    Q_EMIT sourceChanged();
    d->load();
}

void QDeclarativeLoader::resetSourceComponent()
{
    setSourceComponent(nullptr);
}

QGraphicsObject *QDeclarativeLoader::item() const
{
    return d->item;
}

QDeclarativeLoader::Status QDeclarativeLoader::status() const
{
    return d->status;
}

qreal QDeclarativeLoader::progress() const
{
    return d->progress;
}

void QDeclarativeLoader::componentComplete()
{
    QDeclarativeItem::componentComplete();
    d->load();
}

void QDeclarativeLoader::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QDeclarativeItem::geometryChanged(newGeometry, oldGeometry);
    d->updateSize(true);
}

void QDeclarativeLoader::_q_componentStatusChanged()
{
    if (sender() != d->component)
        return;
    if (!d->component->isLoading()) {
        for (const QMetaObject::Connection &connection : qAsConst(d->componentConnections))
            QObject::disconnect(connection);
        d->componentConnections.clear();
    }
    d->load();
}

void QDeclarativeLoader::_q_componentProgressChanged()
{
    if (sender() == d->component && d->component->isLoading())
        d->setProgress(loadedPart(d->component));
}

void QDeclarativeLoader::_q_itemSizeChanged()
{
    d->updateSize(false);
}

void QDeclarativeLoader::_q_itemDestroyed()
{
    // Deleted by someone else (the Loader lets its old items go unwatched): the Loader is
    // empty, with nothing left to size it.
    d->item = nullptr;
    d->disconnectItem();
    setImplicitWidth(0);
    setImplicitHeight(0);
    Q_EMIT itemChanged();
}
