/*
 * Stores a new value before emitting `valueChanged()` and then `changed()`; an equal value emits
 * nothing.
 */
#include "qdeclarativepathpercent.h"

QDeclarativePathPercent::QDeclarativePathPercent(QObject *parent) : QDeclarativePathElement(parent)
{
}

void QDeclarativePathPercent::setValue(qreal value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT changed();
}
