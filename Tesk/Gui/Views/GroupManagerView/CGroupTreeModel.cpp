// The group tree model: index mapping over live node reads, the roles and flags, and the
// rows that follow the GUI interface's group-tree notices.
#include "CGroupTreeModel.h"

#include "CGroupTreeModelItem.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/group.h"

#include "CQuorvelStyle.h"

#include <QIcon>
#include <QSize>

namespace P7742::GUI::Views::GroupManagerView {

namespace GroupTreeModelParts {

constexpr const char *kChannelIcon = ":/images/GroupManagerView/channel_16x16.png";

quint64 nodeId(const QVariant &id)
{
    return id.toULongLong();
}

} // namespace GroupTreeModelParts

Controller::CGroupManager *CGroupTreeModel::groupManager()
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->groupManager() : nullptr;
}

QList<CGroupTreeModel *> CGroupTreeModel::s_instances;

CGroupTreeModel::CGroupTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    s_instances.append(this);
    Controller::CGroupManager *groups = groupManager();
    m_rootId = groups ? groups->rootGroupTreeId() : 0;
    m_items.insert(m_rootId, new CGroupTreeModelItem(m_rootId, this));
    m_building = true;
    addChildsRecursively(m_rootId);
    m_building = false;
    m_parentIds.clear();

    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return;
    connect(gui, &Controller::AGuiInterface::dataAdded, this, &CGroupTreeModel::onDataAdded);
    connect(gui, &Controller::AGuiInterface::dataAboutToBeRemoved, this, &CGroupTreeModel::onDataAboutToBeRemoved);
    connect(gui, &Controller::AGuiInterface::dataRemoved, this, &CGroupTreeModel::onDataRemoved);
    connect(gui, &Controller::AGuiInterface::dataChanged, this, &CGroupTreeModel::onDataChanged);
    gui->connectAddedBatchPerId(this, &CGroupTreeModel::onDataAdded);
    gui->connectChangedBatchPerId(this, &CGroupTreeModel::onDataChanged);
    connect(gui, &Controller::AGuiInterface::dataAboutToBeMoved, this, &CGroupTreeModel::onDataAboutToBeMoved);
    connect(gui, &Controller::AGuiInterface::dataMoved, this, &CGroupTreeModel::onDataMoved);
}

CGroupTreeModel::~CGroupTreeModel()
{
    s_instances.removeOne(this);
}

void CGroupTreeModel::addChildsRecursively(quint64 id)
{
    Controller::CGroupManager *groups = groupManager();
    if (!groups)
        return;
    for (quint64 child : groups->listGroupTreeChildNodes(id, false)) {
        onDataAdded(DT_Group, QVariant::fromValue<qulonglong>(child), QVariant());
        addChildsRecursively(child);
    }
}

// ---- Index mapping ---------------------------------------------------------------------------

QModelIndex CGroupTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= GTC_Count)
        return QModelIndex();
    if (!parent.isValid())
        return row == 0 ? createIndex(0, column, item(m_rootId)) : QModelIndex();
    // Only column 0 has children.
    CGroupTreeModelItem *parentItem = groupFromIndex(parent);
    if (!parentItem || parent.column() != GTC_Node)
        return QModelIndex();
    const QList<quint64> children = parentItem->childIds();
    if (row < 0 || row >= children.count())
        return QModelIndex();
    CGroupTreeModelItem *child = item(children.at(row));
    return child ? createIndex(row, column, child) : QModelIndex();
}

quint64 CGroupTreeModel::parentOf(const CGroupTreeModelItem *node) const
{
    auto cached = m_parentIds.constFind(node->id());
    if (cached != m_parentIds.constEnd())
        return cached.value();
    const quint64 parentId = node->parentId();
    m_parentIds.insert(node->id(), parentId);
    return parentId;
}

QModelIndex CGroupTreeModel::parent(const QModelIndex &index) const
{
    CGroupTreeModelItem *node = groupFromIndex(index);
    if (!node)
        return QModelIndex();
    const quint64 parentId = parentOf(node);
    return parentId >= m_rootId && parentId != 0 ? indexFromId(parentId) : QModelIndex();
}

QModelIndex CGroupTreeModel::indexFromId(quint64 id) const
{
    CGroupTreeModelItem *node = item(id);
    if (!node)
        return QModelIndex();
    const quint64 parentId = parentOf(node);
    if (parentId == 0)
        return createIndex(0, GTC_Node, node);
    CGroupTreeModelItem *parentItem = item(parentId);
    const int row = parentItem ? parentItem->childIds().indexOf(id) : -1;
    return row >= 0 ? createIndex(row, GTC_Node, node) : QModelIndex();
}

CGroupTreeModelItem *CGroupTreeModel::groupFromIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CGroupTreeModelItem *>(index.internalPointer()) : nullptr;
}

int CGroupTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    CGroupTreeModelItem *parentItem = groupFromIndex(parent);
    if (!parentItem || parent.column() != GTC_Node)
        return 0;
    // Every known node's parent is looked at.
    int count = 0;
    for (CGroupTreeModelItem *node : m_items)
        if (node != parentItem && parentOf(node) == parentItem->id())
            ++count;
    return count;
}

int CGroupTreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return GTC_Count;
}

// ---- Roles and flags -------------------------------------------------------------------------

