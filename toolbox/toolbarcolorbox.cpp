#include "toolbarcolorbox.h"

#include <QtCore/qmimedata.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qdrag.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

namespace {
// A drag starts only once the pointer has left this Manhattan distance around the press.
const int dragDistance = 20;
const int dragImageSize = 24;
} // namespace

ToolBarColorBox::ToolBarColorBox(QWidget *parent)
    : QLabel(parent),
      m_dragStarted(false),
      m_copyColorAction(
          new QAction(QIcon(QStringLiteral(":/qml/images/color-picker-hicontrast.png")),
                      tr("Copy Color"), this))
{
    connect(m_copyColorAction, &QAction::triggered, this, &ToolBarColorBox::copyColorToClipboard);
    setScaledContents(false);
}

void ToolBarColorBox::setColor(const QColor &newColor)
{
    m_color = newColor;
    setPixmap(colorPixmap(width()));
    update();
}

QPixmap ToolBarColorBox::colorPixmap(int size) const
{
    QPixmap pixmap(size, size);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, size, size), QColor(143, 143, 143, 255));
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.setPen(
        QPen(QBrush(QColor(43, 43, 43, 255)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // With the one-pixel pen the outline lands on rows and columns 1 and size - 2.
    painter.drawRect(QRect(1, 1, size - 3, size - 3));
    painter.end();
    return pixmap;
}

void ToolBarColorBox::mousePressEvent(QMouseEvent *event)
{
    m_dragStarted = false;
    m_dragBeginPoint = event->pos();
}

void ToolBarColorBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - m_dragBeginPoint).manhattanLength() <= dragDistance)
        return;
    // One drag per press: the moves that follow a drop belong to the same gesture.
    if (m_dragStarted)
        return;
    m_dragStarted = true;

    auto *drag = new QDrag(this);
    auto *mimeData = new QMimeData;
    mimeData->setText(m_color.name());
    drag->setMimeData(mimeData);
    drag->setPixmap(colorPixmap(dragImageSize));
    // Qt deletes the drag once it is over.
    drag->exec(Qt::MoveAction);
}

void ToolBarColorBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    menu.addAction(m_copyColorAction);
    menu.exec(event->globalPos());
}

void ToolBarColorBox::copyColorToClipboard()
{
    QApplication::clipboard()->setText(m_color.name(), QClipboard::Clipboard);
}
