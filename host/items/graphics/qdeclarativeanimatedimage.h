#ifndef QDECLARATIVEANIMATEDIMAGE_H
#define QDECLARATIVEANIMATEDIMAGE_H

#include "qdeclarativeimage.h"

class QMovie;

// An Image that plays an animated picture (GIF) frame by frame. It plays as soon as it is loaded
// unless `playing` is false; `paused` holds it on its current frame, which can also be set.
class DECLARATIVEHOST_EXPORT QDeclarativeAnimatedImage : public QDeclarativeImage
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ isPlaying WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ isPaused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(int currentFrame READ currentFrame WRITE setCurrentFrame NOTIFY frameChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameCountChanged)
public:
    explicit QDeclarativeAnimatedImage(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeAnimatedImage() override;

    bool isPlaying() const;
    void setPlaying(bool playing);
    bool isPaused() const;
    void setPaused(bool paused);
    int currentFrame() const;
    void setCurrentFrame(int frame);
    int frameCount() const;

Q_SIGNALS:
    void playingChanged();
    void pausedChanged();
    void frameChanged();
    void frameCountChanged();

protected:
    void load() override;

private:
    void _q_frameChanged();
    void _q_finished();
    void applyPlayState();

    Q_DISABLE_COPY(QDeclarativeAnimatedImage)
    QMovie *m_movie = nullptr;
    bool m_playing = true;
    bool m_paused = false;
    int m_frameCount = 0;
    int m_pendingFrame = -1; // asked for before the movie was there
};

#endif // QDECLARATIVEANIMATEDIMAGE_H
