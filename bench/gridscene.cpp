/*
 * Loads and shows the grid scene, keeps its sized children as tiles, and picks evenly spaced ones
 * on request. The constructor fills the tile list once, and spreadTiles() only reads it.
 */
#include "gridscene.h"

#include "instrumentationpause.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeview.h"

#include <QtCore/qcoreapplication.h>
#include <QtTest/qtest.h>

GridScene::GridScene() : m_view(new QDeclarativeView)
{
    InstrumentationPause pause;
    m_view->setSource(QUrl::fromLocalFile(QStringLiteral(OBSERVER_BENCH_GRID_SCENE)));
    if (!m_view->rootObject())
        qFatal("grid scene did not load: %s", qPrintable(m_view->errors().value(0).toString()));
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.data()))
        qWarning("grid view was not exposed");
    const QList<QGraphicsItem *> children = m_view->rootObject()->childItems();
    for (QGraphicsItem *child : children) {
        auto *tile = qobject_cast<QDeclarativeItem *>(child->toGraphicsObject());
        // The Repeater itself has no size.
        if (tile && tile->width() > 0)
            m_tiles.append(tile);
    }
    // Last, because the pause in settle() turns instrumentation back on when it ends.
    settle();
}

GridScene::~GridScene() = default;

QDeclarativeView *GridScene::view() const
{
    return m_view.data();
}

QList<QDeclarativeItem *> GridScene::spreadTiles(int count) const
{
    if (count >= m_tiles.size())
        return m_tiles;
    QList<QDeclarativeItem *> picked;
    // With 1,000 tiles and a count of 4 this picks tiles 0, 250, 500 and 750.
    for (int i = 0; i < count; ++i)
        picked.append(m_tiles.at(int(qint64(i) * m_tiles.size() / count)));
    return picked;
}

void GridScene::settle() const
{
    InstrumentationPause pause;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Paints at once instead of queuing an update; the second processEvents() then handles
    // whatever painting posted.
    m_view->viewport()->repaint();
    QCoreApplication::processEvents();
}
