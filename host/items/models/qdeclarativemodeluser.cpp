/*
 * Switches an element between an instance model given to it and a delegate model it owns. Where a
 * new model or delegate affects the items shown, the old items are released first, then the source
 * changes, then the items are made again. `completing` is raised around calls that make the own
 * model report a reset, so that the element can ignore it.
 */
#include "qdeclarativeitem.h"
#include "qdeclarativemodeluser_p.h"

#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlinfo.h>
#include <private/qqmldelegatemodel_p.h>

QDeclarativeModelUser::~QDeclarativeModelUser() = default;

QVariant QDeclarativeModelUser::modelProperty() const
{
    if (ownModel)
        return ownModel->model();
    return modelValue;
}

bool QDeclarativeModelUser::setModel(const QVariant &value)
{
    QVariant newModel = value;
    if (newModel.userType() == qMetaTypeId<QJSValue>())
        newModel = newModel.value<QJSValue>().toVariant();
    if (modelValue == newModel)
        return false;

    // Has to come before `model` is replaced, as the items go back to the model that made them.
    releaseDelegates(NewModel);
    if (model)
        QObject::disconnect(model.data(), nullptr, m_element, nullptr);
    modelValue = newModel;

    auto *instanceModel = qobject_cast<QQmlInstanceModel *>(qvariant_cast<QObject *>(newModel));
    if (instanceModel) {
        // modelProperty() asks ownModel first, so it must be gone for the given model to be read
        // back.
        delete ownModel;
        ownModel = nullptr;
        model = instanceModel;
    } else {
        QQmlDelegateModel *delegateModel = ensureOwnModel();
        completing = true;
        delegateModel->setModel(newModel);
        completing = false;
        model = delegateModel;
    }
    connectModel();
    makeDelegates(NewModel);
    return true;
}

bool QDeclarativeModelUser::setDelegate(QQmlComponent *component)
{
    if (delegate == component)
        return false;
    delegate = component;
    warnedDelegate = false;
    // A model of the file's own makes its delegates with its own delegate.
    if (model && model != ownModel)
        return true;
    releaseDelegates(NewDelegate);
    QQmlDelegateModel *delegateModel = ensureOwnModel();
    // It reports a reset; the delegates are made once, below.
    completing = true;
    delegateModel->setDelegate(component);
    completing = false;
    // With no model set yet, the own model takes the place, so that a later setModel() finds it
    // with the delegate already in it.
    if (!model) {
        model = delegateModel;
        connectModel();
    }
    makeDelegates(NewDelegate);
    return true;
}

void QDeclarativeModelUser::completeModel()
{
    if (!ownModel)
        return;
    // It reports a reset as it completes; one set of delegates is enough.
    completing = true;
    ownModel->componentComplete();
    completing = false;
}

void QDeclarativeModelUser::releaseAtEnd(QDeclarativeItem *item)
{
    if (!item || !model)
        return;
    if (model->release(item) & QQmlInstanceModel::Destroyed)
        delete item;
    else
        item->setParentItem(nullptr);
}

void QDeclarativeModelUser::warnDelegateNotItem(const QString &message)
{
    if (warnedDelegate)
        return;
    warnedDelegate = true;
    qmlWarning(delegate ? static_cast<QObject *>(delegate) : m_element) << message;
}

QQmlDelegateModel *QDeclarativeModelUser::ensureOwnModel()
{
    if (!ownModel) {
        ownModel = new QQmlDelegateModel(qmlContext(m_element), m_element);
        ownModel->classBegin();
        if (delegate)
            ownModel->setDelegate(delegate);
        // An element still being read completes this model later, through completeModel(). One
        // that is already complete gets no such call, so it happens here.
        if (m_element->isComponentComplete()) {
            completing = true;
            ownModel->componentComplete();
            completing = false;
        }
    }
    return ownModel;
}

void QDeclarativeModelUser::connectModel()
{
    if (!model)
        return;
    m_connect(model);
    modelConnected();
}
