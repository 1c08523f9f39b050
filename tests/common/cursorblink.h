#ifndef CURSORBLINK_H
#define CURSORBLINK_H

#include "common/typekeys.h"

#include <QtCore/qscopeguard.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstylehints.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qwidget.h>

// Whether `item` paints anything on white: an empty editor paints its cursor alone (which may
// invert what is below it).
inline bool paintsSomething(QGraphicsItem *item)
{
    QImage image(item->boundingRect().size().toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return image != white;
}

// Checks that `editor` (an empty TextInput or TextEdit shown in `view`), once it has active
// focus, blinks its cursor, and shows it again at once on a key, even one that leaves the
// text as it was.
template<typename Editor> void verifyCursorBlinks(QWidget *view, Editor *editor)
{
    // A short flash time keeps the check short.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(300);
    const auto restore = qScopeGuard([hints, flashTime] { hints->setCursorFlashTime(flashTime); });
    editor->forceActiveFocus();
    QVERIFY(editor->isCursorVisible());
    QVERIFY(paintsSomething(editor));
    QTRY_VERIFY(!paintsSomething(editor));
    QTRY_VERIFY(paintsSomething(editor));
    QTRY_VERIFY(!paintsSomething(editor));
    typeKeys(view, QStringLiteral("m<Backspace>"));
    QVERIFY(editor->text().isEmpty());
    QVERIFY(paintsSomething(editor));
}

#endif // CURSORBLINK_H
