// Stand-in group tree model (see the header).
#include "CGroupTreeModel.h"

namespace P7742::GUI::Views::GroupManagerView {

CGroupTreeModelItem::CGroupTreeModelItem(quint64 id, CGroupTreeModelItem *parentItem, QObject *owner)
    : QObject(owner)
    , m_id(id)
    , m_parentItem(parentItem)
{
}

CGroupTreeModel::CGroupTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(new CGroupTreeModelItem(0, nullptr, this))
{
}

CGroupTreeModel::~CGroupTreeModel() = default;

CGroupTreeModelItem *CGroupTreeModel::itemOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CGroupTreeModelItem *>(index.internalPointer()) : m_root;
}

CGroupTreeModelItem *CGroupTreeModel::groupFromIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CGroupTreeModelItem *>(index.internalPointer()) : nullptr;
}

QModelIndex CGroupTreeModel::addNode(const QModelIndex &parent, quint64 id)
{
    CGroupTreeModelItem *parentItem = itemOf(parent);
    const int row = parentItem->children.count();
    beginInsertRows(parent, row, row);
    parentItem->children.append(new CGroupTreeModelItem(id, parentItem, this));
    endInsertRows();
    const QModelIndex added = index(row, 0, parent);
    emit itemAdded(added);
    return added;
}

QModelIndex CGroupTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    CGroupTreeModelItem *parentItem = itemOf(parent);
    if (row < 0 || row >= parentItem->children.count() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, parentItem->children.at(row));
}

QModelIndex CGroupTreeModel::parent(const QModelIndex &child) const
{
    CGroupTreeModelItem *item = groupFromIndex(child);
    CGroupTreeModelItem *parentItem = item ? item->parentItem() : nullptr;
    if (!parentItem || parentItem == m_root)
        return QModelIndex();
    CGroupTreeModelItem *grandParent = parentItem->parentItem();
    return createIndex(grandParent->children.indexOf(parentItem), 0, parentItem);
}

int CGroupTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return itemOf(parent)->children.count();
}

int CGroupTreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant CGroupTreeModel::data(const QModelIndex &index, int role) const
{
    CGroupTreeModelItem *item = groupFromIndex(index);
    if (!item || role != Qt::DisplayRole)
        return QVariant();
    return QString::number(item->id());
}

} // namespace P7742::GUI::Views::GroupManagerView
