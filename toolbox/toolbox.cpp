#include "toolbox.h"

#include "qmltoolbar.h"

#include <QtCore/qsettings.h>
#include <QtWidgets/qboxlayout.h>

namespace {
const char geometryKey[] = "toolBox/geometry";
} // namespace

class ToolBoxPrivate
{
public:
    explicit ToolBoxPrivate(ToolBox *q)
        : settings(QStringLiteral("Orvanta"), QStringLiteral("Tarnwick"), q)
    {
    }

    QSettings settings;
    QmlToolBar *toolBar = nullptr;
};

ToolBox::ToolBox(QWidget *parent) : QWidget(parent, Qt::Tool), d(new ToolBoxPrivate(this))
{
    d->toolBar = new QmlToolBar;

    // A tool window the user cannot close: it comes and goes with the observer's request.
    setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Qt Quick Toolbox"));

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->toolBar);
    setLayout(layout);

    // Nothing stored, or nothing usable: Qt's default geometry stays.
    restoreGeometry(d->settings.value(QLatin1String(geometryKey), QVariant()).toByteArray());
}

ToolBox::~ToolBox()
{
    d->settings.setValue(QLatin1String(geometryKey), saveGeometry());
}

QmlToolBar *ToolBox::toolBar() const
{
    return d->toolBar;
}
