#ifndef COLORPICKERTOOL_H
#define COLORPICKERTOOL_H

#include "abstractliveedittool.h"

#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QPoint;
QT_END_NAMESPACE

// The tool that tells which color the application shows under the pointer: dragging reports
// the color at every move, releasing the button at the release point. The color comes from
// rendering the view, not from the screen.
class ColorPickerTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    ColorPickerTool(EditToolHost *host, QObject *parent);
    ~ColorPickerTool() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void itemsAboutToBeRemoved(const QList<QGraphicsItem *> &items) override;
    void clear() override;
    void selectedItemsChanged(const QList<QGraphicsItem *> &items) override;

    // The last picked color; kept while other tools are active.
    QColor selectedColor() const { return m_selectedColor; }

Q_SIGNALS:
    void selectedColorChanged(const QColor &color);

private:
    void pickColor(const QPoint &pos);

    QColor m_selectedColor = QColor(0, 0, 0);
};

#endif // COLORPICKERTOOL_H
