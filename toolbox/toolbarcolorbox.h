#ifndef TOOLBARCOLORBOX_H
#define TOOLBARCOLORBOX_H

#include <QtCore/qpoint.h>
#include <QtGui/qcolor.h>
#include <QtWidgets/qlabel.h>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

// The swatch at the end of the toolbar showing the last picked color. The color can be taken
// away as its name ("#rrggbb"): dragged off the swatch, or copied from its context menu.
class ToolBarColorBox : public QLabel
{
    Q_OBJECT
public:
    explicit ToolBarColorBox(QWidget *parent = nullptr);

    // Shows the color, drawn as wide as the box is now; later resizes keep that swatch.
    void setColor(const QColor &color);
    // A size x size swatch: gray ring, dark outline, the color inside.
    QPixmap colorPixmap(int size) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private Q_SLOTS:
    void copyColorToClipboard();

private:
    Q_DISABLE_COPY(ToolBarColorBox)

    bool m_dragStarted;
    QPoint m_dragBeginPoint;
    QAction *m_copyColorAction;
    QColor m_color;
};

#endif // TOOLBARCOLORBOX_H
