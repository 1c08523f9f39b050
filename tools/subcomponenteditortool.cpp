#include "subcomponenteditortool.h"

#include "overlayitemtype.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "qdeclarativeviewobserver_p.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>

SubcomponentEditorTool::SubcomponentEditorTool(QDeclarativeViewObserver *observer)
    : AbstractLiveEditTool(observer)
{
}

SubcomponentEditorTool::~SubcomponentEditorTool() = default;

void SubcomponentEditorTool::mousePressEvent(QMouseEvent *) { }

void SubcomponentEditorTool::mouseMoveEvent(QMouseEvent *) { }

void SubcomponentEditorTool::mouseReleaseEvent(QMouseEvent *) { }

// A double click outside the current context leaves it; the root level is never left.
void SubcomponentEditorTool::mouseDoubleClickEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && !isPointInContext(event->pos())
        && m_contextStack.size() > 1)
        leaveContext();
}

void SubcomponentEditorTool::hoverMoveEvent(QMouseEvent *event)
{
    if (!isPointInContext(event->pos()) && m_contextStack.size() > 1)
        QDeclarativeViewObserverPrivate::get(observer())->clearHighlights();
}

void SubcomponentEditorTool::wheelEvent(QWheelEvent *) { }

void SubcomponentEditorTool::keyPressEvent(QKeyEvent *) { }

void SubcomponentEditorTool::keyReleaseEvent(QKeyEvent *) { }

void SubcomponentEditorTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

// The connections of earlier pushes stay: a destroyed former context still resets the stack.
void SubcomponentEditorTool::clear()
{
    m_contextStack.clear();
    m_contextPath.clear();
    emit contextPathChanged(m_contextPath);
    emit cleared();
}

void SubcomponentEditorTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }

void SubcomponentEditorTool::pushContext(QGraphicsObject *object)
{
    if (!object)
        return;
    connect(object, SIGNAL(destroyed(QObject *)), this, SLOT(contextDestroyed(QObject *)));
    watchGeometry(object, true);
    m_contextStack.append(object);

    const QString title = itemTitle(object);
    emit contextPushed(title);
    m_contextPath.append(title);
    emit contextPathChanged(m_contextPath);
}

void SubcomponentEditorTool::enterItem(QGraphicsItem *item)
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (!object)
        return;

    // Only an item with at least one child of the application can be entered.
    bool hasApplicationChild = false;
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        if (child->type() != OverlayItemType && child->type() != ReservedOverlayType)
            hasApplicationChild = true;
    }
    if (!hasApplicationChild)
        return;

    QDeclarativeViewObserverPrivate *d = QDeclarativeViewObserverPrivate::get(observer());
    d->clearHighlights();
    d->setSelection(QList<QGraphicsItem *>());
    pushContext(object);
}

QGraphicsObject *SubcomponentEditorTool::popToIndex(int index)
{
    // The bottom entry is never popped, so a negative index asks for nothing.
    if (index < 0 || index >= contextIndex())
        return nullptr;
    while (contextIndex() > index)
        popContext();
    emit contextPathChanged(m_contextPath);
    return topContext();
}

int SubcomponentEditorTool::contextIndex() const
{
    return m_contextStack.size() - 1;
}

QGraphicsObject *SubcomponentEditorTool::topContext() const
{
    return m_contextStack.isEmpty() ? nullptr : m_contextStack.last().data();
}

bool SubcomponentEditorTool::isDirectContextChild(QGraphicsItem *item) const
{
    QGraphicsObject *top = topContext();
    return item && top && item->parentItem() == top;
}

QGraphicsItem *SubcomponentEditorTool::contextChildOf(QGraphicsItem *item) const
{
    for (; item; item = item->parentItem()) {
        if (isDirectContextChild(item))
            return item;
    }
    return nullptr;
}

bool SubcomponentEditorTool::isInContext(QGraphicsItem *item) const
{
    return contextChildOf(item) != nullptr;
}

bool SubcomponentEditorTool::isPointInContext(const QPoint &viewPos) const
{
    QGraphicsObject *top = topContext();
    if (!top)
        return false;
    const QPointF scenePos = view()->mapToScene(viewPos);
    const QRectF area = top->boundingRect() | top->childrenBoundingRect();
    return top->mapToScene(area).boundingRect().contains(scenePos);
}

void SubcomponentEditorTool::animate() { }

void SubcomponentEditorTool::contextDestroyed(QObject *context)
{
    disconnect(context, SIGNAL(destroyed(QObject *)), this, SLOT(contextDestroyed(QObject *)));
    while (m_contextStack.size() >= 2) {
        m_contextStack.removeLast();
        m_contextPath.removeLast();
        emit contextPopped();
    }
    emit contextPathChanged(m_contextPath);
}

void SubcomponentEditorTool::resizeMask() { }

QGraphicsObject *SubcomponentEditorTool::popContext()
{
    if (m_contextStack.isEmpty())
        return nullptr;
    QGraphicsObject *object = m_contextStack.takeLast();
    m_contextPath.removeLast();
    emit contextPopped();
    if (object)
        watchGeometry(object, false);
    return object;
}

void SubcomponentEditorTool::leaveContext()
{
    popContext();
    emit contextPathChanged(m_contextPath);
}

void SubcomponentEditorTool::watchGeometry(QGraphicsObject *object, bool on)
{
    const char *signalNames[] = {SIGNAL(xChanged()), SIGNAL(yChanged()), SIGNAL(widthChanged()),
                                 SIGNAL(heightChanged()), SIGNAL(rotationChanged())};
    for (const char *signal : signalNames) {
        if (on)
            connect(object, signal, this, SLOT(resizeMask()));
        else
            disconnect(object, signal, this, SLOT(resizeMask()));
    }
}
