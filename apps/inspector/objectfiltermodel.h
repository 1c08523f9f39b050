#ifndef OBJECTFILTERMODEL_H
#define OBJECTFILTERMODEL_H

#include <QtCore/qsortfilterproxymodel.h>

// The object tree narrowed to the objects whose type, QML id, object name or class name holds
// the text (or whose debug id is the number), with the ancestors that lead to them.
class ObjectFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ObjectFilterModel(QObject *parent = nullptr);

    void setFilterText(const QString &text);
    QString filterText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_text;
};

#endif // OBJECTFILTERMODEL_H
