/*
 * Builds a Flipable from QML text and checks from C++ which side it reports, which face is visible
 * and how the back is mirrored. scene() puts a case's own lines into one fixed card with two
 * faces, so cases differ only in their transforms, properties and functions. side() runs once for
 * each row of side_data(), while the other tests change a live card through a property or a QML
 * function and read it again. The warnings the snippet collects are part of the expected result.
 */
#include "common/manualclock.h"
#include "common/qmlsnippet.h"
#include "qdeclarativeflipable.h"
#include "testmain.h"

#include <QtTest/qsignalspy.h>

// Flipable: which side shows for each kind of transform, the face not showing hidden and the
// back mirrored to read right, the side following an animated rotation, and its write-once
// faces.
class tst_DeclarativeFlipable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void side_data();
    void side();
    void followsAnimation();
    void changedLater();
    void facesAreWriteOnce();
};

void tst_DeclarativeFlipable::initTestCase()
{
    // Makes the QML engine compile from source instead of reading cached files. The engine has to
    // find it in the environment, so it is set before the first test creates one.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
}

static QByteArray scene(const QByteArray &properties)
{
    // The back is 80 × 40 in a card of 100 × 60, so the two centres differ and a mirror about the
    // card's centre would be noticed. The properties go in as plain QML text and may hold
    // functions and child items too.
    return "import QtQuick 1.1\nFlipable {\nid: card; width: 100; height: 60\n" + properties
        + "\nfront: Rectangle { objectName: 'front'; anchors.fill: parent }\n"
          "back: Rectangle { objectName: 'back'; width: 80; height: 40 }\n}\n";
}

void tst_DeclarativeFlipable::side_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<bool>("back");
    QTest::addColumn<qreal>("mirrorX"); // the back's own transform, when it shows
    QTest::addColumn<qreal>("mirrorY");

    // Each value must have exactly the type of its column, since QTest checks this while the row
    // is filled: hence qreal(1) and not 1.
    QTest::newRow("untransformed") << QByteArray() << false << qreal(1) << qreal(1);
    QTest::newRow("turned about y by 180")
        << QByteArray("transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 180 }") << true
        << qreal(-1) << qreal(1);
    // The side depends on the sign of the cosine: cos 91° is about -0.017, so the x axis already
    // points the other way, while cos 89° in the next row is still about +0.017.
    QTest::newRow("just past a quarter turn")
        << QByteArray("transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 91 }") << true
        << qreal(-1) << qreal(1);
    QTest::newRow("just short of a quarter turn")
        << QByteArray("transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 89 }") << false
        << qreal(1) << qreal(1);
    QTest::newRow("three quarters round is the front again")
        << QByteArray("transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 271 }") << false
        << qreal(1) << qreal(1);
    QTest::newRow("a whole turn") << QByteArray(
        "transform: Rotation { axis { x: 0; y: 1; z: 0 } angle: 360 }")
                                  << false << qreal(1) << qreal(1);
    QTest::newRow("turned about x mirrors the back upside down")
        << QByteArray("transform: Rotation { axis { x: 1; y: 0; z: 0 } angle: 180 }") << true
        << qreal(1) << qreal(-1);
    // The scale changes the size but not the sign: 2 × cos 150° is about -1.73, so the back shows,
    // and its own mirror is still exactly -1.
    QTest::newRow("turned over in a list with a scale")
        << QByteArray("transform: [ Scale { xScale: 2 },\n"
                      "Rotation { axis { x: 0; y: 1; z: 0 } angle: 150 } ]")
        << true << qreal(-1) << qreal(1);
    QTest::newRow("a flat rotation never turns it over")
        << QByteArray("rotation: 180") << false << qreal(1) << qreal(1);
    QTest::newRow("a rotation about z never turns it over")
        << QByteArray("transform: Rotation { axis { x: 0; y: 0; z: 1 } angle: 180 }") << false
        << qreal(1) << qreal(1);
    QTest::newRow("a mirroring scale")
        << QByteArray("transform: Scale { xScale: -1 }") << true << qreal(-1) << qreal(1);
    // Two reversed axes cancel out: (-1) × (-1) = 1, so the corners keep their order round the
    // card and the front stays.
    QTest::newRow("scaled both ways is a flat half turn")
        << QByteArray("transform: Scale { xScale: -1; yScale: -1 }") << false << qreal(1)
        << qreal(1);
}

