/*
 * Shows a colour as a small framed swatch with its name beside it and a button that copies that
 * name. setColor() is the one place that refreshes the widgets, and the label and the clipboard
 * both take their text from colorName().
 */
#include "colorswatch.h"

#include <QtGui/qclipboard.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qtoolbutton.h>

ColorSwatch::ColorSwatch(QWidget *parent)
    : QWidget(parent),
      m_swatch(new QLabel(this)),
      m_name(new QLabel(this)),
      m_copy(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_swatch);
    layout->addWidget(m_name);
    layout->addWidget(m_copy);
    m_swatch->setObjectName(QStringLiteral("colorSwatch"));
    m_name->setObjectName(QStringLiteral("colorName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_copy->setObjectName(QStringLiteral("copyColor"));
    m_copy->setText(tr("Copy"));
    m_copy->setToolTip(tr("Copy the colour's name to the clipboard"));
    connect(m_copy, &QToolButton::clicked, this, &ColorSwatch::copy);
    // Starts in the "no colour picked" state, with the copy button disabled.
    setColor(QColor());
}

QString ColorSwatch::colorName() const
{
    if (!m_color.isValid())
        return QString();
    // Opaque red gives "#ff0000"; with alpha 128 it gives "#80ff0000", alpha first.
    return m_color.name(m_color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    QPixmap pixmap(22, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
    // The pen draws one pixel beyond the rectangle's width and height, so 21 by 15 keeps the right
    // and bottom edges inside the 22 by 16 pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    p.end();
    m_swatch->setPixmap(pixmap);
    m_name->setText(color.isValid() ? colorName() : tr("no colour picked"));
    m_copy->setEnabled(color.isValid());
    setToolTip(tr("The colour last picked in the application"));
}

void ColorSwatch::copy()
{
    if (m_color.isValid())
        QGuiApplication::clipboard()->setText(colorName());
}
