#ifndef QDECLARATIVEFLIPABLE_H
#define QDECLARATIVEFLIPABLE_H

#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>

class QDeclarativeFlipablePrivate;

// An item with two faces: `front` shows while the item's own transform (its rotation, scale
// and `transform` list) keeps it facing the viewer, `back` once that transform turns it over,
// as a Rotation about the y axis past 90 degrees does. `side` says which; the face not showing
// is hidden, and the back is mirrored so that it reads the right way round when shown.
class DECLARATIVEHOST_EXPORT QDeclarativeFlipable : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeItem *front READ front WRITE setFront NOTIFY frontChanged)
    Q_PROPERTY(QDeclarativeItem *back READ back WRITE setBack NOTIFY backChanged)
    Q_PROPERTY(Side side READ side NOTIFY sideChanged)
public:
    enum Side { Front, Back };
    Q_ENUM(Side)

    explicit QDeclarativeFlipable(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeFlipable() override;

    // Each face is set once.
    QDeclarativeItem *front() const;
    void setFront(QDeclarativeItem *front);
    QDeclarativeItem *back() const;
    void setBack(QDeclarativeItem *back);
    Side side() const;

Q_SIGNALS:
    void frontChanged();
    void backChanged();
    void sideChanged();

protected:
    void componentComplete() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private Q_SLOTS:
    void _q_updateSide();

private:
    Q_DISABLE_COPY(QDeclarativeFlipable)
    friend class QDeclarativeFlipablePrivate;
    QScopedPointer<QDeclarativeFlipablePrivate> d;
};

#endif // QDECLARATIVEFLIPABLE_H
