#ifndef OBJECTTREEMODEL_H
#define OBJECTTREEMODEL_H

#include "enginedebugger.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>

#include <memory>
#include <vector>

// The program's live objects as a tree: type, QML id, object name and debug id. A new tree from
// the engine debugger is merged into the one shown, row by row, so that what is expanded,
// selected and current stays so for the objects that are still there. The runtime's internal
// helpers are left out unless asked for; what they hold moves up to their parent.
class ObjectTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { TypeColumn, IdColumn, NameColumn, DebugIdColumn, ColumnCount };
    enum Role {
        DebugIdRole = Qt::UserRole + 1, // qint32
        InternalRole, // bool
        ClassNameRole, // the class name as the engine gives it
    };

    explicit ObjectTreeModel(QObject *parent = nullptr);
    ~ObjectTreeModel() override;

    void setObjects(const QList<EngineDebugger::Node> &roots);
    void clear();

    bool showsInternal() const { return m_showInternal; }
    void setShowInternal(bool show);

    QModelIndex indexForId(qint32 id, int column = 0) const;
    static qint32 idAt(const QModelIndex &index);
    bool contains(qint32 id) const { return m_byId.contains(id); }
    int objectCount() const { return m_byId.size(); }
    // The parent's debug id, -1 for a top-level object or an unknown id.
    qint32 parentId(qint32 id) const;

    // The objects with the QML id, and every object's QML id (those that have one).
    QList<qint32> idsWithQmlId(const QString &qmlId) const;
    QVector<QPair<qint32, QString>> qmlIds() const;

    // "Rectangle" for QDeclarativeRectangle, "Button" for Button_QMLTYPE_3.
    static QString typeName(const QString &className);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

Q_SIGNALS:
    // A row was dropped onto another: the caller asks the program and the next tree shows it.
    void moveRequested(qint32 id, qint32 newParentId);

private:
    struct Item;
    using Node = EngineDebugger::Node;

    QList<Node> shown(const QList<Node> &nodes) const;
    void merge(Item *item, const QModelIndex &index, const QList<Node> &wanted);
    std::unique_ptr<Item> makeItem(const Node &node, Item *parent);
    void update(Item *item, const QModelIndex &index, const Node &node);
    void index(Item *item);
    void unindex(Item *item);
    Item *itemAt(const QModelIndex &index) const;
    QModelIndex indexOf(const Item *item, int column) const;
    QList<qint32> draggedIds(const QMimeData *data) const;

    std::unique_ptr<Item> m_root;
    QHash<qint32, Item *> m_byId;
    QList<Node> m_raw;
    bool m_showInternal = false;
};

#endif // OBJECTTREEMODEL_H
