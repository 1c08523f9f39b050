/*
 * Changes one colour of the label's own palette and ties its visibility to whether there is any
 * text.
 */
#include "errorlabel.h"

ErrorLabel::ErrorLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(170, 0, 0));
    setPalette(red);
}

void ErrorLabel::setError(const QString &text)
{
    setText(text);
    setVisible(!text.isEmpty());
}
