#ifndef QDECLARATIVEGRIDVIEW_H
#define QDECLARATIVEGRIDVIEW_H

#include "qdeclarativeitemview.h"
#include "qdeclarativeitemviewattached.h"

#include <QtQml/qqml.h>

class QDeclarativeGridViewPrivate;

// The rows in cells of `cellWidth` × `cellHeight`: left to right in lines that follow each
// other down the view (or top to bottom in columns across it), as many to a line as the view's
// breadth holds.
class DECLARATIVEHOST_EXPORT QDeclarativeGridView : public QDeclarativeItemView
{
    Q_OBJECT
    Q_PROPERTY(Flow flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY cellWidthChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight WRITE setCellHeight NOTIFY cellHeightChanged)
    Q_PROPERTY(SnapMode snapMode READ snapMode WRITE setSnapMode NOTIFY snapModeChanged)
public:
    enum Flow { LeftToRight, TopToBottom };
    Q_ENUM(Flow)
    enum SnapMode { NoSnap, SnapToRow, SnapOneRow };
    Q_ENUM(SnapMode)

    explicit QDeclarativeGridView(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeGridView() override;

    Flow flow() const;
    void setFlow(Flow flow);
    qreal cellWidth() const;
    void setCellWidth(qreal width);
    qreal cellHeight() const;
    void setCellHeight(qreal height);
    SnapMode snapMode() const;
    void setSnapMode(SnapMode mode);

    static QDeclarativeItemViewAttached *qmlAttachedProperties(QObject *object);

public Q_SLOTS:
    void moveCurrentIndexUp();
    void moveCurrentIndexDown();
    void moveCurrentIndexLeft();
    void moveCurrentIndexRight();

Q_SIGNALS:
    void flowChanged();
    void cellWidthChanged();
    void cellHeightChanged();
    void snapModeChanged();

private:
    Q_DISABLE_COPY(QDeclarativeGridView)
    friend class QDeclarativeGridViewPrivate;
    QDeclarativeGridViewPrivate *d_func() const;
};

QML_DECLARE_TYPEINFO(QDeclarativeGridView, QML_HAS_ATTACHED_PROPERTIES)

#endif // QDECLARATIVEGRIDVIEW_H
