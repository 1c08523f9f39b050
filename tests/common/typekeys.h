#ifndef TYPEKEYS_H
#define TYPEKEYS_H

#include <QtGui/qkeysequence.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qwidget.h>

// Types `keys` into `widget` as key clicks: plain characters, and key sequences in angle
// brackets ("<Shift+Left>", "<Ctrl+A>"). A '<' without a closing '>' is typed as itself.
inline void typeKeys(QWidget *widget, const QString &keys)
{
    for (int i = 0; i < keys.length(); ++i) {
        const QChar c = keys.at(i);
        const int close = keys.indexOf(QLatin1Char('>'), i);
        if (c == QLatin1Char('<') && close > i + 1) {
            const int combined = QKeySequence(keys.mid(i + 1, close - i - 1))[0];
            QTest::keyClick(widget, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
            i = close;
        } else {
            QTest::keyClick(widget, c.toLatin1());
        }
    }
}

#endif // TYPEKEYS_H
