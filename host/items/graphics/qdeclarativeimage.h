#ifndef QDECLARATIVEIMAGE_H
#define QDECLARATIVEIMAGE_H

#include "qdeclarativeitem.h"

#include <QtCore/qurl.h>
#include <QtGui/qpixmap.h>

// A picture from a local file or a resource (qrc:), scaled to the item. Its implicit size is the
// picture's size. Other URL schemes are not fetched: the status becomes Error.
class DECLARATIVEHOST_EXPORT QDeclarativeImage : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY sourceSizeChanged)
public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)
    enum FillMode { Stretch, PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit QDeclarativeImage(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeImage() override;

    QUrl source() const;
    void setSource(const QUrl &url);
    Status status() const;
    FillMode fillMode() const;
    void setFillMode(FillMode mode);
    QSize sourceSize() const;
    QPixmap pixmap() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void sourceChanged(const QUrl &source);
    void statusChanged(QDeclarativeImage::Status status);
    void fillModeChanged();
    void sourceSizeChanged();

protected:
    void componentComplete() override;

private:
    void load();

    Q_DISABLE_COPY(QDeclarativeImage)
    QUrl m_source;
    QPixmap m_pixmap;
    Status m_status = Null;
    FillMode m_fillMode = Stretch;
};

#endif // QDECLARATIVEIMAGE_H
