/*
 * Appends a straight line from the painter path's current position to the inherited end point.
 */
#include "qdeclarativepathline.h"

#include <QtGui/qpainterpath.h>

QDeclarativePathLine::QDeclarativePathLine(QObject *parent) : QDeclarativeCurve(parent) { }

void QDeclarativePathLine::addToPath(QPainterPath &path) const
{
    path.lineTo(x(), y());
}
