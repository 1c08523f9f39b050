#ifndef QDECLARATIVETRANSLATE_H
#define QDECLARATIVETRANSLATE_H

#include "declarativehost_global.h"

#include <QtWidgets/qgraphicstransform.h>

// `Translate { x: 10; y: 5 }` in an item's `transform` list: moves the item, after the
// transforms listed before it. Rotation and Scale are Qt's own QGraphicsRotation and
// QGraphicsScale.
class DECLARATIVEHOST_EXPORT QDeclarativeTranslate : public QGraphicsTransform
{
    Q_OBJECT
    Q_PROPERTY(qreal x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(qreal y READ y WRITE setY NOTIFY yChanged)
public:
    explicit QDeclarativeTranslate(QObject *parent = nullptr);
    ~QDeclarativeTranslate() override;

    qreal x() const;
    void setX(qreal x);
    qreal y() const;
    void setY(qreal y);

    void applyTo(QMatrix4x4 *matrix) const override;

Q_SIGNALS:
    void xChanged();
    void yChanged();

private:
    Q_DISABLE_COPY(QDeclarativeTranslate)
    qreal m_x = 0;
    qreal m_y = 0;
};

#endif // QDECLARATIVETRANSLATE_H
