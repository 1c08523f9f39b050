/*
 * Slides items between two rectangles while their anchors are suspended. setMoves() stores the
 * moves and suspends the anchors before the run, values from 0 to 1 then place the items in
 * between, and reaching Stopped, or destruction, lets the anchors work again.
 */
#include "qdeclarativeanchoranimator_p.h"
#include "qdeclarativeanchors.h"
#include "qdeclarativeitem.h"

QDeclarativeAnchorAnimator::QDeclarativeAnchorAnimator()
{
    setStartValue(qreal(0));
    setEndValue(qreal(1));
}

QDeclarativeAnchorAnimator::~QDeclarativeAnchorAnimator()
{
    release();
}

void QDeclarativeAnchorAnimator::setMoves(const QVector<Move> &moves, bool reverse)
{
    release();
    m_moves = moves;
    m_reverse = reverse;
    for (const Move &move : qAsConst(m_moves)) {
        if (move.item)
            move.item->anchors()->setSuspended(true);
    }
}

void QDeclarativeAnchorAnimator::release()
{
    // The list is emptied before the anchors resume, so a second or nested call finds nothing left
    // to release.
    const QVector<Move> moves = m_moves;
    m_moves.clear();
    for (const Move &move : moves) {
        if (move.item)
            move.item->anchors()->setSuspended(false);
    }
}

void QDeclarativeAnchorAnimator::updateState(QAbstractAnimation::State newState,
                                             QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // At the end (or when stopped) the anchors take over again, in their new place.
    if (newState == Stopped)
        release();
}

void QDeclarativeAnchorAnimator::updateCurrentValue(const QVariant &value)
{
    // Moves are held from setMoves() on, so a value computed before the start must not shift the
    // items.
    if (state() == Stopped)
        return;
    qreal progress = value.toReal();
    // Run backwards, 0.25 becomes 0.75: an x going from 10 to 50 is then at 40 instead of 20.
    if (m_reverse)
        progress = 1 - progress;
    for (const Move &move : qAsConst(m_moves)) {
        if (!move.item)
            continue;
        const QRectF &a = move.from;
        const QRectF &b = move.to;
        move.item->setPos(a.topLeft() + (b.topLeft() - a.topLeft()) * progress);
        move.item->setSize(QSizeF(a.width() + (b.width() - a.width()) * progress,
                                  a.height() + (b.height() - a.height()) * progress));
    }
}
