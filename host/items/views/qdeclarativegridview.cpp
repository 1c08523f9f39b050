/*
 * Arranges model rows in equal cells by supplying the geometry that the item view base asks for
 * while it creates, places and releases delegates. A row's place follows from its index alone:
 * dividing by the cells per line gives the line, the remainder gives the cell in it. Flow decides
 * which cell side runs along the scrolling axis, so the calculations go through cellFlow() and
 * cellCross(). Arrow keys pass through navigate() to the four move slots, which step by one cell
 * or one whole line before handing the index to setCurrentIndex().
 */
#include "qdeclarativegridview.h"
#include "qdeclarativeitemview_p.h"

#include <QtGui/qevent.h>

#include <cmath>

class QDeclarativeGridViewPrivate : public QDeclarativeItemViewPrivate
{
public:
    QDeclarativeGridViewPrivate() { highlightMoveDuration = 150; }

    bool isVertical() const override { return flow == QDeclarativeGridView::LeftToRight; }
    qreal cellFlow() const { return isVertical() ? cellHeight : cellWidth; }
    qreal cellCross() const { return isVertical() ? cellWidth : cellHeight; }
    // How many cells a line holds across the view.
    int columns() const
    {
        const qreal breadth = isVertical() ? q->width() : q->height();
        return cellCross() > 0 ? qMax(1, int(std::floor(breadth / cellCross()))) : 1;
    }
    qreal rowPos(int index) const { return startPosition() + (index / columns()) * cellFlow(); }
    qreal itemEnd(const QDeclarativeViewItem *item) const override
    {
        return item->position + cellFlow();
    }
    // While the last line is part full this is that same line's start, so the base's fill loop
    // completes a line before it goes on to the next.
    qreal nextItemStart() const override { return rowPos(lastIndex() + 1); }
    qreal previousItemEnd() const override { return rowPos(firstIndex() - 1) + cellFlow(); }
    qreal startBefore(qreal, const QDeclarativeViewItem *item) const override
    {
        return rowPos(item->index);
    }
    void layoutVisibleItems() override
    {
        for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
            item->position = rowPos(item->index);
            applyPosition(item);
        }
    }
    // The average advance per row, not a real distance between neighbours: 3 cells of 90 to a line
    // give 30, so three rows add up to one line.
    qreal rowStep() const override { return cellFlow() / columns(); }
    qreal estimatedStart(int index) const override { return rowPos(index); }
    int estimatedIndexAt(qreal pos) const override
    {
        if (cellFlow() <= 0)
            return 0;
        return int(std::floor((pos - startPosition()) / cellFlow())) * columns();
    }
    qreal estimatedEnd() const override
    {
        const int rows = modelCount();
        // Rounds up so that a part-filled last line counts whole: 7 rows at 3 to a line make (7 +
        // 2) / 3 = 3 lines.
        const int lines = (rows + columns() - 1) / columns();
        return startPosition() + lines * cellFlow();
    }
    void applyPosition(QDeclarativeViewItem *item) override
    {
        setFlowPos(item->item, item->position, (item->index % columns()) * cellCross());
    }
    QDeclarativeItemViewAttached *attachedTo(QObject *object) const override
    {
        return qobject_cast<QDeclarativeItemViewAttached *>(
            qmlAttachedPropertiesObject<QDeclarativeGridView>(object, true));
    }
    bool navigate(QKeyEvent *event) override;
    int itemsPerLine() const override { return columns(); }
    qreal trackedSize(const QDeclarativeItem *) const override { return cellFlow(); }
    QRectF hitRect(const QDeclarativeViewItem *item) const override
    {
        // The whole cell counts as a hit, even where the delegate is smaller than it.
        return QRectF(item->item->pos(), QSizeF(cellWidth, cellHeight));
    }

    QDeclarativeGridView::Flow flow = QDeclarativeGridView::LeftToRight;
    qreal cellWidth = 100;
    qreal cellHeight = 100;
};

bool QDeclarativeGridViewPrivate::navigate(QKeyEvent *event)
{
    auto *grid = static_cast<QDeclarativeGridView *>(q);
    const int before = currentIndex;
    switch (event->key()) {
    case Qt::Key_Up:
        grid->moveCurrentIndexUp();
        break;
    case Qt::Key_Down:
        grid->moveCurrentIndexDown();
        break;
    case Qt::Key_Left:
        grid->moveCurrentIndexLeft();
        break;
    case Qt::Key_Right:
        grid->moveCurrentIndexRight();
        break;
    default:
        return false;
    }
    // A key that moved nothing is left for the items further up.
    return currentIndex != before;
}

QDeclarativeGridView::QDeclarativeGridView(QDeclarativeItem *parent)
    : QDeclarativeItemView(*new QDeclarativeGridViewPrivate, parent)
{
    setFlickableDirection(VerticalFlick);
}

