#ifndef QDECLARATIVEPATHVIEW_H
#define QDECLARATIVEPATHVIEW_H

#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>
#include <QtQml/qqml.h>

class QDeclarativePath;
class QDeclarativePathViewAttached;
class QDeclarativePathViewPrivate;
class QQmlChangeSet;
class QQmlComponent;

// Lays out delegates of a model along a Path, centred on its points, spread evenly by item
// percent (`pathItemCount` at a time when set, else all of them). `offset` (0 to `count`) says
// how far the items have moved along the path. Only the items on the path have delegates; they
// are made and released as the offset changes.
//
// The current item stands at `preferredHighlightBegin` unless `highlightRangeMode` is
// NoHighlightRange. With StrictlyEnforceRange (the default) it is the item there: moving the
// offset changes it, a new current index moves the offset (over `highlightMoveDuration`), and a
// drag ends with an item there; the `highlight` stands at the range. Otherwise the highlight
// moves along the path to each new current item over `highlightMoveDuration`. The delegates
// can be dragged along the path and flicked (on Qt's animation timer, slowing by
// `flickDeceleration`); a press within `dragMargin` of the path starts a drag too.
class DECLARATIVEHOST_EXPORT QDeclarativePathView : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QDeclarativePath *path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QDeclarativeItem *currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(qreal offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(QQmlComponent *highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(QDeclarativeItem *highlightItem READ highlightItem NOTIFY highlightItemChanged)
    Q_PROPERTY(qreal preferredHighlightBegin READ preferredHighlightBegin WRITE
                   setPreferredHighlightBegin NOTIFY preferredHighlightBeginChanged)
    Q_PROPERTY(qreal preferredHighlightEnd READ preferredHighlightEnd WRITE setPreferredHighlightEnd
                   NOTIFY preferredHighlightEndChanged)
    Q_PROPERTY(HighlightRangeMode highlightRangeMode READ highlightRangeMode WRITE
                   setHighlightRangeMode NOTIFY highlightRangeModeChanged)
    Q_PROPERTY(int highlightMoveDuration READ highlightMoveDuration WRITE setHighlightMoveDuration
                   NOTIFY highlightMoveDurationChanged)
    Q_PROPERTY(qreal dragMargin READ dragMargin WRITE setDragMargin NOTIFY dragMarginChanged)
    Q_PROPERTY(qreal flickDeceleration READ flickDeceleration WRITE setFlickDeceleration NOTIFY
                   flickDecelerationChanged)
    Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(bool flicking READ isFlicking NOTIFY flickingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(
        int pathItemCount READ pathItemCount WRITE setPathItemCount NOTIFY pathItemCountChanged)
public:
    enum HighlightRangeMode { NoHighlightRange, ApplyRange, StrictlyEnforceRange };
    Q_ENUM(HighlightRangeMode)

    explicit QDeclarativePathView(QDeclarativeItem *parent = nullptr);
    ~QDeclarativePathView() override;

    QVariant model() const;
    void setModel(const QVariant &model);
    QDeclarativePath *path() const;
    void setPath(QDeclarativePath *path);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QDeclarativeItem *currentItem() const;
    qreal offset() const;
    void setOffset(qreal offset);
    QQmlComponent *highlight() const;
    void setHighlight(QQmlComponent *highlight);
    QDeclarativeItem *highlightItem() const;
    qreal preferredHighlightBegin() const;
    void setPreferredHighlightBegin(qreal begin);
    qreal preferredHighlightEnd() const;
    void setPreferredHighlightEnd(qreal end);
    HighlightRangeMode highlightRangeMode() const;
    void setHighlightRangeMode(HighlightRangeMode mode);
    int highlightMoveDuration() const;
    void setHighlightMoveDuration(int duration);
    qreal dragMargin() const;
    void setDragMargin(qreal margin);
    qreal flickDeceleration() const;
    void setFlickDeceleration(qreal deceleration);
    bool isInteractive() const;
    void setInteractive(bool interactive);
    bool isMoving() const;
    bool isFlicking() const;
    int count() const;
    QQmlComponent *delegate() const;
    void setDelegate(QQmlComponent *delegate);
    // -1 (the default) puts every item on the path.
    int pathItemCount() const;
    void setPathItemCount(int count);

    // The index of the delegate at (`x`, `y`) in the view, or -1.
    Q_INVOKABLE int indexAt(qreal x, qreal y) const;
    Q_INVOKABLE QDeclarativeItem *itemAt(qreal x, qreal y) const;

    static QDeclarativePathViewAttached *qmlAttachedProperties(QObject *object);

public Q_SLOTS:
    void incrementCurrentIndex();
    void decrementCurrentIndex();

Q_SIGNALS:
    void modelChanged();
    void pathChanged();
    void currentIndexChanged();
    void currentItemChanged();
    void offsetChanged();
    void highlightChanged();
    void highlightItemChanged();
    void preferredHighlightBeginChanged();
    void preferredHighlightEndChanged();
    void highlightRangeModeChanged();
    void highlightMoveDurationChanged();
    void dragMarginChanged();
    void flickDecelerationChanged();
    void interactiveChanged();
    void movingChanged();
    void flickingChanged();
    void countChanged();
    void delegateChanged();
    void pathItemCountChanged();
    void movementStarted();
    void movementEnded();
    void flickStarted();
    void flickEnded();

protected:
    void componentComplete() override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private Q_SLOTS:
    void _q_modelUpdated(const QQmlChangeSet &changeSet, bool reset);
    void _q_initItem(int index, QObject *object);
    void _q_pathChanged();

private:
    Q_DISABLE_COPY(QDeclarativePathView)
    friend class QDeclarativePathViewPrivate;
    QScopedPointer<QDeclarativePathViewPrivate> d;
};

QML_DECLARE_TYPEINFO(QDeclarativePathView, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVEPATHVIEW_H
