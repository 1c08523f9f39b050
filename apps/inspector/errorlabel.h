#ifndef ERRORLABEL_H
#define ERRORLABEL_H

#include <QtWidgets/qlabel.h>

// A label for what went wrong: dark red, wrapped, and selectable so that it can be copied.
class ErrorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ErrorLabel(QWidget *parent = nullptr);

    // Shows the text, or hides the label when there is none.
    void setError(const QString &text);
};

#endif // ERRORLABEL_H
