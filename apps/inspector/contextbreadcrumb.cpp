/*
 * Rebuilds a row of buttons from a list of context names each time setPath() is called, and
 * reports a click on any but the last as crumbClicked() with its index in that list.
 */
#include "contextbreadcrumb.h"

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qtoolbutton.h>

ContextBreadcrumb::ContextBreadcrumb(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(4, 0, 4, 0);
    m_layout->setSpacing(2);
    setPath({});
}

void ContextBreadcrumb::setPath(const QStringList &path)
{
    m_path = path;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        // Not deleted at once: setPath() may run inside one of the crumbs' own signals.
        if (QWidget *w = item->widget()) {
            // Taking the item out of the layout leaves the widget a visible child until its
            // deferred deletion.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller; the stretch at the end is an item without a
        // widget.
        delete item;
    }
    auto *caption = new QLabel(tr("Context:"), this);
    m_layout->addWidget(caption);
    if (path.isEmpty()) {
        auto *none = new QLabel(tr("(not in design mode)"), this);
        none->setEnabled(false);
        m_layout->addWidget(none);
    }
    for (int i = 0; i < path.size(); ++i) {
        if (i > 0)
            m_layout->addWidget(new QLabel(QStringLiteral("\u203a"), this));
        auto *crumb = new QToolButton(this);
        crumb->setObjectName(QStringLiteral("crumb%1").arg(i));
        crumb->setText(path.at(i));
        crumb->setAutoRaise(true);
        // With three names, crumb 2 is current, and crumbs 0 and 1 emit crumbClicked().
        const bool current = i == path.size() - 1;
        crumb->setCheckable(true);
        crumb->setChecked(current);
        crumb->setToolTip(current ? tr("The context being edited")
                                  : tr("Go back to %1").arg(path.at(i)));
        connect(crumb, &QToolButton::clicked, this, [this, crumb, i, current] {
            // The current crumb stays pressed: there is nowhere to go.
            crumb->setChecked(current);
            if (!current)
                Q_EMIT crumbClicked(i);
        });
        m_layout->addWidget(crumb);
    }
    m_layout->addStretch(1);
}
