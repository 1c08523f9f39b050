#include "observerstate.h"

#include "observermessage.h"

ObserverState::ObserverState(QObject *parent) : QObject(parent) { }

void ObserverState::reset()
{
    m_designMode = false;
    m_toolMode = -1;
    m_paused = false;
    m_speed = 1.0;
    m_onTop = false;
    m_color = QColor();
    m_contextPath.clear();
    m_selection.clear();
    Q_EMIT designModeChanged(false);
    Q_EMIT toolModeChanged(-1);
    Q_EMIT pausedChanged(false);
    Q_EMIT speedChanged(1.0);
    Q_EMIT showOnTopChanged(false);
    Q_EMIT colorChanged(QColor());
    Q_EMIT contextPathChanged({});
}

bool ObserverState::handle(const QByteArray &message)
{
    using P = ObserverProtocol;
    const ObserverMessage m = ObserverMessage::decode(message);
    // A message cut short is not acted on: the window shows only what the observer said.
    if (!m.complete)
        return false;
    switch (m.kind) {
    case P::AnimationSpeedChanged:
        m_speed = m.number;
        Q_EMIT speedChanged(m.number);
        return true;
    case P::ColorChanged:
        m_color = m.color;
        Q_EMIT colorChanged(m.color);
        return true;
    case P::ContextPathUpdated:
        m_contextPath = m.strings;
        Q_EMIT contextPathChanged(m.strings);
        return true;
    case P::CurrentObjectsChanged:
        m_selection = m.ids;
        Q_EMIT selectionReported(m.ids);
        return true;
    case P::Reloaded:
        Q_EMIT reloaded();
        return true;
    case P::SetDesignMode:
        m_designMode = m.flag;
        Q_EMIT designModeChanged(m.flag);
        return true;
    case P::ShowAppOnTop:
        m_onTop = m.flag;
        Q_EMIT showOnTopChanged(m.flag);
        return true;
    case P::AnimationPausedChanged:
        m_paused = m.flag;
        Q_EMIT pausedChanged(m.flag);
        return true;
    case P::ToolChanged:
        m_toolMode = m.value;
        Q_EMIT toolModeChanged(m.value);
        return true;
    default:
        // What only a client sends is not the observer's report.
        return false;
    }
}
