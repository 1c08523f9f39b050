#ifndef QDECLARATIVEVIEW_P_H
#define QDECLARATIVEVIEW_P_H

#include "qdeclarativeview.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QGraphicsScene;
QT_END_NAMESPACE

class QDeclarativeItem;

class QDeclarativeViewPrivate : public QObject
{
    Q_OBJECT
public:
    explicit QDeclarativeViewPrivate(QDeclarativeView *view);

    // Deletes the root object and the component that made it.
    void clearRoot();
    // Compiles and creates, or waits for a remote component to finish loading.
    void execute();
    void setRootObject(QObject *object);
    void setStatus(QDeclarativeView::Status status);
    void addError(const QString &description);
    // The errors of a component that failed, refused imports told as such.
    void takeErrors(QDeclarativeComponent *failed);
    // The root item's size, or an invalid size when there is no root.
    QSizeF rootSize() const;
    void updateSceneRect();

    QDeclarativeView *q;
    QUrl source;
    QDeclarativeEngine *engine = nullptr;
    QGraphicsScene *scene = nullptr;
    QPointer<QDeclarativeComponent> component;
    QPointer<QGraphicsObject> root;
    QPointer<QDeclarativeItem> declarativeRoot;
    QList<QDeclarativeError> errors;
    QDeclarativeView::ResizeMode resizeMode = QDeclarativeView::SizeViewToRootObject;
    QDeclarativeView::Status status = QDeclarativeView::Null;
    QSize initialSize;

public Q_SLOTS:
    void _q_continueExecute();
    // Follows the root item's size (SizeViewToRootObject) or imposes the view's on it.
    void _q_updateSize();
};

#endif // QDECLARATIVEVIEW_P_H
