#ifndef GRIDSCENE_H
#define GRIDSCENE_H

#include <QtCore/qlist.h>
#include <QtCore/qscopedpointer.h>

class QDeclarativeItem;
class QDeclarativeView;

// A shown QDeclarativeView holding the grid scene: 1,000 tiles that the animated-selection
// figure moves, N of them selected.
class GridScene
{
public:
    GridScene();
    ~GridScene();

    QDeclarativeView *view() const;
    // `count` tiles spread evenly over the grid.
    QList<QDeclarativeItem *> spreadTiles(int count) const;
    // Lets the view paint and the scene settle, so that no deferred work lands in a figure.
    void settle() const;

private:
    Q_DISABLE_COPY(GridScene)
    QScopedPointer<QDeclarativeView> m_view;
    QList<QDeclarativeItem *> m_tiles;
};

#endif // GRIDSCENE_H
