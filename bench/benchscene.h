#ifndef BENCHSCENE_H
#define BENCHSCENE_H

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qscopedpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE
class QDeclarativeItem;
class QDeclarativeView;

// A shown QDeclarativeView holding the stacked scene: groups of ten nested rectangles, stacked
// over an 800 x 600 window. Every benchmark works on the same few places of it, so the observer
// and its floor see the same items.
class BenchScene
{
public:
    // The scene of that many items (not counting its root), built on first use and kept until
    // releaseAll(). The count is rounded down to whole groups.
    static BenchScene *scene(int itemCount);
    static void releaseAll();

    ~BenchScene();

    QDeclarativeView *view() const;
    int itemCount() const;
    // The root's children, one per group, bottom first.
    QList<QDeclarativeItem *> groups() const;
    // `count` of the items below the root: groups spread evenly and every depth in turn (all items
    // when there are fewer).
    QList<QDeclarativeItem *> spreadItems(int count) const;

    // Lets the view paint and the scene settle, so that no deferred work lands in a figure.
    void settle() const;

    // Where the pointer goes: two points over the thick of the stack, and two marquees there.
    static QPoint pointA();
    static QPoint pointB();
    static QRect marqueeA();
    static QRect marqueeB();

private:
    explicit BenchScene(int itemCount);
    Q_DISABLE_COPY(BenchScene)

    QScopedPointer<QDeclarativeView> m_view;
    QList<QDeclarativeItem *> m_groups;
    QList<QDeclarativeItem *> m_items;
};

#endif // BENCHSCENE_H
