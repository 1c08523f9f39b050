#ifndef VIEWBOUNDS_H
#define VIEWBOUNDS_H

#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QGraphicsView;
QT_END_NAMESPACE

// Keeps what the overlays draw at the border of the view in sight.
namespace ViewBounds {

// The rectangle with its edges pulled inside the view, so that frames at the border stay
// visible: edges within a pixel or two of the border move onto its first visible pixel.
QRectF clamp(const QGraphicsView *view, const QRectF &rect);

} // namespace ViewBounds

#endif // VIEWBOUNDS_H
