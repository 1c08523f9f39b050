/*
 * Stores four border widths as one value. The setter for a single side copies the other three and
 * goes through setMargins(), so limiting, comparing and notifying happen in one place.
 */
#include "qdeclarativescalegrid.h"

QDeclarativeScaleGrid::QDeclarativeScaleGrid(QObject *parent) : QObject(parent) { }

QDeclarativeScaleGrid::~QDeclarativeScaleGrid() = default;

void QDeclarativeScaleGrid::setLeft(int left)
{
    setMargins(QMargins(left, top(), right(), bottom()));
}

void QDeclarativeScaleGrid::setTop(int top)
{
    setMargins(QMargins(left(), top, right(), bottom()));
}

void QDeclarativeScaleGrid::setRight(int right)
{
    setMargins(QMargins(left(), top(), right, bottom()));
}

void QDeclarativeScaleGrid::setBottom(int bottom)
{
    setMargins(QMargins(left(), top(), right(), bottom));
}

void QDeclarativeScaleGrid::setMargins(const QMargins &margins)
{
    // A negative border means nothing sensible; it counts as none.
    const QMargins bounded(qMax(0, margins.left()), qMax(0, margins.top()),
                           qMax(0, margins.right()), qMax(0, margins.bottom()));
    // Compared after limiting, so setting -5 where the border is already 0 changes nothing and
    // emits nothing.
    if (m_margins == bounded)
        return;
    m_margins = bounded;
    Q_EMIT borderChanged();
}
