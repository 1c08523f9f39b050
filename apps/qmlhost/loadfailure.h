#ifndef LOADFAILURE_H
#define LOADFAILURE_H

#include <QtCore/qstring.h>

class QDeclarativeView;

// Says on stderr why the view shows no scene after loading a file: each QML error as
// file:line:column: message, the form editors and IDEs jump to, or that the file has no visual
// root item. The same at startup and at every reload. False when the view shows a scene.
bool printLoadFailure(const QDeclarativeView &view, const QString &file);

#endif // LOADFAILURE_H
