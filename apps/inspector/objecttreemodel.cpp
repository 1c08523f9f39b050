/*
 * Turns each snapshot of the program's objects into edits of a lasting item tree, announced to
 * views as removed, moved, inserted and changed rows. The snapshot is kept raw in m_raw, filtered
 * by shown() and handed to merge(), which walks down from the hidden root and matches items by
 * debug id. Items own their children while m_byId points into the same tree for lookups, so the
 * two have to change together. Drags run the other way: a drop only emits moveRequested, and the
 * rows change when a later snapshot reaches setObjects().
 */
#include "objecttreemodel.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtGui/qcolor.h>

#include <algorithm>

namespace {
const char idsMimeType[] = "application/x-tarnwick-debug-ids";
}

// One row of the tree. Items live on the heap behind unique_ptr, so their addresses hold when the
// vectors around them grow or shift; model indexes and m_byId both store these raw addresses.
struct ObjectTreeModel::Item
{
    qint32 id = -1;
    QString className;
    // Derived from className by typeName(); whoever sets one has to set the other.
    QString type;
    QString qmlId;
    QString objectName;
    bool internal = false;
    // Not owning. Null only for the hidden root, so a top-level object's parent is the root item
    // and not null.
    Item *parent = nullptr;
    std::vector<std::unique_ptr<Item>> children;

    // Searches the parent's list, so the cost grows with the number of siblings. No row number is
    // stored, which means merge() has none to correct after a move.
    int row() const
    {
        if (!parent)
            return 0;
        const auto &siblings = parent->children;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this)
                return int(i);
        }
        return 0;
    }
};

ObjectTreeModel::ObjectTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Item>())
{
}

ObjectTreeModel::~ObjectTreeModel() = default;

QString ObjectTreeModel::typeName(const QString &className)
{
    // The pattern is tied to the end of the name, so only a trailing suffix goes: Item_QML_12
    // becomes Item.
    static const QRegularExpression generated(QStringLiteral("_QML(TYPE)?_\\d+$"));
    QString name = className;
    name.remove(generated);
    // The prefix is 12 characters long. The size test leaves a class called just QDeclarative with
    // its name instead of an empty one.
    if (name.startsWith(QLatin1String("QDeclarative")) && name.size() > 12)
        name = name.mid(12);
    return name;
}

// Filters depth first: the children are settled before their parent is judged. A hidden node is
// replaced by its kept children in the same place, so X, H(B, C), Y with H internal comes out as
// X, B, C, Y. This also works through several internal levels.
QList<ObjectTreeModel::Node> ObjectTreeModel::shown(const QList<Node> &nodes) const
{
    QList<Node> kept;
    kept.reserve(nodes.size());
    for (const Node &n : nodes) {
        QList<Node> children = shown(n.children);
        if (n.internal && !m_showInternal) {
            kept << children;
        } else {
            Node copy = n;
            copy.children = std::move(children);
            kept << std::move(copy);
        }
    }
    return kept;
}

void ObjectTreeModel::setObjects(const QList<Node> &roots)
{
    // The unfiltered tree is kept so that setShowInternal() can filter it again without asking the
    // program.
    m_raw = roots;
    merge(m_root.get(), QModelIndex(), shown(m_raw));
}

void ObjectTreeModel::clear()
{
    // Done before the early return, because a tree of internal objects alone can be held here
    // while no row is shown. Left in place, it would come up at the next setShowInternal(true).
    m_raw.clear();
    if (m_root->children.empty())
        return;
    beginResetModel();
    m_root->children.clear();
    // The pointers in here dangle once the items above are destroyed, so both are emptied within
    // the one reset.
    m_byId.clear();
    endResetModel();
}

void ObjectTreeModel::setShowInternal(bool show)
{
    if (show == m_showInternal)
        return;
    m_showInternal = show;
    merge(m_root.get(), QModelIndex(), shown(m_raw));
}

// Builds a whole subtree without touching m_byId or telling the views. The caller links it in
// between beginInsertRows and endInsertRows and then calls index() on it.
std::unique_ptr<ObjectTreeModel::Item> ObjectTreeModel::makeItem(const Node &node, Item *parent)
{
    auto item = std::make_unique<Item>();
    item->id = node.id;
    item->className = node.type;
    item->type = typeName(node.type);
    item->qmlId = node.qmlId;
    item->objectName = node.objectName;
    item->internal = node.internal;
    item->parent = parent;
    item->children.reserve(size_t(node.children.size()));
    for (const Node &c : node.children)
        item->children.push_back(makeItem(c, item.get()));
    return item;
}

void ObjectTreeModel::index(Item *item)
{
    m_byId.insert(item->id, item);
    for (const auto &c : item->children)
        index(c.get());
}

void ObjectTreeModel::unindex(Item *item)
{
    const auto it = m_byId.constFind(item->id);
    // The entry is removed only if it still points at this very item. When an object has changed
    // parents, its new item may already have taken over the id, and erasing by id alone would make
    // the live object impossible to find.
    if (it != m_byId.cend() && *it == item)
        m_byId.erase(it);
    for (const auto &c : item->children)
        unindex(c.get());
}

