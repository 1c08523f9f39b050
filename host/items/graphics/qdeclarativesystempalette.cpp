/*
 * Looks colours up in the application's palette on request, and signals when that palette or the
 * chosen group changes.
 */
#include "qdeclarativesystempalette.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qguiapplication.h>

QDeclarativeSystemPalette::QDeclarativeSystemPalette(QObject *parent) : QObject(parent)
{
    // The application is told when its palette changes (a theme switch, setPalette()).
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::paletteChanged, this,
                &QDeclarativeSystemPalette::paletteChanged);
}

QDeclarativeSystemPalette::~QDeclarativeSystemPalette() = default;

void QDeclarativeSystemPalette::setColorGroup(ColorGroup group)
{
    if (m_group == group)
        return;
    m_group = group;
    // Another group can change any of the colours, so this shares the signal of a palette change.
    Q_EMIT paletteChanged();
}

QColor QDeclarativeSystemPalette::color(QPalette::ColorRole role) const
{
    // Read afresh on each call; nothing is cached that could go stale.
    return QGuiApplication::palette().color(QPalette::ColorGroup(m_group), role);
}
