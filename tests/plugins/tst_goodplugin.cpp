/*
 * Counts the calls of activate and deactivate, signalling after the increment so that listeners
 * read the new count.
 */
#include "tst_goodplugin.h"

TstGoodPlugin::TstGoodPlugin()
{
    setObjectName(QStringLiteral("TstGoodPlugin"));
}

void TstGoodPlugin::activate()
{
    ++m_activations;
    Q_EMIT activationsChanged();
}

void TstGoodPlugin::deactivate()
{
    ++m_deactivations;
    Q_EMIT deactivationsChanged();
}
