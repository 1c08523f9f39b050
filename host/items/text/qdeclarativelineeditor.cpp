#include "qdeclarativelineeditor_p.h"

QDeclarativeLineEditor::QDeclarativeLineEditor()
{
    // Never a window of its own, never in the focus chain of one.
    setAttribute(Qt::WA_DontShowOnScreen);
    setFocusPolicy(Qt::NoFocus);
    setFrame(false);
}

QDeclarativeLineEditor::~QDeclarativeLineEditor() = default;
