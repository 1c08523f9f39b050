/*
 * Checks that the debug ids the host gives its objects are the ones Qt's QML engine debugger
 * reports to a client, and that an id stops resolving once its object is gone. The debug server
 * and the client run in this one process, joined over a loopback port; the connection is made once
 * before the tests and dropped after them. The comparison with the debugger asks for engines,
 * contexts and object trees one request at a time, gathers names and ids from the replies, and
 * then looks the same objects up through the host's service. The remaining tests use that service
 * alone.
 */
#include "common/debugtestclient.h"
#include "common/testfixture.h"
#include "qdeclarativedebugservice.h"
#include "qdeclarativehostenvironment.h"
#include "qdeclarativeobserverservice.h"
#include "qdeclarativeview.h"
#include "testmain.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qgraphicsitem.h>
#include <private/qqmlenginedebugclient_p.h>

#include <memory>

namespace {

QUrl fixture(const char *name)
{
    return testFixtureUrl(QStringLiteral("debug/") + QLatin1String(name));
}

// findChild() searches only below the object it is called on, so the root has to be checked first.
// Gives null when no object has the name; the root itself must not be null.
QObject *namedObject(QObject *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

} // namespace

// What Qt's engine debugger tells a client about the scene, next to what the host says.
class tst_DebugIds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void idsMatchTheEngineDebugger();
    void deadObjectReadsNull_data();
    void deadObjectReadsNull();
    void idsAreStableAndNullIsMinusOne();

private:
    bool query(qint32 id);
    bool collect(const QQmlEngineDebugObjectReference &object);
    bool collect(const QQmlEngineDebugContextReference &context);

    std::unique_ptr<DebugTestConnection> m_connection;
    QQmlEngineDebugClient *m_client = nullptr;
    // Holds only objects that have a name, and a later object of the same name replaces the
    // earlier one. The list of ids below takes in the unnamed ones too.
    QHash<QString, qint32> m_reported; // objectName -> debug id, as the client sees them
    QList<qint32> m_reportedIds;
};

void tst_DebugIds::initTestCase()
{
    // The client decodes property values, colours among them, only with QtGui linked in.
    QVERIFY(QColor(Qt::red).isValid());

    QDeclarativeHostEnvironment::DebuggerOptions options;
    options.port = freeLoopbackPort();
    QVERIFY(options.port > 0);
    QString error;
    QVERIFY2(QDeclarativeHostEnvironment::startDebugServer(options, &error), qPrintable(error));

    // The engine debugger's client joins the connection before its hello.
    m_connection.reset(new DebugTestConnection(QDeclarativeObserverService::serviceName()));
    m_client = new QQmlEngineDebugClient(m_connection->connection());
    QVERIFY(m_connection->connectTo(quint16(options.port)));
    // The client becomes enabled only after an exchange with the server, so this keeps the event
    // loop running until then.
    QTRY_COMPARE(m_client->state(), QQmlDebugClient::Enabled);
}

void tst_DebugIds::cleanupTestCase()
{
    m_connection.reset();
}

// Waits up to ten seconds for the reply to a request whose id the caller passes in; a negative id
// means that nothing was sent. The request goes out before the spy exists, which works because the
// reply is handled by the event loop, and that runs only inside wait(). Only one request may be
// open at a time, since any result ends the wait.
bool tst_DebugIds::query(qint32 id)
{
    if (id < 0)
        return false;
    QSignalSpy result(m_client, &QQmlEngineDebugClient::result);
    return result.wait(10000);
}

// Walks a tree that the client has already received in full, each object before its children, and
// sends no request of its own.
bool tst_DebugIds::collect(const QQmlEngineDebugObjectReference &object)
{
    if (!object.name.isEmpty())
        m_reported.insert(object.name, object.debugId);
    m_reportedIds.append(object.debugId);
    for (const QQmlEngineDebugObjectReference &child : object.children) {
        if (!collect(child))
            return false;
    }
    return true;
}

bool tst_DebugIds::collect(const QQmlEngineDebugContextReference &context)
{
    // A context lists its objects shallowly; ask for each one's whole tree.
    for (const QQmlEngineDebugObjectReference &shallow : context.objects) {
        bool ok = false;
        // The request is made while the left side is evaluated, so ok is already set when the
        // right side reads it.
        if (!query(m_client->queryObjectRecursive(shallow, &ok)) || !ok)
            return false;
        // The client keeps the latest answer only, so this tree is gathered before the next object
        // is asked for.
        if (!collect(m_client->object()))
            return false;
    }
    for (const QQmlEngineDebugContextReference &child : context.contexts) {
        if (!collect(child))
            return false;
    }
    return true;
}

