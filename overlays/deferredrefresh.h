#ifndef DEFERREDREFRESH_H
#define DEFERREDREFRESH_H

#include <QtCore/qobject.h>

#include <functional>

// Runs a refresh once, on the next pass of the event loop, however often it is asked for in this
// one. An animation moves an item's x and y and its parent's in one frame; the overlays that
// follow it are brought up to date once. The refresh is posted at high priority, ahead of the
// scene's own processing of what changed: the scene then takes the overlays' changes with the
// items' in one go, and the view repaints once, with everything in place.
//
// Painting is no time to catch up: what an item paints in a paint event counts as repainted, so
// the place it left would keep its old picture.
class DeferredRefresh : public QObject
{
    Q_OBJECT
public:
    explicit DeferredRefresh(std::function<void()> refresh, QObject *parent = nullptr);
    ~DeferredRefresh() override;

    // Asks for the refresh; the first request of a pass posts it.
    void request();
    // Runs a requested refresh now (an owner is asked for what it shows), else nothing.
    void flush();
    bool isPending() const { return m_pending; }

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY(DeferredRefresh)
    std::function<void()> m_refresh;
    bool m_pending = false;
    bool m_posted = false;
    bool m_running = false;
};

#endif // DEFERREDREFRESH_H
