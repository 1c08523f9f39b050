// Feeds arbitrary client messages to a view observer on a real view with a small scene.
//
// One input is a conversation: messages, each written as a 16-bit big-endian length and that
// many bytes; bytes left over at the end make one last message. Every input starts from the same
// state: the scene is loaded anew and a new observer is attached. Debug ids cannot be known in
// advance, so an id field below 256 names the object at that index of the scene as it stands
// (the root first, then its descendants, then the engine, its root context and the scene's
// context); any other id is passed on as it is.
//
// Time passes between messages, as it would between a client's messages: each one is followed by
// a bounded slice of event processing. A fake clock moves in 16 ms steps; each step advances
// the animation clock, fires the timers of the view, its observer and its scene's objects that
// are due by the fake time, and delivers what was posted (queued calls, deferred deletes). The
// slice ends with one paint of the view. Nothing waits for the wall clock, so a run replays.

#include "observerprotocol.h"
#include "qdeclarativedebughelper.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativeengine.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "qdeclarativeviewobserver.h"

#include "common/manualclock.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qendian.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MaxMessages = 64;
constexpr quint32 MappedIds = 256;
constexpr int NullString = -1;

constexpr int StepMs = 16;
constexpr int StepsPerMessage = 6; // about 100 ms between two messages
// A slice that keeps posting work (a timer that restarts itself at 0 ms) still ends.
constexpr int MaxPostedRounds = 4;
// The paint covers at most this much of the view: a message may make the root item huge.
constexpr int MaxPaintSide = 256;

QApplication *application = nullptr;
QDeclarativeView *view = nullptr;
QTemporaryDir *storage = nullptr;
ManualClock *animationClock = nullptr;
QImage *canvas = nullptr;

// Qt's timers as if the fake clock were the time: a timer is due one interval after the step
// it was first seen running (or restarted) at.
class FakeTimers
{
public:
    void reset()
    {
        m_due.clear();
        m_now = 0;
    }

    void step()
    {
        m_now += StepMs;
        QList<QTimer *> timers = view->findChildren<QTimer *>();
        const QList<QGraphicsItem *> items = view->scene()->items();
        for (QGraphicsItem *item : items) {
            if (QGraphicsObject *object = item->toGraphicsObject())
                timers.append(object->findChildren<QTimer *>());
        }
        QList<Due> due;
        for (QTimer *timer : qAsConst(timers)) {
            if (!timer->isActive())
                continue;
            Due entry {timer, timer->timerId(), m_now + qMax(timer->interval(), 0)};
            for (const Due &known : qAsConst(m_due)) {
                if (known.timer == timer && known.id == entry.id)
                    entry.at = known.at;
            }
            due.append(entry);
        }
        m_due.clear();
        for (Due &entry : due) {
            if (entry.at <= m_now && entry.timer && entry.timer->timerId() == entry.id) {
                QTimerEvent event(entry.id);
                QCoreApplication::sendEvent(entry.timer.data(), &event);
                entry.at = m_now + qMax(entry.timer ? entry.timer->interval() : 0, StepMs);
            }
            if (entry.timer && entry.timer->isActive() && entry.timer->timerId() == entry.id)
                m_due.append(entry);
        }
    }

private:
    struct Due
    {
        QPointer<QTimer> timer;
        int id;
        qint64 at;
    };
    QList<Due> m_due;
    qint64 m_now = 0;
};

FakeTimers *fakeTimers = nullptr;

// Warnings for unhandled kinds would flood the output and slow every input down.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

// The engine debugger hands a client ids for the engine and its contexts as well.
QObjectList sceneObjects()
{
    QObjectList objects;
    QObject *root = view->rootObject();
    if (root) {
        objects.append(root);
        objects.append(root->findChildren<QObject *>());
    }
    objects.append(view->engine());
    objects.append(view->rootContext());
    if (root)
        objects.append(QDeclarativeEngine::contextForObject(root));
    return objects;
}

// Rewrites the id at offset in place; false when the message ends before it.
bool mapId(QByteArray &message, int offset, const QObjectList &objects)
{
    if (offset < 0 || offset + 4 > message.size())
        return false;
    uchar *field = reinterpret_cast<uchar *>(message.data()) + offset;
    const quint32 raw = qFromBigEndian<quint32>(field);
    if (raw < MappedIds) {
        QObject *object = int(raw) < objects.size() ? objects.at(int(raw)) : nullptr;
        // An index past the end reads as an object that is gone.
        const qint32 id = object ? QDeclarativeDebugService::idForObject(object) : -1;
        qToBigEndian<qint32>(id, field);
    }
    return true;
}

