#include "observerhook.h"

#include "loadfailure.h"
#include "qdeclarativeview.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qmetaobject.h>

#include <cstdio>

namespace {
const char observerClassName[] = "QDeclarativeViewObserver";
}

ObserverHook::ObserverHook(QDeclarativeView *view, bool showToolBox)
    : QObject(view), m_view(view), m_showToolBox(showToolBox)
{
    view->installEventFilter(this);
    attachToNewObservers();
}

bool ObserverHook::eventFilter(QObject *watched, QEvent *event)
{
    // A child being added is not constructed yet: look at it once control is back.
    if (watched == m_view && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &ObserverHook::attachToNewObservers, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ObserverHook::attachToNewObservers()
{
    for (QObject *child : m_view->children()) {
        if (child == m_observer || !child->inherits(observerClassName))
            continue;
        m_observer = child;
        connect(child, SIGNAL(reloadRequested()), this, SLOT(reload()));
        if (m_showToolBox
            && !QMetaObject::invokeMethod(child, "_q_setToolBoxVisible", Q_ARG(bool, true)))
            std::fprintf(stderr, "qmlhost: this observer has no toolbox\n");
    }
}

void ObserverHook::reload()
{
    const QUrl source = m_view->source();
    m_view->setSource(QUrl());
    m_view->engine()->clearComponentCache();
    m_view->setSource(source);
    // The window is empty now; the scene comes back with the next reload of a file that loads.
    printLoadFailure(*m_view, source.toLocalFile());
}