// Expects an item already matched by id and the index of its row. An unchanged row emits nothing,
// so a snapshot equal to the last causes no repainting.
void ObjectTreeModel::update(Item *item, const QModelIndex &index, const Node &node)
{
    const QString type = typeName(node.type);
    if (item->className == node.type && item->qmlId == node.qmlId
        && item->objectName == node.objectName && item->internal == node.internal)
        return;
    item->className = node.type;
    item->type = type;
    item->qmlId = node.qmlId;
    item->objectName = node.objectName;
    item->internal = node.internal;
    Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
}

// Makes the children of one item equal to the wanted list, then does the same below each child
// that stayed. Removal comes first, then a pass from the front in which rows before i are already
// final. With rows 1, 2, 3, 4 and wanted 4, 1, 5, it removes 2 and 3 together, moves 4 to the
// front, leaves 1 and inserts 5.
void ObjectTreeModel::merge(Item *item, const QModelIndex &index, const QList<Node> &wanted)
{
    QSet<qint32> wantedIds;
    wantedIds.reserve(wanted.size());
    for (const Node &n : wanted)
        wantedIds.insert(n.id);

    // Rows that are gone, in runs, from the end so that the rows before keep their numbers.
    auto &children = item->children;
    for (int row = int(children.size()) - 1; row >= 0;) {
        if (wantedIds.contains(children[size_t(row)]->id)) {
            --row;
            continue;
        }
        int first = row;
        // Stretches the run upwards over neighbours that are also gone. For rows 1, 2, 3, 4 with 1
        // and 4 wanted, row is 2 and first becomes 1, so one removal covers both.
        while (first > 0 && !wantedIds.contains(children[size_t(first - 1)]->id))
            --first;
        beginRemoveRows(index, first, row);
        // Must come before the erase, which destroys the items and everything under them.
        for (int r = first; r <= row; ++r)
            unindex(children[size_t(r)].get());
        children.erase(children.begin() + first, children.begin() + row + 1);
        endRemoveRows();
        row = first - 1;
    }

    for (int i = 0; i < wanted.size(); ++i) {
        const Node &w = wanted.at(i);
        int found = -1;
        // Starts at i, since the rows before it have been matched already.
        for (size_t j = size_t(i); j < children.size(); ++j) {
            if (children[j]->id == w.id) {
                found = int(j);
                break;
            }
        }
        if (found >= 0) {
            // A row that is there already; one further down moves up to its place.
            if (found > i) {
                // The destination is always above the source here, so i needs no correction for
                // the row being taken out. It is also never the row's own place, a move Qt would
                // refuse.
                beginMoveRows(index, found, found, index, i);
                auto moved = std::move(children[size_t(found)]);
                children.erase(children.begin() + found);
                children.insert(children.begin() + i, std::move(moved));
                endMoveRows();
            }
            Item *child = children[size_t(i)].get();
            // The parameter named index hides the methods of that name, hence this->. The index is
            // made after the move, when the row number is right.
            const QModelIndex childIndex = this->index(i, 0, index);
            update(child, childIndex, w);
            merge(child, childIndex, w.children);
            continue;
        }
        // Runs of new rows go in at once: a whole scene arrives as one insertion.
        int last = i;
        while (last + 1 < wanted.size()) {
            const qint32 next = wanted.at(last + 1).id;
            bool known = false;
            // The run ends at the first wanted id that has a row here already, as that one has to
            // be matched and not built again. With rows 1, 5 and wanted 1, 2, 3, 5, the run is 2,
            // 3.
            for (size_t j = size_t(i); j < children.size() && !known; ++j)
                known = children[j]->id == next;
            if (known)
                break;
            ++last;
        }
        beginInsertRows(index, i, last);
        for (int k = i; k <= last; ++k) {
            // An object that moved here from another parent is still indexed there: the new
            // item takes its id.
            auto made = makeItem(wanted.at(k), item);
            Item *raw = made.get();
            children.insert(children.begin() + k, std::move(made));
            this->index(raw);
        }
        endInsertRows();
        // Skips the rows just inserted. Their subtrees were built whole by makeItem(), so there is
        // nothing to merge below them.
        i = last;
    }
}

ObjectTreeModel::Item *ObjectTreeModel::itemAt(const QModelIndex &index) const
{
    // An invalid index stands for the hidden root, which lets top-level rows take the same path as
    // the others.
    return index.isValid() ? static_cast<Item *>(index.internalPointer()) : m_root.get();
}

QModelIndex ObjectTreeModel::indexOf(const Item *item, int column) const
{
    // The root has no index of its own. A null item, as an unknown id gives, also ends here.
    if (!item || item == m_root.get())
        return QModelIndex();
    return createIndex(item->row(), column, const_cast<Item *>(item));
}

QModelIndex ObjectTreeModel::indexForId(qint32 id, int column) const
{
    return indexOf(m_byId.value(id), column);
}

qint32 ObjectTreeModel::idAt(const QModelIndex &index)
{
    // Asks through the data role and not the internal pointer, so an index of a proxy model that
    // passes roles on works too.
    return index.isValid() ? index.data(DebugIdRole).toInt() : -1;
}

