#ifndef QDECLARATIVEITEMVIEW_H
#define QDECLARATIVEITEMVIEW_H

#include "qdeclarativeflickable.h"

class QQmlChangeSet;
class QQmlComponent;
class QDeclarativeItemViewPrivate;

// What ListView and GridView share: a Flickable that shows one delegate item for each model
// row, but makes them only for the rows in sight (plus `cacheBuffer` pixels either side) and
// gives them back to the model as they scroll away, so that a model of any length costs a
// screen of delegates. It keeps the current row and its item, a highlight that follows it on the
// animation timer, an optional header and footer, and follows the model's changes live. How the
// rows are laid out along the view is the subclass's.
class DECLARATIVEHOST_EXPORT QDeclarativeItemView : public QDeclarativeFlickable
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QDeclarativeItem *currentItem READ currentItem NOTIFY currentIndexChanged)
    Q_PROPERTY(QQmlComponent *highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(QDeclarativeItem *highlightItem READ highlightItem NOTIFY highlightItemChanged)
    Q_PROPERTY(bool highlightFollowsCurrentItem READ highlightFollowsCurrentItem WRITE
                   setHighlightFollowsCurrentItem NOTIFY highlightFollowsCurrentItemChanged)
    Q_PROPERTY(int highlightMoveDuration READ highlightMoveDuration WRITE setHighlightMoveDuration
                   NOTIFY highlightMoveDurationChanged)
    Q_PROPERTY(HighlightRangeMode highlightRangeMode READ highlightRangeMode WRITE
                   setHighlightRangeMode NOTIFY highlightRangeModeChanged)
    Q_PROPERTY(qreal preferredHighlightBegin READ preferredHighlightBegin WRITE
                   setPreferredHighlightBegin NOTIFY preferredHighlightBeginChanged)
    Q_PROPERTY(qreal preferredHighlightEnd READ preferredHighlightEnd WRITE setPreferredHighlightEnd
                   NOTIFY preferredHighlightEndChanged)
    Q_PROPERTY(bool keyNavigationWraps READ isWrapEnabled WRITE setWrapEnabled NOTIFY
                   keyNavigationWrapsChanged)
    Q_PROPERTY(int cacheBuffer READ cacheBuffer WRITE setCacheBuffer NOTIFY cacheBufferChanged)
    Q_PROPERTY(QQmlComponent *header READ header WRITE setHeader NOTIFY headerChanged)
    Q_PROPERTY(QQmlComponent *footer READ footer WRITE setFooter NOTIFY footerChanged)

public:
    enum HighlightRangeMode { NoHighlightRange, ApplyRange, StrictlyEnforceRange };
    Q_ENUM(HighlightRangeMode)
    enum PositionMode { Beginning, Center, End, Visible, Contain };
    Q_ENUM(PositionMode)

    ~QDeclarativeItemView() override;

    QVariant model() const;
    void setModel(const QVariant &model);
    QQmlComponent *delegate() const;
    void setDelegate(QQmlComponent *delegate);
    int count() const;

    int currentIndex() const;
    void setCurrentIndex(int index);
    QDeclarativeItem *currentItem() const;

    QQmlComponent *highlight() const;
    void setHighlight(QQmlComponent *highlight);
    QDeclarativeItem *highlightItem() const;
    bool highlightFollowsCurrentItem() const;
    void setHighlightFollowsCurrentItem(bool follows);
    int highlightMoveDuration() const;
    void setHighlightMoveDuration(int duration);
    HighlightRangeMode highlightRangeMode() const;
    void setHighlightRangeMode(HighlightRangeMode mode);
    qreal preferredHighlightBegin() const;
    void setPreferredHighlightBegin(qreal begin);
    qreal preferredHighlightEnd() const;
    void setPreferredHighlightEnd(qreal end);

    bool isWrapEnabled() const;
    void setWrapEnabled(bool wraps);
    int cacheBuffer() const;
    void setCacheBuffer(int buffer);

    QQmlComponent *header() const;
    void setHeader(QQmlComponent *header);
    QQmlComponent *footer() const;
    void setFooter(QQmlComponent *footer);

    // The index of the delegate made for the content point (x, y); -1 where there is none.
    Q_INVOKABLE int indexAt(qreal x, qreal y) const;
    // Scrolls the view so that row `index` stands where `mode` says.
    Q_INVOKABLE void positionViewAtIndex(int index, int mode);
    Q_INVOKABLE void positionViewAtBeginning();
    Q_INVOKABLE void positionViewAtEnd();

public Q_SLOTS:
    void incrementCurrentIndex();
    void decrementCurrentIndex();

Q_SIGNALS:
    void modelChanged();
    void delegateChanged();
    void countChanged();
    void currentIndexChanged();
    void highlightChanged();
    void highlightItemChanged();
    void highlightFollowsCurrentItemChanged();
    void highlightMoveDurationChanged();
    void highlightRangeModeChanged();
    void preferredHighlightBeginChanged();
    void preferredHighlightEndChanged();
    void keyNavigationWrapsChanged();
    void cacheBufferChanged();
    void headerChanged();
    void footerChanged();

protected:
    QDeclarativeItemView(QDeclarativeItemViewPrivate &dd, QDeclarativeItem *parent);

    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void keyPressEvent(QKeyEvent *event) override;

    QScopedPointer<QDeclarativeItemViewPrivate> d_view;

private Q_SLOTS:
    void _q_modelUpdated(const QQmlChangeSet &changeSet, bool reset);
    void _q_initItem(int index, QObject *object);
    void _q_positionChanged();
    void _q_itemGeometryChanged();
    void _q_delayRemoveChanged();

private:
    Q_DISABLE_COPY(QDeclarativeItemView)
    friend class QDeclarativeItemViewPrivate;
};

#endif // QDECLARATIVEITEMVIEW_H
