#ifndef QDECLARATIVEVIEW_H
#define QDECLARATIVEVIEW_H

#include "declarativehost_global.h"
#include "qdeclarativeengine.h"

#include <QtCore/qscopedpointer.h>
#include <QtCore/qurl.h>
#include <QtWidgets/qgraphicsview.h>

QT_BEGIN_NAMESPACE
class QGraphicsObject;
QT_END_NAMESPACE

class QDeclarativeViewPrivate;

// A graphics view that shows a QML scene of declarative items.
//
// The view has no frame and no scroll bars and aligns its scene to the top left, so that at
// scale 1 viewport and scene coordinates are the same. It registers itself with the observer
// service for as long as it lives.
class DECLARATIVEHOST_EXPORT QDeclarativeView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(ResizeMode resizeMode READ resizeMode WRITE setResizeMode)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource DESIGNABLE true)
public:
    explicit QDeclarativeView(QWidget *parent = nullptr);
    explicit QDeclarativeView(const QUrl &source, QWidget *parent = nullptr);
    ~QDeclarativeView() override;

    enum ResizeMode { SizeViewToRootObject, SizeRootObjectToView };
    Q_ENUM(ResizeMode)
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    QUrl source() const;
    // Loads the file: the status goes to Loading, then to Ready or Error. Local files are done
    // before this returns. Setting the same source again reloads it.
    void setSource(const QUrl &url);

    QDeclarativeEngine *engine() const;
    QDeclarativeContext *rootContext() const;
    QGraphicsObject *rootObject() const;

    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);

    Status status() const;
    QList<QDeclarativeError> errors() const;

    QSize sizeHint() const override;
    QSize initialSize() const;

Q_SIGNALS:
    void sceneResized(QSize size);
    void statusChanged(QDeclarativeView::Status status);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY(QDeclarativeView)
    friend class QDeclarativeViewPrivate;
    QScopedPointer<QDeclarativeViewPrivate> d;
};

Q_DECLARE_METATYPE(QDeclarativeView::Status)

#endif // QDECLARATIVEVIEW_H
