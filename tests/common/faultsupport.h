#ifndef FAULTSUPPORT_H
#define FAULTSUPPORT_H

// Shared by the fault suites: a scene of nested items under observation, the ways the
// application and the client take objects away, and a round of everything a user and a client
// might do afterwards, so that a stale pointer anywhere gets touched.

#include "childrun.h"
#include "observertestsupport.h"

#include "boundingrecthighlighter.h"
#include "subcomponenteditortool.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>

namespace FaultTest {

using namespace ObserverTest;

// Runs what deleteLater() and a script's destroy() queued.
inline void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// How an object goes away.
enum class Removal {
    Delete, // the application deletes it at once
    DeleteLater, // the application schedules its deletion
    Script, // the application's script calls destroy() on what it made
    DestroyObject // the client sends DestroyObject
};

// The objects.qml scene in a view with an observer on it.
class FaultScene : public ObservedScene
{
public:
    explicit FaultScene(const QString &file = QStringLiteral("objects.qml"))
        : ObservedScene(file, QStringLiteral("reliability"))
    {
    }

    QGraphicsObject *item(const QString &name) const
    {
        if (name == QLatin1String("root"))
            return root();
        return root() ? root()->findChild<QGraphicsObject *>(name) : nullptr;
    }
    // The view's viewport as it is now: a test may have the view replace it.
    QWidget *viewport() const { return view.viewport(); }

    // The centre of an item, in viewport coordinates.
    QPoint centreOf(const QString &name) const
    {
        QGraphicsObject *object = item(name);
        return view.mapFromScene(object->mapToScene(object->boundingRect().center()));
    }

    // Double-clicks at the item's top-left corner region, which lies inside it and outside its
    // children: the observer enters the context child of the current context found there.
    void enterAt(const QPoint &pos) { doubleClick(viewport(), pos); }

    QStringList contextPath() const { return d->subcomponentEditorTool->contextPath(); }
    QGraphicsObject *topContext() const { return d->subcomponentEditorTool->topContext(); }
    QList<QGraphicsObject *> highlighted() const
    {
        return d->highlighter ? d->highlighter->highlightedItems() : QList<QGraphicsObject *>();
    }

    bool remove(QObject *object, Removal how)
    {
        switch (how) {
        case Removal::Delete:
            delete object;
            break;
        case Removal::DeleteLater:
            object->deleteLater();
            break;
        case Removal::Script:
            if (!QMetaObject::invokeMethod(root(), "dropMade"))
                return false;
            break;
        case Removal::DestroyObject:
            inject(message(ObserverProtocol::DestroyObject, qint32(idOf(object))));
            break;
        }
        processDeferredDeletes();
        return true;
    }

    // Everything a user and a client do next, in and out of design mode, over the whole view.
    // ids: objects of the scene, alive or not.
    void pokeEverything(const QList<int> &ids)
    {
        const QSize size = viewport()->size().expandedTo(QSize(240, 200));
        QList<QPoint> points;
        for (int y = 5; y < size.height(); y += 40) {
            for (int x = 5; x < size.width(); x += 40)
                points.append(QPoint(x, y));
        }
        const QByteArray designOn = message(ObserverProtocol::SetDesignMode, true);
        for (int round = 0; round < 2; ++round) {
            inject(designOn);
            for (qint32 tool : {2, 1, 3, 0}) {
                inject(message(ObserverProtocol::ChangeTool, tool));
                for (const QPoint &p : qAsConst(points)) {
                    hover(viewport(), p);
                    press(viewport(), p);
                    sendMouse(viewport(), QEvent::MouseMove, p + QPoint(7, 7), Qt::NoButton,
                              Qt::LeftButton);
                    release(viewport(), p + QPoint(7, 7));
                    doubleClick(viewport(), p);
                    QWheelEvent wheel(QPointF(p), QPointF(viewport()->mapToGlobal(p)), QPoint(),
                                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false);
                    QApplication::sendEvent(viewport(), &wheel);
                }
                for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_Space),
                                int(Qt::Key_Space)}) {
                    QKeyEvent pressEvent(QEvent::KeyPress, key, Qt::NoModifier);
                    QKeyEvent releaseEvent(QEvent::KeyRelease, key, Qt::NoModifier);
                    QApplication::sendEvent(&view, &pressEvent);
                    QApplication::sendEvent(&view, &releaseEvent);
                }
            }
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(viewport(), &leave);

            inject(ObserverMessageWriter::setCurrentObjects(
                QVector<qint32>(ids.cbegin(), ids.cend())));
            const int liveId = root() ? idOf(root()) : deadId();
            for (int id : ids) {
                inject(message(ObserverProtocol::CreateObject,
                               QStringLiteral("import QtQuick 1.1; Item {}"), qint32(id),
                               QStringList(), QString()));
                if (QDeclarativeDebugService::objectForId(id))
                    continue;
                // Only the dead are moved and destroyed: the living stay for the next round.
                inject(message(ObserverProtocol::MoveObject, qint32(id), qint32(liveId)));
                inject(message(ObserverProtocol::MoveObject, qint32(liveId), qint32(id)));
                inject(message(ObserverProtocol::DestroyObject, qint32(id)));
            }
            for (qint32 index : {5, 1, 0, -1})
                inject(message(ObserverProtocol::SetContextPathIdx, index));
            inject(message(ObserverProtocol::Reload));
            inject(message(ObserverProtocol::SetDesignMode, false));
            for (const QPoint &p : qAsConst(points))
                hover(viewport(), p);
            processDeferredDeletes();
        }
    }
};

} // namespace FaultTest

Q_DECLARE_METATYPE(FaultTest::Removal)

#endif // FAULTSUPPORT_H
