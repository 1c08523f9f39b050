#ifndef DEFERREDREFRESH_H
#define DEFERREDREFRESH_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QGraphicsView;
class QWidget;
QT_END_NAMESPACE

// Runs a refresh once on the next pass of the event loop however often it is asked for in this
// one, and at the latest just before the view's viewport paints. An animation moves an item's x
// and y and its parent's in one frame; the overlays that follow it are brought up to date once,
// and are where their items are in every picture of the view.
class DeferredRefresh : public QObject
{
    Q_OBJECT
public:
    DeferredRefresh(QGraphicsView *view, std::function<void()> refresh, QObject *parent = nullptr);
    ~DeferredRefresh() override;

    // Asks for the refresh; the first request of a pass posts it.
    void request();
    // Runs a requested refresh now (an owner asked for what it shows), else nothing.
    void flush();
    bool isPending() const { return m_pending; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void _q_posted();

private:
    Q_DISABLE_COPY(DeferredRefresh)
    void watchViewport();

    QPointer<QGraphicsView> m_view;
    QPointer<QWidget> m_viewport;
    std::function<void()> m_refresh;
    bool m_pending = false;
    bool m_posted = false;
    bool m_running = false;
};

#endif // DEFERREDREFRESH_H
