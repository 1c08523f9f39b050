/*
 * Positions and sizes an item from the lines of its parent and siblings. The anchor setters check
 * a target, store it, reconnect the targets' change signals, announce the new value and then
 * recompute the axes concerned. computeHorizontal() and computeVertical() only calculate;
 * updateHorizontal() and updateVertical() write the result to the item. Changes of a target or of
 * the item itself come back through targetChanged() and itemChanged(), and a flag per axis stops
 * the item's own writes from starting another round. Nothing is written while the anchors are
 * suspended or the item is not component complete.
 */
#include "qdeclarativeanchors.h"
#include "qdeclarativeanchors_p.h"
#include "qdeclarativeitem.h"

#include <QtCore/qmath.h>
#include <QtQml/qqmlinfo.h>

using AL = QDeclarativeAnchorLine;

// The slot of a single anchor in `lines`: 0 to 2 are horizontal, 3 to 6 vertical.
// individualAnchors() and the two compute methods rely on the same numbers, so a change here must
// be made there too. A combination of flags has no slot and gives -1, which the callers test
// before indexing.
int QDeclarativeAnchorsPrivate::indexOf(QDeclarativeAnchors::Anchor anchor)
{
    switch (anchor) {
    case QDeclarativeAnchors::LeftAnchor:
        return 0;
    case QDeclarativeAnchors::RightAnchor:
        return 1;
    case QDeclarativeAnchors::HCenterAnchor:
        return 2;
    case QDeclarativeAnchors::TopAnchor:
        return 3;
    case QDeclarativeAnchors::BottomAnchor:
        return 4;
    case QDeclarativeAnchors::VCenterAnchor:
        return 5;
    case QDeclarativeAnchors::BaselineAnchor:
        return 6;
    default:
        return -1;
    }
}

// Sends the change signal of the one property behind a slot, so that setLine() and resetLine() can
// serve seven properties with the same code.
void QDeclarativeAnchorsPrivate::emitLineChanged(QDeclarativeAnchors::Anchor anchor)
{
    switch (anchor) {
    case QDeclarativeAnchors::LeftAnchor:
        Q_EMIT q->leftChanged();
        break;
    case QDeclarativeAnchors::RightAnchor:
        Q_EMIT q->rightChanged();
        break;
    case QDeclarativeAnchors::HCenterAnchor:
        Q_EMIT q->horizontalCenterChanged();
        break;
    case QDeclarativeAnchors::TopAnchor:
        Q_EMIT q->topChanged();
        break;
    case QDeclarativeAnchors::BottomAnchor:
        Q_EMIT q->bottomChanged();
        break;
    case QDeclarativeAnchors::VCenterAnchor:
        Q_EMIT q->verticalCenterChanged();
        break;
    case QDeclarativeAnchors::BaselineAnchor:
        Q_EMIT q->baselineChanged();
        break;
    default:
        break;
    }
}

// The answer depends on the current parents, so a target accepted earlier can stop counting after
// a reparent; the compute methods therefore ask again on each run. Null gives false, which lets
// them pass in an unset slot. Two items without a parent count as siblings.
bool QDeclarativeAnchorsPrivate::isReachable(const QDeclarativeItem *target) const
{
    return target && target != item
        && (target == item->parentItem() || target->parentItem() == item->parentItem());
}

// The gate for new targets in setLine(), setFill() and setCenterIn(): a refusal warns on the item,
// and the caller leaves the old anchor in place. Null and self are tested before isReachable(),
// which would refuse them too, so that the warning names the actual reason.
bool QDeclarativeAnchorsPrivate::checkItem(const QDeclarativeItem *target) const
{
    if (!target) {
        qmlWarning(item) << QDeclarativeAnchors::tr("Cannot anchor to a null item.");
        return false;
    }
    if (target == item) {
        qmlWarning(item) << QDeclarativeAnchors::tr("Cannot anchor item to self.");
        return false;
    }
    if (!isReachable(target)) {
        qmlWarning(item) << QDeclarativeAnchors::tr(
            "Cannot anchor to an item that isn't a parent or sibling.");
        return false;
    }
    return true;
}

