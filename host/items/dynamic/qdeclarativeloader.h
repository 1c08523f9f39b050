#ifndef QDECLARATIVELOADER_H
#define QDECLARATIVELOADER_H

#include "qdeclarativeitem.h"

#include <QtCore/qscopedpointer.h>
#include <QtCore/qurl.h>

class QQmlComponent;
class QDeclarativeLoaderPrivate;

// Creates one item from a QML file (`source`) or a Component (`sourceComponent`) and shows it
// as its child. Setting another source destroys the item it had; an empty source or an
// undefined sourceComponent leaves the Loader empty. A Loader without a size of its own takes
// its item's size; a Loader given a size (or anchored) gives that size to its item. A remote
// file is fetched in the background, while `status` is Loading and `progress` goes up to 1.
// What fails to load is reported with the failing file's name and line, and `status` is Error.
// Like Qt Quick 1.1's Loader it is a focus scope.
class DECLARATIVEHOST_EXPORT QDeclarativeLoader : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QQmlComponent *sourceComponent READ sourceComponent WRITE setSourceComponent RESET
                   resetSourceComponent NOTIFY sourceChanged)
    Q_PROPERTY(QGraphicsObject *item READ item NOTIFY itemChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)

public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit QDeclarativeLoader(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeLoader() override;

    QUrl source() const;
    void setSource(const QUrl &source);
    QQmlComponent *sourceComponent() const;
    void setSourceComponent(QQmlComponent *component);
    void resetSourceComponent();

    QGraphicsObject *item() const;
    Status status() const;
    qreal progress() const;

Q_SIGNALS:
    void sourceChanged();
    void itemChanged();
    void statusChanged();
    void progressChanged();
    void loaded();

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private Q_SLOTS:
    void _q_componentStatusChanged();
    void _q_componentProgressChanged();
    void _q_itemSizeChanged();
    void _q_itemDestroyed();

private:
    Q_DISABLE_COPY(QDeclarativeLoader)
    friend class QDeclarativeLoaderPrivate;
    QScopedPointer<QDeclarativeLoaderPrivate> d;
};

#endif // QDECLARATIVELOADER_H
