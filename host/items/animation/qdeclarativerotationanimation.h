#ifndef QDECLARATIVEROTATIONANIMATION_H
#define QDECLARATIVEROTATIONANIMATION_H

#include "qdeclarativepropertyanimation.h"

// An animation of an angle in degrees that chooses which way round it turns. With a target
// but no property it turns the target's `rotation` (or an `angle`, as a Rotation has). It
// ends at `to` exactly, whichever way it went.
class DECLARATIVEHOST_EXPORT QDeclarativeRotationAnimation : public QDeclarativePropertyAnimation
{
    Q_OBJECT
    Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(
        RotationDirection direction READ direction WRITE setDirection NOTIFY directionChanged)
public:
    // Numerical: straight from one number to the other (10 to 350 turns 340 degrees
    // clockwise); Clockwise and Counterclockwise: that way round; Shortest: the shorter way.
    enum RotationDirection { Numerical, Shortest, Clockwise, Counterclockwise };
    Q_ENUM(RotationDirection)

    explicit QDeclarativeRotationAnimation(QObject *parent = nullptr);
    ~QDeclarativeRotationAnimation() override;

    qreal from() const;
    void setFrom(qreal from);
    qreal to() const;
    void setTo(qreal to);
    RotationDirection direction() const;
    void setDirection(RotationDirection direction);

    // The angle `progress` of the way from `from` to `to` turning in `direction`.
    static qreal angleAt(qreal from, qreal to, RotationDirection direction, qreal progress);

Q_SIGNALS:
    void directionChanged();

protected:
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;

private:
    Q_DISABLE_COPY(QDeclarativeRotationAnimation)
    RotationDirection m_direction = Numerical;
};

#endif // QDECLARATIVEROTATIONANIMATION_H
