/*
 * Builds a dialog around a text editor and checks its contents with SyntaxErrors. Typing restarts
 * a short timer whose timeout runs the check, which fills the error label and enables or disables
 * the OK button. Text set from code is checked at once.
 */
#include "newobjectdialog.h"

#include "errorlabel.h"
#include "syntaxerrors.h"

#include <QtGui/qfontdatabase.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qpushbutton.h>

NewObjectDialog::NewObjectDialog(const QString &parentTitle, QWidget *parent)
    : QDialog(parent),
      m_edit(new QPlainTextEdit(this)),
      m_errors(new ErrorLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("New Object"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(
        tr("QML text of the object to create under %1. It is compiled on its own, so it keeps "
           "its import lines.")
            .arg(parentTitle),
        this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    m_edit->setObjectName(QStringLiteral("qmlText"));
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edit->setTabChangesFocus(true);
    m_edit->setMinimumSize(420, 180);
    caption->setBuddy(m_edit);
    layout->addWidget(m_edit, 1);
    m_errors->setObjectName(QStringLiteral("qmlErrors"));
    layout->addWidget(m_errors);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("&Create"));
    layout->addWidget(m_buttons);
    // The last keystrokes may still be waiting for the timer, so the text is checked again before
    // the dialog closes; on errors it stays open and shows them.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        check();
        if (errors().isEmpty())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change restarts the 250 ms countdown, so edits at 0, 100 and 200 ms lead to one check
    // at about 450 ms.
    m_delay.setSingleShot(true);
    m_delay.setInterval(250);
    connect(&m_delay, &QTimer::timeout, this, &NewObjectDialog::check);
    connect(m_edit, &QPlainTextEdit::textChanged, &m_delay, qOverload<>(&QTimer::start));
    // Comes after the connections and widgets are in place, since it runs the check that uses
    // them.
    setQml(defaultText());
}

QString NewObjectDialog::defaultText()
{
    return QStringLiteral("import QtQuick 1.1\n\nRectangle {\n    width: 40\n    height: 40\n"
                          "    color: \"green\"\n}\n");
}

QString NewObjectDialog::qml() const
{
    return m_edit->toPlainText();
}

void NewObjectDialog::setQml(const QString &text)
{
    m_edit->setPlainText(text);
    check();
}

QStringList NewObjectDialog::errors() const
{
    return SyntaxErrors::ofDocument(qml());
}

void NewObjectDialog::check()
{
    // Drops a pending timeout, such as the one setPlainText() has just started through
    // textChanged, so the same text isn't checked twice.
    m_delay.stop();
    const QStringList lines = errors();
    m_errors->setError(lines.join(QLatin1Char('\n')));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(lines.isEmpty());
}
