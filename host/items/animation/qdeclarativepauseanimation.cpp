/*
 * Keeps a pause length and passes it on to a QPauseAnimation, which does the waiting.
 */
#include "qdeclarativepauseanimation.h"

#include <QtCore/qpauseanimation.h>
#include <QtQml/qqmlinfo.h>

QDeclarativePauseAnimation::QDeclarativePauseAnimation(QObject *parent)
    : QDeclarativeAbstractAnimation(parent)
{
    // The default member initializer has already run, so the pause starts out with 250 ms.
    setQtAnimation(new QPauseAnimation(m_duration));
}

QDeclarativePauseAnimation::~QDeclarativePauseAnimation() = default;

int QDeclarativePauseAnimation::duration() const
{
    return m_duration;
}

void QDeclarativePauseAnimation::setDuration(int duration)
{
    if (duration < 0) {
        qmlWarning(this) << tr("Cannot set a duration of < 0");
        return;
    }
    if (m_duration == duration)
        return;
    // Stored and passed on before the signal, so that a handler finds both at the new length.
    m_duration = duration;
    if (auto *pause = static_cast<QPauseAnimation *>(qtAnimation()))
        pause->setDuration(duration);
    Q_EMIT durationChanged(duration);
}
