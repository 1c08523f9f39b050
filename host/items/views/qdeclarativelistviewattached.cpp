/*
 * Keeps a row's section and its neighbours' for bindings to read, signalling just the values that
 * changed.
 */
#include "qdeclarativelistviewattached.h"

QDeclarativeListViewAttached::QDeclarativeListViewAttached(QObject *parent)
    : QDeclarativeItemViewAttached(parent)
{
}

void QDeclarativeListViewAttached::setSections(const QString &previous, const QString &section,
                                               const QString &next)
{
    // Each value is stored and signalled in turn: a sectionChanged handler still reads the old
    // previousSection and nextSection.
    if (m_section != section) {
        m_section = section;
        Q_EMIT sectionChanged();
    }
    if (m_previousSection != previous) {
        m_previousSection = previous;
        Q_EMIT prevSectionChanged();
    }
    if (m_nextSection != next) {
        m_nextSection = next;
        Q_EMIT nextSectionChanged();
    }
}
