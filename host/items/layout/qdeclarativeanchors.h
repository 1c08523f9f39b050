#ifndef QDECLARATIVEANCHORS_H
#define QDECLARATIVEANCHORS_H

#include "qdeclarativeanchorline.h"

#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtCore/qscopedpointer.h>

class QDeclarativeItem;
class QDeclarativeAnchorsPrivate;

// The `anchors` group of an item: its edges and centre lines tied to those of its parent or of a
// sibling, so that the item moves and resizes with them.
//
// The anchors place the item whenever one of the items they name, or the item itself, changes
// geometry (a position set on an anchored axis does not stick). An anchor to an item that is
// neither the parent nor a sibling, to the item itself, to a line of the other orientation, or one
// that conflicts with those already set, is refused with a warning at the item's place in its
// QML file.
//
// For state changes and animations that move anchors (AnchorChanges, AnchorAnimation):
// - every line, `fill` and `centerIn` has a public setter and resetter; usedAnchors() tells which
//   lines are in use;
// - setSuspended(true) keeps the anchors from moving the item (an animation drives x/y/width/height
//   meanwhile); setSuspended(false) places it again;
// - geometry() is the rectangle (in the parent's coordinates) that the current anchors give the
//   item, without moving it; what the anchors leave free keeps the item's current value. Set the
//   new anchors while suspended, read geometry() as the animation's end, then resume.
class DECLARATIVEHOST_EXPORT QDeclarativeAnchors : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QDeclarativeAnchorLine left READ left WRITE setLeft RESET resetLeft NOTIFY leftChanged)
    Q_PROPERTY(
        QDeclarativeAnchorLine right READ right WRITE setRight RESET resetRight NOTIFY rightChanged)
    Q_PROPERTY(QDeclarativeAnchorLine horizontalCenter READ horizontalCenter WRITE
                   setHorizontalCenter RESET resetHorizontalCenter NOTIFY horizontalCenterChanged)
    Q_PROPERTY(QDeclarativeAnchorLine top READ top WRITE setTop RESET resetTop NOTIFY topChanged)
    Q_PROPERTY(QDeclarativeAnchorLine bottom READ bottom WRITE setBottom RESET resetBottom NOTIFY
                   bottomChanged)
    Q_PROPERTY(QDeclarativeAnchorLine verticalCenter READ verticalCenter WRITE setVerticalCenter
                   RESET resetVerticalCenter NOTIFY verticalCenterChanged)
    Q_PROPERTY(QDeclarativeAnchorLine baseline READ baseline WRITE setBaseline RESET resetBaseline
                   NOTIFY baselineChanged)
    Q_PROPERTY(qreal margins READ margins WRITE setMargins NOTIFY marginsChanged)
    Q_PROPERTY(qreal leftMargin READ leftMargin WRITE setLeftMargin NOTIFY leftMarginChanged)
    Q_PROPERTY(qreal rightMargin READ rightMargin WRITE setRightMargin NOTIFY rightMarginChanged)
    Q_PROPERTY(qreal horizontalCenterOffset READ horizontalCenterOffset WRITE
                   setHorizontalCenterOffset NOTIFY horizontalCenterOffsetChanged)
    Q_PROPERTY(qreal topMargin READ topMargin WRITE setTopMargin NOTIFY topMarginChanged)
    Q_PROPERTY(
        qreal bottomMargin READ bottomMargin WRITE setBottomMargin NOTIFY bottomMarginChanged)
    Q_PROPERTY(qreal verticalCenterOffset READ verticalCenterOffset WRITE setVerticalCenterOffset
                   NOTIFY verticalCenterOffsetChanged)
    Q_PROPERTY(qreal baselineOffset READ baselineOffset WRITE setBaselineOffset NOTIFY
                   baselineOffsetChanged)
    Q_PROPERTY(QDeclarativeItem *fill READ fill WRITE setFill RESET resetFill NOTIFY fillChanged)
    Q_PROPERTY(QDeclarativeItem *centerIn READ centerIn WRITE setCenterIn RESET resetCenterIn NOTIFY
                   centerInChanged)
