// CTemplatesTreeModel: the tree of one template database.
#include "CTemplatesTreeModel.h"

#include "CTemplatesTreeModelItem.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/P7742Globals.h"

#include <QSize>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {
Controller::CTemplatesManager *templatesModelManager()
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->templatesManager() : nullptr;
}
} // namespace

CTemplatesTreeModel::CTemplatesTreeModel(TemplatesTable table, QObject *parent)
    : QAbstractItemModel(parent), m_table(table)
{
    initialBuildTree();
    if (CApplication *app = CApplication::instance()) {
        if (Controller::AGuiInterface *gui = app->guiInterface()) {
            connect(gui, &Controller::AGuiInterface::dataAdded, this, &CTemplatesTreeModel::onDataAdded);
            connect(gui, &Controller::AGuiInterface::dataAboutToBeRemoved, this,
                    &CTemplatesTreeModel::onDataAboutToBeRemoved);
            connect(gui, &Controller::AGuiInterface::dataRemoved, this, &CTemplatesTreeModel::onDataRemoved);
            connect(gui, &Controller::AGuiInterface::dataChanged, this, &CTemplatesTreeModel::onDataChanged);
            gui->connectAddedBatchPerId(this, &CTemplatesTreeModel::onDataAdded);
            gui->connectChangedBatchPerId(this, &CTemplatesTreeModel::onDataChanged);
        }
    }
}

CTemplatesTreeModel::~CTemplatesTreeModel() = default;

quint64 CTemplatesTreeModel::rootId() const
{
    Controller::CTemplatesManager *manager = templatesModelManager();
    return manager ? manager->rootTreeId(m_table) : 1;
}

void CTemplatesTreeModel::initialBuildTree()
{
    auto *root = new CTemplatesTreeModelItem(m_table, this);
    root->setId(rootId());
    m_items.insert(root->id(), root);
    addChildsRecursively(root->id());
}

void CTemplatesTreeModel::addChildsRecursively(quint64 id)
{
    Controller::CTemplatesManager *manager = templatesModelManager();
    if (!manager)
        return;
    // A tree from a damaged file may loop; a node already known is not walked again.
    for (quint64 child : manager->listTreeChildNodes(unsigned(id), m_table, false)) {
        if (m_items.contains(child))
            continue;
        onDataAdded(DT_TemplateItem, QVariant::fromValue<quint64>(child), int(m_table));
        if (m_items.contains(child))
            addChildsRecursively(child);
    }
}

QModelIndex CTemplatesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!parent.isValid())
        return createIndex(row, column, m_items.value(rootId()));
    const CTemplatesTreeModelItem *node = itemFromIndex(parent);
    if (!node)
        return QModelIndex();
    const QList<quint64> children = node->childIds();
    if (row < 0 || row >= children.size() || column < 0)
        return QModelIndex();
    return createIndex(row, column, m_items.value(children.at(row)));
}

QModelIndex CTemplatesTreeModel::parent(const QModelIndex &index) const
{
    const CTemplatesTreeModelItem *node = itemFromIndex(index);
    if (!node)
        return QModelIndex();
    const quint64 parentId = node->parentId();
    return parentId >= rootId() ? indexFromId(parentId) : QModelIndex();
}

int CTemplatesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    if (parent.column() > 0)
        return 0;
    const CTemplatesTreeModelItem *node = itemFromIndex(parent);
    if (!node)
        return 0;
    int count = 0;
    for (const CTemplatesTreeModelItem *item : m_items) {
        if (item != node && item->parentId() == node->id())
            ++count;
    }
    return count;
}

int CTemplatesTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CTemplatesTreeModel::data(const QModelIndex &index, int role) const
{
    if (index.column() > 0)
        return QVariant();
    const CTemplatesTreeModelItem *node = itemFromIndex(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node ? QVariant(node->displayName()) : QVariant();
    case Qt::DecorationRole:
        return node ? QVariant(node->icon()) : QVariant();
    case Qt::SizeHintRole:
        return QSize(1, 30);
    default:
        return QVariant();
    }
}

