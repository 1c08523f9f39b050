#ifndef QDECLARATIVELISTVIEW_H
#define QDECLARATIVELISTVIEW_H

#include "qdeclarativeitemview.h"
#include "qdeclarativelistviewattached.h"

#include <QtQml/qqml.h>

class QDeclarativeListViewPrivate;
class QDeclarativeViewSection;

// The rows one after the other, down the view (or across it), `spacing` apart. Delegates may
// differ in size: the rows in sight are laid out from their delegates, the rest guessed from
// the average, so that the content size follows the model without a delegate for every row.
// With `section.property` set, a row whose section differs from the one before it gets
// `section.delegate` in front of it.
class DECLARATIVEHOST_EXPORT QDeclarativeListView : public QDeclarativeItemView
{
    Q_OBJECT
    Q_PROPERTY(
        Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal highlightMoveSpeed READ highlightMoveSpeed WRITE setHighlightMoveSpeed NOTIFY
                   highlightMoveSpeedChanged)
    Q_PROPERTY(qreal highlightResizeSpeed READ highlightResizeSpeed WRITE setHighlightResizeSpeed
                   NOTIFY highlightResizeSpeedChanged)
    Q_PROPERTY(int highlightResizeDuration READ highlightResizeDuration WRITE
                   setHighlightResizeDuration NOTIFY highlightResizeDurationChanged)
    Q_PROPERTY(QDeclarativeViewSection *section READ sectionGroup CONSTANT)
    Q_PROPERTY(QString currentSection READ currentSection NOTIFY currentSectionChanged)
    Q_PROPERTY(SnapMode snapMode READ snapMode WRITE setSnapMode NOTIFY snapModeChanged)
public:
    enum Orientation { Horizontal = Qt::Horizontal, Vertical = Qt::Vertical };
    Q_ENUM(Orientation)
    enum SnapMode { NoSnap, SnapToItem, SnapOneItem };
    Q_ENUM(SnapMode)

    explicit QDeclarativeListView(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeListView() override;

    Orientation orientation() const;
    void setOrientation(Orientation orientation);
    qreal spacing() const;
    void setSpacing(qreal spacing);
    qreal highlightMoveSpeed() const;
    void setHighlightMoveSpeed(qreal speed);
    qreal highlightResizeSpeed() const;
    void setHighlightResizeSpeed(qreal speed);
    int highlightResizeDuration() const;
    void setHighlightResizeDuration(int duration);
    QDeclarativeViewSection *sectionGroup() const;
    QString currentSection() const;
    SnapMode snapMode() const;
    void setSnapMode(SnapMode mode);

    static QDeclarativeListViewAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void orientationChanged();
    void spacingChanged();
    void highlightMoveSpeedChanged();
    void highlightResizeSpeedChanged();
    void highlightResizeDurationChanged();
    void currentSectionChanged();
    void snapModeChanged();

private Q_SLOTS:
    void _q_sectionsChanged();

private:
    Q_DISABLE_COPY(QDeclarativeListView)
    friend class QDeclarativeListViewPrivate;
    QDeclarativeListViewPrivate *d_func() const;
};

QML_DECLARE_TYPEINFO(QDeclarativeListView, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVELISTVIEW_H
