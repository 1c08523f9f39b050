/*
 * Holds a view's section settings and maps a role value to its section name; a setter given a new
 * value stores it, then emits its own signal followed by sectionsChanged().
 */
#include "qdeclarativeviewsection.h"

#include <QtQml/qqmlcomponent.h>

QDeclarativeViewSection::QDeclarativeViewSection(QObject *parent) : QObject(parent) { }

void QDeclarativeViewSection::setProperty(const QString &property)
{
    if (m_property == property)
        return;
    m_property = property;
    Q_EMIT propertyChanged();
    Q_EMIT sectionsChanged();
}

void QDeclarativeViewSection::setCriteria(SectionCriteria criteria)
{
    if (m_criteria == criteria)
        return;
    m_criteria = criteria;
    Q_EMIT criteriaChanged();
    Q_EMIT sectionsChanged();
}

QQmlComponent *QDeclarativeViewSection::delegate() const
{
    return m_delegate;
}

void QDeclarativeViewSection::setDelegate(QQmlComponent *delegate)
{
    if (m_delegate == delegate)
        return;
    m_delegate = delegate;
    Q_EMIT delegateChanged();
    Q_EMIT sectionsChanged();
}

QString QDeclarativeViewSection::sectionString(const QString &value) const
{
    // "Apple" and "Avocado" both give "A", but "apple" gives "a", since case is kept; an empty
    // value stays empty.
    if (m_criteria == FirstCharacter)
        return value.isEmpty() ? QString() : value.left(1);
    return value;
}
