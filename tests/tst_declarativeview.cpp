/*
 * Drives a QDeclarativeView through QML sources that load, fail, reload, disappear or arrive over
 * HTTP, and checks the status, root item, sizes and scene it reports at each step. The usual path
 * is a fresh view, a QSignalSpy attached before the setSource() under test, and then a comparison
 * of the whole status sequence through statuses(). Local sources are compared right after
 * setSource(), without running the event loop, so their results have to be synchronous; the remote
 * and queued cases wait with QTRY_COMPARE. Lifetimes are watched with QPointer, which turns null
 * when the object is destroyed.
 */
#include "common/testfixture.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/qpointer.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qscrollbar.h>

// The view's contract: loading with its status sequence and errors, the signal that connects by
// its normalized signature, both resize modes, reloads, and the order things go when it dies.
class tst_DeclarativeView : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Bound twice in statusConnectsByNormalizedSignature(), once directly and once queued, so one
    // emission adds two entries.
    void recordStatus(QDeclarativeView::Status status) { m_received.append(status); }

private Q_SLOTS:
    void initTestCase();

    void geometryMatchesScene();
    void loadingThenReady();
    void errors_data();
    void errors();
    void statusConnectsByNormalizedSignature();
    void sizeViewToRootObject();
    void sizeRootObjectToView();
    void reloadReplacesRoot();
    void emptySourceClears();
    void remoteSourceLoadsLater();
    void registeredWithObserverService();
    void childrenGoBeforeScene();

private:
    // Outlives a single test function because they all run on one object, so a test that uses it
    // has to clear it first.
    QList<QDeclarativeView::Status> m_received;
};

static QUrl fixture(const QString &name)
{
    return testFixtureUrl(QStringLiteral("items/") + name);
}

static QList<QDeclarativeView::Status> statuses(const QSignalSpy &spy)
{
    QList<QDeclarativeView::Status> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).value<QDeclarativeView::Status>());
    return result;
}

void tst_DeclarativeView::initTestCase()
{
    // initTestCase() runs once before the other tests, so the variable is in place before they
    // create their engines, and the fixtures are compiled from source, not read from cached files.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

void tst_DeclarativeView::geometryMatchesScene()
{
    QDeclarativeView view;
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(view.scene());
    QCOMPARE(view.status(), QDeclarativeView::Null);
    QVERIFY(!view.rootObject());
    // The view takes keyboard focus, also inside another window (the viewport's focus proxy is
    // the view, so whatever is set on the viewport lands on the view).
    QCOMPARE(view.focusPolicy(), Qt::StrongFocus);

    view.setSource(fixture(QStringLiteral("sized.qml")));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 200, 120));
    // Viewport and scene coordinates coincide, also when the view is larger than the scene.
    view.setResizeMode(QDeclarativeView::SizeViewToRootObject);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // 400x300 exceeds the 200x120 scene both ways. A centred scene would be shifted by (400-200)/2
    // = 100 and (300-120)/2 = 90; with left and top alignment the offset stays 0, so (10, 20) maps
    // to itself.
    view.setFixedSize(400, 300);
    QCOMPARE(view.mapToScene(QPoint(10, 20)), QPointF(10, 20));
    QCOMPARE(view.mapFromScene(QPointF(150, 100)), QPoint(150, 100));
}

void tst_DeclarativeView::loadingThenReady()
{
    QDeclarativeView view;
    QSignalSpy spy(&view, SIGNAL(statusChanged(QDeclarativeView::Status)));
    const QUrl url = fixture(QStringLiteral("scene.qml"));
    view.setSource(url);
    QCOMPARE(
        statuses(spy),
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Ready}));
    QCOMPARE(view.status(), QDeclarativeView::Ready);
    QCOMPARE(view.source(), url);
    QVERIFY(view.errors().isEmpty());
    QGraphicsObject *root = view.rootObject();
    QVERIFY(qobject_cast<QDeclarativeItem *>(root));
    QCOMPARE(root->scene(), view.scene());
    QVERIFY(!root->parentItem());
    QVERIFY(view.engine());
    QCOMPARE(view.rootContext(), view.engine()->rootContext());
    QVERIFY(view.engine()->contextForObject(root));
}

