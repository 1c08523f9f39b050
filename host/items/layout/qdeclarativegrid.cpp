/*
 * Works out the grid's dimensions from the settings and the number of children, measures each
 * column and row, and then moves the children into their cells. Both passes map an index to a cell
 * through the same lambda, so the measured cell is the one used.
 */
#include "qdeclarativegrid.h"

#include <QtCore/qvector.h>

QDeclarativeGrid::QDeclarativeGrid(QDeclarativeItem *parent)
    : QDeclarativeBasePositioner(Both, parent)
{
}

QDeclarativeGrid::~QDeclarativeGrid() = default;

int QDeclarativeGrid::rows() const
{
    return m_rows;
}

// A value of 0 or less counts as not set in doPositioning(). The layout runs before the signal, so
// handlers see the new positions.
void QDeclarativeGrid::setRows(int rows)
{
    if (m_rows == rows)
        return;
    m_rows = rows;
    positionItems();
    Q_EMIT rowsChanged();
}

int QDeclarativeGrid::columns() const
{
    return m_columns;
}

void QDeclarativeGrid::setColumns(int columns)
{
    if (m_columns == columns)
        return;
    m_columns = columns;
    positionItems();
    Q_EMIT columnsChanged();
}

QDeclarativeGrid::Flow QDeclarativeGrid::flow() const
{
    return m_flow;
}

void QDeclarativeGrid::setFlow(Flow flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    positionItems();
    Q_EMIT flowChanged();
}

QSizeF QDeclarativeGrid::doPositioning(const QList<QDeclarativeItem *> &items)
{
    const int count = items.count();
    if (count == 0)
        return QSizeF(0, 0);
    int columns = m_columns;
    int rows = m_rows;
    if (columns <= 0 && rows <= 0)
        columns = 4;
    // Rounds up so that every child gets a cell: 7 children in 3 columns need (7 + 2) / 3 = 3
    // rows. The step above leaves at least one of the two positive, so neither division is by
    // zero.
    if (rows <= 0)
        rows = (count + columns - 1) / columns;
    else if (columns <= 0)
        columns = (count + rows - 1) / rows;
    // Children beyond the cells stay where they are.
    const int placed = qMin(count, rows * columns);

    // With 3 rows, index 5 filled top to bottom lands in column 5 / 3 = 1, row 5 % 3 = 2.
    auto cellOf = [this, rows, columns](int index) {
        return m_flow == LeftToRight ? QPoint(index % columns, index / columns)
                                     : QPoint(index / rows, index % rows);
    };
    QVector<qreal> columnWidths(columns, 0);
    QVector<qreal> rowHeights(rows, 0);
    // A column or row without a child takes neither room nor spacing. Five children filled top to
    // bottom in 4 columns make 2 rows and leave the fourth column unused.
    QVector<bool> columnUsed(columns, false);
    QVector<bool> rowUsed(rows, false);
    for (int i = 0; i < placed; ++i) {
        const QPoint cell = cellOf(i);
        columnWidths[cell.x()] = qMax(columnWidths.at(cell.x()), items.at(i)->width());
        rowHeights[cell.y()] = qMax(rowHeights.at(cell.y()), items.at(i)->height());
        columnUsed[cell.x()] = true;
        rowUsed[cell.y()] = true;
    }
    QVector<qreal> columnX(columns, 0);
    QVector<qreal> rowY(rows, 0);
    qreal width = 0;
    qreal height = 0;
    for (int c = 0, x = 0; c < columns; ++c) {
        if (!columnUsed.at(c))
            continue;
        columnX[c] = x;
        width = x + columnWidths.at(c);
        x = width + spacing();
    }
    for (int r = 0, y = 0; r < rows; ++r) {
        if (!rowUsed.at(r))
            continue;
        rowY[r] = y;
        height = y + rowHeights.at(r);
        y = height + spacing();
    }
    // A second pass is needed because a cell's offset depends on the largest child in each column
    // and row before it.
    for (int i = 0; i < placed; ++i) {
        const QPoint cell = cellOf(i);
        items.at(i)->setPos(columnX.at(cell.x()), rowY.at(cell.y()));
    }
    return QSizeF(width, height);
}

QString QDeclarativeGrid::anchorConflictMessage() const
{
    return tr("Cannot specify anchors for items inside Grid");
}
