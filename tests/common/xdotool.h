#ifndef XDOTOOL_H
#define XDOTOOL_H

#include <QtCore/qstringlist.h>
#include <QtGui/qwindowdefs.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qwidget.h>

// Real input from the window system, as a person gives it: xdotool sends it to the X server,
// which hands it to the window under the pointer or with the focus.
namespace XdoTool {

// Where xdotool is installed, or an empty string.
QString program();

// Why real input cannot be sent here (no X display, another platform than xcb, no xdotool), or
// an empty string when it can.
QString whyUnavailable();

// Runs xdotool with the arguments, each "W" among them standing for the window given; true when
// it ran and succeeded.
bool run(QStringList arguments, WId window = 0);

// Gives the shown `window` the X server's input focus, as the user's click would, and waits until
// Qt has made it the active window; true when it is.
bool focus(QWidget *window);

} // namespace XdoTool

// In initTestCase: skips the suite where real input cannot be sent.
#define XDOTOOL_REQUIRED()                                                                         \
    do {                                                                                           \
        const QString xdotoolMissing = XdoTool::whyUnavailable();                                  \
        if (!xdotoolMissing.isEmpty())                                                             \
            QSKIP(qPrintable(xdotoolMissing));                                                     \
    } while (false)

#endif // XDOTOOL_H