void tst_DebugIds::idsMatchTheEngineDebugger()
{
    QDeclarativeView view;
    view.setSource(fixture("idscene.qml"));
    QCOMPARE(view.status(), QDeclarativeView::Ready);
    QObject *root = view.rootObject();
    QVERIFY(root);

    bool ok = false;
    QVERIFY(query(m_client->queryAvailableEngines(&ok)));
    QVERIFY(ok);
    const QList<QQmlEngineDebugEngineReference> engines = m_client->engines();
    // The view above should be the only one alive, so its engine is the only one to be listed and
    // first() is the right one.
    QCOMPARE(engines.count(), 1);
    QVERIFY(query(m_client->queryRootContexts(engines.first(), &ok)));
    QVERIFY(ok);
    m_reported.clear();
    m_reportedIds.clear();
    // The scene lives in a child of the root context, which itself holds no objects.
    QVERIFY(collect(m_client->rootContext()));

    const QStringList names {QStringLiteral("root"),   QStringLiteral("box"),
                             QStringLiteral("label"),  QStringLiteral("group"),
                             QStringLiteral("nested"), QStringLiteral("plain")};
    for (const QString &name : names) {
        QObject *object = namedObject(root, name);
        QVERIFY2(object, qPrintable(name));
        QVERIFY2(m_reported.contains(name), qPrintable(name + QLatin1String(" not reported")));
        // Checked in both directions: the object gives the id that the client saw, and that id
        // leads back to the same object.
        const int id = QDeclarativeDebugService::idForObject(object);
        QCOMPARE(id, m_reported.value(name));
        QCOMPARE(QDeclarativeDebugService::objectForId(id), object);
    }
    // And every id the client saw names a live object of the host.
    for (qint32 id : qAsConst(m_reportedIds))
        QVERIFY2(QDeclarativeDebugService::objectForId(id), qPrintable(QString::number(id)));
}

void tst_DebugIds::deadObjectReadsNull_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("item deleted") << QStringLiteral("delete");
    QTest::newRow("item deleted later") << QStringLiteral("deleteLater");
    QTest::newRow("scene replaced") << QStringLiteral("reload");
    QTest::newRow("view destroyed") << QStringLiteral("view");
}

void tst_DebugIds::deadObjectReadsNull()
{
    QFETCH(QString, how);
    // On the heap so that one of the rows can destroy the view in the middle of the test.
    std::unique_ptr<QDeclarativeView> view(new QDeclarativeView);
    view->setSource(fixture("idscene.qml"));
    QCOMPARE(view->status(), QDeclarativeView::Ready);
    QPointer<QObject> box = namedObject(view->rootObject(), QStringLiteral("box"));
    QObject *survivor = namedObject(view->rootObject(), QStringLiteral("group"));
    QVERIFY(box);
    const int boxId = QDeclarativeDebugService::idForObject(box);
    const int survivorId = QDeclarativeDebugService::idForObject(survivor);
    QVERIFY(boxId >= 0);
    // The id must resolve while the object lives; otherwise reading null later on would say
    // nothing.
    QCOMPARE(QDeclarativeDebugService::objectForId(boxId), box.data());

    if (how == QLatin1String("delete")) {
        delete box.data();
    } else if (how == QLatin1String("deleteLater")) {
        box->deleteLater();
        // deleteLater() takes effect only when the event loop runs, which this macro sees to while
        // it waits.
        QTRY_VERIFY(box.isNull());
    } else if (how == QLatin1String("reload")) {
        view->setSource(fixture("other.qml"));
        QCOMPARE(view->status(), QDeclarativeView::Ready);
    } else {
        view.reset();
    }
    QVERIFY(box.isNull());
    // The cast gives both sides of the comparison the same type, which QCOMPARE needs.
    QCOMPARE(QDeclarativeDebugService::objectForId(boxId), static_cast<QObject *>(nullptr));

    // Deleting the box leaves the rest of the scene standing, so the other object must still be
    // found. Replacing the scene or destroying the view takes that object along: its plain pointer
    // is then no longer valid, and only its id is used.
    if (how == QLatin1String("delete") || how == QLatin1String("deleteLater"))
        QCOMPARE(QDeclarativeDebugService::objectForId(survivorId), survivor);
    else
        QCOMPARE(QDeclarativeDebugService::objectForId(survivorId),
                 static_cast<QObject *>(nullptr));

    // A new object never inherits a dead object's id.
    QObject fresh;
    QVERIFY(QDeclarativeDebugService::idForObject(&fresh) != boxId);
}

void tst_DebugIds::idsAreStableAndNullIsMinusOne()
{
    QObject a;
    QObject b;
    const int idA = QDeclarativeDebugService::idForObject(&a);
    const int idB = QDeclarativeDebugService::idForObject(&b);
    QVERIFY(idA >= 0);
    QVERIFY(idB >= 0);
    QVERIFY(idA != idB);
    // Asking again gives the same id, even after another object has been given one in between.
    QCOMPARE(QDeclarativeDebugService::idForObject(&a), idA);
    QCOMPARE(QDeclarativeDebugService::objectForId(idB), &b);
    // Real ids start at 0 or above, so -1 is free to stand for no object, and it reads back as
    // null.
    QCOMPARE(QDeclarativeDebugService::idForObject(nullptr), -1);
    QCOMPARE(QDeclarativeDebugService::objectForId(-1), static_cast<QObject *>(nullptr));
}

OBSERVER_TEST_MAIN(tst_DebugIds)

#include "tst_debugids.moc"