void tst_DeclarativeView::errors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("description");

    QTest::newRow("syntax error") << QStringLiteral("broken.qml") << 9 << 5
                                  << QStringLiteral("Expected token");
    QTest::newRow("unknown type") << QStringLiteral("unknowntype.qml") << 6 << 5
                                  << QStringLiteral("NoSuchItem is not a type");
    // -1 stands for an error without a position, and errors() then skips the check of the
    // url:line:column prefix.
    QTest::newRow("missing file") << QStringLiteral("nosuchfile.qml") << -1 << -1
                                  << QStringLiteral("No such file");
    QTest::newRow("root is no graphics object")
        << QStringLiteral("notanitem.qml") << -1 << -1 << QStringLiteral("QGraphicsObject");
}

void tst_DeclarativeView::errors()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, description);

    QDeclarativeView view;
    QSignalSpy spy(&view, SIGNAL(statusChanged(QDeclarativeView::Status)));
    const QUrl url = fixture(file);
    view.setSource(url);
    QCOMPARE(
        statuses(spy),
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Error}));
    QCOMPARE(view.status(), QDeclarativeView::Error);
    QVERIFY(!view.rootObject());
    QVERIFY(view.scene()->items().isEmpty());

    const QList<QDeclarativeError> errors = view.errors();
    QVERIFY(!errors.isEmpty());
    const QDeclarativeError &error = errors.first();
    QCOMPARE(error.url(), url);
    QCOMPARE(error.line(), line);
    QCOMPARE(error.column(), column);
    QVERIFY2(error.description().contains(description), qPrintable(error.toString()));
    // For the syntax error row the text must start with the url followed by :9:5. Rows with -1 do
    // not get here.
    if (line > 0) {
        const QString where = QStringLiteral("%1:%2:%3").arg(url.toString()).arg(line).arg(column);
        QVERIFY2(error.toString().startsWith(where), qPrintable(error.toString()));
    }

    // A good file afterwards clears the errors.
    view.setSource(fixture(QStringLiteral("sized.qml")));
    QCOMPARE(view.status(), QDeclarativeView::Ready);
    QVERIFY(view.errors().isEmpty());
}

void tst_DeclarativeView::statusConnectsByNormalizedSignature()
{
    QDeclarativeView view;
    m_received.clear();
    // String-based connects are resolved at run time, and a signature that does not match yields
    // an invalid connection, which QVERIFY catches.
    QVERIFY(connect(&view, SIGNAL(statusChanged(QDeclarativeView::Status)), this,
                    SLOT(recordStatus(QDeclarativeView::Status))));
    // Queued, the status has to travel as a registered type.
    QVERIFY(connect(&view, SIGNAL(statusChanged(QDeclarativeView::Status)), this,
                    SLOT(recordStatus(QDeclarativeView::Status)), Qt::QueuedConnection));
    view.setSource(fixture(QStringLiteral("sized.qml")));
    // Only the direct connection has delivered by now; the queued calls wait in the event loop.
    QCOMPARE(
        m_received,
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Ready}));
    // Two statuses over two connections make 4 entries. The macro processes events until the
    // queued pair has arrived.
    QTRY_COMPARE(m_received.count(), 4);
    QCOMPARE(
        m_received.mid(2),
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Ready}));
    // The connects above have shown that the signal exists, so equal indices mean the same signal
    // and not two failed lookups of -1.
    QCOMPARE(view.metaObject()->indexOfSignal("statusChanged(QDeclarativeView::Status)"),
             view.metaObject()->indexOfSignal(
                 QMetaObject::normalizedSignature("statusChanged(QDeclarativeView::Status)")));
}

void tst_DeclarativeView::sizeViewToRootObject()
{
    QDeclarativeView view;
    QCOMPARE(view.resizeMode(), QDeclarativeView::SizeViewToRootObject);
    view.setSource(fixture(QStringLiteral("sized.qml")));
    QCOMPARE(view.size(), QSize(200, 120));
    QCOMPARE(view.initialSize(), QSize(200, 120));
    QCOMPARE(view.sizeHint(), QSize(200, 120));

    // Later changes of the root item's size carry over to the view and the scene.
    auto *root = qobject_cast<QDeclarativeItem *>(view.rootObject());
    QVERIFY(root);
    root->setWidth(260);
    root->setHeight(90);
    QCOMPARE(view.size(), QSize(260, 90));
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 260, 90));
    QCOMPARE(view.initialSize(), QSize(200, 120));

    // Resizing the view does not resize the root item in this mode.
    view.resize(300, 300);
    QCOMPARE(root->width(), 260.0);
}

