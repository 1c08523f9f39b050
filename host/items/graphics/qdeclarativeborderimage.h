#ifndef QDECLARATIVEBORDERIMAGE_H
#define QDECLARATIVEBORDERIMAGE_H

#include "qdeclarativeimagebase.h"

class QDeclarativeScaleGrid;

// A picture cut in nine by `border`: the corners drawn as they are, the edges and the middle
// stretched, repeated or repeated in whole tiles (Round) to fill the item. A source ending in
// ".sci" is a small text file giving the borders, the tile modes and the picture to use.
class DECLARATIVEHOST_EXPORT QDeclarativeBorderImage : public QDeclarativeImageBase
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeScaleGrid *border READ border CONSTANT)
    Q_PROPERTY(TileMode horizontalTileMode READ horizontalTileMode WRITE setHorizontalTileMode
                   NOTIFY horizontalTileModeChanged)
    Q_PROPERTY(TileMode verticalTileMode READ verticalTileMode WRITE setVerticalTileMode NOTIFY
                   verticalTileModeChanged)
public:
    enum TileMode { Stretch = Qt::StretchTile, Repeat = Qt::RepeatTile, Round = Qt::RoundTile };
    Q_ENUM(TileMode)

    explicit QDeclarativeBorderImage(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeBorderImage() override;

    QDeclarativeScaleGrid *border() const;
    TileMode horizontalTileMode() const;
    void setHorizontalTileMode(TileMode mode);
    TileMode verticalTileMode() const;
    void setVerticalTileMode(TileMode mode);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void horizontalTileModeChanged();
    void verticalTileModeChanged();

protected:
    void load() override;

private:
    bool readGridFile(const QUrl &url, QUrl *picture, QString *error);

    Q_DISABLE_COPY(QDeclarativeBorderImage)
    QDeclarativeScaleGrid *m_border;
    TileMode m_horizontalTileMode = Stretch;
    TileMode m_verticalTileMode = Stretch;
};

#endif // QDECLARATIVEBORDERIMAGE_H
