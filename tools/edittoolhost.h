#ifndef EDITTOOLHOST_H
#define EDITTOOLHOST_H

#include <QtCore/qlist.h>
#include <QtCore/qnamespace.h>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
class QGraphicsObject;
class QObject;
class QPoint;
class QPointF;
class QRectF;
class QString;
QT_END_NAMESPACE
class LiveLayerItem;
class QDeclarativeView;

// What the edit tools need from whoever runs them: the view and its overlay layer, the
// selection, picking limited to the editing context, the hover highlight and entering a
// context. The observer implements it; the tools know nothing else of the observer.
class EditToolHost
{
public:
    enum HighlightFlag {
        HighlightAsIs = 0, // frame the objects themselves
        HighlightInContext = 1 // frame their ancestors that are children of the editing context
    };

    virtual ~EditToolHost();

    virtual QDeclarativeView *observedView() const = 0;
    // The layer the tools draw their shapes in, or null once the scene has deleted it.
    virtual LiveLayerItem *overlayLayer() const = 0;

    virtual QList<QGraphicsItem *> selection() const = 0;
    // The client hears of a selection that changed.
    virtual void setSelection(const QList<QGraphicsItem *> &items) = 0;

    // The first of the editable items at a point: what hover and clicks pick.
    virtual QGraphicsItem *editableItemAt(const QPoint &viewPos) const = 0;
    virtual QGraphicsItem *editableItemAt(const QPointF &scenePos) const = 0;
    // Every editable item at a point or in a rectangle, topmost first.
    virtual QList<QGraphicsItem *> editableItemsAt(const QPoint &viewPos) const = 0;
    virtual QList<QGraphicsItem *> editableItemsIn(const QRectF &sceneRect,
                                                   Qt::ItemSelectionMode mode) const = 0;

    virtual void highlightObject(QGraphicsObject *object, HighlightFlag flags) = 0;
    virtual void clearHighlights() = 0;

    // Whether the pointer was last inside the area of the editing context.
    virtual bool mouseInsideContext() const = 0;
    // Makes the item the editing context when it lies in the current one.
    virtual void enterItemContext(QGraphicsItem *item) = 0;

    // The QML id the client announced for the object, or an empty string.
    virtual QString idStringFor(QObject *object) const = 0;
};

#endif // EDITTOOLHOST_H
