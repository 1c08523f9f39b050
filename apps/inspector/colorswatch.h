#ifndef COLORSWATCH_H
#define COLORSWATCH_H

#include <QtGui/qcolor.h>
#include <QtWidgets/qwidget.h>

class QLabel;
class QToolButton;

// The colour last picked in the application: a swatch, its name, and a button that copies the
// name to the clipboard.
class ColorSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // "#rrggbb", or "#aarrggbb" for a colour that is not opaque; empty when none was picked.
    QString colorName() const;

public Q_SLOTS:
    void copy();

private:
    QColor m_color;
    QLabel *m_swatch;
    QLabel *m_name;
    QToolButton *m_copy;
};

#endif // COLORSWATCH_H
