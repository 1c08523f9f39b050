#ifndef QDECLARATIVEPATHELEMENT_H
#define QDECLARATIVEPATHELEMENT_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>

// One element of a Path: a segment, an attribute or a percentage at the point the path has
// reached. It says `changed()` whenever the path it belongs to must be worked out again.
class DECLARATIVEHOST_EXPORT QDeclarativePathElement : public QObject
{
    Q_OBJECT
public:
    explicit QDeclarativePathElement(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY(QDeclarativePathElement)
};

#endif // QDECLARATIVEPATHELEMENT_H
