#ifndef TOOLBOXWIRING_H
#define TOOLBOXWIRING_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QObject;
class QWidget;
QT_END_NAMESPACE
class QDeclarativeViewObserver;
class ToolBox;

// Creates the observer's toolbox as a child window of the view and wires its toolbar to the
// observer both ways: the observer's changes reach the toolbar's public slots, the toolbar's
// requests reach the observer's public slots and, for the tools and applying changes, the slots of
// its private object. Call it once per observer; every call makes a new window with its own
// connections.
ToolBox *createObserverToolBox(QDeclarativeViewObserver *observer, QObject *privateObject,
                               QWidget *parentView);

// Makes createObserverToolBox() the toolbox of every observer of the process, the one it shows
// when asked to.
void useObserverToolBox();

#endif // TOOLBOXWIRING_H
