#include "subcomponenteditortool.h"

#include "delegateboundary.h"
#include "edittoolhost.h"
#include "geometrywatch.h"
#include "livelayeritem.h"
#include "overlayitemtype.h"
#include "qdeclarativeview.h"
#include "subcomponentmasklayeritem.h"

#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>

namespace {

// Opacity change per tick, held at single precision: ten 20 ms ticks from 0 to 0.5 and back.
const double fadeStep = double(0.05f);
const qreal maskOpacity = 0.5;

} // namespace

SubcomponentEditorTool::SubcomponentEditorTool(EditToolHost *host, QObject *parent)
    : AbstractLiveEditTool(host, parent),
      m_animationStep(fadeStep),
      m_layer(host->overlayLayer()),
      m_animationTimer(new QTimer(this))
{
    if (m_layer) {
        m_mask = new SubcomponentMaskLayerItem(host->observedView(), m_layer.data());
        m_mask->hide();
    }
    m_animationTimer->setInterval(20);
    connect(m_animationTimer, &QTimer::timeout, this, &SubcomponentEditorTool::animate);
}

SubcomponentEditorTool::~SubcomponentEditorTool() = default;

SubcomponentMaskLayerItem *SubcomponentEditorTool::mask() const
{
    return m_layer ? m_mask : nullptr;
}

void SubcomponentEditorTool::mousePressEvent(QMouseEvent *) { }

void SubcomponentEditorTool::mouseMoveEvent(QMouseEvent *) { }

void SubcomponentEditorTool::mouseReleaseEvent(QMouseEvent *) { }

// A double click outside the current context leaves it; the root level is never left.
void SubcomponentEditorTool::mouseDoubleClickEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_contextStack.size() > 1
        && !isPointInContext(event->pos()))
        leaveContext();
}

void SubcomponentEditorTool::hoverMoveEvent(QMouseEvent *event)
{
    if (m_contextStack.size() > 1 && !isPointInContext(event->pos()))
        host()->clearHighlights();
}

void SubcomponentEditorTool::wheelEvent(QWheelEvent *) { }

void SubcomponentEditorTool::keyPressEvent(QKeyEvent *) { }

void SubcomponentEditorTool::keyReleaseEvent(QKeyEvent *) { }

void SubcomponentEditorTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

// The connections of earlier pushes stay: a destroyed former context still resets the stack.
void SubcomponentEditorTool::clear()
{
    m_contextStack.clear();
    if (SubcomponentMaskLayerItem *m = mask())
        m->setContextItem(nullptr);
    m_animationTimer->stop();
    if (SubcomponentMaskLayerItem *m = mask())
        m->hide();
    m_contextPath.clear();
    Q_EMIT contextPathChanged(m_contextPath);
    Q_EMIT cleared();
}

void SubcomponentEditorTool::selectedItemsChanged(const QList<QGraphicsItem *> &) { }

void SubcomponentEditorTool::pushContext(QGraphicsObject *object)
{
    if (!object)
        return;
    // Unique: the root is pushed again on every reset, and one connection is all it needs.
    connect(object, &QObject::destroyed, this, &SubcomponentEditorTool::contextDestroyed,
            Qt::UniqueConnection);
    // A view takes a delegate it gives up out of the item tree before it deletes it later on.
    connect(object, &QGraphicsObject::parentChanged, this,
            &SubcomponentEditorTool::leaveDetachedContexts, Qt::UniqueConnection);
    m_geometry.follow(object);
    m_contextStack.append(object);

    const QString title = itemTitle(object);
    Q_EMIT contextPushed(title);
    m_contextPath.append(title);
    Q_EMIT contextPathChanged(m_contextPath);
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

    if (SubcomponentMaskLayerItem *m = mask()) {
        m->setContextItem(item);
        m->setOpacity(0);
        m->show();
    }
    // Also turns a running fade-out into a fade-in, so that no pop follows.
    m_animationStep = fadeStep;
    m_animationTimer->start();

    host()->clearHighlights();
    host()->setSelection(QList<QGraphicsItem *>());
    pushContext(object);
}

QGraphicsObject *SubcomponentEditorTool::popToIndex(int index)
{
    // The bottom entry is never popped, so a negative index asks for nothing.
    if (index < 0 || index >= contextIndex())
        return nullptr;
    cancelPendingPop();
    while (contextIndex() > index)
        popContext();
    Q_EMIT contextPathChanged(m_contextPath);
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
    return item && contextChildOf(item) == item;
}

