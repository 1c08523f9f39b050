// The view goes away while an observer is attached to it, in every state the observer can be in,
// and from inside the observer's own signal: the observer goes with it, what the client sends
// afterwards reaches nobody, and a new view can be observed again.

#include "testmain.h"

#include "common/faultsupport.h"
#include "toolboxwiring.h"

#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qgraphicsscene.h>

using namespace FaultTest;

class tst_FaultsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void viewDestroyedWhileObserved_data();
    void viewDestroyedWhileObserved();

private:
    // Lives as long as the test object, so the folder is there for the toolboxes of all rows and
    // is removed after the last one.
    QTemporaryDir config;
};

void tst_FaultsView::initTestCase()
{
    // The toolbox stores its geometry when it goes: not into the user's settings.
    QVERIFY(config.isValid());
    // Comes before the first view or observer is made, so the settings path is not looked up while
    // the variable still names the user's own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    useObserverToolBox();
}

// Each of the seven states gives two rows, one deleting the view directly and one from inside the
// observer's signal, fourteen in all. The state text is not only a label: the test compares it to
// choose its setup, so a name changed here has to change there too.
void tst_FaultsView::viewDestroyedWhileObserved_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("fromReloadRequest");

    const QStringList states = {QStringLiteral("idle"),
                                QStringLiteral("design mode with selection, highlight and context"),
                                QStringLiteral("zoom tool"),
                                QStringLiteral("colour picker"),
                                QStringLiteral("in the middle of a drag"),
                                QStringLiteral("toolbox shown"),
                                QStringLiteral("slowed down and paused")};
    for (const QString &state : states) {
        // The state column keeps the bare name in both rows. Only the row name gets the suffix,
        // which keeps it unique.
        QTest::newRow(qPrintable(state)) << state << false;
        QTest::newRow(qPrintable(state + QLatin1String(", from the reload request")))
            << state << true;
    }
}

