#ifndef OBSERVERSTATE_H
#define OBSERVERSTATE_H

#include "observerprotocol.h"

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>
#include <QtGui/qcolor.h>

// What the observer has last reported about itself, from the messages it sends: the window's
// controls show this, never what they last asked for, so that a change made at the
// application's own screen shows here too.
class ObserverState : public QObject
{
    Q_OBJECT
public:
    explicit ObserverState(QObject *parent = nullptr);

    // Takes in one message from the observer; false for bytes that are not one.
    bool handle(const QByteArray &message);
    // Forgets everything (a new connection starts from the observer's greeting).
    void reset();

    bool designMode() const { return m_designMode; }
    int toolMode() const { return m_toolMode; } // an ObserverProtocol::ToolMode, -1 unknown
    bool paused() const { return m_paused; }
    double speed() const { return m_speed; } // slow-down factor
    bool showOnTop() const { return m_onTop; }
    QColor color() const { return m_color; }
    QStringList contextPath() const { return m_contextPath; }
    QVector<qint32> selection() const { return m_selection; }

Q_SIGNALS:
    void designModeChanged(bool on);
    void toolModeChanged(int mode);
    void pausedChanged(bool paused);
    void speedChanged(double factor);
    void showOnTopChanged(bool onTop);
    void colorChanged(const QColor &color);
    void contextPathChanged(const QStringList &path);
    // Every report, also one equal to the last: the application changed its selection.
    void selectionReported(const QVector<qint32> &ids);
    void reloaded();

private:
    // Keeps what the observer reported and tells of it.
    template<typename T, typename Arg>
    bool report(T *field, const T &value, void (ObserverState::*changed)(Arg));

    bool m_designMode = false;
    int m_toolMode = -1;
    bool m_paused = false;
    double m_speed = 1.0;
    bool m_onTop = false;
    QColor m_color;
    QStringList m_contextPath;
    QVector<qint32> m_selection;
};

#endif // OBSERVERSTATE_H
