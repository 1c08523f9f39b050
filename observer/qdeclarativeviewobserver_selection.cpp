// QDeclarativeViewObserverPrivate: the selection, which the client hears of, and the highlight
// frames; both let go of items that leave the scene's item tree.

#include "qdeclarativeviewobserver_p.h"

#include "abstractliveedittool.h"
#include "boundingrecthighlighter.h"
#include "detachwatch.h"
#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"

#include <QtCore/qset.h>
#include <QtWidgets/qgraphicsitem.h>

// ---- selection ----

QList<QGraphicsItem *> QDeclarativeViewObserverPrivate::selection() const
{
    QList<QGraphicsItem *> items;
    for (const QPointer<QGraphicsObject> &object : selectedObjects) {
        if (object)
            items.append(object.data());
    }
    return items;
}

void QDeclarativeViewObserverPrivate::applySelection(const QList<QGraphicsItem *> &items)
{
    const QSet<QGraphicsItem *> wanted(items.cbegin(), items.cend());
    QSet<QGraphicsObject *> kept;
    for (auto it = selectedObjects.begin(); it != selectedObjects.end();) {
        if (!*it) {
            it = selectedObjects.erase(it);
        } else if (!wanted.contains(it->data())) {
            disconnect(it->data(), &QObject::destroyed, this,
                       &QDeclarativeViewObserverPrivate::_q_removeFromSelection);
            it = selectedObjects.erase(it);
        } else {
            kept.insert(it->data());
            ++it;
        }
    }

    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        if (!object || kept.contains(object))
            continue;
        kept.insert(object);
        connect(object, &QObject::destroyed, this,
                &QDeclarativeViewObserverPrivate::_q_removeFromSelection);
        selectedObjects.append(object);
    }
    QList<QGraphicsObject *> watched;
    watched.reserve(selectedObjects.size());
    for (const QPointer<QGraphicsObject> &object : qAsConst(selectedObjects))
        watched.append(object.data());
    selectionWatch->watch(watched);

    currentTool->refreshSelection();
}

void QDeclarativeViewObserverPrivate::setSelection(const QList<QGraphicsItem *> &items)
{
    const QList<QPointer<QGraphicsObject>> before = selectedObjects;
    applySelection(items);
    if (before == selectedObjects)
        return;

    QList<QObject *> objects;
    for (const QPointer<QGraphicsObject> &object : qAsConst(selectedObjects)) {
        if (object)
            objects.append(object.data());
    }
    reportSelection(objects);
}

void QDeclarativeViewObserverPrivate::reportSelection(const QList<QObject *> &objects)
{
    observer->reportSelection(objects);
}

// By the time destroyed() arrives the object's weak pointer reads null, so selection() already
// leaves it out; setSelection then drops the entry and reports the rest.
void QDeclarativeViewObserverPrivate::_q_removeFromSelection(QObject *)
{
    // destroyed() comes from inside ~QObject: the object's weak pointer already reads null, so
    // selection() has left it out. Casting the object itself would read a half-destroyed object.
    setSelection(selection());
}

// The client's selection: only declarative items count, and it is not sent back.
void QDeclarativeViewObserverPrivate::_q_onCurrentObjectsChanged(const QList<QObject *> &objects)
{
    QList<QGraphicsItem *> items;
    QList<QGraphicsObject *> graphicsObjects;
    for (QObject *object : objects) {
        if (QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object)) {
            items.append(item);
            graphicsObjects.append(item);
        }
    }
    if (!designModeBehavior)
        return;

    applySelection(items);
    clearHighlights();
    highlightObjects(graphicsObjects, HighlightAsIs);
}

void QDeclarativeViewObserverPrivate::clearSelectionAndHighlights()
{
    clearHighlights();
    setSelection(QList<QGraphicsItem *>());
}

// ---- highlighting ----

void QDeclarativeViewObserverPrivate::highlightObjects(const QList<QGraphicsObject *> &objects,
                                                       HighlightFlag flags)
{
    if (objects.isEmpty())
        return;

    QList<QGraphicsObject *> framed;
    for (QGraphicsObject *object : objects) {
        QGraphicsItem *item = object;
        if (flags == HighlightInContext)
            item = subcomponentEditorTool->contextChildOf(item);
        if (QGraphicsObject *itemObject = item ? item->toGraphicsObject() : nullptr)
            framed.append(itemObject);
    }
    if (highlighter) {
        highlighter->highlightItems(framed);
        // Nothing to frame leaves the frames, and what they follow, as they are.
        if (!framed.isEmpty())
            highlightWatch->watch(framed);
    }
}

void QDeclarativeViewObserverPrivate::highlightObject(QGraphicsObject *object, HighlightFlag flags)
{
    highlightObjects(QList<QGraphicsObject *>() << object, flags);
}

void QDeclarativeViewObserverPrivate::clearHighlights()
{
    if (highlighter)
        highlighter->clearBoxes();
    highlightWatch->watch({});
}

bool QDeclarativeViewObserverPrivate::isAttached(QGraphicsItem *item) const
{
    if (!item || item->scene() != view->scene())
        return false;
    QGraphicsObject *root = view->rootObject();
    return !root || item->topLevelItem() == root;
}

// A selected or highlighted item its view gave up goes from the selection (which the client
// hears of) and loses its frame now, not once the view deletes it on a later pass.
void QDeclarativeViewObserverPrivate::_q_dropDetachedItems()
{
    const QList<QGraphicsItem *> selected = selection();
    QList<QGraphicsItem *> keptSelection;
    for (QGraphicsItem *item : selected) {
        if (isAttached(item))
            keptSelection.append(item);
    }
    if (keptSelection.size() != selected.size())
        setSelection(keptSelection);

    if (!highlighter)
        return;
    const QList<QGraphicsObject *> highlighted = highlighter->highlightedItems();
    QList<QGraphicsObject *> keptHighlights;
    for (QGraphicsObject *object : highlighted) {
        if (isAttached(object))
            keptHighlights.append(object);
    }
    if (keptHighlights.size() == highlighted.size())
        return;
    if (keptHighlights.isEmpty()) {
        clearHighlights();
    } else {
        highlighter->highlightItems(keptHighlights);
        highlightWatch->watch(keptHighlights);
    }
}
