#ifndef QDECLARATIVEOBJECTOWNER_H
#define QDECLARATIVEOBJECTOWNER_H

#include "declarativehost_global.h"

#include <QtCore/qcoreapplication.h>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// Tells the objects that the runtime makes and destroys by itself: the delegates that a
// Repeater or a view makes for the rows of its model, a Loader's item, and what an element makes
// from a component of its own (a view's header, footer, highlight, sections). Their maker keeps
// them, places them and destroys them once it no longer needs them, so Qt Quick refuses a
// script's destroy() on them; tools that edit the scene leave them to their maker as well.
class DECLARATIVEHOST_EXPORT QDeclarativeObjectOwner
{
    Q_DECLARE_TR_FUNCTIONS(QDeclarativeObjectOwner)
public:
    // The element that made `object` and will destroy it (a Repeater, a view, a VisualDataModel,
    // a Loader), or null for the objects of a file, those a script or a client made, and the top
    // object of a scene.
    static QObject *ownerOf(QObject *object);
    // Why the object is its owner's to destroy, in a sentence fit for a refusal ("it is a
    // delegate that its Repeater makes and destroys with the rows of its model"); empty when
    // it has no owner.
    static QString reason(QObject *object);

    // Makes a parentless delegate, just placed by its view, the QObject child of the element
    // that made it, so that the engine debugger's object tree shows it there, and tells the
    // debugger's clients of it as of every object a component makes. Anything else is left as
    // it is.
    static void adoptDelegate(QObject *object);

private:
    QDeclarativeObjectOwner() = delete;
};

#endif // QDECLARATIVEOBJECTOWNER_H
