/*
 * Holds an outline's width and colour, and works out after each change whether it is visible.
 */
#include "qdeclarativepen.h"

QDeclarativePen::QDeclarativePen(QObject *parent) : QObject(parent) { }

void QDeclarativePen::setWidth(int width)
{
    // Until the pen is valid, an equal value goes through too: setting the default width 1 turns
    // the outline on.
    if (m_width == width && m_valid)
        return;
    m_width = width;
    updateValid();
    Q_EMIT penChanged();
}

void QDeclarativePen::setColor(const QColor &color)
{
    if (m_color == color && m_valid)
        return;
    m_color = color;
    updateValid();
    Q_EMIT penChanged();
}

void QDeclarativePen::updateValid()
{
    m_valid = m_width >= 1 && m_color.alpha() > 0;
}
