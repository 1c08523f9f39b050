// A debug client that goes away in the middle of a conversation, a hundred times over: the real
// observer plugin is loaded by the host and activated for each client, the messages still in
// flight when the client leaves change nothing, and every new client finds a fresh observer.
// The host, its debug server and the plugin run in this process, the client talks to them over
// loopback TCP.

#include "testmain.h"

#include "common/debugtestclient.h"
#include "common/testfixture.h"
#include "observerprotocol.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"

#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

namespace {

using P = ObserverProtocol;

const QByteArray toolChangedSingleSelect = QByteArray::fromHex("0000001100000001");
const QByteArray designModeOn = QByteArray::fromHex("0000000f01");

// The observers attached to the view, found by class name: they live in the plugin.
QObjectList observersOf(QDeclarativeView *view)
{
    QObjectList observers;
    const QObjectList children = view->children();
    for (QObject *child : children) {
        if (child->inherits("QDeclarativeViewObserver"))
            observers.append(child);
    }
    return observers;
}

// Overlay items the plugin put into the scene (frames, masks, layers).
int overlayItems(QDeclarativeView *view)
{
    int count = 0;
    const QList<QGraphicsItem *> items = view->scene()->items();
    for (QGraphicsItem *item : items) {
        if (item->type() == 0xEAAA || item->data(1000).toBool())
            ++count;
    }
    return count;
}

} // namespace

class tst_FaultsReconnect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void clientLeavesMidConversation();

private:
    quint16 port = 0;
};

void tst_FaultsReconnect::initTestCase()
{
    port = freeLoopbackPort();
    QVERIFY(port != 0);
    QDeclarativeHostEnvironment::DebuggerOptions options;
    options.port = port;
    QString error;
    QVERIFY2(QDeclarativeHostEnvironment::startDebugServer(options, &error), qPrintable(error));
    QDeclarativeObserverService::instance();
}

void tst_FaultsReconnect::clientLeavesMidConversation()
{
    QDeclarativeObserverService *service = QDeclarativeObserverService::instance();
    QDeclarativeView view(testFixtureUrl(QStringLiteral("reliability/objects.qml")));
    QVERIFY(view.rootObject());
    const int rootId = QDeclarativeDebugService::idForObject(view.rootObject());
    QList<qint32> itemIds;
    const QList<QGraphicsObject *> items = view.rootObject()->findChildren<QGraphicsObject *>();
    for (QGraphicsObject *item : items)
        itemIds.append(QDeclarativeDebugService::idForObject(item));
    const int baselineChildren = view.children().size();

    // What a client says before it leaves, longest last.
    const QList<QByteArray> conversation = {
        designModeOn,
        P::message(P::SetCurrentObjects, qint32(2), itemIds.value(0), itemIds.value(1)),
        P::message(P::ChangeTool, qint32(P::ZoomTool)),
        P::message(P::SetContextPathIdx, qint32(0)),
        P::message(P::ChangeTool, qint32(P::ColorPickerTool)),
        P::message(P::SetAnimationPaused, true),
        P::message(P::ObjectIdList, qint32(1), itemIds.value(2)), // cut short
        P::message(P::SetCurrentObjects, qint32(1), qint32(rootId)),
        P::message(P::ChangeTool, qint32(P::SelectMarqueeTool)),
        P::message(P::SetDesignMode, false),
        designModeOn,
        P::message(P::SetCurrentObjects, qint32(3), itemIds.value(3), itemIds.value(4), qint32(-5)),
    };

    for (int round = 0; round < 100; ++round) {
        DebugTestConnection connection(QDeclarativeObserverService::serviceName());
        QVERIFY2(connection.connectTo(port), qPrintable(QStringLiteral("round %1").arg(round)));
        QTRY_VERIFY_WITH_TIMEOUT(service->isEnabled(), 10000);
        DebugTestClient *client = connection.client();

        // A fresh observer greets each client with the single-selection tool.
        QTRY_VERIFY_WITH_TIMEOUT(!client->received.isEmpty(), 10000);
        QCOMPARE(client->received.first(), toolChangedSingleSelect);
        QCOMPARE(observersOf(&view).size(), 1);

        // Every few rounds the client waits for an answer first; then it says part of the
        // conversation and leaves without waiting for anything.
        if (round % 5 == 0) {
            client->sendMessage(designModeOn);
            QTRY_VERIFY_WITH_TIMEOUT(client->received.contains(designModeOn), 10000);
        }
        const int said = 1 + round % conversation.size();
        for (int i = 0; i < said; ++i)
            client->sendMessage(conversation.at(i));
        connection.close();

        QTRY_VERIFY_WITH_TIMEOUT(!service->isEnabled(), 10000);
        // Whatever was still on its way reaches no observer: there is none left, nor anything
        // it drew.
        QTRY_COMPARE_WITH_TIMEOUT(observersOf(&view).size(), 0, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(overlayItems(&view), 0);
        QCOMPARE(view.children().size(), baselineChildren);
        QVERIFY(view.rootObject());
    }

    // The host still serves a whole conversation afterwards.
    DebugTestConnection last(QDeclarativeObserverService::serviceName());
    QVERIFY(last.connectTo(port));
    QTRY_VERIFY_WITH_TIMEOUT(!last.client()->received.isEmpty(), 10000);
    QCOMPARE(last.client()->received.first(), toolChangedSingleSelect);
    last.client()->sendMessage(designModeOn);
    QTRY_VERIFY_WITH_TIMEOUT(last.client()->received.contains(designModeOn), 10000);
    last.close();
    QTRY_VERIFY_WITH_TIMEOUT(!service->isEnabled(), 10000);
}

OBSERVER_TEST_MAIN(tst_FaultsReconnect)

#include "tst_faults_reconnect.moc"
