#ifndef QDECLARATIVEFLICKABLE_H
#define QDECLARATIVEFLICKABLE_H

#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>

class QDeclarativeFlickablePrivate;
class QDeclarativeFlickableVisibleArea;

// A surface whose content can be dragged and flicked.
//
// The children declared in a Flickable go into its `contentItem`, which is moved by
// -contentX/-contentY. A press anywhere in the Flickable (on a child too) is watched: once the
// mouse has gone the drag distance in a direction the Flickable may move, the Flickable takes
// the mouse from the child (unless it is a MouseArea with preventStealing) and drags the
// content; a release while moving fast enough flicks it, the motion slowing down by
// flickDeceleration on Qt's animation timer. Without a drag, the children get their clicks.
class DECLARATIVEHOST_EXPORT QDeclarativeFlickable : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
    Q_PROPERTY(
        qreal contentWidth READ contentWidth WRITE setContentWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(
        qreal contentHeight READ contentHeight WRITE setContentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(QDeclarativeItem *contentItem READ contentItem CONSTANT)
    Q_PROPERTY(BoundsBehavior boundsBehavior READ boundsBehavior WRITE setBoundsBehavior NOTIFY
                   boundsBehaviorChanged)
    Q_PROPERTY(FlickableDirection flickableDirection READ flickableDirection WRITE
                   setFlickableDirection NOTIFY flickableDirectionChanged)
    Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(qreal flickDeceleration READ flickDeceleration WRITE setFlickDeceleration NOTIFY
                   flickDecelerationChanged)
    Q_PROPERTY(qreal maximumFlickVelocity READ maximumFlickVelocity WRITE setMaximumFlickVelocity
                   NOTIFY maximumFlickVelocityChanged)
    Q_PROPERTY(int pressDelay READ pressDelay WRITE setPressDelay NOTIFY pressDelayChanged)
    Q_PROPERTY(qreal horizontalVelocity READ horizontalVelocity NOTIFY horizontalVelocityChanged)
    Q_PROPERTY(qreal verticalVelocity READ verticalVelocity NOTIFY verticalVelocityChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(bool movingHorizontally READ isMovingHorizontally NOTIFY movingHorizontallyChanged)
    Q_PROPERTY(bool movingVertically READ isMovingVertically NOTIFY movingVerticallyChanged)
    Q_PROPERTY(bool flicking READ isFlicking NOTIFY flickingChanged)
    Q_PROPERTY(
        bool flickingHorizontally READ isFlickingHorizontally NOTIFY flickingHorizontallyChanged)
    Q_PROPERTY(bool flickingVertically READ isFlickingVertically NOTIFY flickingVerticallyChanged)
    Q_PROPERTY(bool atXBeginning READ isAtXBeginning NOTIFY isAtBoundaryChanged)
    Q_PROPERTY(bool atXEnd READ isAtXEnd NOTIFY isAtBoundaryChanged)
    Q_PROPERTY(bool atYBeginning READ isAtYBeginning NOTIFY isAtBoundaryChanged)
    Q_PROPERTY(bool atYEnd READ isAtYEnd NOTIFY isAtBoundaryChanged)
    Q_PROPERTY(QDeclarativeFlickableVisibleArea *visibleArea READ visibleArea CONSTANT)
    Q_PROPERTY(QQmlListProperty<QObject> flickableData READ flickableData DESIGNABLE false)
    Q_PROPERTY(QQmlListProperty<QDeclarativeItem> flickableChildren READ flickableChildren
                   DESIGNABLE false)
    Q_CLASSINFO("DefaultProperty", "flickableData")
public:
    enum BoundsBehavior { StopAtBounds, DragOverBounds, DragAndOvershootBounds };
    Q_ENUM(BoundsBehavior)
    enum FlickableDirection {
        AutoFlickDirection,
        HorizontalFlick,
        VerticalFlick,
        HorizontalAndVerticalFlick
    };
    Q_ENUM(FlickableDirection)

    explicit QDeclarativeFlickable(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeFlickable() override;

    qreal contentX() const;
    void setContentX(qreal x);
    qreal contentY() const;
    void setContentY(qreal y);
    // The content's size; until set (or set to -1) it is the Flickable's own size.
    qreal contentWidth() const;
    void setContentWidth(qreal width);
    qreal contentHeight() const;
    void setContentHeight(qreal height);
    QDeclarativeItem *contentItem() const;

    BoundsBehavior boundsBehavior() const;
    void setBoundsBehavior(BoundsBehavior behavior);
    FlickableDirection flickableDirection() const;
    void setFlickableDirection(FlickableDirection direction);
    bool isInteractive() const;
    void setInteractive(bool interactive);
    qreal flickDeceleration() const;
    void setFlickDeceleration(qreal deceleration);
    qreal maximumFlickVelocity() const;
    void setMaximumFlickVelocity(qreal velocity);
    int pressDelay() const;
    void setPressDelay(int delay);

    qreal horizontalVelocity() const;
    qreal verticalVelocity() const;
    bool isMoving() const;
    bool isMovingHorizontally() const;
    bool isMovingVertically() const;
    bool isFlicking() const;
    bool isFlickingHorizontally() const;
    bool isFlickingVertically() const;
    bool isAtXBeginning() const;
    bool isAtXEnd() const;
    bool isAtYBeginning() const;
    bool isAtYEnd() const;
    QDeclarativeFlickableVisibleArea *visibleArea() const;

    QQmlListProperty<QObject> flickableData();
    QQmlListProperty<QDeclarativeItem> flickableChildren();

    // Gives the content a new size, keeping the content point under `center` (in the
    // Flickable's coordinates) where it is.
    Q_INVOKABLE void resizeContent(qreal width, qreal height, const QPointF &center);
    // Moves a content that stands beyond its bounds back to them.
    Q_INVOKABLE void returnToBounds();

Q_SIGNALS:
    void contentXChanged();
    void contentYChanged();
    void contentWidthChanged();
    void contentHeightChanged();
    void boundsBehaviorChanged();
    void flickableDirectionChanged();
    void interactiveChanged();
    void flickDecelerationChanged();
    void maximumFlickVelocityChanged();
    void pressDelayChanged();
    void horizontalVelocityChanged();
    void verticalVelocityChanged();
    void movingChanged();
    void movingHorizontallyChanged();
    void movingVerticallyChanged();
    void flickingChanged();
    void flickingHorizontallyChanged();
    void flickingVerticallyChanged();
    void isAtBoundaryChanged();
    void movementStarted();
    void movementEnded();
    void flickStarted();
    void flickEnded();

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(QDeclarativeFlickable)
    friend class QDeclarativeFlickablePrivate;
    QScopedPointer<QDeclarativeFlickablePrivate> d;
};

#endif // QDECLARATIVEFLICKABLE_H