QDeclarativeGridView::~QDeclarativeGridView() = default;

// The downcast holds because the constructor passes the base a QDeclarativeGridViewPrivate.
QDeclarativeGridViewPrivate *QDeclarativeGridView::d_func() const
{
    return static_cast<QDeclarativeGridViewPrivate *>(d_view.data());
}

QDeclarativeGridView::Flow QDeclarativeGridView::flow() const
{
    return d_func()->flow;
}

void QDeclarativeGridView::setFlow(Flow flow)
{
    QDeclarativeGridViewPrivate *d = d_func();
    if (d->flow == flow)
        return;
    // Stored first, since the base's flowChanged() asks isVertical(), which reads it.
    d->flow = flow;
    // Lines down the view scroll vertically, columns across it horizontally.
    d->flowChanged();
    Q_EMIT flowChanged();
}

qreal QDeclarativeGridView::cellWidth() const
{
    return d_func()->cellWidth;
}

void QDeclarativeGridView::setCellWidth(qreal width)
{
    QDeclarativeGridViewPrivate *d = d_func();
    if (d->cellWidth == width)
        return;
    // At least 1, so that a cell has an extent to divide by and to advance by.
    d->cellWidth = qMax<qreal>(1, width);
    d->layout();
    Q_EMIT cellWidthChanged();
}

qreal QDeclarativeGridView::cellHeight() const
{
    return d_func()->cellHeight;
}

void QDeclarativeGridView::setCellHeight(qreal height)
{
    QDeclarativeGridViewPrivate *d = d_func();
    if (d->cellHeight == height)
        return;
    d->cellHeight = qMax<qreal>(1, height);
    d->layout();
    Q_EMIT cellHeightChanged();
}

QDeclarativeGridView::SnapMode QDeclarativeGridView::snapMode() const
{
    return SnapMode(d_func()->snapMode);
}

void QDeclarativeGridView::setSnapMode(SnapMode mode)
{
    if (d_func()->snapMode == mode)
        return;
    // The base's snap() reads this as a plain number, 0 for none and 2 for one line at most, so
    // the order of the SnapMode enumerators matters.
    d_func()->snapMode = mode;
    Q_EMIT snapModeChanged();
}

QDeclarativeItemViewAttached *QDeclarativeGridView::qmlAttachedProperties(QObject *object)
{
    return new QDeclarativeItemViewAttached(object);
}

// Up and Down go a line at a time when the lines run down the view, a cell at a time when
// they run across it; Left and Right the other way round. At an edge the index wraps to the
// other end when keyNavigationWraps is set.
void QDeclarativeGridView::moveCurrentIndexUp()
{
    QDeclarativeGridViewPrivate *d = d_func();
    const int rows = d->modelCount();
    const int step = d->flow == LeftToRight ? d->columns() : 1;
    if (rows && (d->currentIndex >= step || d->wraps)) {
        const int index = d->currentIndex - step;
        // A wrap lands on the last row, not in the same column: with 10 rows, 3 to a line, going
        // up from row 1 gives -2 and so row 9.
        setCurrentIndex(index >= 0 && index < rows ? index : rows - 1);
    }
}

void QDeclarativeGridView::moveCurrentIndexDown()
{
    QDeclarativeGridViewPrivate *d = d_func();
    const int rows = d->modelCount();
    const int step = d->flow == LeftToRight ? d->columns() : 1;
    // Without wrapping, a step that would pass the last row is refused: with 10 rows, 3 to a line,
    // row 8 stays put, although the last line has a cell. With wrapping, 8 + 3 = 11 goes to row 0.
    if (rows && (d->currentIndex < rows - step || d->wraps)) {
        const int index = d->currentIndex + step;
        setCurrentIndex(index >= 0 && index < rows ? index : 0);
    }
}

void QDeclarativeGridView::moveCurrentIndexLeft()
{
    QDeclarativeGridViewPrivate *d = d_func();
    const int rows = d->modelCount();
    const int step = d->flow == LeftToRight ? 1 : d->columns();
    if (rows && (d->currentIndex >= step || d->wraps)) {
        const int index = d->currentIndex - step;
        setCurrentIndex(index >= 0 && index < rows ? index : rows - 1);
    }
}

void QDeclarativeGridView::moveCurrentIndexRight()
{
    QDeclarativeGridViewPrivate *d = d_func();
    const int rows = d->modelCount();
    const int step = d->flow == LeftToRight ? 1 : d->columns();
    if (rows && (d->currentIndex < rows - step || d->wraps)) {
        const int index = d->currentIndex + step;
        setCurrentIndex(index >= 0 && index < rows ? index : 0);
    }
}