// A line must belong to the same axis as the anchor that takes it: left may go to a right or
// horizontalCenter line, but not to top. An Invalid line matches neither axis and is refused here
// as well.
bool QDeclarativeAnchorsPrivate::checkLine(QDeclarativeAnchors::Anchor anchor,
                                           const QDeclarativeAnchorLine &line) const
{
    const bool horizontal = anchor & QDeclarativeAnchors::Horizontal_Mask;
    if (horizontal && !line.isHorizontal()) {
        qmlWarning(item) << QDeclarativeAnchors::tr(
            "Cannot anchor a horizontal edge to a vertical edge.");
        return false;
    }
    if (!horizontal && !line.isVertical()) {
        qmlWarning(item) << QDeclarativeAnchors::tr(
            "Cannot anchor a vertical edge to a horizontal edge.");
        return false;
    }
    return checkItem(line.item);
}

// Two edges, or an edge and the centre, already fix both position and size, so a third line could
// contradict them. Baseline sets only y and tolerates no other vertical line. `used` is the set as
// it would be with the new anchor; fill and centerIn are not part of it.
bool QDeclarativeAnchorsPrivate::checkCombination(QDeclarativeAnchors::Anchors used) const
{
    using A = QDeclarativeAnchors;
    if ((used & A::LeftAnchor) && (used & A::RightAnchor) && (used & A::HCenterAnchor)) {
        qmlWarning(item) << A::tr(
            "Cannot specify left, right, and horizontalCenter anchors at the same time.");
        return false;
    }
    if ((used & A::TopAnchor) && (used & A::BottomAnchor) && (used & A::VCenterAnchor)) {
        qmlWarning(item) << A::tr(
            "Cannot specify top, bottom, and verticalCenter anchors at the same time.");
        return false;
    }
    if ((used & A::BaselineAnchor)
        && (used & (A::TopAnchor | A::BottomAnchor | A::VCenterAnchor))) {
        qmlWarning(item) << A::tr("Baseline anchor cannot be used in conjunction with top, "
                                  "bottom, or verticalCenter anchors.");
        return false;
    }
    return true;
}

// The anchors set as single lines; usedAnchors() adds those implied by fill and centerIn. A slot
// counts while its item is non-null, even if that item is no longer reachable.
QDeclarativeAnchors::Anchors QDeclarativeAnchorsPrivate::individualAnchors() const
{
    // The slots in the order of indexOf().
    static const QDeclarativeAnchors::Anchor byIndex[LineCount] = {
        QDeclarativeAnchors::LeftAnchor,    QDeclarativeAnchors::RightAnchor,
        QDeclarativeAnchors::HCenterAnchor, QDeclarativeAnchors::TopAnchor,
        QDeclarativeAnchors::BottomAnchor,  QDeclarativeAnchors::VCenterAnchor,
        QDeclarativeAnchors::BaselineAnchor};
    QDeclarativeAnchors::Anchors used;
    for (int i = 0; i < LineCount; ++i) {
        if (lines[i].item)
            used |= byIndex[i];
    }
    return used;
}

// Where a line of the target lies in the coordinates the item is placed in. A sibling at x 30 with
// width 100 has its right line at 130 and its horizontal centre at 80; a parent of that width
// gives 100 and 50. The target must not be null, which the compute methods ensure with
// isReachable().
qreal QDeclarativeAnchorsPrivate::position(const QDeclarativeItem *target,
                                           QDeclarativeAnchorLine::AnchorLine line) const
{
    // The parent's lines lie in its own coordinates, where the item is placed; a sibling's
    // lie where the sibling is.
    const bool parent = target == item->parentItem();
    const qreal x = parent ? 0 : target->x();
    const qreal y = parent ? 0 : target->y();
    switch (line) {
    case AL::Left:
        return x;
    case AL::Right:
        return x + target->width();
    case AL::HCenter:
        return x + target->width() / 2;
    case AL::Top:
        return y;
    case AL::Bottom:
        return y + target->height();
    case AL::VCenter:
        return y + target->height() / 2;
    case AL::Baseline:
        return y + target->baselineOffset();
    default:
        return 0;
    }
}