void tst_DeclarativeFlipable::side()
{
    QFETCH(QByteArray, properties);
    QFETCH(bool, back);
    QFETCH(qreal, mirrorX);
    QFETCH(qreal, mirrorY);

    QmlSnippet snippet;
    auto *card = qobject_cast<QDeclarativeFlipable *>(snippet.create(scene(properties)));
    QVERIFY2(card, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(snippet.warnings, QStringList());
    QCOMPARE(card->side(), back ? QDeclarativeFlipable::Back : QDeclarativeFlipable::Front);
    QCOMPARE(card->front()->parentItem(), card);
    QCOMPARE(card->back()->parentItem(), card);
    QCOMPARE(card->front()->isVisible(), !back);
    QCOMPARE(card->back()->isVisible(), back);
    // Mirrored about its own centre (40, 20), so that it stays in place.
    const QTransform mirror = static_cast<QGraphicsItem *>(card->back())->transform();
    // The cast reaches the matrix QGraphicsItem itself holds for the back. Rows that show the
    // front expect 1 and 1 here, so a hidden back carries no mirror.
    QCOMPARE(mirror.m11(), mirrorX);
    QCOMPARE(mirror.m22(), mirrorY);
    // With the x axis mirrored, x becomes 80 - x, which leaves 40 at 40. About the card's centre
    // it would be 100 - x and give 60.
    QCOMPARE(mirror.map(QPointF(40, 20)), QPointF(40, 20));
}

// An animated Rotation turns the card over once, half way.
void tst_DeclarativeFlipable::followsAnimation()
{
    // Declared before the snippet, so it is destroyed after it and outlives the animation that
    // runs on it.
    ManualClock clock;
    QmlSnippet snippet;
    auto *card = qobject_cast<QDeclarativeFlipable *>(snippet.create(
        scene("property bool flipped: false\n"
              "transform: Rotation { id: turn; origin.x: 50; axis { x: 0; y: 1; z: 0 }\n"
              "angle: card.flipped ? 180 : 0\n"
              "Behavior on angle { NumberAnimation { duration: 320 } } }")));
    QVERIFY2(card, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    // Connected only after creation, so it counts the turn and nothing from the card being set up.
    QSignalSpy sides(card, &QDeclarativeFlipable::sideChanged);
    card->setProperty("flipped", true);
    int flippedAt = -1;
    // 320 ms make 20 ticks of 16 ms; the other ten leave room for a late start. Pending events run
    // before each tick, so that work the animation has queued is done before time moves on.
    for (int tick = 1; tick <= 30; ++tick) {
        QCoreApplication::processEvents();
        clock.tick();
        if (flippedAt < 0 && card->side() == QDeclarativeFlipable::Back)
            flippedAt = tick;
        // Checked on each tick, so the face and the reported side may not disagree even in the
        // middle of the turn.
        QCOMPARE(card->front()->isVisible(), card->side() == QDeclarativeFlipable::Front);
    }
    QCOMPARE(card->side(), QDeclarativeFlipable::Back);
    QCOMPARE(sides.count(), 1);
    // 90 degrees is half of the 20 ticks.
    QVERIFY2(flippedAt >= 9 && flippedAt <= 12, qPrintable(QString::number(flippedAt)));
    QCOMPARE(snippet.warnings, QStringList());
}

// A transform added or changed after the file was read counts too.
void tst_DeclarativeFlipable::changedLater()
{
    QmlSnippet snippet;
    auto *card = qobject_cast<QDeclarativeFlipable *>(snippet.create(
        scene("function turn() { card.transform = [ Qt.createQmlObject(\n"
              "'import QtQuick 1.1; Rotation { axis.y: 1; axis.z: 0; angle: 120 }', card) ] }\n"
              "function back() { card.transform[0].angle = 20 }\n"
              "function mirror() { card.scale = -1 }")));
    QVERIFY2(card, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(card->side(), QDeclarativeFlipable::Front);
    // turn() must run before back(), which reaches into transform[0]. It clears axis.z because a
    // Rotation turns about z by default; cos 120° = -0.5 then shows the back, and an angle of 20
    // the front again.
    QVERIFY(QMetaObject::invokeMethod(card, "turn"));
    QCOMPARE(card->side(), QDeclarativeFlipable::Back);
    QVERIFY(QMetaObject::invokeMethod(card, "back"));
    QCOMPARE(card->side(), QDeclarativeFlipable::Front);
    // Scaling by -1 both ways only turns it round in its plane.
    QVERIFY(QMetaObject::invokeMethod(card, "mirror"));
    QCOMPARE(card->side(), QDeclarativeFlipable::Front);
    QCOMPARE(snippet.warnings, QStringList());
}

void tst_DeclarativeFlipable::facesAreWriteOnce()
{
    QmlSnippet snippet;
    auto *card = qobject_cast<QDeclarativeFlipable *>(
        snippet.create(scene("function swap() { card.front = other }\n"
                             "Item { id: other }")));
    QVERIFY2(card, qPrintable(snippet.warnings.join(QLatin1Char('\n'))));
    QDeclarativeItem *front = card->front();
    // True here says only that swap() was found and called. The refused write shows in the
    // unchanged front and in the single warning, so creating the scene must not have warned
    // either.
    QVERIFY(QMetaObject::invokeMethod(card, "swap"));
    QCOMPARE(card->front(), front);
    QCOMPARE(snippet.warnings.count(), 1);
    QVERIFY2(snippet.warnings.first().contains(QLatin1String("front is a write-once property")),
             qPrintable(snippet.warnings.first()));
}

OBSERVER_TEST_MAIN(tst_DeclarativeFlipable)
#include "tst_declarativeflipable.moc"
