#include "delegateboundary.h"

#include <QtCore/qmetaobject.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qgraphicsitem.h>

namespace {

// The delegate model's class is not exported; its meta-object is known by name, and the row
// items are instances of subclasses for each kind of model.
bool isRowItem(const QObject *object)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "QQmlDelegateModelItem") == 0)
            return true;
    }
    return false;
}

QQmlContext *contextOf(const QGraphicsItem *item)
{
    const QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    return object ? QQmlEngine::contextForObject(object) : nullptr;
}

} // namespace

QObject *DelegateBoundary::rowOf(const QObject *object)
{
    for (QQmlContext *context = object ? QQmlEngine::contextForObject(object) : nullptr; context;
         context = context->parentContext()) {
        QObject *contextObject = context->contextObject();
        if (contextObject && isRowItem(contextObject))
            return contextObject;
    }
    return nullptr;
}

bool DelegateBoundary::isDelegate(const QGraphicsItem *item)
{
    QQmlContext *context = contextOf(item);
    if (!context)
        return false;
    const QGraphicsItem *parent = item->parentItem();
    // Most items share their parent's context: nothing more to look up for them.
    QQmlContext *parentContext = contextOf(parent);
    if (parentContext == context)
        return false;
    QObject *row = rowOf(item->toGraphicsObject());
    if (!row)
        return false;
    return !parentContext || rowOf(parent->toGraphicsObject()) != row;
}
