/*
 * Builds stacked scenes of a requested size once, caches them by that size, and hands out their
 * items to the benchmarks. Construction loads and shows the view, then records the groups and a
 * flat list of all items. spreadItems() computes its indexes from the order of that list, so the
 * two must stay in step.
 */
#include "benchscene.h"

#include "instrumentationpause.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeview.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qmap.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qtest.h>

namespace {

const int GroupSize = 10; // rectangles per group, each inside the one before

QMap<int, BenchScene *> &cache()
{
    static QMap<int, BenchScene *> scenes;
    return scenes;
}

// Appends each item before its descendants, so a group's nested items sit next to each other,
// outermost first. spreadItems() depends on this order.
void collect(QGraphicsItem *parent, QList<QDeclarativeItem *> *items)
{
    const QList<QGraphicsItem *> children = parent->childItems();
    for (QGraphicsItem *child : children) {
        if (auto *item = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject())) {
            items->append(item);
            collect(item, items);
        }
    }
}

} // namespace

BenchScene *BenchScene::scene(int itemCount)
{
    // A reference to the map's slot: looking up a new count inserts a null pointer, and the
    // assignment below fills it in place.
    BenchScene *&scene = cache()[itemCount];
    if (!scene)
        scene = new BenchScene(itemCount);
    return scene;
}

void BenchScene::releaseAll()
{
    qDeleteAll(cache());
    cache().clear();
}

BenchScene::BenchScene(int itemCount) : m_view(new QDeclarativeView)
{
    InstrumentationPause pause;
    // Set before the source is loaded, so the scene finds the name when its bindings first run.
    // 1,005 items give 100 groups.
    m_view->rootContext()->setContextProperty(QStringLiteral("groupCount"), itemCount / GroupSize);
    m_view->setSource(QUrl::fromLocalFile(QStringLiteral(OBSERVER_BENCH_SCENE)));
    if (!m_view->rootObject())
        qFatal("benchmark scene did not load: %s",
               qPrintable(m_view->errors().value(0).toString()));
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.data()))
        qWarning("benchmark view was not exposed");

    const QList<QGraphicsItem *> children = m_view->rootObject()->childItems();
    for (QGraphicsItem *child : children) {
        if (auto *group = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject()))
            m_groups.append(group);
    }
    collect(m_view->rootObject(), &m_items);
    // Kept last: the pause inside settle() switches instrumentation back on when it ends, even
    // though this constructor's own pause is still alive.
    settle();
}

BenchScene::~BenchScene() = default;

QDeclarativeView *BenchScene::view() const
{
    return m_view.data();
}

int BenchScene::itemCount() const
{
    return m_items.size();
}

QList<QDeclarativeItem *> BenchScene::groups() const
{
    return m_groups;
}

QList<QDeclarativeItem *> BenchScene::spreadItems(int count) const
{
    if (count >= m_items.size())
        return m_items;
    // Groups spread evenly, and within them every depth in turn, so that each size picks the
    // same mix of outer and nested items.
    QList<QDeclarativeItem *> picked;
    for (int i = 0; i < count; ++i) {
        // With 100 groups and a count of 20, i = 13 picks group 65 and depth 3, which is item 653.
        // The 64-bit product cannot overflow.
        const int group = int(qint64(i) * m_groups.size() / count);
        picked.append(m_items.at(group * GroupSize + i % GroupSize));
    }
    return picked;
}

void BenchScene::settle() const
{
    InstrumentationPause pause;
    // processEvents() alone can leave deferred deletions pending, so they are delivered explicitly
    // first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    m_view->viewport()->repaint();
    QCoreApplication::processEvents();
}

QPoint BenchScene::pointA()
{
    return QPoint(400, 300);
}

QPoint BenchScene::pointB()
{
    return QPoint(310, 230);
}

QRect BenchScene::marqueeA()
{
    // Both corners are inside the rectangle, so it is 41 pixels each way, centred on pointA().
    return QRect(QPoint(380, 280), QPoint(420, 320));
}

QRect BenchScene::marqueeB()
{
    return QRect(QPoint(290, 210), QPoint(330, 250));
}
