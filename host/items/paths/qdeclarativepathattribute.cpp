/*
 * Setters that ignore an equal value; otherwise the new value is stored before the property's own
 * signal and then `changed()` go out.
 */
#include "qdeclarativepathattribute.h"

QDeclarativePathAttribute::QDeclarativePathAttribute(QObject *parent)
    : QDeclarativePathElement(parent)
{
}

void QDeclarativePathAttribute::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    Q_EMIT changed();
}

void QDeclarativePathAttribute::setValue(qreal value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT changed();
}
