#include "observerstate.h"

#include <QtCore/qdatastream.h>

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
    QDataStream in(message);
    qint32 kind = -1;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (kind) {
    case P::AnimationSpeedChanged: {
        double factor = 1.0;
        in >> factor;
        if (in.status() != QDataStream::Ok)
            return false;
        m_speed = factor;
        Q_EMIT speedChanged(factor);
        return true;
    }
    case P::ColorChanged: {
        QColor color;
        in >> color;
        if (in.status() != QDataStream::Ok)
            return false;
        m_color = color;
        Q_EMIT colorChanged(color);
        return true;
    }
    case P::ContextPathUpdated: {
        QStringList path;
        in >> path;
        if (in.status() != QDataStream::Ok)
            return false;
        m_contextPath = path;
        Q_EMIT contextPathChanged(path);
        return true;
    }
    case P::CurrentObjectsChanged: {
        qint32 count = 0;
        in >> count;
        QVector<qint32> ids;
        // Never trust a count beyond the bytes present.
        while (count-- > 0 && !in.atEnd()) {
            qint32 id = -1;
            in >> id;
            if (in.status() != QDataStream::Ok)
                return false;
            ids << id;
        }
        m_selection = ids;
        Q_EMIT selectionReported(ids);
        return true;
    }
    case P::Reloaded:
        Q_EMIT reloaded();
        return true;
    case P::SetDesignMode:
    case P::ShowAppOnTop:
    case P::AnimationPausedChanged: {
        bool flag = false;
        in >> flag;
        if (in.status() != QDataStream::Ok)
            return false;
        if (kind == P::SetDesignMode) {
            m_designMode = flag;
            Q_EMIT designModeChanged(flag);
        } else if (kind == P::ShowAppOnTop) {
            m_onTop = flag;
            Q_EMIT showOnTopChanged(flag);
        } else {
            m_paused = flag;
            Q_EMIT pausedChanged(flag);
        }
        return true;
    }
    case P::ToolChanged: {
        qint32 mode = -1;
        in >> mode;
        if (in.status() != QDataStream::Ok)
            return false;
        m_toolMode = mode;
        Q_EMIT toolModeChanged(mode);
        return true;
    }
    default:
        return false;
    }
}
