#ifndef SELECTIONTESTSUPPORT_H
#define SELECTIONTESTSUPPORT_H

// Shared by the selection suites: the stacked scene under observation in design mode, with a
// clock the test steps by hand, and input delivered the way the application object delivers it.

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

// The stacked scene (or another of this folder), observed in design mode with the selection
// tool current.
class SelectionScene : public ObservedScene
{
public:
    explicit SelectionScene(const QString &file = QStringLiteral("stacked.qml"))
        : ObservedScene(file, QStringLiteral("selection"))
    {
        setDesignMode(true);
        std::shared_ptr<qint64> clock = now;
        tool()->setClock([clock]() { return *clock; });
        takeSent();
    }

    LiveSelectionTool *tool() const { return d->selectionTool; }
    BoundingRectHighlighter *highlighter() const { return d->highlighter; }
    void advance(qint64 ms) { *now += ms; }

    QList<QGraphicsItem *> items(const QStringList &names) const
    {
        QList<QGraphicsItem *> list;
        for (const QString &name : names)
            list.append(item(name.toLatin1().constData()));
        return list;
    }
    void select(const QStringList &names)
    {
        observer->setSelection(items(names));
        takeSent();
    }
    QStringList selected() const { return namesOf(observer->selection()); }
    QStringList highlighted() const { return namesOf(highlighter()->highlightedItems()); }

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
    void move(const QPoint &pos) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void rightPress(const QPoint &pos)
    {
        mouse(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    }

    const std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
};

} // namespace SelectionTest

#endif // SELECTIONTESTSUPPORT_H
