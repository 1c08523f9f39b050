#ifndef NEWOBJECTDIALOG_H
#define NEWOBJECTDIALOG_H

#include <QtCore/qtimer.h>
#include <QtWidgets/qdialog.h>

class ErrorLabel;
class QDialogButtonBox;
class QPlainTextEdit;

// Asks for the QML text of a new object, and checks it as it is typed: the program compiles it
// with no word back, so text that does not parse is stopped here, with the place of each error.
class NewObjectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewObjectDialog(const QString &parentTitle, QWidget *parent = nullptr);

    QString qml() const;
    void setQml(const QString &text);
    // The errors of the text as it is now, one "line:column: message" each.
    QStringList errors() const;

    static QString defaultText();

private:
    void check();

    QPlainTextEdit *m_edit;
    ErrorLabel *m_errors;
    QDialogButtonBox *m_buttons;
    QTimer m_delay;
};

#endif // NEWOBJECTDIALOG_H