// Works out x and width without touching the item. The caller passes in the current values,
// because the cases that fix only a position read the width and leave it as it is. If no target is
// reachable, both come back unchanged.
void QDeclarativeAnchorsPrivate::computeHorizontal(qreal *x, qreal *width) const
{
    // Fill wins over everything else on the axis. With a sibling at x 10 that is 100 wide, a left
    // margin of 5 and a right margin of 15, x becomes 15 and the width 80.
    if (fill && isReachable(fill)) {
        *x = position(fill, AL::Left) + q->leftMargin();
        *width = fill->width() - q->leftMargin() - q->rightMargin();
        return;
    }
    // For a parent 101 wide and an item 50 wide with no offset, the centre is at 50.5 and x at
    // 25.5, which is rounded to 26.
    if (centerIn && isReachable(centerIn)) {
        *x = qRound(position(centerIn, AL::HCenter) + horizontalCenterOffset - *width / 2);
        return;
    }
    const Line &left = lines[0];
    const Line &right = lines[1];
    const Line &center = lines[2];
    const bool hasLeft = isReachable(left.item);
    const bool hasRight = isReachable(right.item);
    const bool hasCenter = isReachable(center.item);
    // A positive margin pushes inwards, so the left one is added and the right one subtracted. The
    // 0 for a missing line is a filler that no branch below reads.
    const qreal leftEdge = hasLeft ? position(left.item, left.line) + q->leftMargin() : 0;
    const qreal rightEdge = hasRight ? position(right.item, right.line) - q->rightMargin() : 0;
    const qreal centerLine =
        hasCenter ? position(center.item, center.line) + horizontalCenterOffset : 0;
    // Two lines determine the width and one only the position, so the pairs are tested first. With
    // the left edge at 10 and the centre at 60, half the width is 50 and the width 100; with the
    // right edge at 110 and the same centre, the width is again 100 and x is 10.
    if (hasLeft && hasRight) {
        *x = leftEdge;
        *width = rightEdge - leftEdge;
    } else if (hasLeft && hasCenter) {
        *x = leftEdge;
        *width = (centerLine - leftEdge) * 2;
    } else if (hasRight && hasCenter) {
        *width = (rightEdge - centerLine) * 2;
        *x = rightEdge - *width;
    } else if (hasLeft) {
        *x = leftEdge;
    } else if (hasRight) {
        *x = rightEdge - *width;
    } else if (hasCenter) {
        // A centred item lands on a whole pixel, so that it is drawn sharp.
        *x = qRound(centerLine - *width / 2);
    }
}

