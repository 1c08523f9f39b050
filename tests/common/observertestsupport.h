#ifndef OBSERVERTESTSUPPORT_H
#define OBSERVERTESTSUPPORT_H

// Shared by the observer suites: a scene under observation, messages in and out, and input
// events delivered the way the application object delivers them (through event filters). The
// tool, selection and fault scenes derive from ObservedScene.

#include "abstractliveedittool.h"
#include "liveselectiontool.h"
#include "observermessage.h"
#include "observermessagewriter.h"
#include "observerprotocol.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"
#include "qdeclarativeviewobserver_p.h"
#include "testfixture.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qkeysequence.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qmenu.h>

#include <functional>

namespace ObserverTest {

// Object names for data rows.
inline QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QLatin1String(name));
    return result;
}

// ---- messages ----

// A message as the client writes it: the kind, then the fields as given (use qint32 for ints).
template<typename... Fields>
QByteArray message(ObserverProtocol::Message kind, const Fields &...fields)
{
    return ObserverProtocol::message(kind, fields...);
}

// CreateObject as the client sends it: `qml` under the object with debug id `parentId`.
inline QByteArray createObject(const QString &qml, int parentId, const QStringList &imports,
                               const QString &fileName = QString())
{
    return ObserverMessageWriter::createObject(qml, qint32(parentId), imports, fileName);
}

inline qint32 kindOf(const QByteArray &bytes)
{
    return ObserverProtocol::kindOf(bytes);
}

// The first field of a message after its kind, read as T.
template<typename T> T fieldOf(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    qint32 kind;
    T value {};
    stream >> kind >> value;
    return value;
}

inline QList<int> idsOf(const QByteArray &currentObjectsChanged)
{
    const QVector<qint32> ids = ObserverMessage::decode(currentObjectsChanged).ids;
    return QList<int>(ids.cbegin(), ids.cend());
}

inline int idOf(QObject *object)
{
    return QDeclarativeDebugService::idForObject(object);
}

// What the client created under `parent`: the objects named "made" directly beneath it.
inline QList<QObject *> madeUnder(QObject *parent)
{
    return parent->findChildren<QObject *>(QStringLiteral("made"), Qt::FindDirectChildrenOnly);
}

// A debug id the service handed out for an object that is gone by now: it names no live object.
inline int deadId()
{
    QObject gone;
    return QDeclarativeDebugService::idForObject(&gone);
}

inline QList<int> idsFor(const QList<QObject *> &objects)
{
    QList<int> ids;
    for (QObject *object : objects)
        ids.append(QDeclarativeDebugService::idForObject(object));
    return ids;
}

// What the observer sent, as "Kind field..." lines that a failed comparison prints readably.
inline QString describe(const QByteArray &bytes)
{
    const ObserverMessage m = ObserverMessage::decode(bytes);
    QString text =
        QString::fromLatin1(QMetaEnum::fromType<ObserverProtocol::Message>().valueToKey(m.kind));
    switch (m.kind) {
    case ObserverProtocol::ToolChanged:
        return text + QLatin1Char(' ') + QString::number(m.value);
    case ObserverProtocol::SetDesignMode:
    case ObserverProtocol::ShowAppOnTop:
    case ObserverProtocol::AnimationPausedChanged:
        return text + (m.flag ? QLatin1String(" true") : QLatin1String(" false"));
    case ObserverProtocol::AnimationSpeedChanged:
        return text + QLatin1Char(' ') + QString::number(m.number);
    case ObserverProtocol::ContextPathUpdated:
        return text + QLatin1String(" [") + m.strings.join(QLatin1Char(',')) + QLatin1Char(']');
    case ObserverProtocol::CurrentObjectsChanged: {
        QStringList ids;
        for (qint32 id : m.ids)
            ids.append(QString::number(id));
        return text + QLatin1String(" [") + ids.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case ObserverProtocol::ColorChanged:
        return text + QLatin1Char(' ') + m.color.name();
    default:
        return text;
    }
}

// ---- input ----

inline bool sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos,
                      Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    return QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
}

