/*
 * Shifts an item by x and y; a changed value is stored and the transform updated before the signal
 * goes out.
 */
#include "qdeclarativetranslate.h"

#include <QtGui/qmatrix4x4.h>

QDeclarativeTranslate::QDeclarativeTranslate(QObject *parent) : QGraphicsTransform(parent) { }

QDeclarativeTranslate::~QDeclarativeTranslate() = default;

qreal QDeclarativeTranslate::x() const
{
    return m_x;
}

void QDeclarativeTranslate::setX(qreal x)
{
    // qFuzzyCompare is relative and useless against 0, hence the + 1: 0 and 0 compare as 1 and 1.
    if (qFuzzyCompare(m_x + 1, x + 1))
        return;
    m_x = x;
    update();
    Q_EMIT xChanged();
}

qreal QDeclarativeTranslate::y() const
{
    return m_y;
}

void QDeclarativeTranslate::setY(qreal y)
{
    if (qFuzzyCompare(m_y + 1, y + 1))
        return;
    m_y = y;
    update();
    Q_EMIT yChanged();
}

void QDeclarativeTranslate::applyTo(QMatrix4x4 *matrix) const
{
    matrix->translate(float(m_x), float(m_y), 0);
}
