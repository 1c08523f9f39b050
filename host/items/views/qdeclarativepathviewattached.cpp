/*
 * Keeps the state a path view publishes to one delegate: two flags that signal only on a real
 * change, and named values in an open meta-object, which setView() must create before
 * setAttribute() can store anything.
 */
#include "qdeclarativepathviewattached.h"
#include "qdeclarativepathview.h"

#include <private/qqmlopenmetaobject_p.h>

QDeclarativePathViewAttached::QDeclarativePathViewAttached(QObject *parent) : QObject(parent) { }

QDeclarativePathViewAttached::~QDeclarativePathViewAttached() = default;

QDeclarativePathView *QDeclarativePathViewAttached::view() const
{
    return m_view;
}

void QDeclarativePathViewAttached::setView(QDeclarativePathView *view,
                                           QQmlOpenMetaObjectType *attributes)
{
    m_view = view;
    // Built once: a later call with another type changes only the view, while a null type leaves
    // the attributes open for a later call.
    if (m_attributes || !attributes)
        return;
    m_attributes = new QQmlOpenMetaObject(this, attributes);
    // The engine learns the attribute properties only from a cached meta-object.
    m_attributes->setCached(true);
}

void QDeclarativePathViewAttached::setCurrentItem(bool current)
{
    if (m_current == current)
        return;
    // Stored before the signal, so bindings that re-read the flag get the new value.
    m_current = current;
    Q_EMIT currentItemChanged();
}

void QDeclarativePathViewAttached::setOnPath(bool onPath)
{
    if (m_onPath == onPath)
        return;
    m_onPath = onPath;
    Q_EMIT pathChanged();
}

void QDeclarativePathViewAttached::setAttribute(const QByteArray &name, qreal value)
{
    if (m_attributes)
        m_attributes->setValue(name, value);
}

QVariant QDeclarativePathViewAttached::attribute(const QByteArray &name) const
{
    return m_attributes ? m_attributes->value(name) : QVariant();
}