// The vertical counterpart of computeHorizontal(), with the same precedence and in/out parameters,
// plus a baseline case between centerIn and the edges.
void QDeclarativeAnchorsPrivate::computeVertical(qreal *y, qreal *height) const
{
    if (fill && isReachable(fill)) {
        *y = position(fill, AL::Top) + q->topMargin();
        *height = fill->height() - q->topMargin() - q->bottomMargin();
        return;
    }
    if (centerIn && isReachable(centerIn)) {
        *y = qRound(position(centerIn, AL::VCenter) + verticalCenterOffset - *height / 2);
        return;
    }
    const Line &top = lines[3];
    const Line &bottom = lines[4];
    const Line &center = lines[5];
    const Line &baseline = lines[6];
    // Lines up the two baselines and leaves the height alone. If the target line is at 32, the
    // offset is 0 and the item's own baseline lies 8 below its top, y becomes 24. Returning early
    // skips no other line, since checkCombination() refuses them beside a baseline.
    if (isReachable(baseline.item)) {
        *y = position(baseline.item, baseline.line) + baselineOffset - item->baselineOffset();
        return;
    }
    const bool hasTop = isReachable(top.item);
    const bool hasBottom = isReachable(bottom.item);
    const bool hasCenter = isReachable(center.item);
    const qreal topEdge = hasTop ? position(top.item, top.line) + q->topMargin() : 0;
    const qreal bottomEdge = hasBottom ? position(bottom.item, bottom.line) - q->bottomMargin() : 0;
    const qreal centerLine =
        hasCenter ? position(center.item, center.line) + verticalCenterOffset : 0;
    // Top at 20 and bottom at 80 give y 20 and height 60, whatever height the item had before.
    if (hasTop && hasBottom) {
        *y = topEdge;
        *height = bottomEdge - topEdge;
    } else if (hasTop && hasCenter) {
        *y = topEdge;
        *height = (centerLine - topEdge) * 2;
    } else if (hasBottom && hasCenter) {
        *height = (bottomEdge - centerLine) * 2;
        *y = bottomEdge - *height;
    } else if (hasTop) {
        *y = topEdge;
    } else if (hasBottom) {
        *y = bottomEdge - *height;
    } else if (hasCenter) {
        *y = qRound(centerLine - *height / 2);
    }
}

// Rebuilds the connections to the current targets from scratch. A change of a slot, fill or
// centerIn must be followed by this call, or the item would keep following an old target and miss
// the moves of a new one.
void QDeclarativeAnchorsPrivate::connectTargets()
{
    for (const QMetaObject::Connection &connection : qAsConst(targetConnections))
        QObject::disconnect(connection);
    targetConnections.clear();

    QVector<QDeclarativeItem *> targets;
    // An item anchored left and right to its parent names it twice; adding it once keeps one
    // change of the parent from running the update twice.
    auto add = [&targets](QDeclarativeItem *target) {
        if (target && !targets.contains(target))
            targets.append(target);
    };
    for (const Line &line : lines)
        add(line.item);
    add(fill);
    add(centerIn);

    for (QDeclarativeItem *target : qAsConst(targets)) {
        auto horizontal = [this] { targetChanged(Qt::Horizontal); };
        auto vertical = [this] { targetChanged(Qt::Vertical); };
        // With q as the context object, the connections also end when the anchors object is
        // destroyed. Each signal leads only to the axis it can affect.
        targetConnections << QObject::connect(target, &QGraphicsObject::xChanged, q, horizontal)
                          << QObject::connect(target, &QDeclarativeItem::widthChanged, q,
                                              horizontal)
                          << QObject::connect(target, &QGraphicsObject::yChanged, q, vertical)
                          << QObject::connect(target, &QDeclarativeItem::heightChanged, q, vertical)
                          << QObject::connect(target, &QDeclarativeItem::baselineOffsetChanged, q,
                                              vertical);
    }
}

// The first early return leaves a suspended or unfinished item where it is, and stops re-entry
// while the writes below send their own change signals.
void QDeclarativeAnchorsPrivate::updateHorizontal()
{
    if (suspended || updatingHorizontal || !item->isComponentComplete())
        return;
    // An axis without anchors stays free, so that x and width can be set by hand.
    if (!(q->usedAnchors() & QDeclarativeAnchors::Horizontal_Mask))
        return;
    qreal x = item->x();
    qreal width = item->width();
    computeHorizontal(&x, &width);
    // From here on the item's own xChanged and widthChanged lead back through itemChanged() and
    // must find the flag set. The flag also lets targetChanged() recognise a target that moves in
    // response.
    updatingHorizontal = true;
    // qFuzzyCompare() is relative and does not work against 0; adding 1 to both sides makes it
    // usable for a zero width or position.
    if (!qFuzzyCompare(width + 1, item->width() + 1))
        item->setWidth(width);
    if (!qFuzzyCompare(x + 1, item->x() + 1))
        item->setX(x);
    updatingHorizontal = false;
}

