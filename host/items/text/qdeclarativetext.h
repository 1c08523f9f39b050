#ifndef QDECLARATIVETEXT_H
#define QDECLARATIVETEXT_H

#include "qdeclarativeitem.h"

#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

// Plain text in one font and color. Lines are separated by "\n"; the implicit size is that of
// the text, so an item without width/height is exactly as large as what it shows.
class DECLARATIVEHOST_EXPORT QDeclarativeText : public QDeclarativeItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedGeometryChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedGeometryChanged)
public:
    explicit QDeclarativeText(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeText() override;

    QString text() const;
    void setText(const QString &text);
    QColor color() const;
    void setColor(const QColor &color);
    QFont font() const;
    void setFont(const QFont &font);

    qreal paintedWidth() const;
    qreal paintedHeight() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

Q_SIGNALS:
    void textChanged(const QString &text);
    void colorChanged(const QColor &color);
    void fontChanged(const QFont &font);
    void paintedGeometryChanged();

private:
    void updateLayout();

    Q_DISABLE_COPY(QDeclarativeText)
    QString m_text;
    QColor m_color = Qt::black;
    QFont m_font;
    QSizeF m_paintedSize;
};

#endif // QDECLARATIVETEXT_H
