/*
 * Gives the property animation end points typed as QColor, with the storage and the change signals
 * left to the base class.
 */
#ifndef QDECLARATIVECOLORANIMATION_H
#define QDECLARATIVECOLORANIMATION_H

#include "qdeclarativepropertyanimation.h"

#include <QtGui/qcolor.h>

// A property animation between two colors.
class DECLARATIVEHOST_EXPORT QDeclarativeColorAnimation : public QDeclarativePropertyAnimation
{
    Q_OBJECT
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY toChanged)
public:
    explicit QDeclarativeColorAnimation(QObject *parent = nullptr);
    ~QDeclarativeColorAnimation() override;

    // Hides the base's from(), which is not virtual: called through a base pointer, from() returns
    // the variant instead.
    QColor from() const;
    void setFrom(const QColor &from);
    QColor to() const;
    void setTo(const QColor &to);

private:
    Q_DISABLE_COPY(QDeclarativeColorAnimation)
};

#endif // QDECLARATIVECOLORANIMATION_H
