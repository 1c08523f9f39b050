// The grey mask around the editing context: its looks, the hole over the context item and the
// frame around it, and how the hole widens when the same item is set again.

#include "testmain.h"

#include "common/toolstestsupport.h"

#include "livelayeritem.h"
#include "overlayitemtype.h"

#include <QtCore/qmath.h>
#include <QtGui/qpen.h>

using namespace ToolsTest;

namespace {

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6
        && qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool covers(const SubcomponentMaskLayerItem *mask, const QPointF &scenePos)
{
    return mask->polygon().containsPoint(scenePos, Qt::OddEvenFill);
}

} // namespace

class tst_SubcomponentMaskLayerItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void looks();
    void hole_data();
    void hole();
    void sameItemAgainWidensTheHole();
    void noneLeavesEverything();
    void visibleAreaIsTakenWhenSet();
    void editorOwnsOneMaskInTheLayer();
};

void tst_SubcomponentMaskLayerItem::looks()
{
    ToolScene scene;
    auto mask = new SubcomponentMaskLayerItem(&scene.view, scene.d->layerItem.data());

    QCOMPARE(mask->type(), int(OverlayItemType));
    QCOMPARE(mask->parentItem(), static_cast<QGraphicsItem *>(scene.d->layerItem.data()));
    QCOMPARE(mask->brush().style(), Qt::SolidPattern);
    QCOMPARE(mask->brush().color(), QColor(160, 160, 160, 255));
    QCOMPARE(mask->pen().style(), Qt::NoPen);
    QVERIFY(mask->polygon().isEmpty());
    QCOMPARE(mask->holeRect(), QRectF());
    QCOMPARE(mask->contextItem(), nullptr);

    // The frame is a plain Qt item of the mask, marked as ours.
    QGraphicsRectItem *frame = mask->borderRect();
    QCOMPARE(frame->parentItem(), static_cast<QGraphicsItem *>(mask));
    QCOMPARE(frame->data(OverlayItemDataKey), QVariant(true));
    QVERIFY(isOverlayItem(frame));
    QVERIFY(isOverlayItem(mask));
    QCOMPARE(frame->rect(), QRectF(0, 0, 0, 0));
    const QPen pen = frame->pen();
    QCOMPARE(pen.color(), QColor(60, 60, 60, 255));
    QCOMPARE(pen.brush().style(), Qt::SolidPattern);
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(frame->brush().style(), Qt::NoBrush);
}

void tst_SubcomponentMaskLayerItem::hole_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRectF>("hole");

    QTest::newRow("an item and its children") << "box"
                                              << "" << QRectF(20, 20, 120, 100);
    QTest::newRow("a nested item, in scene coordinates") << "inner"
                                                         << "" << QRectF(30, 30, 60, 50);
    QTest::newRow("a child reaching out widens it") << "box"
                                                    << "child out" << QRectF(20, 20, 180, 100);
    // Turned 45 degrees about its centre (240, 60): its corners reach 40 * sqrt(2) out.
    const qreal reach = 40 * M_SQRT2;
    QTest::newRow("a rotated item: axis-parallel around its turned bounds")
        << "plain"
        << "rotated" << QRectF(240 - reach, 60 - reach, 2 * reach, 2 * reach);
    QTest::newRow("a scaled item") << "plain"
                                   << "scaled" << QRectF(200, 20, 160, 160);
}

void tst_SubcomponentMaskLayerItem::hole()
{
    QFETCH(QString, item);
    QFETCH(QString, change);
    QFETCH(QRectF, hole);

    ToolScene scene;
    QVERIFY(scene.show());
    QDeclarativeItem *context = scene.item(item.toLatin1().constData());
    if (change == QLatin1String("child out")) {
        scene.item("second")->setX(150);
    } else if (change == QLatin1String("rotated")) {
        context->setRotation(45);
    } else if (change == QLatin1String("scaled")) {
        context->setTransformOriginPoint(0, 0);
        context->setScale(2);
    }
    auto mask = new SubcomponentMaskLayerItem(&scene.view, scene.d->layerItem.data());

    mask->setContextItem(context);

    QCOMPARE(mask->contextItem(), static_cast<QGraphicsItem *>(context));
    QVERIFY2(fuzzyEqual(mask->holeRect(), hole), qPrintable(text(mask->holeRect())));
    // The frame lies one unit outside the hole on every side.
    QVERIFY2(fuzzyEqual(mask->borderRect()->rect(), hole.adjusted(-1, -1, 1, 1)),
             qPrintable(text(mask->borderRect()->rect())));
    // The grey covers the visible scene except the hole.
    QVERIFY(fuzzyEqual(mask->polygon().boundingRect(), QRectF(0, 0, 400, 300)));
    QVERIFY(!covers(mask, hole.center()));
    QVERIFY(!covers(mask, hole.topLeft() + QPointF(0.5, 0.5)));
    QVERIFY(covers(mask, hole.topLeft() - QPointF(0.5, 0.5)));
    QVERIFY(covers(mask, hole.bottomRight() + QPointF(0.5, 0.5)));
    QVERIFY(covers(mask, QPointF(2, 298)));
    QVERIFY(covers(mask, QPointF(398, 298)));
}

