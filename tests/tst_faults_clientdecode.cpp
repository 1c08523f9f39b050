// What a client makes of damaged or hostile observer messages: observerctl's decoder must not
// ask for gigabytes because a count says so, nor hand on a colour that QColor cannot use.
// Each row decodes in a child process whose allocations are capped, so that a decoder that
// trusts a count fails the row instead of taking the machine's memory.

#include "testmain.h"

#include "common/childrun.h"
#include "observermessage.h"

#include <QtCore/qjsondocument.h>

#if !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#endif

using namespace FaultTest;

Q_DECLARE_METATYPE(ObserverProtocol::Message)

class tst_FaultsClientDecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostileMessage_data();
    void hostileMessage();
};

namespace {

QByteArray bytes(ObserverProtocol::Message kind, const QByteArray &tail)
{
    return ObserverProtocol::message(kind) + tail;
}

} // namespace

void tst_FaultsClientDecode::hostileMessage_data()
{
    QTest::addColumn<QByteArray>("message");

    const QByteArray allOnes = QByteArray::fromHex("ffffffff");
    const QByteArray large = QByteArray::fromHex("7fffffff");
    QTest::newRow("context path of 2^32 - 1 strings")
        << bytes(ObserverProtocol::ContextPathUpdated, allOnes);
    QTest::newRow("context path of 2^31 - 1 strings")
        << bytes(ObserverProtocol::ContextPathUpdated, large);
    // QML text "", parent 1, then the imports' count.
    QTest::newRow("object created with 2^32 - 1 imports")
        << bytes(ObserverProtocol::CreateObject, QByteArray::fromHex("0000000000000001") + allOnes);
    QTest::newRow("selection of 2^31 - 1 ids")
        << bytes(ObserverProtocol::CurrentObjectsChanged, large);
    QTest::newRow("id list of 2^31 - 1 entries") << bytes(ObserverProtocol::ObjectIdList, large);
    // Spec byte 0xff, then alpha, red, green, blue and padding.
    QTest::newRow("colour of no known spec")
        << bytes(ObserverProtocol::ColorChanged, QByteArray::fromHex("ffffff00ff00ff00ff0000"));
}

void tst_FaultsClientDecode::hostileMessage()
{
    QFETCH(QByteArray, message);

    if (!inChild()) {
        // Under the sanitizers an address-space cap would starve their shadow memory: cap single
        // allocations through them instead.
        const ChildRun run = runRowInChild(
            "hostileMessage", 30000, 60000,
            {QStringLiteral(
                "ASAN_OPTIONS=max_allocation_size_mb=256:allocator_may_return_null=0")});
        QVERIFY(run.started && run.finished);
        // A decoder that trusted a list's count (Qt's own reader reserves it first) or kept any
        // colour spec number would stop the child with bad_alloc or a sanitizer report.
        QVERIFY2(run.passed, run.output.constData());
        return;
    }

#if !defined(__SANITIZE_ADDRESS__)
    const rlimit cap = {rlim_t(1) << 30, rlim_t(1) << 30};
    QCOMPARE(setrlimit(RLIMIT_AS, &cap), 0);
#endif
    announceReady();
    const ObserverMessage decoded = ObserverMessage::decode(message);
    const QString text = decoded.toText();
    const QByteArray json = QJsonDocument(decoded.toJson()).toJson();
    QVERIFY(!text.isEmpty() && !json.isEmpty());
    if (decoded.kind == ObserverProtocol::ColorChanged) {
        QVERIFY2(!decoded.color.isValid(), "colour of an unknown spec decoded as valid");
    } else {
        // Nothing was there to read, so the message is not complete and its lists are empty.
        QVERIFY(!decoded.complete);
        QVERIFY(decoded.strings.isEmpty() && decoded.ids.isEmpty() && decoded.idNames.isEmpty());
    }
}

OBSERVER_TEST_MAIN(tst_FaultsClientDecode)

#include "tst_faults_clientdecode.moc"
