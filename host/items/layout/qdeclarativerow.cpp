/*
 * Gives each item the x where the one before it ended plus the spacing, and returns the size the
 * row takes up.
 */
#include "qdeclarativerow.h"

QDeclarativeRow::QDeclarativeRow(QDeclarativeItem *parent)
    : QDeclarativeBasePositioner(Horizontal, parent)
{
}

QDeclarativeRow::~QDeclarativeRow() = default;

QSizeF QDeclarativeRow::doPositioning(const QList<QDeclarativeItem *> &items)
{
    // Only x: the children keep their y (and may anchor it to the row).
    qreal x = 0;
    qreal height = 0;
    for (QDeclarativeItem *item : items) {
        item->setX(x);
        x += item->width() + spacing();
        height = qMax(height, item->height());
    }
    // Takes off the spacing added after the last item: widths 10 and 20 with spacing 5 leave x at
    // 40, so 35.
    return QSizeF(items.isEmpty() ? 0 : x - spacing(), height);
}

QString QDeclarativeRow::anchorConflictMessage() const
{
    return tr("Cannot specify left, right, horizontalCenter, fill or centerIn anchors for items "
              "inside Row");
}
