/*
 * Places children along lines that wrap at the positioner's own width or height. One routine
 * serves both directions by working on an along and an across axis and swapping them when it reads
 * sizes and sets positions. Besides the base class's triggers, a change of the size it wraps at
 * starts a new layout.
 */
#include "qdeclarativeflow.h"

QDeclarativeFlow::QDeclarativeFlow(QDeclarativeItem *parent)
    : QDeclarativeBasePositioner(Both, parent)
{
    // The width (height) it wraps at may change without any child changing.
    connect(this, &QDeclarativeItem::widthChanged, this, [this] {
        if (m_flow == LeftToRight)
            positionItems();
    });
    connect(this, &QDeclarativeItem::heightChanged, this, [this] {
        if (m_flow == TopToBottom)
            positionItems();
    });
}

QDeclarativeFlow::~QDeclarativeFlow() = default;

QDeclarativeFlow::Flow QDeclarativeFlow::flow() const
{
    return m_flow;
}

void QDeclarativeFlow::setFlow(Flow flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    positionItems();
    Q_EMIT flowChanged();
}

QSizeF QDeclarativeFlow::doPositioning(const QList<QDeclarativeItem *> &items)
{
    // Along: the axis the children follow each other on; across: the one lines stack on.
    const bool leftToRight = m_flow == LeftToRight;
    const bool wraps = leftToRight ? widthValid() : heightValid();
    const qreal limit = leftToRight ? width() : height();
    qreal along = 0;
    qreal across = 0;
    qreal lineThickness = 0;
    qreal extentAlong = 0;
    for (QDeclarativeItem *item : items) {
        const qreal length = leftToRight ? item->width() : item->height();
        const qreal thickness = leftToRight ? item->height() : item->width();
        // The first child of a line never wraps, so one longer than the limit gets a line to
        // itself and overflows. With limit 100, spacing 10 and widths 40, 40 and 30, the children
        // start at 0, 50 and, as 100 + 30 passes the limit, 0 on the next line.
        if (wraps && along > 0 && along + length > limit) {
            along = 0;
            across += lineThickness + spacing();
            lineThickness = 0;
        }
        if (leftToRight)
            item->setPos(along, across);
        else
            item->setPos(across, along);
        // Taken before the spacing is added, so the extent ends at a child's edge.
        extentAlong = qMax(extentAlong, along + length);
        along += length + spacing();
        lineThickness = qMax(lineThickness, thickness);
    }
    const qreal extentAcross = items.isEmpty() ? 0 : across + lineThickness;
    return leftToRight ? QSizeF(extentAlong, extentAcross) : QSizeF(extentAcross, extentAlong);
}

QString QDeclarativeFlow::anchorConflictMessage() const
{
    return tr("Cannot specify anchors for items inside Flow");
}