public:
    enum Anchor {
        NoAnchor = 0,
        LeftAnchor = QDeclarativeAnchorLine::Left,
        RightAnchor = QDeclarativeAnchorLine::Right,
        TopAnchor = QDeclarativeAnchorLine::Top,
        BottomAnchor = QDeclarativeAnchorLine::Bottom,
        HCenterAnchor = QDeclarativeAnchorLine::HCenter,
        VCenterAnchor = QDeclarativeAnchorLine::VCenter,
        BaselineAnchor = QDeclarativeAnchorLine::Baseline,
        Horizontal_Mask = LeftAnchor | RightAnchor | HCenterAnchor,
        Vertical_Mask = TopAnchor | BottomAnchor | VCenterAnchor | BaselineAnchor
    };
    Q_DECLARE_FLAGS(Anchors, Anchor)
    Q_FLAG(Anchors)

    // The anchors of `item`; the item owns them.
    explicit QDeclarativeAnchors(QDeclarativeItem *item);
    ~QDeclarativeAnchors() override;

    QDeclarativeItem *item() const;

    QDeclarativeAnchorLine left() const;
    void setLeft(const QDeclarativeAnchorLine &line);
    void resetLeft();
    QDeclarativeAnchorLine right() const;
    void setRight(const QDeclarativeAnchorLine &line);
    void resetRight();
    QDeclarativeAnchorLine horizontalCenter() const;
    void setHorizontalCenter(const QDeclarativeAnchorLine &line);
    void resetHorizontalCenter();
    QDeclarativeAnchorLine top() const;
    void setTop(const QDeclarativeAnchorLine &line);
    void resetTop();
    QDeclarativeAnchorLine bottom() const;
    void setBottom(const QDeclarativeAnchorLine &line);
    void resetBottom();
    QDeclarativeAnchorLine verticalCenter() const;
    void setVerticalCenter(const QDeclarativeAnchorLine &line);
    void resetVerticalCenter();
    QDeclarativeAnchorLine baseline() const;
    void setBaseline(const QDeclarativeAnchorLine &line);
    void resetBaseline();
    // By line: a convenience for code that moves anchors around (state changes).
    QDeclarativeAnchorLine line(Anchor anchor) const;
    void setLine(Anchor anchor, const QDeclarativeAnchorLine &line);
    void resetLine(Anchor anchor);

    // `margins` applies to each of the four edges whose own margin was never set.
    qreal margins() const;
    void setMargins(qreal margin);
    qreal leftMargin() const;
    void setLeftMargin(qreal margin);
    qreal rightMargin() const;
    void setRightMargin(qreal margin);
    qreal topMargin() const;
    void setTopMargin(qreal margin);
    qreal bottomMargin() const;
    void setBottomMargin(qreal margin);
    qreal horizontalCenterOffset() const;
    void setHorizontalCenterOffset(qreal offset);
    qreal verticalCenterOffset() const;
    void setVerticalCenterOffset(qreal offset);
    qreal baselineOffset() const;
    void setBaselineOffset(qreal offset);

    // Ties all four edges to those of `item` (with the margins).
    QDeclarativeItem *fill() const;
    void setFill(QDeclarativeItem *item);
    void resetFill();
    // Ties both centre lines to those of `item` (with the centre offsets).
    QDeclarativeItem *centerIn() const;
    void setCenterIn(QDeclarativeItem *item);
    void resetCenterIn();

    // The lines in use, `fill` and `centerIn` counting as the lines they tie.
    Anchors usedAnchors() const;

    bool isSuspended() const;
    void setSuspended(bool suspended);
    // Where the anchors would place the item now, in its parent's coordinates.
    QRectF geometry() const;
    // Places the item; called by the item when it is complete.
    void apply();

Q_SIGNALS:
    void leftChanged();
    void rightChanged();
    void horizontalCenterChanged();
    void topChanged();
    void bottomChanged();
    void verticalCenterChanged();
    void baselineChanged();
    void marginsChanged();
    void leftMarginChanged();
    void rightMarginChanged();
    void horizontalCenterOffsetChanged();
    void topMarginChanged();
    void bottomMarginChanged();
    void verticalCenterOffsetChanged();
    void baselineOffsetChanged();
    void fillChanged();
    void centerInChanged();

private:
    Q_DISABLE_COPY(QDeclarativeAnchors)
    friend class QDeclarativeAnchorsPrivate;
    QScopedPointer<QDeclarativeAnchorsPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QDeclarativeAnchors::Anchors)

#endif // QDECLARATIVEANCHORS_H
