/*
 * Decodes the observer's messages into fields and tells listeners of each through a signal.
 * handle() picks the field and signal by message kind and leaves storing and emitting to report();
 * reset() puts the starting values back.
 */
#include "observerstate.h"

#include "observermessage.h"

ObserverState::ObserverState(QObject *parent) : QObject(parent) { }

// Stores before it emits, so a slot that calls the getter already sees the new value. Nothing is
// compared: an equal value is emitted again. Arg is deduced apart from T because some signals take
// a const reference and others a plain value.
template<typename T, typename Arg>
bool ObserverState::report(T *field, const T &value, void (ObserverState::*changed)(Arg))
{
    *field = value;
    Q_EMIT(this->*changed)(value);
    return true;
}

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
    // Emitted once all fields are back, so no slot sees a mix of old and new state.
    // selectionReported stays silent, as no report came in.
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
        return report(&m_speed, m.number, &ObserverState::speedChanged);
    case P::ColorChanged:
        return report(&m_color, m.color, &ObserverState::colorChanged);
    case P::ContextPathUpdated:
        return report(&m_contextPath, m.strings, &ObserverState::contextPathChanged);
    case P::CurrentObjectsChanged:
        return report(&m_selection, m.ids, &ObserverState::selectionReported);
    case P::SetDesignMode:
        return report(&m_designMode, m.flag, &ObserverState::designModeChanged);
    case P::ShowAppOnTop:
        return report(&m_onTop, m.flag, &ObserverState::showOnTopChanged);
    case P::AnimationPausedChanged:
        return report(&m_paused, m.flag, &ObserverState::pausedChanged);
    case P::ToolChanged:
        return report(&m_toolMode, m.value, &ObserverState::toolModeChanged);
    case P::Reloaded:
        Q_EMIT reloaded();
        return true;
    default:
        // What only a client sends is not the observer's report.
        return false;
    }
}