// Takes the same steps as updateHorizontal() but with a flag of its own, so that a vertical update
// can run inside a horizontal one, for example when a new width changes the item's height.
void QDeclarativeAnchorsPrivate::updateVertical()
{
    if (suspended || updatingVertical || !item->isComponentComplete())
        return;
    if (!(q->usedAnchors() & QDeclarativeAnchors::Vertical_Mask))
        return;
    qreal y = item->y();
    qreal height = item->height();
    computeVertical(&y, &height);
    updatingVertical = true;
    if (!qFuzzyCompare(height + 1, item->height() + 1))
        item->setHeight(height);
    if (!qFuzzyCompare(y + 1, item->y() + 1))
        item->setY(y);
    updatingVertical = false;
}

// Take siblings A and B, each with its left on the other's right: A moves, B follows, and B's
// xChanged arrives here for A while A is still writing, so A warns and stops.
void QDeclarativeAnchorsPrivate::targetChanged(Qt::Orientation orientation)
{
    // A target that moves because this item moved depends on the item: following it again would
    // never end.
    const bool updating = orientation == Qt::Horizontal ? updatingHorizontal : updatingVertical;
    if (updating) {
        qmlWarning(item)
            << (orientation == Qt::Horizontal
                    ? QDeclarativeAnchors::tr("Possible anchor loop detected on horizontal anchor.")
                    : QDeclarativeAnchors::tr("Possible anchor loop detected on vertical anchor."));
        return;
    }
    if (orientation == Qt::Horizontal)
        updateHorizontal();
    else
        updateVertical();
}

// During an update the axis flag turns this into a no-op, so only changes from elsewhere are
// corrected.
void QDeclarativeAnchorsPrivate::itemChanged(Qt::Orientation orientation)
{
    // The item's own geometry changed (a binding, a script, its implicit size): an anchored axis
    // goes back to where the anchors put it, and an edge anchored on the right or bottom follows
    // the new size.
    if (orientation == Qt::Horizontal)
        updateHorizontal();
    else
        updateVertical();
}

QDeclarativeAnchors::QDeclarativeAnchors(QDeclarativeItem *item)
    : QObject(nullptr), d(new QDeclarativeAnchorsPrivate(this, item))
{
    auto horizontal = [this] { d->itemChanged(Qt::Horizontal); };
    auto vertical = [this] { d->itemChanged(Qt::Vertical); };
    connect(item, &QGraphicsObject::xChanged, this, horizontal);
    connect(item, &QDeclarativeItem::widthChanged, this, horizontal);
    connect(item, &QGraphicsObject::yChanged, this, vertical);
    connect(item, &QDeclarativeItem::heightChanged, this, vertical);
    connect(item, &QDeclarativeItem::baselineOffsetChanged, this, vertical);
    // A new parent changes which targets are reachable and whose coordinates count, so both axes
    // are worked out again.
    connect(item, &QGraphicsObject::parentChanged, this, &QDeclarativeAnchors::apply);
}

QDeclarativeAnchors::~QDeclarativeAnchors() = default;

QDeclarativeItem *QDeclarativeAnchors::item() const
{
    return d->item;
}

// An unset slot gives a default line, whose isValid() is false.
QDeclarativeAnchorLine QDeclarativeAnchors::line(Anchor anchor) const
{
    const int index = QDeclarativeAnchorsPrivate::indexOf(anchor);
    if (index < 0 || !d->lines[index].item)
        return QDeclarativeAnchorLine();
    return QDeclarativeAnchorLine(d->lines[index].item, d->lines[index].line);
}

