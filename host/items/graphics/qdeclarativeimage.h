#ifndef QDECLARATIVEIMAGE_H
#define QDECLARATIVEIMAGE_H

#include "qdeclarativeimagebase.h"

// A picture drawn into the item as its fill mode says. Its implicit size is the picture's size;
// with PreserveAspectFit and only one side set, the other side follows the picture's aspect ratio.
class DECLARATIVEHOST_EXPORT QDeclarativeImage : public QDeclarativeImageBase
{
    Q_OBJECT
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedGeometryChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedGeometryChanged)
public:
    enum FillMode {
        Stretch,
        PreserveAspectFit,
        PreserveAspectCrop,
        Tile,
        TileVertically,
        TileHorizontally
    };
    Q_ENUM(FillMode)

    explicit QDeclarativeImage(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeImage() override;

    FillMode fillMode() const;
    void setFillMode(FillMode mode);
    qreal paintedWidth() const;
    qreal paintedHeight() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void fillModeChanged();
    void paintedGeometryChanged();

protected:
    void pixmapChange() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updatePaintedGeometry();

    Q_DISABLE_COPY(QDeclarativeImage)
    FillMode m_fillMode = Stretch;
    QSizeF m_paintedSize;
};

#endif // QDECLARATIVEIMAGE_H
