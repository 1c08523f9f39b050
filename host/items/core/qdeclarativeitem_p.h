#ifndef QDECLARATIVEITEM_P_H
#define QDECLARATIVEITEM_P_H

#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem.h"

class QDeclarativeAnchors;
class QDeclarativeStateGroup;

class QDeclarativeItemPrivate
{
public:
    explicit QDeclarativeItemPrivate(QDeclarativeItem *item) : q(item) { }
    static QDeclarativeItemPrivate *get(QDeclarativeItem *item) { return item->d.data(); }

    static QDeclarativeItemPrivate *get(QDeclarativeItem *item) { return item->d.data(); }
    // The child items in the order they were added (declaration order), whatever their z.
    static QList<QGraphicsItem *> childItemsInOrder(const QGraphicsItem *item);

    // Stores a new size and tells everyone; the single place where the geometry changes.
    void setGeometry(qreal newWidth, qreal newHeight);

    static void data_append(QQmlListProperty<QObject> *list, QObject *object);
    static int data_count(QQmlListProperty<QObject> *list);
    static QObject *data_at(QQmlListProperty<QObject> *list, int index);
    QObjectList dataList() const;
    void updateTransformOriginPoint();
    QDeclarativeStateGroup *states() const;
    static void states_append(QQmlListProperty<QDeclarativeState> *list, QDeclarativeState *state);
    static int states_count(QQmlListProperty<QDeclarativeState> *list);
    static QDeclarativeState *states_at(QQmlListProperty<QDeclarativeState> *list, int index);
    static void states_clear(QQmlListProperty<QDeclarativeState> *list);
    static void transitions_append(QQmlListProperty<QDeclarativeTransition> *list,
                                   QDeclarativeTransition *transition);
    static int transitions_count(QQmlListProperty<QDeclarativeTransition> *list);
    static QDeclarativeTransition *transitions_at(QQmlListProperty<QDeclarativeTransition> *list,
                                                  int index);
    static void transitions_clear(QQmlListProperty<QDeclarativeTransition> *list);

    QDeclarativeItem *q;
    qreal width = 0;
    qreal height = 0;
    qreal implicitWidth = 0;
    qreal implicitHeight = 0;
    qreal baselineOffset = 0;
    mutable QDeclarativeAnchors *anchors = nullptr;
    mutable QDeclarativeStateGroup *stateGroup = nullptr;
    bool widthValid = false;
    bool heightValid = false;
    QDeclarativeItem::TransformOrigin transformOrigin = QDeclarativeItem::Center;
    bool smooth = false;
    bool componentComplete = true;
    QDeclarativeItemFocusData focusData;
};

#endif // QDECLARATIVEITEM_P_H