// The common path of the seven line setters. A line with a null item means a reset, and setting
// the same line again does nothing, not even a signal.
void QDeclarativeAnchors::setLine(Anchor anchor, const QDeclarativeAnchorLine &line)
{
    const int index = QDeclarativeAnchorsPrivate::indexOf(anchor);
    if (index < 0)
        return;
    if (!line.item) {
        resetLine(anchor);
        return;
    }
    QDeclarativeAnchorsPrivate::Line &current = d->lines[index];
    if (current.item == line.item && current.line == line.anchorLine)
        return;
    // Both checks come before anything is stored, so a refused line leaves the earlier one
    // working. Replacing a line adds no new flag to the set, so it cannot create a forbidden
    // combination.
    if (!d->checkLine(anchor, line) || !d->checkCombination(d->individualAnchors() | anchor))
        return;
    current.item = line.item;
    current.line = line.anchorLine;
    d->connectTargets();
    // The signal goes out before the item is placed, so a handler of it still sees the old
    // geometry.
    d->emitLineChanged(anchor);
    if (anchor & Horizontal_Mask)
        d->updateHorizontal();
    else
        d->updateVertical();
}

// The item keeps the size the anchors last gave it: with left at 10 and right at 110, resetting
// right leaves the width at 100, and from then on left fixes only x.
void QDeclarativeAnchors::resetLine(Anchor anchor)
{
    const int index = QDeclarativeAnchorsPrivate::indexOf(anchor);
    if (index < 0 || !d->lines[index].item)
        return;
    d->lines[index] = QDeclarativeAnchorsPrivate::Line();
    d->connectTargets();
    d->emitLineChanged(anchor);
    // What is left in use places the item again.
    if (anchor & Horizontal_Mask)
        d->updateHorizontal();
    else
        d->updateVertical();
}

QDeclarativeAnchorLine QDeclarativeAnchors::left() const
{
    return line(LeftAnchor);
}

// Like the setters of the other six lines, this only names its slot; the checks, the signal and
// the update are those of setLine().
void QDeclarativeAnchors::setLeft(const QDeclarativeAnchorLine &line)
{
    setLine(LeftAnchor, line);
}