inline void release(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void hover(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

inline void doubleClick(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, button, button);
}

// Runs once a popup menu is open (the items menu of a right click): hands the menu to the check,
// then closes it unless the check triggered an entry.
inline void whenMenuOpens(const std::function<void(QMenu *)> &check)
{
    QTimer::singleShot(0, [check]() {
        auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no menu open");
        check(menu);
        if (menu->isVisible())
            menu->close();
    });
}

// A plain item that reports the given item type, as the overlays' own items do.
class TypedChild : public QGraphicsRectItem
{
public:
    TypedChild(int type, QGraphicsItem *parent) : QGraphicsRectItem(0, 0, 5, 5, parent), t(type) { }
    int type() const override { return t; }
    int t;
};

// Records the types of the events that reach it; installed before the observer, it sees what
// the observer lets through.
class EventRecorder : public QObject
{
public:
    explicit EventRecorder(QObject *watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    QList<QEvent::Type> types;
    bool saw(QEvent::Type type) const { return types.contains(type); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        types.append(event->type());
        return false;
    }
};

// A tool that writes down which of its operations were called.
class RecordingTool : public LiveSelectionTool
{
public:
    using LiveSelectionTool::LiveSelectionTool;
    QStringList calls;
    QList<QPoint> positions;
    QList<QList<QGraphicsItem *>> selections;

    void mousePressEvent(QMouseEvent *e) override { record(QStringLiteral("press"), e->pos()); }
    void mouseMoveEvent(QMouseEvent *e) override { record(QStringLiteral("move"), e->pos()); }
    void mouseReleaseEvent(QMouseEvent *e) override { record(QStringLiteral("release"), e->pos()); }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        record(QStringLiteral("doubleclick"), e->pos());
    }
    void hoverMoveEvent(QMouseEvent *e) override { record(QStringLiteral("hover"), e->pos()); }
    void wheelEvent(QWheelEvent *e) override
    {
        record(QStringLiteral("wheel"), e->position().toPoint());
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        calls.append(QStringLiteral("keypress ") + QKeySequence(e->key()).toString());
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        calls.append(QStringLiteral("keyrelease ") + QKeySequence(e->key()).toString());
    }
    void clear() override { calls.append(QStringLiteral("clear")); }
    void selectedItemsChanged(const QList<QGraphicsItem *> &items) override
    {
        calls.append(QStringLiteral("selection"));
        selections.append(items);
    }

private:
    void record(const QString &call, const QPoint &pos)
    {
        calls.append(call);
        positions.append(pos);
    }
};

// A loaded scene with an observer on its view, and every message the observer sends. The file
// is one of tests/fixtures/AREA/.
class ObservedScene
{
public:
    explicit ObservedScene(const QString &file = QStringLiteral("scene.qml"),
                           const QString &area = QStringLiteral("observer"))
        : sent(QDeclarativeObserverService::instance(), &QDeclarativeObserverService::messageSent)
    {
        view.setSource(QUrl::fromLocalFile(testFixture(area + QLatin1Char('/') + file)));
        viewport = view.viewport();
        viewRecorder = new EventRecorder(&view);
        viewportRecorder = new EventRecorder(viewport);
        observer = new QDeclarativeViewObserver(&view, &view);
        d = QDeclarativeViewObserverPrivate::get(observer);
    }
    ~ObservedScene() { QDeclarativeDebugHelper::setAnimationSlowDownFactor(1); }

    bool ready() const { return view.status() == QDeclarativeView::Ready && view.rootObject(); }

    // Shown, so that the view has its real size and its viewport is laid out.
    bool show()
    {
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    QGraphicsObject *root() const { return view.rootObject(); }
    QGraphicsObject *item(const char *name) const
    {
        return root()->findChild<QGraphicsObject *>(QLatin1String(name));
    }
    QObject *object(const char *name) const
    {
        return root()->findChild<QObject *>(QLatin1String(name));
    }
    int presses() const { return root()->property("presses").toInt(); }

    void inject(const QByteArray &bytes)
    {
        QDeclarativeObserverService::instance()->injectMessage(bytes);
    }
    void setDesignMode(bool on) { observer->setDesignModeBehavior(on); }

    // The messages sent since the last call, described.
    QStringList takeSent()
    {
        QStringList described;
        for (const QList<QVariant> &args : qAsConst(sent))
            described.append(describe(args.at(0).toByteArray()));
        sent.clear();
        return described;
    }
    QList<QByteArray> takeSentBytes()
    {
        QList<QByteArray> bytes;
        for (const QList<QVariant> &args : qAsConst(sent))
            bytes.append(args.at(0).toByteArray());
        sent.clear();
        return bytes;
    }

    // Replaces the selection tool by a recording one, current at once.
    RecordingTool *recordSelectionTool()
    {
        auto tool = new RecordingTool(d, observer);
        d->selectionTool = tool;
        d->currentTool = tool;
        return tool;
    }

    QString rootTitle() const { return d->currentTool->itemTitle(root()); }

    QSignalSpy sent;
    QDeclarativeView view;
    QPointer<QWidget> viewport;
    EventRecorder *viewRecorder = nullptr;
    EventRecorder *viewportRecorder = nullptr;
    QDeclarativeViewObserver *observer = nullptr;
    QDeclarativeViewObserverPrivate *d = nullptr;
};

} // namespace ObserverTest

#endif // OBSERVERTESTSUPPORT_H