// The offset just past a QString that starts at offset, or NullString when it does not fit.
int skipString(const QByteArray &message, int offset)
{
    if (offset < 0 || offset + 4 > message.size())
        return NullString;
    const quint32 length = qFromBigEndian<quint32>(message.constData() + offset);
    if (length == 0xffffffffu)
        return offset + 4;
    if (length > quint32(message.size() - offset - 4))
        return NullString;
    return offset + 4 + int(length);
}

void mapIds(QByteArray &message)
{
    if (message.size() < 4)
        return;
    const QObjectList objects = sceneObjects();
    const qint32 kind = ObserverProtocol::kindOf(message);
    switch (kind) {
    case ObserverProtocol::CreateObject: // QML text, parent id, ...
        mapId(message, skipString(message, 4), objects);
        break;
    case ObserverProtocol::DestroyObject: // id
        mapId(message, 4, objects);
        break;
    case ObserverProtocol::MoveObject: // id, new parent id
        mapId(message, 4, objects);
        mapId(message, 8, objects);
        break;
    case ObserverProtocol::ObjectIdList: // count, then (id, QML id) pairs
        for (int offset = 8; mapId(message, offset, objects);) {
            offset = skipString(message, offset + 4);
            if (offset == NullString)
                break;
        }
        break;
    case ObserverProtocol::SetCurrentObjects: // count, then ids
        for (int offset = 8; mapId(message, offset, objects); offset += 4) { }
        break;
    default:
        break;
    }
}

void deliverPosted()
{
    for (int round = 0; round < MaxPostedRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What happens between two messages: a few steps of the fake clock, then one paint.
void letTimePass()
{
    deliverPosted();
    for (int step = 0; step < StepsPerMessage; ++step) {
        animationClock->tick();
        fakeTimers->step();
        deliverPosted();
    }
    canvas->fill(Qt::transparent);
    QPainter painter(canvas);
    // The widget's paint, not QGraphicsView::render(): the viewport paints as on screen.
    static_cast<QWidget *>(view)->render(&painter, QPoint(),
                                         QRegion(0, 0, MaxPaintSide, MaxPaintSide));
}

// What qmlhost does when the observer asks for a reload.
void reload()
{
    const QUrl source = view->source();
    view->setSource(QUrl());
    view->engine()->clearComponentCache();
    view->setSource(source);
}

// At exit the view and the application go first, so that the leak check that runs last sees
// only what was really lost.
void tearDown()
{
    delete fakeTimers;
    fakeTimers = nullptr;
    delete canvas;
    canvas = nullptr;
    delete view;
    view = nullptr;
    delete application;
    application = nullptr;
    delete storage;
    storage = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    qInstallMessageHandler(quietMessages);
    QDeclarativeHostEnvironment::prepareApplication();
    static int argc = 1;
    static char name[] = "observer_fuzzer";
    static char *argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    // Installed for good: animations move only with the fake clock.
    animationClock = new ManualClock;
    fakeTimers = new FakeTimers;
    canvas = new QImage(MaxPaintSide, MaxPaintSide, QImage::Format_ARGB32_Premultiplied);

    storage = new QTemporaryDir;
    view = new QDeclarativeView;
    // Whatever a created object stores offline stays out of the user's folders.
    view->engine()->setOfflineStoragePath(storage->path());
    view->setSource(QUrl::fromLocalFile(QStringLiteral(OBSERVER_FUZZ_SCENE)));
    if (!view->rootObject()) {
        std::fprintf(stderr, "observer_fuzzer: cannot load %s\n", OBSERVER_FUZZ_SCENE);
        std::abort();
    }
    std::atexit(tearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    view->setSource(QUrl::fromLocalFile(QStringLiteral(OBSERVER_FUZZ_SCENE)));
    fakeTimers->reset();
    QPointer<QDeclarativeViewObserver> observer = new QDeclarativeViewObserver(view, view);
    QObject::connect(observer.data(), &QDeclarativeViewObserver::reloadRequested, view, reload);

    const auto *bytes = reinterpret_cast<const char *>(data);
    size_t offset = 0;
    for (int count = 0; offset < size && count < MaxMessages && observer; ++count) {
        size_t length = size - offset;
        if (length >= 2) {
            const size_t framed = qFromBigEndian<quint16>(bytes + offset);
            if (framed <= length - 2) {
                offset += 2;
                length = framed;
            }
        }
        QByteArray message(bytes + offset, int(length));
        offset += length;
        mapIds(message);
        QDeclarativeObserverService::instance()->injectMessage(message);
        letTimePass();
    }

    delete observer.data();
    deliverPosted();
    // What a message may have changed outside the scene goes back for the next input.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
    view->hide();
    view->setWindowFlags(view->windowFlags() & ~Qt::WindowStaysOnTopHint);
    return 0;
}