bool CTemplatesTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return QAbstractItemModel::setData(index, value, role);
    const QString text = value.toString();
    if (text.isEmpty())
        return true;
    if (CTemplatesTreeModelItem *node = itemFromIndex(index))
        node->setDisplayName(text);
    return true;
}

Qt::ItemFlags CTemplatesTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags fixed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (unsigned(int(appOpMode)) > 1u || m_table == DataModel::Templates::TT_SystemTemplates)
        return fixed;
    return index.parent().isValid() ? fixed | Qt::ItemIsEditable : fixed;
}

QModelIndex CTemplatesTreeModel::indexFromId(unsigned long long id) const
{
    CTemplatesTreeModelItem *node = m_items.value(id);
    if (!node)
        return QModelIndex();
    const quint64 parentId = node->parentId();
    if (parentId != 0) {
        const CTemplatesTreeModelItem *parentNode = m_items.value(parentId);
        const int row = parentNode ? parentNode->childIds().indexOf(id) : -1;
        return row < 0 ? QModelIndex() : createIndex(row, 0, node);
    }
    return createIndex(0, 0, m_items.value(rootId()));
}

CTemplatesTreeModelItem *CTemplatesTreeModel::itemFromIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CTemplatesTreeModelItem *>(index.internalPointer()) : nullptr;
}

void CTemplatesTreeModel::reset(bool)
{
    Controller::CTemplatesManager *manager = templatesModelManager();
    if (!manager)
        return;
    for (quint64 child : manager->listTreeChildNodes(unsigned(rootId()), m_table, false))
        manager->removeTemplate(child, m_table);
}

void CTemplatesTreeModel::clear()
{
    m_items.clear();
}

void CTemplatesTreeModel::onDataAdded(P7742::DataType type, const QVariant &id, QVariant value)
{
    if (type != DT_TemplateItem)
        return;
    const quint64 nodeId = id.toULongLong();
    int table = value.isValid() ? value.toInt() : 0;
    if (!value.isValid()) {
        DataModel::Templates::CTemplateItemRecord record;
        record.setValidMembers(DataModel::Templates::CTemplateItemRecord::VM_Table);
        record.setUniqueId(nodeId);
        record.setTable(m_table);
        Controller::AController *controller = CApplication::controller();
        table = controller && controller->getRecord(&record) ? record.table() : 0;
    }
    if (table != m_table || m_items.contains(nodeId))
        return;
    auto *node = new CTemplatesTreeModelItem(m_table, this);
    node->setId(nodeId);
    // Only below a node the model shows: a row without a known parent would have no place.
    const QModelIndex parentIndex = indexFromId(node->parentId());
    if (!parentIndex.isValid()) {
        delete node;
        return;
    }
    const int row = rowCount(parentIndex);
    beginInsertRows(parentIndex, row, row);
    m_items.insert(nodeId, node);
    endInsertRows();
    emit itemAdded(indexFromId(nodeId));
}

void CTemplatesTreeModel::onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant value)
{
    if (type != DT_TemplateItem || value.toInt() != m_table || !m_items.contains(id.toULongLong()))
        return;
    const QModelIndex index = indexFromId(id.toULongLong());
    if (!index.isValid() || !index.parent().isValid() || m_removing != 0)
        return;
    m_removing = id.toULongLong();
    beginRemoveRows(index.parent(), index.row(), index.row());
}

void CTemplatesTreeModel::onDataRemoved(P7742::DataType type, const QVariant &id, QVariant value)
{
    if (type != DT_TemplateItem || value.toInt() != m_table || !m_items.contains(id.toULongLong()))
        return;
    // Only the row announced before: the removal of a row never announced changes nothing.
    if (m_removing != id.toULongLong())
        return;
    delete m_items.take(id.toULongLong());
    m_removing = 0;
    endRemoveRows();
}

void CTemplatesTreeModel::onDataChanged(P7742::DataType type, const QVariant &id, quint64, QVariant)
{
    if (type != DT_TemplateItem || !m_items.contains(id.toULongLong()))
        return;
    const QModelIndex index = indexFromId(id.toULongLong());
    emit dataChanged(index, index);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
