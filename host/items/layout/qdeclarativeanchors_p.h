#ifndef QDECLARATIVEANCHORS_P_H
#define QDECLARATIVEANCHORS_P_H

#include "qdeclarativeanchors.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>

class QDeclarativeAnchorsPrivate
{
public:
    enum { LineCount = 7 };

    struct Line
    {
        QPointer<QDeclarativeItem> item;
        QDeclarativeAnchorLine::AnchorLine line = QDeclarativeAnchorLine::Invalid;
    };

    QDeclarativeAnchorsPrivate(QDeclarativeAnchors *anchors, QDeclarativeItem *item)
        : q(anchors), item(item)
    {
    }

    static int indexOf(QDeclarativeAnchors::Anchor anchor);
    void emitLineChanged(QDeclarativeAnchors::Anchor anchor);

    // Checks a new anchor and says why it is refused at the item's place in its file.
    bool checkItem(const QDeclarativeItem *target) const;
    bool checkLine(QDeclarativeAnchors::Anchor anchor, const QDeclarativeAnchorLine &line) const;
    bool checkCombination(QDeclarativeAnchors::Anchors used) const;
    // Parent or sibling now (the item may have moved to another parent since).
    bool isReachable(const QDeclarativeItem *target) const;
    QDeclarativeAnchors::Anchors individualAnchors() const;

    // Where a line of `target` lies in the coordinates of the item's parent.
    qreal position(const QDeclarativeItem *target, QDeclarativeAnchorLine::AnchorLine line) const;
    void computeHorizontal(qreal *x, qreal *width) const;
    void computeVertical(qreal *y, qreal *height) const;

    void connectTargets();
    void updateHorizontal();
    void updateVertical();
    void targetChanged(Qt::Orientation orientation);
    void itemChanged(Qt::Orientation orientation);

    QDeclarativeAnchors *q;
    QDeclarativeItem *item;
    Line lines[LineCount];
    QPointer<QDeclarativeItem> fill;
    QPointer<QDeclarativeItem> centerIn;
    qreal margins = 0;
    qreal leftMargin = 0;
    qreal rightMargin = 0;
    qreal topMargin = 0;
    qreal bottomMargin = 0;
    qreal horizontalCenterOffset = 0;
    qreal verticalCenterOffset = 0;
    qreal baselineOffset = 0;
    bool leftMarginSet = false;
    bool rightMarginSet = false;
    bool topMarginSet = false;
    bool bottomMarginSet = false;
    bool suspended = false;
    // Set while the anchors move the item along one axis: the item's own change signals are
    // then expected, a change of a target is a loop.
    bool updatingHorizontal = false;
    bool updatingVertical = false;
    QVector<QMetaObject::Connection> targetConnections;
};

#endif // QDECLARATIVEANCHORS_P_H
