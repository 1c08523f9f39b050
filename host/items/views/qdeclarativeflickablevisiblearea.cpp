/*
 * Recomputes, on update(), the fractions a scroll bar draws, and stores and signals those that
 * changed.
 */
#include "qdeclarativeflickablevisiblearea.h"
#include "qdeclarativeflickable.h"

QDeclarativeFlickableVisibleArea::QDeclarativeFlickableVisibleArea(QDeclarativeFlickable *flickable)
    : QObject(flickable), m_flickable(flickable)
{
}

void QDeclarativeFlickableVisibleArea::update()
{
    // Ratios are of the content's extent; an empty content shows all of it.
    const qreal contentWidth = m_flickable->contentWidth();
    const qreal contentHeight = m_flickable->contentHeight();
    const qreal xPosition = contentWidth > 0 ? m_flickable->contentX() / contentWidth : 0;
    const qreal yPosition = contentHeight > 0 ? m_flickable->contentY() / contentHeight : 0;
    // A view 200 wide over content 800 wide gives 0.25; content narrower than the view is capped
    // at 1.
    const qreal widthRatio =
        contentWidth > 0 ? qMin<qreal>(1, m_flickable->width() / contentWidth) : 1;
    const qreal heightRatio =
        contentHeight > 0 ? qMin<qreal>(1, m_flickable->height() / contentHeight) : 1;
    // qFuzzyCompare() is relative and useless around zero, where a scrolled-to-start position
    // lies, so both sides are lifted by 1 here and below.
    if (!qFuzzyCompare(1 + xPosition, 1 + m_xPosition)) {
        m_xPosition = xPosition;
        Q_EMIT xPositionChanged(xPosition);
    }
    if (!qFuzzyCompare(1 + yPosition, 1 + m_yPosition)) {
        m_yPosition = yPosition;
        Q_EMIT yPositionChanged(yPosition);
    }
    if (!qFuzzyCompare(1 + widthRatio, 1 + m_widthRatio)) {
        m_widthRatio = widthRatio;
        Q_EMIT widthRatioChanged(widthRatio);
    }
    if (!qFuzzyCompare(1 + heightRatio, 1 + m_heightRatio)) {
        m_heightRatio = heightRatio;
        Q_EMIT heightRatioChanged(heightRatio);
    }
}
