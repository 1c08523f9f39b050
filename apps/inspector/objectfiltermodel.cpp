/*
 * Filters the object tree by one trimmed text, matched without regard to case; an empty text lets
 * every row through.
 */
#include "objectfiltermodel.h"

#include "objecttreemodel.h"

ObjectFilterModel::ObjectFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Keeps the parents of a matching row even when they don't match, as filterAcceptsRow() judges
    // each row alone.
    setRecursiveFilteringEnabled(true);
    setDynamicSortFilter(true);
}

void ObjectFilterModel::setFilterText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    invalidateFilter();
}

bool ObjectFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    const QModelIndex i = sourceModel()->index(sourceRow, 0, sourceParent);
    bool isNumber = false;
    const int number = m_text.toInt(&isNumber);
    // A number must equal the whole debug id, so "12" finds 12 but not 120; otherwise it is still
    // searched for as text below.
    if (isNumber && i.data(ObjectTreeModel::DebugIdRole).toInt() == number)
        return true;
    const auto has = [&](const QVariant &v) {
        return v.toString().contains(m_text, Qt::CaseInsensitive);
    };
    return has(i.data()) || has(i.siblingAtColumn(ObjectTreeModel::IdColumn).data())
        || has(i.siblingAtColumn(ObjectTreeModel::NameColumn).data())
        || has(i.data(ObjectTreeModel::ClassNameRole));
}