QVariant CGroupTreeModel::data(const QModelIndex &index, int role) const
{
    CGroupTreeModelItem *node = groupFromIndex(index);
    if (!node || index.column() != GTC_Node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const QString name = node->displayName();
        if (!name.isEmpty())
            return name;
        switch (node->groupType()) {
        case DataModel::GT_DeviceChannel:
            return tr("<Unnamed Device>");
        case DataModel::GT_Group:
            return tr("<Unnamed Group>");
        default:
            return tr("<Unnamed>");
        }
    }
    case Qt::DecorationRole:
        if (node->groupType() == DataModel::GT_DeviceChannel)
            return QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(GroupTreeModelParts::kChannelIcon)));
        return QVariant();
    case Qt::EditRole:
        return node->displayName();
    case Qt::SizeHintRole:
        return QSize(1, kRowHeight);
    default:
        return QVariant();
    }
}

bool CGroupTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return QAbstractItemModel::setData(index, value, role);
    CGroupTreeModelItem *node = groupFromIndex(index);
    const QString name = value.toString();
    if (node && !name.isEmpty())
        node->setDisplayName(name); // the change notice repaints the row
    return true;
}

Qt::ItemFlags CGroupTreeModel::flags(const QModelIndex &index) const
{
    CGroupTreeModelItem *node = groupFromIndex(index);
    if (!node)
        return QAbstractItemModel::flags(index);
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Tuning, Show, Show + locked and the unset mode (read unsigned) edit nothing.
    if (static_cast<unsigned>(appOpMode) > static_cast<unsigned>(AOM_Edit))
        return plain;
    return node->groupType() == DataModel::GT_Group ? plain | Qt::ItemIsEditable : plain;
}

// ---- Notices ---------------------------------------------------------------------------------

void CGroupTreeModel::onDataAdded(P7742::DataType dataType, QVariant id, QVariant value)
{
    Q_UNUSED(value)
    if (dataType == DT_Group && !m_building)
        m_parentIds.clear();
    const quint64 nodeId = GroupTreeModelParts::nodeId(id);
    if (dataType != DT_Group || m_items.contains(nodeId))
        return;
    auto *node = new CGroupTreeModelItem(nodeId, this);
    const QModelIndex parentIndex = indexFromId(node->parentId());
    // The data model appends a new node to its parent's children: it is the last row.
    const int row = rowCount(parentIndex);
    beginInsertRows(parentIndex, row, row);
    m_items.insert(nodeId, node);
    endInsertRows();
    emit itemAdded(indexFromId(nodeId));
}

void CGroupTreeModel::onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant value)
{
    Q_UNUSED(value)
    // Every removal of the rig comes here: only a group's id is read.
    if (dataType != DT_Group)
        return;
    m_parentIds.clear();
    const quint64 nodeId = GroupTreeModelParts::nodeId(id);
    if (!m_items.contains(nodeId))
        return;
    const QModelIndex node = indexFromId(nodeId);
    beginRemoveRows(node.parent(), node.row(), node.row());
}

void CGroupTreeModel::onDataRemoved(P7742::DataType dataType, QVariant id, QVariant value)
{
    Q_UNUSED(value)
    // Every removal of the rig comes here: only a group's id is read.
    if (dataType != DT_Group)
        return;
    m_parentIds.clear();
    const quint64 nodeId = GroupTreeModelParts::nodeId(id);
    if (!m_items.contains(nodeId))
        return;
    delete m_items.take(nodeId);
    endRemoveRows();
}

void CGroupTreeModel::onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant value)
{
    Q_UNUSED(changes)
    Q_UNUSED(value)
    // Every change of the rig comes here: only a group's id is read.
    if (dataType != DT_Group)
        return;
    m_parentIds.clear();
    const quint64 nodeId = GroupTreeModelParts::nodeId(id);
    if (!m_items.contains(nodeId))
        return;
    const QModelIndex node = indexFromId(nodeId);
    if (node.isValid())
        emit dataChanged(node, node, {});
}

void CGroupTreeModel::onDataAboutToBeMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId)
{
    m_parentIds.clear();
    const QModelIndex node = indexFromId(id);
    const QModelIndex to = indexFromId(destParentId);
    // The row leaves the parent the data model holds now; an announcement naming another
    // (a stale source) opens nothing, and the following dataMoved rebuilds the rows.
    const QModelIndex from = node.parent();
    if (!node.isValid() || !from.isValid() || !to.isValid() || m_moveOpen || from != indexFromId(oldParentId))
        return;
    // A re-parented node becomes its new parent's first child. Qt refuses a destination
    // inside the moved subtree; then nothing is open and no endMoveRows follows.
    m_moveOpen = beginMoveRows(from, node.row(), node.row(), to, 0);
}

void CGroupTreeModel::onDataMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId)
{
    Q_UNUSED(id)
    Q_UNUSED(oldParentId)
    Q_UNUSED(destParentId)
    m_parentIds.clear();
    if (m_moveOpen) {
        m_moveOpen = false;
        endMoveRows();
        return;
    }
    // The data model moved a node that the model could not announce: its rows are stale.
    beginResetModel();
    endResetModel();
}

void CGroupTreeModel::closeRefusedMoves()
{
    const QList<CGroupTreeModel *> models = s_instances;
    for (CGroupTreeModel *model : models)
        model->closeRefusedMove();
}

void CGroupTreeModel::closeRefusedMove()
{
    m_parentIds.clear();
    if (!m_moveOpen)
        return;
    m_moveOpen = false;
    endMoveRows();
    beginResetModel();
    endResetModel();
}

} // namespace P7742::GUI::Views::GroupManagerView
