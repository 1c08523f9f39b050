/*
 * Plays a local animated picture through a QMovie and hands each frame's pixmap to the image base
 * class. load() replaces the movie whenever a picture is loaded and passes URLs without a local
 * path to the base class. Playing, paused and the wanted frame can be set while there is no movie:
 * they are stored, and load() applies them once the new one is valid.
 */
#include "qdeclarativeanimatedimage.h"

#include <QtGui/qmovie.h>

QDeclarativeAnimatedImage::QDeclarativeAnimatedImage(QDeclarativeItem *parent)
    : QDeclarativeImage(parent)
{
}

QDeclarativeAnimatedImage::~QDeclarativeAnimatedImage() = default;

bool QDeclarativeAnimatedImage::isPlaying() const
{
    return m_playing;
}

void QDeclarativeAnimatedImage::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    applyPlayState();
    Q_EMIT playingChanged();
}

bool QDeclarativeAnimatedImage::isPaused() const
{
    return m_paused;
}

void QDeclarativeAnimatedImage::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    applyPlayState();
    Q_EMIT pausedChanged();
}

int QDeclarativeAnimatedImage::currentFrame() const
{
    // Without a movie the frame asked for is reported, and -1, which means none was asked for,
    // reads as 0.
    if (!m_movie)
        return qMax(0, m_pendingFrame);
    return m_movie->currentFrameNumber();
}

void QDeclarativeAnimatedImage::setCurrentFrame(int frame)
{
    if (!m_movie) {
        m_pendingFrame = frame;
        return;
    }
    if (frame == m_movie->currentFrameNumber())
        return;
    m_movie->jumpToFrame(frame);
}

int QDeclarativeAnimatedImage::frameCount() const
{
    return m_frameCount;
}

void QDeclarativeAnimatedImage::load()
{
    // The old movie goes first, and its connections with it, so none of its frames can arrive
    // while the next picture loads.
    delete m_movie;
    m_movie = nullptr;
    const QUrl url = source();
    const QString path = localPath(url);
    if (url.isEmpty() || path.isEmpty()) {
        // Nothing, or nothing we fetch: the base says which, as for an Image.
        QDeclarativeImage::load();
        return;
    }
    auto *movie = new QMovie(path, QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        finish(QPixmap(), tr("Error Reading Animated Image File %1").arg(url.toString()));
        return;
    }
    m_movie = movie;
    // Every frame counts as a new picture; QMovie keeps its own clock.
    connect(m_movie, &QMovie::frameChanged, this, &QDeclarativeAnimatedImage::_q_frameChanged);
    connect(m_movie, &QMovie::finished, this, &QDeclarativeAnimatedImage::_q_finished);
    // With each decoded frame kept, looping or jumping back need not decode it again.
    m_movie->setCacheMode(QMovie::CacheAll);
    const int count = m_movie->frameCount();
    if (count != m_frameCount) {
        m_frameCount = count;
        Q_EMIT frameCountChanged();
    }
    // With frame 3 pending the movie starts on 3, with -1 on 0. The request is then cleared, so it
    // holds for one load only.
    m_movie->jumpToFrame(qMax(0, m_pendingFrame));
    m_pendingFrame = -1;
    finish(m_movie->currentPixmap(), QString());
    applyPlayState();
}

void QDeclarativeAnimatedImage::applyPlayState()
{
    if (!m_movie)
        return;
    if (!m_playing) {
        // Stopping rewinds the movie: the next start() begins at the first frame, while a pause
        // keeps the place.
        m_movie->stop();
        return;
    }
    // QMovie ignores a pause while it is not running, so it has to be started before the paused
    // flag is applied.
    if (m_movie->state() == QMovie::NotRunning)
        m_movie->start();
    m_movie->setPaused(m_paused);
}

void QDeclarativeAnimatedImage::_q_frameChanged()
{
    setPixmap(m_movie->currentPixmap());
    Q_EMIT frameChanged();
}

void QDeclarativeAnimatedImage::_q_finished()
{
    // A picture that does not loop ends on its last frame and stops playing.
    if (m_playing) {
        // The flag is set directly because the movie has already ended by itself, so
        // applyPlayState() has nothing to stop.
        m_playing = false;
        Q_EMIT playingChanged();
    }
}
