#include "qdeclarativeobjectowner.h"
#include "qdeclarativeloader.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qgraphicsitem.h>
#include <private/qqmldata_p.h>
#include <private/qqmldebugconnector_p.h>
#include <private/qqmldebugserviceinterfaces_p.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmldelegatemodel_p_p.h>
#include <private/qqmlglobal_p.h>

namespace {

// The delegate model that made `object` as the delegate of one of its rows, or null. QtQml's
// delegate model makes each delegate in a context of its own whose context object is the row
// (or, for a model that hands objects, in a context under that one). Only the delegate itself
// is the row's object, not what it holds. The row's class is not exported, so it is known by
// its name, and a sanitizer has no type information to check the cast against.
__attribute__((no_sanitize("vptr"))) QQmlDelegateModel *delegateModelOf(QObject *object)
{
    QQmlContext *context = QQmlEngine::contextForObject(object);
    for (int depth = 0; context && depth < 2; ++depth, context = context->parentContext()) {
        QObject *contextObject = context->contextObject();
        if (contextObject && contextObject->inherits("QQmlDelegateModelItem")) {
            auto *row = static_cast<QQmlDelegateModelItem *>(contextObject);
            if (row->object != object)
                return nullptr;
            return row->metaType ? row->metaType->model.data() : nullptr;
        }
    }
    return nullptr;
}

// The element a delegate model works for: the Repeater or view that made it for itself, or the
// VisualDataModel a file declares.
QObject *modelOwner(QQmlDelegateModel *model)
{
    if (!model)
        return nullptr;
    if (QQmlEngine::contextForObject(model) || !model->parent())
        return model;
    return model->parent();
}

QDeclarativeLoader *loaderOf(QObject *object)
{
    auto *loader = qobject_cast<QDeclarativeLoader *>(object->parent());
    return loader && loader->item() == object ? loader : nullptr;
}

// An object that the runtime made from a component of its own (a view's header, footer,
// highlight or section, ...): QtQml marks the top object of every component made from C++ as one
// that scripts cannot destroy, unlike what a file declares and what scripts make. Its maker is
// the nearest element above it that a file declared.
QObject *componentMakerOf(QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    if (!data || !data->explicitIndestructibleSet || !data->indestructible)
        return nullptr;
    auto *graphicsObject = qobject_cast<QGraphicsObject *>(object);
    for (QGraphicsItem *item = graphicsObject ? graphicsObject->parentItem() : nullptr; item;
         item = item->parentItem()) {
        QObject *above = item->toGraphicsObject();
        if (above && QQmlEngine::contextForObject(above))
            return above;
    }
    for (QObject *above = object->parent(); above; above = above->parent()) {
        if (QQmlEngine::contextForObject(above))
            return above;
    }
    // The top object of a scene: nothing above made it.
    return nullptr;
}

QString elementName(QObject *element)
{
    QString name = QString::fromLatin1(element->metaObject()->className());
    // The runtime's classes by their QML names, as the application's files write them.
    if (name.startsWith(QLatin1String("QDeclarative")))
        name = name.mid(12);
    else if (name == QLatin1String("QQmlDelegateModel"))
        name = QStringLiteral("VisualDataModel");
    return name;
}

} // namespace

QObject *QDeclarativeObjectOwner::ownerOf(QObject *object)
{
    if (!object)
        return nullptr;
    if (QDeclarativeLoader *loader = loaderOf(object))
        return loader;
    if (QObject *owner = modelOwner(delegateModelOf(object)))
        return owner;
    return componentMakerOf(object);
}

QString QDeclarativeObjectOwner::reason(QObject *object)
{
    if (!object)
        return QString();
    if (QDeclarativeLoader *loader = loaderOf(object))
        return tr("it is the item of %1, which makes it from its source and destroys it when the "
                  "source changes")
            .arg(elementName(loader));
    if (QObject *owner = modelOwner(delegateModelOf(object)))
        return tr("it is a delegate that its %1 makes and destroys with the rows of its model")
            .arg(elementName(owner));
    if (QObject *maker = componentMakerOf(object))
        return tr("it was made by %1 from a component of its own, and %1 destroys it itself")
            .arg(elementName(maker));
    return QString();
}

void QDeclarativeObjectOwner::adoptDelegate(QObject *object)
{
    if (!object || object->parent())
        return;
    QObject *owner = modelOwner(delegateModelOf(object));
    if (!owner)
        return;
    QQml_setParent_noEvent(object, owner);
    QQmlEngine *engine = qmlEngine(object);
    if (QQmlEngineDebugService *debugger = QQmlDebugConnector::service<QQmlEngineDebugService>()) {
        if (engine)
            debugger->objectCreated(engine, object);
    }
}
