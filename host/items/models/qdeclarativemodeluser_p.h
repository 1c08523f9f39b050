#ifndef QDECLARATIVEMODELUSER_P_H
#define QDECLARATIVEMODELUSER_P_H

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlcomponent.h>
#include <private/qqmlobjectmodel_p.h>

#include <functional>

class QQmlChangeSet;
class QQmlDelegateModel;
class QDeclarativeItem;

// The model side of an element that makes a delegate item for each row of a model (Repeater,
// ListView, GridView, PathView): its `model` and `delegate` properties. A model that is an
// instance model (a VisualItemModel, a VisualDataModel) is used as it is; for any other value
// (an integer, a JS array, a string or object list, a ListModel, a QAbstractItemModel) the
// element makes a delegate model of its own that shows it with `delegate`. The element's private
// object derives from this and drops and makes its delegates when the model or the delegate
// changes; the model's changes reach the element's slots.
class QDeclarativeModelUser
{
public:
    enum Change { NewModel, NewDelegate };

    virtual ~QDeclarativeModelUser();

    // Which element this is, and the slots that hear of the model's changes and of each
    // delegate made before its bindings run.
    template<typename Element>
    void setElement(Element *element, void (Element::*modelUpdated)(const QQmlChangeSet &, bool),
                    void (Element::*initItem)(int, QObject *))
    {
        m_element = element;
        m_connect = [element, modelUpdated, initItem](QQmlInstanceModel *model) {
            QObject::connect(model, &QQmlInstanceModel::modelUpdated, element, modelUpdated);
            QObject::connect(model, &QQmlInstanceModel::initItem, element, initItem);
        };
    }

    // The `model` property as it reads: what our own delegate model shows, or the value given.
    QVariant modelProperty() const;
    // Both are false when the value is the one there already (a JS array is compared as the
    // list it holds).
    bool setModel(const QVariant &value);
    bool setDelegate(QQmlComponent *component);
    // From the element's componentComplete(): our own delegate model completes too.
    void completeModel();
    // From the element's destructor: `item` goes back to the model, and goes now where the model
    // is done with it (rather than at a later pass of the event loop, shown but without the
    // element); an item the model keeps only leaves the element.
    void releaseAtEnd(QDeclarativeItem *item);
    // Warns, once for each delegate, that it made no item.
    void warnDelegateNotItem(const QString &message);

    QVariant modelValue;
    QPointer<QQmlInstanceModel> model;
    QQmlDelegateModel *ownModel = nullptr;
    QPointer<QQmlComponent> delegate;
    bool warnedDelegate = false;
    // The model reports what the element does itself (a reset as the delegate model completes
    // or takes a new delegate): the element makes its delegates once, afterwards.
    bool completing = false;

protected:
    // Around a change of the model or of the delegate our own model uses: the element gives
    // its delegates back to the old model, then makes them from the new one.
    virtual void releaseDelegates(Change change) = 0;
    virtual void makeDelegates(Change change) = 0;
    // A model has been connected to the element.
    virtual void modelConnected() { }

private:
    QQmlDelegateModel *ensureOwnModel();
    void connectModel();

    QDeclarativeItem *m_element = nullptr;
    std::function<void(QQmlInstanceModel *)> m_connect;
};

#endif // QDECLARATIVEMODELUSER_P_H
