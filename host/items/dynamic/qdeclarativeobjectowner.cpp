#include "qdeclarativeobjectowner.h"
#include "qdeclarativeloader.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmldelegatemodel_p_p.h>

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
    return modelOwner(delegateModelOf(object));
}

QString QDeclarativeObjectOwner::reason(QObject *object)
{
    if (!object)
        return QString();
    if (QDeclarativeLoader *loader = loaderOf(object))
        return tr("it is the item of %1, which makes it from its source and destroys it when the "
                  "source changes")
            .arg(elementName(loader));
    if (QObject *owner = ownerOf(object))
        return tr("it is a delegate that its %1 makes and destroys with the rows of its model")
            .arg(elementName(owner));
    return QString();
}