// Walking up from the item, the last delegate met before the context is the outermost one below
// it: a delegate nested in another one is picked once its outer delegate is entered.
QGraphicsItem *SubcomponentEditorTool::contextChildOf(QGraphicsItem *item) const
{
    QGraphicsObject *top = topContext();
    if (!top)
        return nullptr;
    QGraphicsItem *delegate = nullptr;
    for (; item; item = item->parentItem()) {
        QGraphicsItem *parent = item->parentItem();
        if (!parent)
            break;
        if (DelegateBoundary::isDelegate(item))
            delegate = item;
        if (parent == top)
            return delegate ? delegate : item;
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

void SubcomponentEditorTool::animate()
{
    SubcomponentMaskLayerItem *m = mask();
    if (m_animationStep > 0) {
        if (m && m->opacity() + m_animationStep < maskOpacity) {
            m->setOpacity(m->opacity() + m_animationStep);
        } else {
            m_animationTimer->stop();
            if (m)
                m->setOpacity(maskOpacity);
        }
    } else {
        if (m && m->opacity() + m_animationStep > 0) {
            m->setOpacity(m->opacity() + m_animationStep);
        } else {
            m_animationTimer->stop();
            if (m)
                m->setOpacity(0);
            // The level the fade leaves may have gone meanwhile; the root is never left.
            if (m_contextStack.size() < 2)
                return;
            popContext();
            Q_EMIT contextPathChanged(m_contextPath);
        }
    }
}

// Only the levels from the destroyed one up go; a context popped before it went changes nothing.
// Deleting an item deletes its children first, while the item itself is half destroyed: nothing
// on the stack is touched here, the mask takes the new top on the next pass.
void SubcomponentEditorTool::contextDestroyed(QObject *context)
{
    disconnect(context, &QObject::destroyed, this, &SubcomponentEditorTool::contextDestroyed);
    int gone = -1;
    for (int i = 0; i < m_contextStack.size() && gone == -1; ++i) {
        if (!m_contextStack.at(i))
            gone = i;
    }
    if (gone == -1)
        return;
    cancelPendingPop();
    // The bottom entry stays, dead or alive: the stack is only ever reset by clear().
    dropLevelsFrom(qMax(gone, 1));
    if (SubcomponentMaskLayerItem *m = mask())
        m->setContextItem(nullptr);
    if (m_contextStack.size() >= 2) {
        QMetaObject::invokeMethod(this, &SubcomponentEditorTool::resizeMask, Qt::QueuedConnection);
    } else if (SubcomponentMaskLayerItem *m = mask()) {
        m->hide();
    }
    Q_EMIT contextPathChanged(m_contextPath);
}

// A context that left the item tree under the bottom entry (a delegate its view gave up, an item
// moved away) is left with everything above it, as if it had been destroyed.
void SubcomponentEditorTool::leaveDetachedContexts()
{
    if (m_contextStack.size() < 2)
        return;
    QGraphicsObject *bottom = m_contextStack.first().data();
    if (!bottom)
        return;
    int detached = -1;
    for (int i = 1; i < m_contextStack.size() && detached == -1; ++i) {
        QGraphicsObject *context = m_contextStack.at(i).data();
        if (context && (context->scene() != bottom->scene() || !bottom->isAncestorOf(context)))
            detached = i;
    }
    if (detached != -1)
        popToIndex(detached - 1);
}

void SubcomponentEditorTool::dropLevelsFrom(int index)
{
    while (m_contextStack.size() > index) {
        QPointer<QGraphicsObject> object = m_contextStack.takeLast();
        if (object)
            m_geometry.unfollow(object.data());
        m_contextPath.removeLast();
        Q_EMIT contextPopped();
    }
}

// The hole follows the context as it moves, turns or grows.
void SubcomponentEditorTool::resizeMask()
{
    if (!m_geometry.isFollowed(m_geometry.source()) || m_contextStack.isEmpty())
        return;
    // An ancestor of a context may be what its view gave up.
    leaveDetachedContexts();
    SubcomponentMaskLayerItem *m = mask();
    QGraphicsObject *top = topContext();
    if (m && top)
        m->setContextItem(top);
}

QGraphicsObject *SubcomponentEditorTool::popContext()
{
    if (m_contextStack.isEmpty())
        return nullptr;
    QGraphicsObject *object = m_contextStack.takeLast();
    m_contextPath.removeLast();
    Q_EMIT contextPopped();
    if (object)
        m_geometry.unfollow(object);

    if (SubcomponentMaskLayerItem *m = mask()) {
        QGraphicsObject *top = topContext();
        if (m_contextStack.size() >= 2 && top) {
            m->setContextItem(top);
            m->setOpacity(maskOpacity);
            m->show();
        } else {
            m->hide();
        }
    }
    return object;
}

void SubcomponentEditorTool::leaveContext()
{
    if (m_contextStack.size() <= 2) {
        // The first level below the root fades out, and is popped when the fade ends.
        m_animationStep = -fadeStep;
        m_animationTimer->start();
        return;
    }
    popContext();
    Q_EMIT contextPathChanged(m_contextPath);
}

void SubcomponentEditorTool::cancelPendingPop()
{
    if (m_animationStep < 0)
        m_animationTimer->stop();
}
