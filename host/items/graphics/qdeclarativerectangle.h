/*
 * Declares a rectangle item whose outline and fill can be helper objects. The pen is created with
 * the rectangle and stays the same, while the gradient comes from outside and can be replaced or
 * go away.
 */
#ifndef QDECLARATIVERECTANGLE_H
#define QDECLARATIVERECTANGLE_H

#include "qdeclarativeitem.h"

#include <QtCore/qpointer.h>
#include <QtGui/qcolor.h>

class QDeclarativeGradient;
class QDeclarativePen;

// A filled rectangle, optionally with rounded corners and an outline (`border`). A `gradient`
// fills it instead of `color`; the outline lies inside the item.
class DECLARATIVEHOST_EXPORT QDeclarativeRectangle : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QDeclarativePen *border READ border CONSTANT)
    Q_PROPERTY(
        QDeclarativeGradient *gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
public:
    explicit QDeclarativeRectangle(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeRectangle() override;

    QColor color() const;
    void setColor(const QColor &color);
    qreal radius() const;
    void setRadius(qreal radius);
    // Owned by the rectangle and there from construction on; change the outline through the
    // returned pen.
    QDeclarativePen *border() const;
    QDeclarativeGradient *gradient() const;
    // Null removes the gradient. Ownership is not taken.
    void setGradient(QDeclarativeGradient *gradient);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void gradientChanged();

private:
    Q_DISABLE_COPY(QDeclarativeRectangle)
    QColor m_color = Qt::white;
    // Kept as it was set; the limit to the item's size is applied only while painting, so a later
    // resize can bring the full radius back.
    qreal m_radius = 0;
    QDeclarativePen *m_border;
    // Becomes null by itself when the gradient is deleted elsewhere.
    QPointer<QDeclarativeGradient> m_gradient;
};

#endif // QDECLARATIVERECTANGLE_H