// Builds a view with an observer, brings the observer into the row's state through injected
// messages and mouse events, then deletes the view by one of two routes. Guarded pointers show
// what went with it, and a spy on the service shows whether anything still answers. A second view
// at the end proves that the service was left usable.
void tst_FaultsView::viewDestroyedWhileObserved()
{
    QFETCH(QString, state);
    QFETCH(bool, fromReloadRequest);

    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
    QSignalSpy sent(service, &QDeclarativeObserverService::messageSent);
    auto *view = new QDeclarativeView(testFixtureUrl(QStringLiteral("reliability/objects.qml")));
    QVERIFY(view->rootObject());
    view->show();
    // The guards become null when their objects are destroyed. The raw view, leaf, side and
    // viewport pointers do not, so none of them may be used once the view is deleted.
    QPointer<QDeclarativeView> viewGuard = view;
    QPointer<QDeclarativeViewObserver> observer = new QDeclarativeViewObserver(view, view);
    QPointer<QGraphicsScene> scene = view->scene();
    QGraphicsObject *leaf =
        view->rootObject()->findChild<QGraphicsObject *>(QStringLiteral("leaf"));
    QGraphicsObject *side =
        view->rootObject()->findChild<QGraphicsObject *>(QStringLiteral("side"));
    QVERIFY(leaf && side);
    // Taken while the objects live, because the messages sent after the deletion have to name
    // objects that existed under this observer.
    const QList<int> ids = {idOf(view->rootObject()), idOf(leaf), idOf(side)};
    QWidget *viewport = view->viewport();
    // Mouse events go to the viewport, so the centre of the leaf is mapped from item to scene to
    // viewport coordinates.
    const QPoint inLeaf = view->mapFromScene(leaf->mapToScene(leaf->boundingRect().center()));

    // All rows but idle go through design mode, the toolbox and animation rows included.
    if (state != QLatin1String("idle"))
        QDeclarativeObserverService::instance()->injectMessage(
            message(ObserverProtocol::SetDesignMode, true));
    if (state.startsWith(QLatin1String("design mode"))) {
        doubleClick(viewport, inLeaf);
        doubleClick(viewport, inLeaf);
        observer->setSelection({leaf});
        service->injectMessage(
            message(ObserverProtocol::SetCurrentObjects, qint32(1), qint32(idOf(leaf))));
        hover(viewport, inLeaf);
    } else if (state == QLatin1String("zoom tool")) {
        service->injectMessage(message(ObserverProtocol::ChangeTool, qint32(3)));
        // No release follows in this test, so the view is deleted with the press still open. The
        // colour picker row does the same.
        press(viewport, inLeaf);
    } else if (state == QLatin1String("colour picker")) {
        service->injectMessage(message(ObserverProtocol::ChangeTool, qint32(0)));
        press(viewport, inLeaf);
    } else if (state == QLatin1String("in the middle of a drag")) {
        service->injectMessage(message(ObserverProtocol::ChangeTool, qint32(1)));
        press(viewport, QPoint(2, 2));
        // A move has no button that caused it, hence NoButton, while LeftButton is reported as
        // held. That makes it a drag from (2, 2) to (120, 120) that is never finished.
        sendMouse(viewport, QEvent::MouseMove, QPoint(120, 120), Qt::NoButton, Qt::LeftButton);
    } else if (state == QLatin1String("toolbox shown")) {
        QVERIFY(QMetaObject::invokeMethod(observer, "_q_setToolBoxVisible", Q_ARG(bool, true)));
    } else if (state == QLatin1String("slowed down and paused")) {
        service->injectMessage(message(ObserverProtocol::SetAnimationSpeed, 4.0));
        service->injectMessage(message(ObserverProtocol::SetAnimationPaused, true));
    }
    // The setup must not have lost the observer already, or the null check after the deletion
    // would prove nothing.
    QVERIFY(observer);

    if (fromReloadRequest) {
        // A host that answers the reload request by throwing the view away.
        connect(observer.data(), &QDeclarativeViewObserver::reloadRequested, view,
                [view] { delete view; });
        // The slot deletes the view, and with it the observer that is its child, while the
        // observer is still emitting. Control then returns through the observer's own code, which
        // must not touch its members after the signal.
        service->injectMessage(message(ObserverProtocol::Reload));
    } else {
        delete view;
    }
    // Objects handed to deleteLater are still alive at this point. Running the deferred deletions
    // first lets the guards show the final state.
    processDeferredDeletes();
    QVERIFY(!viewGuard);
    QVERIFY(!observer);
    QVERIFY(!scene);
    QVERIFY(service->views().isEmpty());

    // Nobody is left to answer.
    sent.clear();
    // Sent with the ids of objects that are gone. The spy was emptied just before, so the count of
    // zero covers these messages alone and not the traffic of the setup.
    const QList<QByteArray> afterwards = {
        message(ObserverProtocol::SetDesignMode, true),
        message(ObserverProtocol::SetCurrentObjects, qint32(3), qint32(ids.at(0)),
                qint32(ids.at(1)), qint32(ids.at(2))),
        message(ObserverProtocol::ChangeTool, qint32(3)),
        message(ObserverProtocol::DestroyObject, qint32(ids.at(2))),
        message(ObserverProtocol::SetContextPathIdx, qint32(0)),
        message(ObserverProtocol::Reload),
        message(ObserverProtocol::ShowAppOnTop, true),
    };
    for (const QByteArray &bytes : afterwards)
        service->injectMessage(bytes);
    processDeferredDeletes();
    QCOMPARE(sent.count(), 0);

    // A new view is observed as the first one was.
    QDeclarativeView next(testFixtureUrl(QStringLiteral("reliability/objects.qml")));
    auto *nextObserver = new QDeclarativeViewObserver(&next, &next);
    QVERIFY(nextObserver);
    // The count was zero up to here, so this one message comes from attaching the new observer.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray(), QByteArray::fromHex("0000001100000001"));
    // The slow-down factor is set by a static call and belongs to no view, so it would outlast the
    // row that set the speed to 4.0.
    QDeclarativeDebugHelper::setAnimationSlowDownFactor(1);
}

OBSERVER_TEST_MAIN(tst_FaultsView)

#include "tst_faults_view.moc"