void tst_DeclarativeView::sizeRootObjectToView()
{
    QDeclarativeView view;
    view.setResizeMode(QDeclarativeView::SizeRootObjectToView);
    // Mode and size are set before the source, so the root gets 320x240 during loading instead of
    // keeping the file's 200x120.
    view.resize(320, 240);
    view.setSource(fixture(QStringLiteral("sized.qml")));
    auto *root = qobject_cast<QDeclarativeItem *>(view.rootObject());
    QVERIFY(root);
    QCOMPARE(root->width(), 320.0);
    QCOMPARE(root->height(), 240.0);
    // Bindings inside follow the imposed size.
    auto *child = root->findChild<QDeclarativeItem *>(QStringLiteral("child"));
    QVERIFY(child);
    QCOMPARE(child->width(), 160.0);

    // A hidden widget postpones its resize event until it is shown. Once exposed, resize()
    // delivers it at once, and the checks below can follow directly.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Created after the window is exposed, so resizes caused by showing it are not counted and the
    // one below gives exactly 1.
    QSignalSpy resized(&view, SIGNAL(sceneResized(QSize)));
    view.resize(400, 100);
    QCOMPARE(root->width(), 400.0);
    QCOMPARE(root->height(), 100.0);
    QCOMPARE(view.sceneRect(), QRectF(0, 0, 400, 100));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.at(0).at(0).toSize(), QSize(400, 100));
    // The root item's own size changes do not resize the view in this mode.
    root->setWidth(50);
    QCOMPARE(view.size(), QSize(400, 100));
}

void tst_DeclarativeView::reloadReplacesRoot()
{
    QDeclarativeView view;
    const QUrl url = fixture(QStringLiteral("scene.qml"));
    view.setSource(url);
    QPointer<QGraphicsObject> oldRoot = view.rootObject();
    QPointer<QObject> oldChild = oldRoot->findChild<QObject *>(QStringLiteral("inner"));
    // Both must be set here, or the null checks after the reload would prove nothing.
    QVERIFY(oldRoot && oldChild);
    const int itemCount = view.scene()->items().count();

    // Attached after the first load, so it records the reload alone. Setting an unchanged url has
    // to load again, not be ignored.
    QSignalSpy spy(&view, SIGNAL(statusChanged(QDeclarativeView::Status)));
    view.setSource(url);
    QCOMPARE(
        statuses(spy),
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Ready}));
    // The old tree is gone at once, not later.
    QVERIFY(!oldRoot);
    // No events were processed since setSource(), so objects merely scheduled with deleteLater()
    // would still be alive and fail here.
    QVERIFY(!oldChild);
    QVERIFY(view.rootObject());
    QCOMPARE(view.scene()->items().count(), itemCount);
    QCOMPARE(view.rootObject()->scene(), view.scene());
}

void tst_DeclarativeView::emptySourceClears()
{
    QDeclarativeView view;
    view.setSource(fixture(QStringLiteral("sized.qml")));
    QPointer<QGraphicsObject> root = view.rootObject();
    QSignalSpy spy(&view, SIGNAL(statusChanged(QDeclarativeView::Status)));
    view.setSource(QUrl());
    QVERIFY(!root);
    QCOMPARE(view.status(), QDeclarativeView::Null);
    // Clearing goes straight to Null, with no Loading before it.
    QCOMPARE(statuses(spy), QList<QDeclarativeView::Status> {QDeclarativeView::Null});
    QVERIFY(view.scene()->items().isEmpty());
}

