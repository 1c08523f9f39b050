#include "qdeclarativeimagebase.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrunnable.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qpixmapcache.h>
#include <QtQml/qqmlinfo.h>

#include <functional>

namespace {

// The size a picture of `natural` size is decoded at when `requested` is asked for: one given
// side scales the other with it; both given, the picture fits inside. Never larger than it is.
QSize decodedSize(const QSize &natural, const QSize &requested)
{
    if (natural.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return natural;
    QSize size;
    if (requested.width() > 0 && requested.height() > 0)
        size = natural.scaled(requested, Qt::KeepAspectRatio);
    else if (requested.width() > 0)
        size =
            QSize(requested.width(),
                  qMax(1, qRound(qreal(natural.height()) * requested.width() / natural.width())));
    else
        size =
            QSize(qMax(1, qRound(qreal(natural.width()) * requested.height() / natural.height())),
                  requested.height());
    return size.width() < natural.width() ? size : natural;
}

// Reads a picture on whichever thread calls it; the message is empty on success.
QImage readImage(const QString &path, const QUrl &url, const QSize &requested, QString *error)
{
    QImageReader reader(path);
    if (!reader.device() || !reader.device()->open(QIODevice::ReadOnly)) {
        *error = QDeclarativeImageBase::tr("Cannot open: %1").arg(url.toString());
        return QImage();
    }
    const QSize size = decodedSize(reader.size(), requested);
    if (size.isValid() && size != reader.size())
        reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image)) {
        *error = QDeclarativeImageBase::tr("Error decoding: %1: %2")
                     .arg(url.toString(), reader.errorString());
        return QImage();
    }
    return image;
}

QString cacheKey(const QString &path, const QSize &requested)
{
    return QStringLiteral("declarativeimage:%1:%2x%3")
        .arg(path)
        .arg(requested.width())
        .arg(requested.height());
}

// Reads a picture on the pool and hands it back on the application's thread. The item may be
// gone by then: it is followed by a guard that only that thread reads.
class ImageReadJob : public QRunnable
{
public:
    using Done = std::function<void(const QImage &, const QString &)>;
    ImageReadJob(const QString &path, const QUrl &url, const QSize &requested, Done done)
        : m_path(path), m_url(url), m_requested(requested), m_done(std::move(done))
    {
    }

    void run() override
    {
        QString error;
        const QImage image = readImage(m_path, m_url, m_requested, &error);
        // The application object outlives the pool's jobs: it waits for them as it goes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = m_done, image, error] { done(image, error); },
            Qt::QueuedConnection);
    }

private:
    QString m_path;
    QUrl m_url;
    QSize m_requested;
    Done m_done;
};

} // namespace

QDeclarativeImageBase::QDeclarativeImageBase(QDeclarativeItem *parent) : QDeclarativeItem(parent)
{
    setFlag(ItemHasNoContents, false);
}

QDeclarativeImageBase::~QDeclarativeImageBase() = default;

QDeclarativeImageBase::Status QDeclarativeImageBase::status() const
{
    return m_status;
}

qreal QDeclarativeImageBase::progress() const
{
    return m_progress;
}

QUrl QDeclarativeImageBase::source() const
{
    return m_source;
}

void QDeclarativeImageBase::setSource(const QUrl &url)
{
    if (m_source == url)
        return;
    m_source = url;
    Q_EMIT sourceChanged(m_source);
    // While QML sets the properties, wait for the rest (a fill mode, a size) before loading.
    if (isComponentComplete())
        load();
}

bool QDeclarativeImageBase::asynchronous() const
{
    return m_asynchronous;
}

void QDeclarativeImageBase::setAsynchronous(bool asynchronous)
{
    if (m_asynchronous == asynchronous)
        return;
    m_asynchronous = asynchronous;
    Q_EMIT asynchronousChanged();
}

bool QDeclarativeImageBase::cache() const
{
    return m_cache;
}

void QDeclarativeImageBase::setCache(bool cache)
{
    if (m_cache == cache)
        return;
    m_cache = cache;
    Q_EMIT cacheChanged();
}

