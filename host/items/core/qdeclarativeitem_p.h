/*
 * Holds the state behind a QDeclarativeItem, together with the functions its QML list properties
 * are built from. Code outside the item reaches that state through get(), as
 * QDeclarativeItemKeyFilter does to enter itself in focusData. Signals belong to the item, so
 * functions here that must emit go through `q`.
 */
#ifndef QDECLARATIVEITEM_P_H
#define QDECLARATIVEITEM_P_H

#include "qdeclarativefocuschain_p.h"
#include "qdeclarativeitem.h"

#include <QtCore/qhash.h>
#include <QtCore/qvector.h>

class QDeclarativeAnchors;
class QDeclarativeStateGroup;

// Its fields are public, and writing one directly tells nobody. A change of width or height
// therefore has to go through setGeometry().
class QDeclarativeItemPrivate
{
public:
    // Only stores the pointer, so it can run while the item itself is still being constructed.
    explicit QDeclarativeItemPrivate(QDeclarativeItem *item) : q(item) { }
    // `item` must not be null. The result is a borrowed pointer that stays the item's own.
    static QDeclarativeItemPrivate *get(QDeclarativeItem *item) { return item->d.data(); }
    // The child items in the order they were added (declaration order), whatever their z.
    static QList<QGraphicsItem *> childItemsInOrder(const QGraphicsItem *item);

    // Stores a new size and tells everyone; the single place where the geometry changes.
    void setGeometry(qreal newWidth, qreal newHeight);

    // QQmlListProperty takes plain function pointers, so the list functions are static and have no
    // `this`: they work from the `list` argument.
    static void data_append(QQmlListProperty<QObject> *list, QObject *object);
    static int data_count(QQmlListProperty<QObject> *list);
    // QML asks for the count first, then for indexes from 0 to count - 1, so the two must agree on
    // what the list holds.
    static QObject *data_at(QQmlListProperty<QObject> *list, int index);
    QObjectList dataList() const;
    // Returned by value: the caller holds a snapshot that later changes to the item don't alter.
    QList<QDeclarativeItem *> itemChildren() const;
    QObjectList resourceList() const;
    static void children_append(QQmlListProperty<QDeclarativeItem> *list, QDeclarativeItem *item);
    static int children_count(QQmlListProperty<QDeclarativeItem> *list);
    static QDeclarativeItem *children_at(QQmlListProperty<QDeclarativeItem> *list, int index);
    static void resources_append(QQmlListProperty<QObject> *list, QObject *object);
    static int resources_count(QQmlListProperty<QObject> *list);
    static QObject *resources_at(QQmlListProperty<QObject> *list, int index);
    static void transform_append(QQmlListProperty<QGraphicsTransform> *list,
                                 QGraphicsTransform *transform);
    static int transform_count(QQmlListProperty<QGraphicsTransform> *list);
    static QGraphicsTransform *transform_at(QQmlListProperty<QGraphicsTransform> *list, int index);
    // QML needs a clear function to replace a whole list by assignment. The `data`, `children` and
    // `resources` groups have none.
    static void transform_clear(QQmlListProperty<QGraphicsTransform> *list);
    static void transformListChanged(QDeclarativeItem *item);

    // childrenRect is followed only once someone asked for it.
    void trackChild(QGraphicsItem *child);
    void untrackChild(QGraphicsItem *child);
    void updateChildrenRect(const QGraphicsItem *leaving = nullptr, bool notify = true);
    void queueChildrenRectUpdate();
    // Where a mapping helper's `item` argument leads; false (with a warning) for a non-item.
    bool mappingTarget(const char *function, QObject *item, QGraphicsItem **target) const;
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
    // Mutable so that const functions can fill it in; it is null until then, and readers have to
    // allow for that.
    mutable QDeclarativeAnchors *anchors = nullptr;
    mutable QDeclarativeStateGroup *stateGroup = nullptr;
    // Tells a width of the item's own from one that follows implicitWidth. The number can't tell,
    // since 0 is a valid width too.
    bool widthValid = false;
    bool heightValid = false;
    QDeclarativeItem::TransformOrigin transformOrigin = QDeclarativeItem::Center;
    bool smooth = false;
    // Starts true because an item made in C++ gets no classBegin() or componentComplete() call
    // from the QML engine.
    bool componentComplete = true;
    // Its keyFilters are not owned: each filter adds and removes itself.
    QDeclarativeItemFocusData focusData;
    bool inDestructor = false;
    bool trackingChildrenRect = false;
    bool childrenRectQueued = false;
    QRectF childrenRect;
    // By handle: dropping a connection never touches its sender, which may be going.
    QHash<QGraphicsItem *, QVector<QMetaObject::Connection>> childConnections;
};

#endif // QDECLARATIVEITEM_P_H
