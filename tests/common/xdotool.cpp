/*
 * Looks up the installed xdotool once and runs it as a child process, blocking until it ends, with
 * the arguments of a call sent to the X server.
 */
#include "xdotool.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

QString XdoTool::program()
{
    // Looked up on the first call and kept, an empty result too, so a later change of PATH goes
    // unnoticed.
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    return path;
}

QString XdoTool::whyUnavailable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("needs an X display (run under xvfb-run)");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs the xcb platform");
    if (program().isEmpty())
        return QStringLiteral("needs xdotool");
    return QString();
}

bool XdoTool::run(QStringList arguments, WId window)
{
    if (program().isEmpty())
        return false;
    // With window 4194310, {windowfocus, --sync, W} becomes {windowfocus, --sync, 4194310}; window
    // 0 leaves a "W" as it is.
    if (window) {
        for (QString &argument : arguments) {
            if (argument == QLatin1String("W"))
                argument = QString::number(window);
        }
    }
    return QProcess::execute(program(), arguments) == 0;
}

bool XdoTool::focus(QWidget *window)
{
    return run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("W")},
               window->winId())
        && QTest::qWaitForWindowActive(window);
}