QSize QDeclarativeImageBase::sourceSize() const
{
    // A size asked for reads back as asked: QML writes `sourceSize.width` by reading the whole
    // size, changing one side and writing it back, and the loaded height must not become a
    // limit nobody set.
    if (m_requestedSize.width() > 0 || m_requestedSize.height() > 0)
        return m_requestedSize.expandedTo(QSize(0, 0));
    return m_pixmap.size();
}

void QDeclarativeImageBase::setSourceSize(const QSize &size)
{
    if (m_requestedSize == size)
        return;
    m_requestedSize = size;
    Q_EMIT sourceSizeChanged();
    if (isComponentComplete() && !m_source.isEmpty())
        load();
}

void QDeclarativeImageBase::resetSourceSize()
{
    setSourceSize(QSize());
}

bool QDeclarativeImageBase::mirror() const
{
    return m_mirror;
}

void QDeclarativeImageBase::setMirror(bool mirror)
{
    if (m_mirror == mirror)
        return;
    m_mirror = mirror;
    update();
    Q_EMIT mirrorChanged();
}

QPixmap QDeclarativeImageBase::pixmap() const
{
    return m_pixmap;
}

QString QDeclarativeImageBase::localPath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return QString();
}

void QDeclarativeImageBase::componentComplete()
{
    QDeclarativeItem::componentComplete();
    if (!m_source.isEmpty())
        load();
}

void QDeclarativeImageBase::load()
{
    loadFile(m_source);
}

void QDeclarativeImageBase::loadFile(const QUrl &url)
{
    const quint64 request = ++m_request;
    m_loading = url;
    if (url.isEmpty()) {
        setPixmap(QPixmap());
        setProgress(0);
        setStatus(Null);
        return;
    }
    const QString path = localPath(url);
    if (path.isEmpty()) {
        finish(
            QPixmap(),
            tr("Cannot open: %1: only local files and resources are loaded").arg(url.toString()));
        return;
    }
    QPixmap cached;
    if (m_cache && QPixmapCache::find(cacheKey(path, m_requestedSize), &cached)) {
        finish(cached, QString());
        return;
    }
    if (!m_asynchronous) {
        QString error;
        const QImage image = readImage(path, url, m_requestedSize, &error);
        _q_loaded(request, image, error);
        return;
    }
    setPixmap(QPixmap());
    setProgress(0);
    setStatus(Loading);
    QPointer<QDeclarativeImageBase> guard(this);
    auto done = [guard, request](const QImage &image, const QString &error) {
        if (guard)
            guard->_q_loaded(request, image, error);
    };
    QThreadPool::globalInstance()->start(new ImageReadJob(path, url, m_requestedSize, done));
}

void QDeclarativeImageBase::_q_loaded(quint64 request, const QImage &image, const QString &error)
{
    // A newer source (or size) was asked for since: that load decides.
    if (request != m_request)
        return;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (error.isEmpty() && m_cache)
        QPixmapCache::insert(cacheKey(localPath(m_loading), m_requestedSize), pixmap);
    finish(pixmap, error);
}

void QDeclarativeImageBase::finish(const QPixmap &pixmap, const QString &error)
{
    if (!error.isEmpty())
        qmlWarning(this) << error;
    setPixmap(error.isEmpty() ? pixmap : QPixmap());
    setProgress(error.isEmpty() ? 1 : 0);
    setStatus(error.isEmpty() ? Ready : Error);
}

void QDeclarativeImageBase::pixmapChange()
{
    setImplicitWidth(m_pixmap.width());
    setImplicitHeight(m_pixmap.height());
}

void QDeclarativeImageBase::setPixmap(const QPixmap &pixmap)
{
    const QSize oldSize = sourceSize();
    m_pixmap = pixmap;
    pixmapChange();
    update();
    if (sourceSize() != oldSize)
        Q_EMIT sourceSizeChanged();
}

void QDeclarativeImageBase::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(m_status);
}

void QDeclarativeImageBase::setProgress(qreal progress)
{
    if (qFuzzyCompare(m_progress + 1, progress + 1))
        return;
    m_progress = progress;
    Q_EMIT progressChanged(m_progress);
}
