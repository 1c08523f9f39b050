#ifndef COLORPICKERTOOL_H
#define COLORPICKERTOOL_H

#include "abstractliveedittool.h"

#include <QtGui/qcolor.h>

// The tool that tells which color the application shows under the pointer.
class ColorPickerTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    explicit ColorPickerTool(QDeclarativeViewObserver *observer);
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

Q_SIGNALS:
    void selectedColorChanged(const QColor &color);

private:
    QColor selectedColor = QColor(0, 0, 0);
};

#endif // COLORPICKERTOOL_H
