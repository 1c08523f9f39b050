#ifndef QDECLARATIVEREPEATER_H
#define QDECLARATIVEREPEATER_H

#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>

class QQmlChangeSet;
class QQmlComponent;
class QDeclarativeRepeaterPrivate;

// Makes one delegate item for each row of its model, as children of its own parent item
// placed right after it (so that a Row, Column or Grid lays them out in model order). The
// model is an integer, a JS array, a string or object list, a ListModel or any QAbstractItemModel
// (through QtQml's delegate model), or a VisualItemModel, whose own items are shown.
class QDeclarativeRepeater : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_CLASSINFO("DefaultProperty", "delegate")

public:
    explicit QDeclarativeRepeater(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeRepeater() override;

    QVariant model() const;
    void setModel(const QVariant &model);
    QQmlComponent *delegate() const;
    void setDelegate(QQmlComponent *delegate);
    int count() const;

    Q_INVOKABLE QDeclarativeItem *itemAt(int index) const;

Q_SIGNALS:
    void modelChanged();
    void delegateChanged();
    void countChanged();
    void itemAdded(int index, QDeclarativeItem *item);
    void itemRemoved(int index, QDeclarativeItem *item);

protected:
    void componentComplete() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private Q_SLOTS:
    void _q_modelUpdated(const QQmlChangeSet &changeSet, bool reset);
    void _q_initItem(int index, QObject *object);

private:
    Q_DISABLE_COPY(QDeclarativeRepeater)
    friend class QDeclarativeRepeaterPrivate;
    QScopedPointer<QDeclarativeRepeaterPrivate> d;
};

#endif // QDECLARATIVEREPEATER_H
