/*
 * Stacks the shown children by a running y and reports the widest child and the total height to
 * the base class, which calls doPositioning().
 */
#include "qdeclarativecolumn.h"

QDeclarativeColumn::QDeclarativeColumn(QDeclarativeItem *parent)
    : QDeclarativeBasePositioner(Vertical, parent)
{
}

QDeclarativeColumn::~QDeclarativeColumn() = default;

QSizeF QDeclarativeColumn::doPositioning(const QList<QDeclarativeItem *> &items)
{
    // Only y: the children keep their x (and may anchor it to the column).
    qreal y = 0;
    qreal width = 0;
    for (QDeclarativeItem *item : items) {
        item->setY(y);
        y += item->height() + spacing();
        width = qMax(width, item->width());
    }
    // Drops the spacing after the last child: heights 20 and 30 with spacing 5 leave y at 60, so
    // the height is 55.
    return QSizeF(width, items.isEmpty() ? 0 : y - spacing());
}

QString QDeclarativeColumn::anchorConflictMessage() const
{
    return tr("Cannot specify top, bottom, verticalCenter, fill or centerIn anchors for items "
              "inside Column");
}