void QDeclarativeAnchors::resetLeft()
{
    resetLine(LeftAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::right() const
{
    return line(RightAnchor);
}

void QDeclarativeAnchors::setRight(const QDeclarativeAnchorLine &line)
{
    setLine(RightAnchor, line);
}

void QDeclarativeAnchors::resetRight()
{
    resetLine(RightAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::horizontalCenter() const
{
    return line(HCenterAnchor);
}

// Together with left or right this line also decides the width; alone it only moves the item.
void QDeclarativeAnchors::setHorizontalCenter(const QDeclarativeAnchorLine &line)
{
    setLine(HCenterAnchor, line);
}

void QDeclarativeAnchors::resetHorizontalCenter()
{
    resetLine(HCenterAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::top() const
{
    return line(TopAnchor);
}

void QDeclarativeAnchors::setTop(const QDeclarativeAnchorLine &line)
{
    setLine(TopAnchor, line);
}

void QDeclarativeAnchors::resetTop()
{
    resetLine(TopAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::bottom() const
{
    return line(BottomAnchor);
}

void QDeclarativeAnchors::setBottom(const QDeclarativeAnchorLine &line)
{
    setLine(BottomAnchor, line);
}

void QDeclarativeAnchors::resetBottom()
{
    resetLine(BottomAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::verticalCenter() const
{
    return line(VCenterAnchor);
}

void QDeclarativeAnchors::setVerticalCenter(const QDeclarativeAnchorLine &line)
{
    setLine(VCenterAnchor, line);
}

void QDeclarativeAnchors::resetVerticalCenter()
{
    resetLine(VCenterAnchor);
}

QDeclarativeAnchorLine QDeclarativeAnchors::baseline() const
{
    return line(BaselineAnchor);
}

// Refused with a warning while top, bottom or verticalCenter is set; those have to be reset first.
void QDeclarativeAnchors::setBaseline(const QDeclarativeAnchorLine &line)
{
    setLine(BaselineAnchor, line);
}

void QDeclarativeAnchors::resetBaseline()
{
    resetLine(BaselineAnchor);
}

qreal QDeclarativeAnchors::margins() const
{
    return d->margins;
}

// Edges with a margin of their own keep it and send no signal. With leftMargin set to 4, going
// from 0 to 10 here changes the other three edges only.
void QDeclarativeAnchors::setMargins(qreal margin)
{
    if (qFuzzyCompare(d->margins + 1, margin + 1))
        return;
    d->margins = margin;
    Q_EMIT marginsChanged();
    if (!d->leftMarginSet)
        Q_EMIT leftMarginChanged();
    if (!d->rightMarginSet)
        Q_EMIT rightMarginChanged();
    if (!d->topMarginSet)
        Q_EMIT topMarginChanged();
    if (!d->bottomMarginSet)
        Q_EMIT bottomMarginChanged();
    d->updateHorizontal();
    d->updateVertical();
}

namespace {

// One edge's own margin: once set it wins over `margins`.
bool setEdgeMargin(qreal *margin, bool *set, qreal defaultMargin, qreal value)
{
    // Compares effective values. With `margins` at 10, setting an edge to 10 returns false, yet
    // the edge is now pinned: a later `margins` of 20 leaves it at 10.
    const qreal before = *set ? *margin : defaultMargin;
    *set = true;
    *margin = value;
    return !qFuzzyCompare(before + 1, value + 1);
}

} // namespace

// The effective margin. The compute methods read it through this getter and its three siblings, so
// that the fallback to `margins` applies there too.
qreal QDeclarativeAnchors::leftMargin() const
{
    return d->leftMarginSet ? d->leftMargin : d->margins;
}

void QDeclarativeAnchors::setLeftMargin(qreal margin)
{
    // The value is stored even when this returns early; only the signal and the update are
    // skipped, as the effective margin is the same.
    if (!setEdgeMargin(&d->leftMargin, &d->leftMarginSet, d->margins, margin))
        return;
    Q_EMIT leftMarginChanged();
    d->updateHorizontal();
}

qreal QDeclarativeAnchors::rightMargin() const
{
    return d->rightMarginSet ? d->rightMargin : d->margins;
}

void QDeclarativeAnchors::setRightMargin(qreal margin)
{
    if (!setEdgeMargin(&d->rightMargin, &d->rightMarginSet, d->margins, margin))
        return;
    Q_EMIT rightMarginChanged();
    d->updateHorizontal();
}

qreal QDeclarativeAnchors::topMargin() const
{
    return d->topMarginSet ? d->topMargin : d->margins;
}

void QDeclarativeAnchors::setTopMargin(qreal margin)
{
    if (!setEdgeMargin(&d->topMargin, &d->topMarginSet, d->margins, margin))
        return;
    Q_EMIT topMarginChanged();
    d->updateVertical();
}

qreal QDeclarativeAnchors::bottomMargin() const
{
    return d->bottomMarginSet ? d->bottomMargin : d->margins;
}

void QDeclarativeAnchors::setBottomMargin(qreal margin)
{
    if (!setEdgeMargin(&d->bottomMargin, &d->bottomMarginSet, d->margins, margin))
        return;
    Q_EMIT bottomMarginChanged();
    d->updateVertical();
}

qreal QDeclarativeAnchors::horizontalCenterOffset() const
{
    return d->horizontalCenterOffset;
}

// Counts for the horizontalCenter line and for centerIn, not for fill. If left is set beside
// horizontalCenter, an offset of 5 makes the item 10 wider instead of moving it.
void QDeclarativeAnchors::setHorizontalCenterOffset(qreal offset)
{
    if (qFuzzyCompare(d->horizontalCenterOffset + 1, offset + 1))
        return;
    d->horizontalCenterOffset = offset;
    Q_EMIT horizontalCenterOffsetChanged();
    d->updateHorizontal();
}

qreal QDeclarativeAnchors::verticalCenterOffset() const
{
    return d->verticalCenterOffset;
}

void QDeclarativeAnchors::setVerticalCenterOffset(qreal offset)
{
    if (qFuzzyCompare(d->verticalCenterOffset + 1, offset + 1))
        return;
    d->verticalCenterOffset = offset;
    Q_EMIT verticalCenterOffsetChanged();
    d->updateVertical();
}

qreal QDeclarativeAnchors::baselineOffset() const
{
    return d->baselineOffset;
}

// The distance between the target line and the item's baseline. It is not the item's own
// baselineOffset(), which says where the baseline lies inside the item.
void QDeclarativeAnchors::setBaselineOffset(qreal offset)
{
    if (qFuzzyCompare(d->baselineOffset + 1, offset + 1))
        return;
    d->baselineOffset = offset;
    Q_EMIT baselineOffsetChanged();
    d->updateVertical();
}

QDeclarativeItem *QDeclarativeAnchors::fill() const
{
    return d->fill;
}

// Needs no combination check, because fill takes precedence over centerIn and the single lines.
// Those stay stored and take effect again after resetFill().
void QDeclarativeAnchors::setFill(QDeclarativeItem *item)
{
    if (!item) {
        resetFill();
        return;
    }
    if (d->fill == item || !d->checkItem(item))
        return;
    d->fill = item;
    d->connectTargets();
    Q_EMIT fillChanged();
    d->updateHorizontal();
    d->updateVertical();
}

// With no other anchors in use, the item stays at the place and size that fill gave it.
void QDeclarativeAnchors::resetFill()
{
    if (!d->fill)
        return;
    d->fill = nullptr;
    d->connectTargets();
    Q_EMIT fillChanged();
    d->updateHorizontal();
    d->updateVertical();
}

QDeclarativeItem *QDeclarativeAnchors::centerIn() const
{
    return d->centerIn;
}

// Moves the item without resizing it. While a reachable fill is set, this is stored but does not
// show.
void QDeclarativeAnchors::setCenterIn(QDeclarativeItem *item)
{
    if (!item) {
        resetCenterIn();
        return;
    }
    if (d->centerIn == item || !d->checkItem(item))
        return;
    d->centerIn = item;
    d->connectTargets();
    Q_EMIT centerInChanged();
    d->updateHorizontal();
    d->updateVertical();
}

void QDeclarativeAnchors::resetCenterIn()
{
    if (!d->centerIn)
        return;
    d->centerIn = nullptr;
    d->connectTargets();
    Q_EMIT centerInChanged();
    d->updateHorizontal();
    d->updateVertical();
}

// Fill counts as four edges and centerIn as two centres, so that the mask tests in the update
// methods notice them. The result can therefore hold sets that checkCombination() would refuse for
// single lines.
QDeclarativeAnchors::Anchors QDeclarativeAnchors::usedAnchors() const
{
    Anchors used = d->individualAnchors();
    if (d->fill)
        used |= LeftAnchor | RightAnchor | TopAnchor | BottomAnchor;
    if (d->centerIn)
        used |= HCenterAnchor | VCenterAnchor;
    return used;
}

bool QDeclarativeAnchors::isSuspended() const
{
    return d->suspended;
}

// While suspended, the setters still store their values and send their signals; only the placing
// is held back, and leaving this state makes up for it.
void QDeclarativeAnchors::setSuspended(bool suspended)
{
    if (d->suspended == suspended)
        return;
    d->suspended = suspended;
    if (!suspended)
        apply();
}

// Where the anchors would put the item now, calculated even while they are suspended and without
// writing to the item. An axis without reachable targets keeps its current values.
QRectF QDeclarativeAnchors::geometry() const
{
    qreal x = d->item->x();
    qreal y = d->item->y();
    qreal width = d->item->width();
    qreal height = d->item->height();
    d->computeHorizontal(&x, &width);
    d->computeVertical(&y, &height);
    return QRectF(x, y, width, height);
}

// Each axis still passes the guards of its update method, so a call while suspended or before the
// item is complete does nothing.
void QDeclarativeAnchors::apply()
{
    d->updateHorizontal();
    d->updateVertical();
}
