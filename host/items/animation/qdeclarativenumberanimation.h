/*
 * Gives the property animation end points typed as qreal, with the storage and the change signals
 * left to the base class.
 */
#ifndef QDECLARATIVENUMBERANIMATION_H
#define QDECLARATIVENUMBERANIMATION_H

#include "qdeclarativepropertyanimation.h"

// A property animation between two numbers.
class DECLARATIVEHOST_EXPORT QDeclarativeNumberAnimation : public QDeclarativePropertyAnimation
{
    Q_OBJECT
    Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY toChanged)
public:
    explicit QDeclarativeNumberAnimation(QObject *parent = nullptr);
    ~QDeclarativeNumberAnimation() override;

    // Hides the base's from(), which returns a variant and can tell an unset value from 0.
    qreal from() const;
    void setFrom(qreal from);
    qreal to() const;
    void setTo(qreal to);

private:
    Q_DISABLE_COPY(QDeclarativeNumberAnimation)
};

#endif // QDECLARATIVENUMBERANIMATION_H
