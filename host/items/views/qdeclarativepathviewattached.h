#ifndef QDECLARATIVEPATHVIEWATTACHED_H
#define QDECLARATIVEPATHVIEWATTACHED_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QDeclarativePathView;
class QQmlOpenMetaObject;
class QQmlOpenMetaObjectType;

// What a PathView tells each of its delegates: `PathView.view`, `PathView.isCurrentItem`,
// `PathView.onPath`, and the value of each of its path's attributes where the delegate stands,
// as a property named after it (`PathView.iconScale`).
class DECLARATIVEHOST_EXPORT QDeclarativePathViewAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativePathView *view READ view CONSTANT)
    Q_PROPERTY(bool isCurrentItem READ isCurrentItem NOTIFY currentItemChanged)
    Q_PROPERTY(bool onPath READ isOnPath NOTIFY pathChanged)
public:
    explicit QDeclarativePathViewAttached(QObject *parent);
    ~QDeclarativePathViewAttached() override;

    QDeclarativePathView *view() const;
    bool isCurrentItem() const { return m_current; }
    bool isOnPath() const { return m_onPath; }

    // Called by the view before the delegate's bindings run, so that they find every
    // attribute the path has.
    void setView(QDeclarativePathView *view, QQmlOpenMetaObjectType *attributes);
    void setCurrentItem(bool current);
    void setOnPath(bool onPath);
    void setAttribute(const QByteArray &name, qreal value);
    QVariant attribute(const QByteArray &name) const;

Q_SIGNALS:
    void currentItemChanged();
    void pathChanged();

private:
    Q_DISABLE_COPY(QDeclarativePathViewAttached)
    QPointer<QDeclarativePathView> m_view;
    QQmlOpenMetaObject *m_attributes = nullptr; // the object owns it
    bool m_current = false;
    bool m_onPath = false;
};

#endif // QDECLARATIVEPATHVIEWATTACHED_H
