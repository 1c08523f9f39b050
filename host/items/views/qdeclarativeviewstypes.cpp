/*
 * Registers the scrolling views and their helper types with QML under major version 1: the named
 * types on each call, at the minor version passed in, and the two anonymous helpers on the first
 * call only.
 */
#include "qdeclarativeflickable.h"
#include "qdeclarativeflickablevisiblearea.h"
#include "qdeclarativegridview.h"
#include "qdeclarativelistview.h"
#include "qdeclarativepathview.h"
#include "qdeclarativepathviewattached.h"
#include "qdeclarativeviewsection.h"
#include "qdeclarativeviewstypes_p.h"

#include <QtQml/qqml.h>

void QDeclarativeViewsTypes::registerTypes(const char *uri, int minor)
{
    static bool once = false;
    if (!once) {
        once = true;
        // `visibleArea` is a group, never a type of its own.
        qmlRegisterAnonymousType<QDeclarativeFlickableVisibleArea>(uri, 1);
        // What `ListView.view` and `GridView.view` give their delegates.
        qmlRegisterAnonymousType<QDeclarativeItemView>(uri, 1);
    }
    qmlRegisterType<QDeclarativeFlickable>(uri, 1, minor, "Flickable");
    qmlRegisterType<QDeclarativeListView>(uri, 1, minor, "ListView");
    qmlRegisterType<QDeclarativeGridView>(uri, 1, minor, "GridView");
    // QML may refer to this type by name, but an attempt to create one fails with the message
    // given here.
    qmlRegisterUncreatableType<QDeclarativeViewSection>(
        uri, 1, minor, "ViewSection", tr("ViewSection is the section group of a ListView"));
    qmlRegisterType<QDeclarativePathView>(uri, 1, minor, "PathView");
}
