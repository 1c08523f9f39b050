#ifndef QDECLARATIVELINEEDITOR_P_H
#define QDECLARATIVELINEEDITOR_P_H

#include <QtWidgets/qlineedit.h>

// The editing engine behind a TextInput: a line edit that is never shown. It keeps the text,
// the cursor, the selection and the undo history, and applies validators, input masks and the
// maximum length exactly as line edits do; the TextInput paints and hands it its keys.
class QDeclarativeLineEditor : public QLineEdit
{
    Q_OBJECT
public:
    QDeclarativeLineEditor();
    ~QDeclarativeLineEditor() override;

    void processKey(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
    void processInputMethod(QInputMethodEvent *event) { QLineEdit::inputMethodEvent(event); }

private:
    Q_DISABLE_COPY(QDeclarativeLineEditor)
};

#endif // QDECLARATIVELINEEDITOR_P_H