qint32 ObjectTreeModel::parentId(qint32 id) const
{
    const Item *item = m_byId.value(id);
    return item && item->parent && item->parent != m_root.get() ? item->parent->id : -1;
}

QList<qint32> ObjectTreeModel::idsWithQmlId(const QString &qmlId) const
{
    QList<qint32> ids;
    for (auto it = m_byId.cbegin(); it != m_byId.cend(); ++it) {
        if (it.value()->qmlId == qmlId)
            ids << it.key();
    }
    // QHash iterates in no fixed order; sorting gives callers the same list for the same tree.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QVector<QPair<qint32, QString>> ObjectTreeModel::qmlIds() const
{
    QVector<QPair<qint32, QString>> ids;
    for (auto it = m_byId.cbegin(); it != m_byId.cend(); ++it) {
        if (!it.value()->qmlId.isEmpty())
            ids.append({it.key(), it.value()->qmlId});
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QModelIndex ObjectTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *p = itemAt(parent);
    if (row < 0 || column < 0 || column >= ColumnCount || size_t(row) >= p->children.size())
        return QModelIndex();
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex ObjectTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    // Parents are given in column 0, the only column for which rowCount() reports children.
    return indexOf(itemAt(child)->parent, 0);
}

int ObjectTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(itemAt(parent)->children.size());
}

int ObjectTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant ObjectTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Item *item = itemAt(index);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case TypeColumn:
            return item->type;
        case IdColumn:
            return item->qmlId;
        case NameColumn:
            return item->objectName;
        case DebugIdColumn:
            return item->id;
        default:
            return QVariant();
        }
    case Qt::ToolTipRole:
        // Gives the full class name, since the type column shows it shortened.
        return item->internal ? tr("%1 (made by the runtime for its own use)").arg(item->className)
                              : item->className;
    case Qt::TextAlignmentRole:
        if (index.column() == DebugIdColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::ForegroundRole:
        if (item->internal)
            return QColor(Qt::gray);
        return QVariant();
    case DebugIdRole:
        return item->id;
    case InternalRole:
        return item->internal;
    case ClassNameRole:
        return item->className;
    default:
        return QVariant();
    }
}

QVariant ObjectTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TypeColumn:
        return tr("Type");
    case IdColumn:
        return tr("Id");
    case NameColumn:
        return tr("Object name");
    case DebugIdColumn:
        return tr("Debug id");
    default:
        return QVariant();
    }
}

Qt::ItemFlags ObjectTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList ObjectTreeModel::mimeTypes() const
{
    return {QLatin1String(idsMimeType)};
}

QMimeData *ObjectTreeModel::mimeData(const QModelIndexList &indexes) const
{
    QList<qint32> ids;
    for (const QModelIndex &i : indexes) {
        const qint32 id = idAt(i);
        // A selected row brings one index for each of its columns, so the same id can turn up four
        // times.
        if (id >= 0 && !ids.contains(id))
            ids << id;
    }
    // With no data, the view starts no drag.
    if (ids.isEmpty())
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << ids;
    auto *data = new QMimeData;
    data->setData(QLatin1String(idsMimeType), bytes);
    return data;
}

QList<qint32> ObjectTreeModel::draggedIds(const QMimeData *data) const
{
    QList<qint32> ids;
    if (!data || !data->hasFormat(QLatin1String(idsMimeType)))
        return ids;
    QDataStream stream(data->data(QLatin1String(idsMimeType)));
    stream >> ids;
    // A payload that cannot be read in full counts as no ids, not as the part that was read.
    return stream.status() == QDataStream::Ok ? ids : QList<qint32>();
}

bool ObjectTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                      int column, const QModelIndex &parent) const
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    // A drop on the empty area has an invalid parent and is refused. Row and column do not matter:
    // dropping between two rows means dropping onto their parent.
    const Item *target = parent.isValid() ? itemAt(parent) : nullptr;
    if (action != Qt::MoveAction || !target)
        return false;
    const QList<qint32> ids = draggedIds(data);
    if (ids.isEmpty())
        return false;
    // Not onto itself or into its own subtree: the program would refuse the loop.
    for (qint32 id : ids) {
        // Climbs from the target to the top. With 7 inside 4 inside 1, dropping 1, 4 or 7 onto 7
        // is refused; one such id refuses the whole drag.
        for (const Item *a = target; a && a != m_root.get(); a = a->parent) {
            if (a->id == id)
                return false;
        }
    }
    return true;
}

bool ObjectTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                   int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Held as a number, not as an item pointer: a slot of moveRequested may bring in a new tree
    // while the loop is still running.
    const qint32 target = itemAt(parent)->id;
    const QList<qint32> ids = draggedIds(data);
    for (qint32 id : ids) {
        // Objects that are already children of the target need no request.
        if (parentId(id) != target)
            Q_EMIT moveRequested(id, target);
    }
    // The rows stay where they are until the program's tree says otherwise; false keeps the
    // view from removing the dragged rows itself.
    return false;
}

Qt::DropActions ObjectTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ObjectTreeModel::supportedDragActions() const
{
    return Qt::MoveAction;
}
