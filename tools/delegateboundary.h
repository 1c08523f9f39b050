#ifndef DELEGATEBOUNDARY_H
#define DELEGATEBOUNDARY_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QObject;
QT_END_NAMESPACE

// Tells the delegates of the views apart from the items around them. A view (Repeater, ListView
// and the like) makes a delegate for each model row through Qt's delegate model, which gives the
// instance a QML context of its own below one whose context object is the model's item for the
// row. Everything the delegate is made of, nested components included, has that row's context
// above its own; the item the view placed is the one whose parent item belongs to no row or to
// another row.
class DelegateBoundary
{
public:
    // The delegate model's item for the row whose delegate holds the object, or null when the
    // object is no part of a delegate.
    static QObject *rowOf(const QObject *object);
    // Whether the item is a delegate as its view placed it.
    static bool isDelegate(const QGraphicsItem *item);
};

#endif // DELEGATEBOUNDARY_H
