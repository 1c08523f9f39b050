/*
 * Needs no state beyond the inherited end point, so it only has to say how that point extends a
 * painter path.
 */
#ifndef QDECLARATIVEPATHLINE_H
#define QDECLARATIVEPATHLINE_H

#include "qdeclarativecurve.h"

// A straight segment to (`x`, `y`).
class DECLARATIVEHOST_EXPORT QDeclarativePathLine : public QDeclarativeCurve
{
    Q_OBJECT
public:
    explicit QDeclarativePathLine(QObject *parent = nullptr);

    void addToPath(QPainterPath &path) const override;

private:
    Q_DISABLE_COPY(QDeclarativePathLine)
};

#endif // QDECLARATIVEPATHLINE_H
