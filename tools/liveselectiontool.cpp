#include "liveselectiontool.h"

#include "edittoolhost.h"
#include "geometrywatch.h"
#include "livelayeritem.h"
#include "qdeclarativeview.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qmenu.h>

namespace {

constexpr int dragDistance = 20;
constexpr qint64 dragDelay = 50;

// Control wins over Shift.
SelectMode modeFor(Qt::KeyboardModifiers modifiers, SelectMode plain)
{
    if (modifiers & Qt::ControlModifier)
        return Remove;
    if (modifiers & Qt::ShiftModifier)
        return Add;
    return plain;
}

std::function<qint64()> steadyClock()
{
    QElapsedTimer timer;
    timer.start();
    return [timer]() { return timer.elapsed(); };
}

} // namespace

LiveSelectionTool::LiveSelectionTool(EditToolHost *host, QObject *parent)
    : AbstractLiveEditTool(host, parent),
      m_marqueeSelector(host->overlayLayer(), host),
      m_clickSelector(host),
      m_selectionFrames(host->observedView(), host->overlayLayer()),
      m_clock(steadyClock())
{
}

LiveSelectionTool::~LiveSelectionTool() = default;

void LiveSelectionTool::setMarqueeMode(bool marqueeMode)
{
    this->m_marqueeMode = marqueeMode;
}

void LiveSelectionTool::setClock(std::function<qint64()> clock)
{
    this->m_clock = clock ? std::move(clock) : steadyClock();
}

QPointF LiveSelectionTool::scenePos(const QPoint &viewPos) const
{
    return view()->mapToScene(viewPos);
}

bool LiveSelectionTool::dragged(const QPoint &pos) const
{
    return (pos - m_pressPos).manhattanLength() > dragDistance
        && m_clock() - m_pressTime > dragDelay;
}

void LiveSelectionTool::mousePressEvent(QMouseEvent *event)
{
    const SelectMode mode = modeFor(event->modifiers(), Replace);

    if (event->buttons() & Qt::LeftButton) {
        m_pressTime = m_clock();
        m_pressPos = event->pos();
        if (m_marqueeMode) {
            m_marqueeSelector.begin(scenePos(event->pos()));
        } else {
            m_clickSelector.begin(scenePos(event->pos()));
            m_clickSelector.select(mode);
        }
    } else if (event->buttons() & Qt::RightButton) {
        // Only the menu needs the items under the pointer; picking has no side effects.
        showItemsMenu(host()->editableItemsAt(event->pos()), event->globalPos());
    }
}

void LiveSelectionTool::mouseMoveEvent(QMouseEvent *event)
{
    if (m_clickSelector.isActive()) {
        // A click selects at the press; moving on only ends the gesture, items are not dragged.
        if (dragged(event->pos()))
            m_clickSelector.end();
    } else if (m_marqueeSelector.isActive()) {
        if (!dragged(event->pos()))
            return;
        m_marqueeSelector.update(scenePos(event->pos()));
        m_marqueeSelector.select(modeFor(event->modifiers(), Replace));
    }
}

void LiveSelectionTool::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clickSelector.isActive()) {
        m_clickSelector.end();
    } else if (m_marqueeSelector.isActive()) {
        if ((event->pos() - m_pressPos).manhattanLength() >= dragDistance) {
            m_marqueeSelector.update(scenePos(event->pos()));
            m_marqueeSelector.select(modeFor(event->modifiers(), Replace));
            m_marqueeSelector.end();
        } else {
            // Too short for a marquee: a click, which toggles the item under the pointer.
            m_clickSelector.begin(scenePos(event->pos()));
            m_clickSelector.select(modeFor(event->modifiers(), Toggle));
            m_clickSelector.end();
            m_marqueeSelector.end();
        }
    }
}

void LiveSelectionTool::mouseDoubleClickEvent(QMouseEvent *) { }

void LiveSelectionTool::hoverMoveEvent(QMouseEvent *event)
{
    QGraphicsItem *item = host()->editableItemAt(event->pos());
    if (!item) {
        host()->clearHighlights();
        return;
    }
    if (QGraphicsObject *object = item->toGraphicsObject())
        host()->highlightObject(object, EditToolHost::HighlightInContext);
}

void LiveSelectionTool::wheelEvent(QWheelEvent *event)
{
    // Qt 5 reports both axes at once; the dominant one is the wheel's orientation.
    const QPoint angle = event->angleDelta();
    if (qAbs(angle.x()) > qAbs(angle.y()) || m_marqueeMode)
        return;

    const QList<QGraphicsItem *> items = host()->editableItemsAt(event->position().toPoint());
    if (items.isEmpty())
        return;

    int index = 0;
    const QList<QGraphicsItem *> selection = host()->selection();
    if (!selection.isEmpty()) {
        const int found = items.indexOf(selection.first());
        if (found != -1) {
            const int delta = angle.y();
            if (delta > 0)
                index = found == items.size() - 1 ? 0 : found + 1;
            else if (delta < 0)
                index = found == 0 ? items.size() - 1 : found - 1;
            else
                index = found;
        }
    }

    m_clickSelector.begin(QPointF());
    m_clickSelector.select(Replace, QList<QGraphicsItem *>() << items.at(index));
    m_clickSelector.end();
}