void tst_DeclarativeView::remoteSourceLoadsLater()
{
    // A web server with one file, on the loopback interface.
    QTcpServer server;
    // Without a port argument the system picks a free one, which serverPort() returns for the url
    // below.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QByteArray qml = "import QtQuick 1.1\nRectangle { width: 64; height: 32 }\n";
    connect(&server, &QTcpServer::newConnection, &server, [&server, qml] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, qml] {
            // A request can arrive in pieces. peek() leaves the bytes in the buffer, so each
            // readyRead sees everything received so far until the blank line that ends the headers
            // is there.
            const QByteArray request = socket->peek(socket->bytesAvailable());
            if (!request.contains("\r\n\r\n"))
                return;
            socket->readAll();
            // The engine also asks for the folder's qmldir, which does not exist.
            if (request.startsWith("GET /remote.qml ")) {
                socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(qml.size())
                              + "\r\n\r\n" + qml);
            } else {
                socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            }
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });

    QDeclarativeView view;
    QSignalSpy spy(&view, SIGNAL(statusChanged(QDeclarativeView::Status)));
    view.setSource(QUrl(QStringLiteral("http://127.0.0.1:%1/remote.qml").arg(server.serverPort())));
    // The server lives in this thread and can answer only when events are processed, so the status
    // is still Loading here, whatever the speed of the machine.
    QCOMPARE(view.status(), QDeclarativeView::Loading);
    QVERIFY(!view.rootObject());
    QTRY_COMPARE(view.status(), QDeclarativeView::Ready);
    QCOMPARE(
        statuses(spy),
        (QList<QDeclarativeView::Status> {QDeclarativeView::Loading, QDeclarativeView::Ready}));
    QVERIFY(view.rootObject());
    QCOMPARE(view.size(), QSize(64, 32));
}

void tst_DeclarativeView::registeredWithObserverService()
{
    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
    // Registering may activate the observer at once, which works on the view's scene: the view
    // must be complete by then.
    int complete = 0;
    int incomplete = 0;
    // The handle allows the disconnect before the lambda's captured counters go out of scope; the
    // context object, this, outlives them.
    const QMetaObject::Connection connection =
        connect(service, &QDeclarativeObserverService::viewsChanged, this, [&] {
            for (QDeclarativeView *view : service->views())
                ++(view->scene() && view->engine() && view->scene()->views().contains(view)
                       ? complete
                       : incomplete);
        });
    auto *view = new QDeclarativeView;
    QVERIFY(service->views().contains(view));
    QCOMPARE(incomplete, 0);
    QCOMPARE(complete, 1);
    disconnect(connection);
    delete view;
    QVERIFY(!service->views().contains(view));
}

namespace {

// Stands for an observer: a child of the view that, on its way out, cleans up the item it put
// into the view's scene.
class SceneUser : public QObject
{
public:
    SceneUser(QDeclarativeView *view) : QObject(view), m_scene(view->scene())
    {
        m_item = m_scene->addRect(0, 0, 10, 10);
    }
    // Needs a living scene. QObject children are normally deleted by the base class destructors,
    // after the body of the view's own destructor, so a scene freed in that body would already be
    // gone.
    ~SceneUser() override
    {
        // removeItem() hands ownership back to the caller, so the item has to be deleted here and
        // the scene will not delete it again.
        m_scene->removeItem(m_item);
        delete m_item;
    }

private:
    // A plain pointer does not turn null when the scene dies, so a wrong order shows up as a use
    // of freed memory.
    QGraphicsScene *m_scene;
    QGraphicsItem *m_item;
};

} // namespace

void tst_DeclarativeView::childrenGoBeforeScene()
{
    auto *view = new QDeclarativeView;
    view->setSource(fixture(QStringLiteral("scene.qml")));
    QPointer<QGraphicsObject> root = view->rootObject();
    QPointer<QObject> user = new SceneUser(view);
    QPointer<QGraphicsScene> scene = view->scene();
    QPointer<QDeclarativeEngine> engine = view->engine();
    QVERIFY(root && scene && engine);
    delete view; // a crash or a sanitizer report here is the failure
    // Each pointer is null only if deleting the view also destroyed what it owned, within the
    // delete itself.
    QVERIFY(!user);
    QVERIFY(!root);
    QVERIFY(!scene);
    QVERIFY(!engine);
}

OBSERVER_TEST_MAIN(tst_DeclarativeView)
#include "tst_declarativeview.moc"
