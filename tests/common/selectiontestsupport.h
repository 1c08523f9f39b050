#ifndef SELECTIONTESTSUPPORT_H
#define SELECTIONTESTSUPPORT_H

// Shared by the selection suites: a scene under observation in design mode, with input delivered
// the way the application object delivers it; the stacked scene with a clock the test steps by
// hand.

#include "observertestsupport.h"

#include "boundingbox.h"
#include "boundingrecthighlighter.h"
#include "livelayeritem.h"
#include "liveselectiontool.h"
#include "subcomponenteditortool.h"

#include <QtWidgets/qgraphicsscene.h>

#include <memory>

namespace SelectionTest {

using namespace ObserverTest;

inline QStringList namesOf(const QList<QGraphicsItem *> &items)
{
    QStringList names;
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        names.append(object ? object->objectName() : QStringLiteral("<item>"));
    }
    return names;
}

inline QStringList namesOf(const QList<QGraphicsObject *> &objects)
{
    QStringList names;
    for (QGraphicsObject *object : objects)
        names.append(object ? object->objectName() : QStringLiteral("<null>"));
    return names;
}

// Sends a wheel event with the given angle to the widget at a position.
inline bool wheel(QWidget *widget, const QPoint &pos, const QPoint &angle,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), angle,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(widget, &event);
}

// A scene of tests/fixtures/AREA/ observed in design mode with the selection tool current, and
// the user's mouse as the application delivers it (to the viewport, through the event filters).
class DesignScene : public ObservedScene
{
public:
    DesignScene(const QString &file, const QString &area) : ObservedScene(file, area)
    {
        setDesignMode(true);
        takeSent();
    }

    LiveSelectionTool *tool() const { return d->selectionTool; }
    BoundingRectHighlighter *highlighter() const { return d->highlighter; }

    QList<QGraphicsItem *> items(const QStringList &names) const
    {
        QList<QGraphicsItem *> list;
        for (const QString &name : names)
            list.append(item(name.toLatin1().constData()));
        return list;
    }
    QStringList selected() const { return namesOf(observer->selection()); }
    QStringList highlighted() const { return namesOf(highlighter()->highlightedItems()); }
    // Where the selection frame of the item is, in the view; empty when it has none.
    QRectF frameRect(const char *name) const
    {
        QGraphicsPolygonItem *frame = tool()->frames().frameFor(item(name));
        return frame ? frame->polygon().boundingRect() : QRectF();
    }

    void mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        sendMouse(viewport, type, pos, button, buttons, modifiers);
    }
    void leftPress(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void leftDrag(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void leftRelease(const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void click(const QPoint &pos)
    {
        leftPress(pos);
        leftRelease(pos);
    }
    // A double click as the window system reports it: press, release, double click, release.
    void doubleClick(const QPoint &pos)
    {
        click(pos);
        mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
        leftRelease(pos);
    }
    void move(const QPoint &pos) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void rightPress(const QPoint &pos)
    {
        mouse(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    }
};

// The stacked scene (or another of this folder), with a clock the test steps by hand.
class SelectionScene : public DesignScene
{
public:
    explicit SelectionScene(const QString &file = QStringLiteral("stacked.qml"))
        : DesignScene(file, QStringLiteral("selection"))
    {
        std::shared_ptr<qint64> clock = now;
        tool()->setClock([clock]() { return *clock; });
    }

    void advance(qint64 ms) { *now += ms; }

    // Selects the items as the client does, and forgets what the observer said about it.
    void select(const QStringList &names)
    {
        observer->setSelection(items(names));
        takeSent();
    }

    // The ids the last CurrentObjectsChanged carried, as names; empty when none was sent.
    QStringList reportedSelection()
    {
        QStringList names;
        bool reported = false;
        const QList<QByteArray> messages = takeSentBytes();
        for (const QByteArray &bytes : messages) {
            if (kindOf(bytes) != ObserverProtocol::CurrentObjectsChanged)
                continue;
            reported = true;
            names.clear();
            const QList<int> ids = idsOf(bytes);
            for (int id : ids) {
                QObject *object = QDeclarativeDebugService::objectForId(id);
                names.append(object ? object->objectName() : QStringLiteral("<dead>"));
            }
        }
        return reported ? names : QStringList {QStringLiteral("<nothing sent>")};
    }

    const std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
};

} // namespace SelectionTest

#endif // SELECTIONTESTSUPPORT_H
