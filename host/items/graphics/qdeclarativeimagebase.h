#ifndef QDECLARATIVEIMAGEBASE_H
#define QDECLARATIVEIMAGEBASE_H

#include "qdeclarativeitem.h"

#include <QtCore/qurl.h>
#include <QtGui/qpixmap.h>

class QImage;

// What Image, BorderImage and AnimatedImage share: a picture from a local file or a resource
// (qrc:), loaded at once or, with `asynchronous`, on a worker thread, and kept in a process-wide
// cache unless `cache` is false. `sourceSize` asks for the picture to be decoded at a smaller
// size (its aspect ratio kept, never larger than it is); unset, it reads as the size of what was
// loaded. Other URL schemes are
// not fetched: the status becomes Error, with a warning that says so.
class DECLARATIVEHOST_EXPORT QDeclarativeImageBase : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool asynchronous READ asynchronous WRITE setAsynchronous NOTIFY asynchronousChanged)
    Q_PROPERTY(bool cache READ cache WRITE setCache NOTIFY cacheChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize RESET resetSourceSize NOTIFY
                   sourceSizeChanged)
    Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)
public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit QDeclarativeImageBase(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeImageBase() override;

    Status status() const;
    qreal progress() const;
    QUrl source() const;
    void setSource(const QUrl &url);
    bool asynchronous() const;
    void setAsynchronous(bool asynchronous);
    bool cache() const;
    void setCache(bool cache);
    QSize sourceSize() const;
    void setSourceSize(const QSize &size);
    void resetSourceSize();
    bool mirror() const;
    void setMirror(bool mirror);

    QPixmap pixmap() const;

    // The local path a URL names (a file, or ":/..." for qrc:), empty for anything else.
    static QString localPath(const QUrl &url);

Q_SIGNALS:
    void sourceChanged(const QUrl &source);
    void statusChanged(QDeclarativeImageBase::Status status);
    void progressChanged(qreal progress);
    void asynchronousChanged();
    void cacheChanged();
    void sourceSizeChanged();
    void mirrorChanged();

protected:
    void componentComplete() override;

    // (Re)loads the source, or the file it names when a subclass resolves it differently.
    virtual void load();
    void loadFile(const QUrl &url);
    // Called after the pixmap changed, before the status signals: sizes follow the picture.
    virtual void pixmapChange();
    void setPixmap(const QPixmap &pixmap);
    void setStatus(Status status);
    void setProgress(qreal progress);
    // Ends a load: the picture and Ready, or (with an error, which is printed) none and Error.
    void finish(const QPixmap &pixmap, const QString &error);

private:
    void _q_loaded(quint64 request, const QImage &image, const QString &error);

    Q_DISABLE_COPY(QDeclarativeImageBase)
    QUrl m_source;
    QUrl m_loading; // the file being read, which may differ from the source (.sci)
    QPixmap m_pixmap;
    QSize m_requestedSize;
    Status m_status = Null;
    qreal m_progress = 0;
    quint64 m_request = 0; // the load in flight; older results are dropped
    bool m_asynchronous = false;
    bool m_cache = true;
    bool m_mirror = false;
};

#endif // QDECLARATIVEIMAGEBASE_H