void LiveSelectionTool::keyPressEvent(QKeyEvent *) { }

void LiveSelectionTool::keyReleaseEvent(QKeyEvent *) { }

void LiveSelectionTool::itemsAboutToBeRemoved(const QList<QGraphicsItem *> &) { }

void LiveSelectionTool::clear()
{
    view()->setCursor(Qt::ArrowCursor);
    m_marqueeSelector.clear();
    m_clickSelector.clear();
    m_selectionFrames.clear();
    // While another tool is current no frame may come back when a selected item moves; the
    // selection is followed again when this tool is current again (refreshSelection).
    m_geometry.followOnly({});
    m_watchedObjects.clear();
}

void LiveSelectionTool::selectedItemsChanged(const QList<QGraphicsItem *> &items)
{
    const QList<QGraphicsObject *> objects = graphicsObjectsOf(items);
    // The watch follows the items' ancestors and transforms too (a Flickable scrolling its
    // content moves them on the screen), sharing one connection per ancestor.
    m_geometry.followOnly(objects);
    m_watchedObjects.clear();
    for (QGraphicsObject *object : objects)
        m_watchedObjects.append(object);
    m_selectionFrames.setItems(m_watchedObjects);
}

void LiveSelectionTool::repaintBoundingRects()
{
    QObject *source = m_geometry.source();
    // A selected item that moves alone moves its own frame; an ancestor or a transform may
    // move any of them. Either way the frames are put in place once, on the next pass.
    if (m_geometry.isFollowed(source))
        m_selectionFrames.invalidate(m_geometry.soleFollowed(source));
}

void LiveSelectionTool::showItemsMenu(const QList<QGraphicsItem *> &items, const QPoint &globalPos)
{
    if (!host()->mouseInsideContext())
        return;

    QMenu menu;
    connect(&menu, &QMenu::hovered, this, &LiveSelectionTool::contextMenuElementHovered);

    m_contextMenuItems.clear();
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        m_contextMenuItems.append(MenuEntry {item, object, object != nullptr});
    }

    menu.addAction(tr("Items"));
    menu.addSeparator();

    const QList<QGraphicsItem *> selection = host()->selection();
    int keyNumber = Qt::Key_1;
    bool shortcuts = true;
    for (int i = 0; i < items.size(); ++i) {
        QGraphicsItem *item = items.at(i);
        QAction *action =
            menu.addAction(itemTitle(item), this, &LiveSelectionTool::contextMenuElementSelected);
        if (selection.contains(item)) {
            QFont font = action->font();
            font.setWeight(QFont::Bold);
            action->setFont(font);
        }
        action->setData(i);
        if (shortcuts)
            action->setShortcut(QKeySequence(keyNumber));
        // The first nine entries get the keys 1 to 9.
        if (++keyNumber == Qt::Key_9 + 1)
            shortcuts = false;
    }

    menu.installEventFilter(this);
    // The menu's event loop may see this tool go, with its observer.
    QPointer<LiveSelectionTool> self(this);
    menu.exec(globalPos);
    if (self)
        m_contextMenuItems.clear();
}

// A shortcut of a popup's action is active only while something that is itself shown in the
// active window holds the popup; an items menu has no such holder, so its keys 1 to 9 are
// matched here, the way the menu would choose an entry: it closes, then the entry triggers.
bool LiveSelectionTool::eventFilter(QObject *watched, QEvent *event)
{
    auto menu = qobject_cast<QMenu *>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return AbstractLiveEditTool::eventFilter(watched, event);

    auto keyEvent = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(int(keyEvent->modifiers() & ~Qt::KeypadModifier) | keyEvent->key());
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
            menu->hide();
            action->activate(QAction::Trigger);
            return true;
        }
    }
    return false;
}

QGraphicsItem *LiveSelectionTool::menuItem(int index) const
{
    if (index < 0 || index >= m_contextMenuItems.size())
        return nullptr;
    return m_contextMenuItems.at(index).live();
}

void LiveSelectionTool::contextMenuElementHovered(QAction *action)
{
    // The heading has no data and reads as the first entry.
    QGraphicsItem *item = menuItem(action->data().toInt());
    if (QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr)
        host()->highlightObject(object, EditToolHost::HighlightInContext);
}

void LiveSelectionTool::contextMenuElementSelected()
{
    auto action = qobject_cast<QAction *>(sender());
    QGraphicsItem *item = action ? menuItem(action->data().toInt()) : nullptr;
    if (!item)
        return;
    m_clickSelector.begin(QPointF());
    m_clickSelector.select(Toggle, QList<QGraphicsItem *>() << item);
    m_clickSelector.end();
    enterItemContext(item);
}