// Re-set after the context moved, the hole spans both places; only another item makes it exact.
void tst_SubcomponentMaskLayerItem::sameItemAgainWidensTheHole()
{
    ToolScene scene;
    QVERIFY(scene.show());
    QDeclarativeItem *box = scene.item("box");
    auto mask = new SubcomponentMaskLayerItem(&scene.view, scene.d->layerItem.data());

    mask->setContextItem(box);
    box->setX(box->x() + 100);
    mask->setContextItem(box);
    QCOMPARE(mask->holeRect(), QRectF(20, 20, 220, 100));
    QCOMPARE(mask->borderRect()->rect(), QRectF(19, 19, 222, 102));
    QVERIFY(!covers(mask, QPointF(30, 30))); // where it was
    QVERIFY(!covers(mask, QPointF(230, 110))); // where it is

    // Moved back up and left, it widens the other way as well.
    box->setPos(0, 0);
    mask->setContextItem(box);
    QCOMPARE(mask->holeRect(), QRectF(0, 0, 240, 120));

    QDeclarativeItem *plain = scene.item("plain");
    mask->setContextItem(plain);
    QCOMPARE(mask->holeRect(), QRectF(200, 20, 80, 80));
    mask->setContextItem(box);
    QCOMPARE(mask->holeRect(), QRectF(0, 0, 120, 100));
}

void tst_SubcomponentMaskLayerItem::noneLeavesEverything()
{
    ToolScene scene;
    QVERIFY(scene.show());
    QDeclarativeItem *box = scene.item("box");
    auto mask = new SubcomponentMaskLayerItem(&scene.view, scene.d->layerItem.data());
    mask->setContextItem(box);
    const QPolygonF polygon = mask->polygon();
    const QRectF frame = mask->borderRect()->rect();

    mask->setContextItem(nullptr);
    QCOMPARE(mask->contextItem(), nullptr);
    QCOMPARE(mask->polygon(), polygon);
    QCOMPARE(mask->borderRect()->rect(), frame);
    QCOMPARE(mask->holeRect(), QRectF(20, 20, 120, 100));

    // Set again after none, the same item starts a new hole: it is not the previous one.
    box->setX(120);
    mask->setContextItem(box);
    QCOMPARE(mask->holeRect(), QRectF(120, 20, 120, 100));
}

// The grey covers what the view shows when the item is set, zoomed or not; later zooming does
// not reshape it until the next call.
void tst_SubcomponentMaskLayerItem::visibleAreaIsTakenWhenSet()
{
    ToolScene scene;
    QVERIFY(scene.show());
    auto mask = new SubcomponentMaskLayerItem(&scene.view, scene.d->layerItem.data());

    scene.view.setTransform(QTransform::fromScale(2, 2));
    mask->setContextItem(scene.item("inner"));
    QVERIFY2(fuzzyEqual(mask->polygon().boundingRect(), QRectF(0, 0, 200, 150)),
             qPrintable(text(mask->polygon().boundingRect())));

    scene.view.setTransform(QTransform());
    QVERIFY(fuzzyEqual(mask->polygon().boundingRect(), QRectF(0, 0, 200, 150)));
    mask->setContextItem(scene.item("inner"));
    QVERIFY(fuzzyEqual(mask->polygon().boundingRect(), QRectF(0, 0, 400, 300)));
}

void tst_SubcomponentMaskLayerItem::editorOwnsOneMaskInTheLayer()
{
    ToolScene scene;
    SubcomponentMaskLayerItem *mask = scene.mask();
    QVERIFY(mask);
    QCOMPARE(mask->parentItem(), static_cast<QGraphicsItem *>(scene.d->layerItem.data()));
    QVERIFY(!mask->isVisible());
    int masks = 0;
    const QList<QGraphicsItem *> items = scene.view.scene()->items();
    for (QGraphicsItem *item : items) {
        if (dynamic_cast<SubcomponentMaskLayerItem *>(item))
            ++masks;
    }
    QCOMPARE(masks, 1);

    // The layer owns it; the editor lets go of it when the layer goes.
    delete scene.d->layerItem.data();
    QCOMPARE(scene.mask(), nullptr);
    scene.editor->clear();
    scene.editor->pushContext(scene.root());
    scene.editor->enterItem(scene.item("box"));
    scene.tick();
    scene.editor->popToIndex(0);
}

OBSERVER_TEST_MAIN(tst_SubcomponentMaskLayerItem)

#include "tst_subcomponentmasklayeritem.moc"
