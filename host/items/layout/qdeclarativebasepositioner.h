#ifndef QDECLARATIVEBASEPOSITIONER_H
#define QDECLARATIVEBASEPOSITIONER_H

#include "qdeclarativeitem.h"

#include <QtCore/qlist.h>
#include <QtQml/qqml.h>

class QDeclarativePositionerAttached;
class QDeclarativeBasePositionerPrivate;

// What Row, Column, Grid and Flow share: they place their child items one after the other, in
// the order they were added, `spacing` apart, and take the size of what they placed as their
// implicit size. Children that are hidden or have no width or no height are left out. The
// layout is done again whenever a child is added, removed, resized, shown or hidden.
class DECLARATIVEHOST_EXPORT QDeclarativeBasePositioner : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    // The axes a positioner sets on its children; anchors on those axes fight it.
    enum PositionerType { None = 0x0, Horizontal = 0x1, Vertical = 0x2, Both = 0x3 };

    QDeclarativeBasePositioner(PositionerType type, QDeclarativeItem *parent);
    ~QDeclarativeBasePositioner() override;

    qreal spacing() const;
    void setSpacing(qreal spacing);

    static QDeclarativePositionerAttached *qmlAttachedProperties(QObject *object);

    // Lays the children out again now (once QML has built the positioner); also for a Repeater
    // that changed the order of its delegates, which no item change reports.
    void positionItems();

Q_SIGNALS:
    void spacingChanged();

protected:
    void componentComplete() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Places `items` (those shown, with a size, in order) and returns the size they take.
    virtual QSizeF doPositioning(const QList<QDeclarativeItem *> &items) = 0;
    // The warning for a child whose anchors fight the positioner.
    virtual QString anchorConflictMessage() const = 0;

private:
    Q_DISABLE_COPY(QDeclarativeBasePositioner)
    friend class QDeclarativeBasePositionerPrivate;
    QScopedPointer<QDeclarativeBasePositionerPrivate> d;
};

QML_DECLARE_TYPEINFO(QDeclarativeBasePositioner, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVEBASEPOSITIONER_H
