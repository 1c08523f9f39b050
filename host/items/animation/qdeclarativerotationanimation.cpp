/*
 * Blends one angle into another along a chosen way round. The accessors read and store the base
 * class's end points as reals. interpolated() passes both ends and the current direction to
 * angleAt(), which adds a share of the turn to the start. Since the direction is read at each
 * call, a change during a run shows from the next value on.
 */
#include "qdeclarativerotationanimation.h"

#include <QtCore/qmath.h>

QDeclarativeRotationAnimation::QDeclarativeRotationAnimation(QObject *parent)
    : QDeclarativePropertyAnimation(parent)
{
    setInterpolationType(QMetaType::QReal);
    setDefaultPropertyNames({QStringLiteral("rotation"), QStringLiteral("angle")});
}

QDeclarativeRotationAnimation::~QDeclarativeRotationAnimation() = default;

qreal QDeclarativeRotationAnimation::from() const
{
    return QDeclarativePropertyAnimation::from().toReal();
}

void QDeclarativeRotationAnimation::setFrom(qreal from)
{
    QDeclarativePropertyAnimation::setFrom(from);
}

qreal QDeclarativeRotationAnimation::to() const
{
    return QDeclarativePropertyAnimation::to().toReal();
}

void QDeclarativeRotationAnimation::setTo(qreal to)
{
    QDeclarativePropertyAnimation::setTo(to);
}

QDeclarativeRotationAnimation::RotationDirection QDeclarativeRotationAnimation::direction() const
{
    return m_direction;
}

void QDeclarativeRotationAnimation::setDirection(RotationDirection direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    Q_EMIT directionChanged();
}

qreal QDeclarativeRotationAnimation::angleAt(qreal from, qreal to, RotationDirection direction,
                                             qreal progress)
{
    // The turn may end whole circles away from `to`: 350 to 10 clockwise climbs towards 370, and
    // this makes the last value 10.
    if (progress >= 1)
        return to;
    qreal turn = to - from;
    switch (direction) {
    // Keeps whole circles: 0 to 720 turns twice, where the other directions would reduce it to 0.
    case Numerical:
        break;
    case Clockwise:
        // The turn that ends on `to`'s angle going up: in [0, 360).
        turn = std::fmod(turn, qreal(360));
        // std::fmod() keeps the sign of its first argument: 350 to 10 gives -340, which becomes
        // 20.
        if (turn < 0)
            turn += 360;
        break;
    case Counterclockwise:
        turn = std::fmod(turn, qreal(360));
        // The mirror case, in (-360, 0]: 10 to 350 gives 340, which becomes -20.
        if (turn > 0)
            turn -= 360;
        break;
    case Shortest:
        // In [-180, 180].
        turn = std::fmod(turn, qreal(360));
        // 10 to 350 gives 340, which becomes -20. An exact half turn keeps its sign, so 0 to 180
        // goes up and 180 to 0 goes down.
        if (turn > 180)
            turn -= 360;
        else if (turn < -180)
            turn += 360;
        break;
    }
    return from + turn * progress;
}

QVariant QDeclarativeRotationAnimation::interpolated(const QVariant &from, const QVariant &to,
                                                     qreal progress) const
{
    return angleAt(from.toReal(), to.toReal(), m_direction, progress);
}
